// Loudness as listeners hear it, measured after ITU-R BS.1770: K-weighted mean square in 400 ms
// blocks, gated (an absolute gate at -70 LUFS, a relative one 10 LU under the gated mean), and
// the true peak between samples, found by oversampling four times.
//
//   const auto m = test::measureLoudness(samples, 44100, 2);   // interleaved 16-bit
//   m.integratedLufs; m.truePeakDbtp; m.samplePeakDbfs;
//   test::momentaryLufs(samples, 44100, 2, 12.0);             // the 400 ms that end at 12 s
#pragma once

#include <cstdint>
#include <span>

namespace test {

/// What a measurement reads. Silence reads -inf (and so does the loudness of a stretch the
/// gates leave nothing of).
struct Loudness {
  double integratedLufs;    ///< gated loudness of the whole stretch
  double truePeakDbtp;      ///< highest peak between samples, dB of full scale
  double samplePeakDbfs;    ///< highest sample, dB of full scale
  size_t fullScaleSamples;  ///< samples at +-32767 or -32768
};

/// Reads interleaved 16-bit `samples` of `channels` (1 or 2, each weighted 1) at `sampleRate`.
Loudness measureLoudness(std::span<const int16_t> samples, int sampleRate, int channels);

/// The integrated loudness of the frames from `fromSeconds` to `toSeconds` (clamped to what
/// there is).
double loudnessBetween(std::span<const int16_t> samples, int sampleRate, int channels,
                       double fromSeconds, double toSeconds);
/// Momentary loudness: the ungated loudness of the 400 ms ending at `atSeconds`.
double momentaryLufs(std::span<const int16_t> samples, int sampleRate, int channels,
                     double atSeconds);
/// Short-term loudness: the ungated loudness of the 3 s ending at `atSeconds`.
double shortTermLufs(std::span<const int16_t> samples, int sampleRate, int channels,
                     double atSeconds);
/// The loudest momentary loudness anywhere, with silence before and after: how loud a short
/// sound is heard (a click of 40 ms reads as it sounds in its 400 ms).
double loudestMomentaryLufs(std::span<const int16_t> samples, int sampleRate, int channels);
/// The true peak, dB of full scale, of the frames between the two times.
double truePeakBetween(std::span<const int16_t> samples, int sampleRate, int channels,
                       double fromSeconds, double toSeconds);

}  // namespace test
