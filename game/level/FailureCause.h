// Why an attempt failed, and the line the failed card shows for it, so a player who ends up on
// "LEVEL FAILED" knows what to avoid next time.
#pragma once

#include <string_view>

namespace game {

enum class FailureCause {
  None,    ///< nothing recorded (the failed flag was raised some other way)
  Water,   ///< the tractor drove into a pond
  Animal,  ///< the tractor ran into an animal hard enough
  Hits,    ///< the hit that emptied the health bar
};

/// The failed card's line for `cause`; empty for None.
std::string_view failureCauseText(FailureCause cause);

}  // namespace game
