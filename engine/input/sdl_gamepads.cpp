// SDL game controllers fed to the input.
#include "engine/input/sdl_gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace hy {
namespace {

// Merges the open controllers into one GamepadState per frame and hands it to the Input, then
// plays back any rumble asked for there. Each onInput first handles arrivals and removals, so
// feed() polls only the current pads_, using the two tables to map SDL's buttons and axes. This
// system has to run before the Input's own onInput for a press to count in the same frame. If the
// subsystem fails to start, started_ stays false and onInput does nothing.
constexpr std::array<std::pair<PadButton, SDL_GameControllerButton>,
                     static_cast<size_t>(PadButton::Count)>
    kButtons{{
        {PadButton::A, SDL_CONTROLLER_BUTTON_A},
        {PadButton::B, SDL_CONTROLLER_BUTTON_B},
        {PadButton::X, SDL_CONTROLLER_BUTTON_X},
        {PadButton::Y, SDL_CONTROLLER_BUTTON_Y},
        {PadButton::Back, SDL_CONTROLLER_BUTTON_BACK},
        {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
        {PadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {PadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {PadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {PadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    }};

// Values pass through without a sign change: SDL, like PadAxis, counts down as positive on the
// stick's y axes.
constexpr std::array<std::pair<PadAxis, SDL_GameControllerAxis>,
                     static_cast<size_t>(PadAxis::Count)>
    kAxes{{
        {PadAxis::LeftX, SDL_CONTROLLER_AXIS_LEFTX},
        {PadAxis::LeftY, SDL_CONTROLLER_AXIS_LEFTY},
        {PadAxis::RightX, SDL_CONTROLLER_AXIS_RIGHTX},
        {PadAxis::RightY, SDL_CONTROLLER_AXIS_RIGHTY},
        {PadAxis::LeftTrigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
        {PadAxis::RightTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    }};

// The instance id stays with a controller while it is connected, whereas device indices shift as
// others come and go, so pads are compared by this.
int instanceOf(SDL_GameController* pad) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

Uint16 motor(float amount) {
  return static_cast<Uint16>(std::clamp(amount, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

SdlGamepads::SdlGamepads(Input& input) : input_(input) {
  // The game keeps its own SIGINT and SIGTERM handlers (a clean quit that saves).
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::warning(cat("No game controllers: ", SDL_GetError()));
    return;
  }
  started_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    open(i);
}

SdlGamepads::~SdlGamepads() {
  // Pads are closed while the subsystem that owns them is still running.
  for (SDL_GameController* pad : pads_)
    SDL_GameControllerClose(pad);
  // SDL counts subsystem starts, so only a successful start is paired with a quit.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (std::any_of(pads_.begin(), pads_.end(),
                  [&](SDL_GameController* p) { return instanceOf(p) == id; }))
    return;  // opened at start, and its "added" event came after
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::warning(cat("Game controller ", deviceIndex, " could not be opened: ", SDL_GetError()));
    return;
  }
  pads_.push_back(pad);
  const char* name = SDL_GameControllerName(pad);
  Log::info(cat("Game controller connected: ", name ? name : "unnamed",
                SDL_GameControllerHasRumble(pad) ? " (rumble)" : ""));
}

// An id that is not in pads_, such as that of a pad that failed to open, is ignored.
void SdlGamepads::close(int instanceId) {
  auto it = std::find_if(pads_.begin(), pads_.end(),
                         [&](SDL_GameController* p) { return instanceOf(p) == instanceId; });
  if (it == pads_.end()) return;
  const char* name = SDL_GameControllerName(*it);
  Log::info(cat("Game controller disconnected: ", name ? name : "unnamed"));
  SDL_GameControllerClose(*it);
  pads_.erase(it);
}

void SdlGamepads::onInput(Runtime&) {
  if (!started_) return;
  // SDL_PeepEvents does not gather device events itself, so without this pump new ones could be
  // missed when no window pumps the queue.
  SDL_PumpEvents();
  std::array<SDL_Event, 16> events;
  int n = 0;
  // Takes up to 16 events at a time until none of the two kinds remain. This comes before the
  // flush below, whose range covers these events too and would discard them.
  while ((n = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT,
                             SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED)) > 0) {
    for (int i = 0; i < n; ++i) {
      // The field `which` changes meaning with the event: a device index when added, an instance
      // id when removed.
      if (events[static_cast<size_t>(i)].type == SDL_CONTROLLERDEVICEADDED) {
        open(events[static_cast<size_t>(i)].cdevice.which);
      } else {
        close(events[static_cast<size_t>(i)].cdevice.which);
      }
    }
  }
  // The state is read from the pads themselves; their motion events would only fill the queue.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
  feed();
  // Taking the pulse clears it in the Input, so it is played once, on the pads open now.
  if (const std::optional<RumblePulse> pulse = input_.takeRumble()) {
    for (SDL_GameController* pad : pads_) {
      // Each hit is a knock of its own: a pulse still playing is stopped first (SDL would only
      // lengthen one of the same strength).
      SDL_GameControllerRumble(pad, 0, 0, 0);
      SDL_GameControllerRumble(pad, motor(pulse->low), motor(pulse->high), pulse->milliseconds);
    }
  }
}

void SdlGamepads::feed() {
  GamepadState state;
  state.connected = static_cast<int>(pads_.size());
  // Recomputed on each feed, so it falls back to false once every pad is at rest or gone.
  active_ = false;
  for (SDL_GameController* pad : pads_) {
    state.canRumble = state.canRumble || SDL_GameControllerHasRumble(pad) == SDL_TRUE;
    for (auto [button, sdl] : kButtons) {
      // Released buttons are skipped rather than written as up, which would erase a press already
      // merged from another pad.
      if (SDL_GameControllerGetButton(pad, sdl) == 0) continue;
      state.set(button, true);
      active_ = true;
    }
    for (auto [axis, sdl] : kAxes) {
      // SDL axes run from -32768 to 32767, so full left divides to slightly below -1 and the clamp
      // brings it back.
      const float value = std::clamp(
          static_cast<float>(SDL_GameControllerGetAxis(pad, sdl)) / 32767.0f, -1.0f, 1.0f);
      // Two pads: the one pushed further speaks.
      if (std::abs(value) > std::abs(state.axis(axis))) state.set(axis, value);
      const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
      if (withDeadZone(value, trigger ? kTriggerDeadZone : kStickDeadZone) != 0) active_ = true;
    }
  }
  input_.feedPad(state);
}

// Zero asks for the next frame at once; no value means the pads set no deadline. It goes by the
// last feed(), so the frame that finds the pads at rest ends the run.
std::optional<double> SdlGamepads::nextDeadline(const Runtime&) const {
  if (active_) return 0.0;
  return std::nullopt;
}

}  // namespace hy
