// The settings panel's music and sound switches, the same wherever the panel opens: they mute the
// sound manager's channels for the rest of the run (nothing is stored), and show the state the
// run is in when the panel opens.
#pragma once

namespace hy {
class Toggle;
}

namespace content {

/// Music mutes the background channel; sound mutes effects, ambiance and voice-over.
void wireSoundSwitches(hy::Toggle& music, hy::Toggle& sound);

/// Sets both switches, without firing them, to what the sound manager is muting now.
void showSoundSwitches(hy::Toggle* music, hy::Toggle* sound);

}  // namespace content
