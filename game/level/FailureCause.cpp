// The failed card's words for each cause.
#include "game/level/FailureCause.h"

namespace game {

std::string_view failureCauseText(FailureCause cause) {
  switch (cause) {
    case FailureCause::Water:
      return "You drove into the pond";
    case FailureCause::Animal:
      return "Careful with the animals";
    case FailureCause::Hits:
      return "Too many bumps";
    case FailureCause::None:
      break;
  }
  return {};
}

}  // namespace game
