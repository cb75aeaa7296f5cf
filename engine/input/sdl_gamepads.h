// The platform's game controllers (SDL's game controller API) fed to the Input as one pad state
// each frame: pads plugged in or pulled out while the game runs are opened and closed as they
// come (SDL_CONTROLLERDEVICEADDED / REMOVED), and the rumble the game asks for is played on each
// pad that has it. Add it as a runtime system before the Window, so that it takes the pads'
// events from SDL's queue before the window reads the rest; headless it pumps the queue itself.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/runtime_system.h"

struct _SDL_GameController;

namespace hy {

class Input;

class SdlGamepads final : public RuntimeSystem {
 public:
  /// Starts SDL's game controller subsystem and opens the pads already plugged in. Without the
  /// subsystem the game plays on without pads, after one warning.
  explicit SdlGamepads(Input& input);
  ~SdlGamepads() override;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  /// Pads open now.
  int connected() const { return static_cast<int>(pads_.size()); }

  /// Opens and closes pads as they come and go, feeds their state and plays the asked rumble.
  void onInput(Runtime& runtime) override;
  /// While a pad's button is held or a stick or trigger is off its rest, frames follow one
  /// another: the game reads held pads each frame.
  std::optional<double> nextDeadline(const Runtime& runtime) const override;

 private:
  void open(int deviceIndex);
  void close(int instanceId);
  void feed();

  Input& input_;
  bool started_ = false;
  bool active_ = false;
  std::vector<_SDL_GameController*> pads_;
};

}  // namespace hy
