// The level's objective: a trigger volume that completes the level once enough of the right
// colliders are inside it at once. It freezes the vehicle, hides the driving controls, has the
// level controller judge the attempt at once, and raises the completed flag four seconds later.
//
// It fires once per attempt: a vehicle that rolls out and in again after parking, or a second
// probe arriving, never judges the attempt a second time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace game {

class ParkingSpot : public hy::Component {
 public:
  /// How many qualifying colliders must be inside at the same time; counted down on entry and
  /// up on exit.
  int32_t PointsToContact = 1;
  /// Effects activated when the vehicle parks.
  std::vector<hy::Ref<hy::GameObject>> Particles;
  /// When true, only colliders tagged `tag` count.
  bool detectTag = false;
  std::string tag = "Trolly";

  /// Raises the level's completed flag (a delayed call, 4 s after parking).
  void CompleteLevel();
  /// The target sound (a delayed call, 1 s after parking).
  void completeSound();
  /// The vehicle has parked in this spot.
  bool hasFired() const { return fired_; }

 protected:
  void onTriggerEnter(const hy::TriggerInfo& info) override;
  void onTriggerExit(const hy::TriggerInfo& info) override;

 private:
  bool counts(const hy::GameObject& other) const;
  void park(hy::GameObject& arrived);

  bool fired_ = false;
};

}  // namespace game
