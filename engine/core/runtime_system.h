// A subsystem that plugs into the frame (physics, rendering, audio, input, the store's
// persistence). Systems are called in the order they were added.
#pragma once

#include <optional>

namespace hy {

class Runtime;

class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;

  /// First thing in a frame: read the platform's input.
  virtual void onInput(Runtime&) {}
  /// Once per fixed step, after every fixedUpdate: step the world and deliver its contacts.
  virtual void onFixedStep(Runtime&, float /*seconds*/) {}
  /// End of the frame, after destroys and a scene load.
  virtual void onFrameEnd(Runtime&) {}
  virtual void onRender(Runtime&) {}
  /// Sound advances in real time: it is not stopped by the time scale.
  virtual void onAudio(Runtime&, float /*realSeconds*/) {}
  /// A scene is about to be torn down for another (also before the very first load).
  virtual void onSceneLoading(Runtime&) {}
  /// The new scene is built and awoken.
  virtual void onSceneLoaded(Runtime&) {}
  virtual void onApplicationPause(Runtime&, bool /*paused*/) {}
  /// A clean quit, after the components' onApplicationQuit.
  virtual void onQuit(Runtime&) {}
  /// Asked at the end of each frame: real seconds from now until this system needs another
  /// frame even if no event comes (a timer, a pending callback); 0 for the next frame at once;
  /// nullopt when it waits for nothing. A loop with nothing to draw sleeps until the earliest.
  virtual std::optional<double> nextDeadline(const Runtime&) const { return std::nullopt; }
};

}  // namespace hy
