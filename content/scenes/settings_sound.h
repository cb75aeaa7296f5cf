// The settings panel's music and sound switches, the same wherever the panel opens: they switch
// the audio groups for the rest of the run (nothing is stored), and show the state the run is in
// when the panel opens.
#pragma once

namespace hy {
class Runtime;
class Toggle;
}  // namespace hy

namespace content {

/// Puts a SoundSwitches object in the scene that `music` and `sound` flip.
void wireSoundSwitches(hy::Runtime& runtime, hy::Toggle& music, hy::Toggle& sound);

/// Sets both switches, without firing them, to what the run has on now.
void showSoundSwitches(const hy::Runtime& runtime, hy::Toggle* music, hy::Toggle* sound);

}  // namespace content
