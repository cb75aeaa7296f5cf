// The few building blocks the sound recipes are made of: a stereo float track, notes with an
// envelope from a sine table, noise bursts, and loudness normalisation. Internal to content/sounds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

/// Up to six harmonic amplitudes (fundamental first) and the shape of a note.
struct Timbre {
  std::array<float, 6> harmonics{1, 0, 0, 0, 0, 0};
  float attack = 0.005f;  ///< seconds to full level
  float decay = 1e9f;     ///< exponential decay time constant, seconds
  float release = 0.02f;  ///< linear fade to zero over the note's last seconds
  float pan = 0;          ///< -1 left .. 1 right
  float bend = 0;         ///< pitch change over the note, in octaves (negative falls)
};

/// A stereo float buffer. A wrapping track folds what runs past its end back onto its start,
/// so a music loop has no seam.
class Track {
 public:
  Track(int sampleRate, double seconds, bool wrap = false);
  /// The frames of a track `seconds` long at `sampleRate`, known before one is made.
  static size_t framesFor(int sampleRate, double seconds);

  int rate() const { return rate_; }
  size_t frames() const { return left_.size(); }

  /// A pitched note starting at `start` seconds, lasting `length` seconds.
  void note(double start, double length, double frequency, float amplitude, const Timbre& timbre);
  /// White noise through a one-pole filter: `brightness` 0..1 from dull to hissy (high-passed
  /// above 0.5). Attack, decay and release as for notes.
  void noise(double start, double length, float amplitude, float brightness, const Timbre& shape,
             uint32_t seed);
  /// Swells the whole track up and down `hz` times a second by `depth` (0..1); a whole number
  /// of swells per track keeps a loop seamless.
  void tremolo(double hz, float depth);
  /// How a track's loudness is read (BS.1770 K-weighted mean square, in LUFS): a loop over the
  /// whole loop with the standard's gates, anything else by its loudest 400 ms, as a short sound
  /// is heard.
  enum class Reading { WholeLoop, Loudest400ms };
  /// The track's loudness as `reading` reads it; -inf for silence.
  double loudness(Reading reading) const;
  /// Scales so that its loudness reaches `lufs` without any sample going past `peak` (of full
  /// scale).
  void level(float lufs, float peak, Reading reading);
  /// Bends the loudest moments round (tanh) and keeps the peak: the quiet parts come up by about
  /// `drive` times, so a hit with a sharp attack can be as loud as the other effects under the
  /// same peak.
  void saturate(float drive);
  /// The samples, 16-bit interleaved stereo, as a clip holds them.
  std::vector<int16_t> toSamples() const;
  /// The clip of those samples.
  hy::ClipPtr toClip(const char* name) const;

 private:
  struct Pan {
    float left, right;
  };
  static Pan pan(float position);
  void add(int64_t frame, float value, Pan pan);

  int rate_;
  bool wrap_;
  std::vector<float> left_, right_;
};

/// Frequency of a MIDI note number (69 is A4, 440 Hz).
double midi(int note);

}  // namespace content::sounds
