// The settings panel's music, sound and ghost switches, the same wherever the panel opens: they
// switch the audio groups and the ghost for the rest of the run (nothing is stored), and show the
// state the run is in when the panel opens.
#pragma once

namespace hy {
class Runtime;
class Toggle;
}  // namespace hy

namespace content {

/// Puts a SoundSwitches object in the scene that `music` and `sound` flip.
void wireSoundSwitches(hy::Runtime& runtime, hy::Toggle& music, hy::Toggle& sound);

/// Puts the run's GHOST switch on `ghost`'s object: it shows the run's choice whenever the panel
/// opens, and flipping it shows or hides the ghost at once.
void wireGhostSwitch(hy::Toggle& ghost);

/// Sets both switches, without firing them, to what the run has on now.
void showSoundSwitches(const hy::Runtime& runtime, hy::Toggle* music, hy::Toggle* sound);

}  // namespace content
