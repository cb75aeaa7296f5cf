// A subsystem that plugs into the frame (physics, rendering, audio, input, the store's
// persistence). Systems are called in the order they were added.
#pragma once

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
};

}  // namespace hy
