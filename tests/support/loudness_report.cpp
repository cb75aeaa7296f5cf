// Reads a WAV file with the loudness meter: the whole file's loudness and peaks, then the
// momentary loudness and true peak of each stretch, to find by ear and by number where a mix
// is loud.
//
//   build/tests/support/loudness_report capture.wav [STEP_SECONDS]
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/audio/wav_file.h"
#include "tests/support/loudness_meter.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: loudness_report FILE.wav [STEP_SECONDS]\n");
    return 2;
  }
  const std::optional<hy::WavData> wav = hy::readWav(argv[1]);
  if (!wav || wav->channels < 1 || wav->channels > 2) {
    std::fprintf(stderr, "loudness_report: %s is not a 16-bit mono or stereo WAV file\n", argv[1]);
    return 1;
  }
  const double step = argc > 2 ? std::atof(argv[2]) : 0.5;
  const test::Loudness whole = test::measureLoudness(wav->samples, wav->sampleRate, wav->channels);
  const double seconds = static_cast<double>(wav->samples.size()) / wav->channels / wav->sampleRate;
  std::printf("%.2f s: %.1f LUFS, true peak %.2f dBTP, sample peak %.2f dBFS, %zu at full scale\n",
              seconds, whole.integratedLufs, whole.truePeakDbtp, whole.samplePeakDbfs,
              whole.fullScaleSamples);
  if (step <= 0) return 0;
  for (double at = step; at <= seconds + 1e-9; at += step) {
    std::printf("%7.2f s  momentary %6.1f LUFS  true peak %6.2f dBTP\n", at,
                test::momentaryLufs(wav->samples, wav->sampleRate, wav->channels, at),
                test::truePeakBetween(wav->samples, wav->sampleRate, wav->channels, at - step, at));
  }
  return 0;
}
