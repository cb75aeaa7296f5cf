// The recipes of the game's sounds: each clip is synthesised from a few notes and noise bursts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

/// Every recipe's name: the catalogue's ten fields (each named after its field), then the
/// tractor's "EngineIdle", "EngineLoad", "ReverseBeep" and "CrashSound", then the yard's hit and
/// failure sounds "CrunchSound", "SplashSound" and "StartleSound".
const std::vector<std::string>& clipNames();

/// How loud a clip is made, before the master stage's headroom: its loudness after BS.1770
/// (LUFS), read over the whole loop for a loop and as its loudest 400 ms for anything else, with
/// no sample past `peakDbfs`.
struct ClipLevel {
  std::string_view name;
  float lufs;
  float peakDbfs;
  bool loop;
};
/// Every clip's level, in the order of clipNames().
const std::vector<ClipLevel>& levelTable();

/// Makes the clip `name` at `sampleRate` frames per second; null for an unknown name.
hy::ClipPtr synthesise(std::string_view name, int sampleRate);
/// The samples synthesise() puts in that clip (interleaved stereo); none for an unknown name.
std::vector<int16_t> synthesiseSamples(std::string_view name, int sampleRate);
/// The stereo frames of that clip, read from its recipe without making it (0 for an unknown
/// name): what a clip made on demand is announced with.
size_t clipFrames(std::string_view name, int sampleRate);

}  // namespace content::sounds
