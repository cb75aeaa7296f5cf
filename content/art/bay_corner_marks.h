// Lights the parking bay's corner marks as the counted vehicle's corners arrive, so the player
// sees which corner is still over the line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_db.h"

namespace content::art {

/// On the spot's object, beside its trigger: a mark is lit while the probe the spot counts at that
/// corner of the vehicle (as the vehicle stands in the bay) is inside.
class BayCornerMarks : public hy::Component {
 public:
  /// Only probes tagged `tag` light a mark (the spot's own tag).
  std::string tag = "TractorProbe";
  /// One mark per corner, in cornerOf's order; each is shown while its corner is lit.
  std::array<hy::Ref<hy::GameObject>, 4> marks;

  /// The bay's corner (0 rear left, 1 rear right, 2 front right, 3 front left) a direction in
  /// the bay's frame points to.
  static int cornerOf(hy::Vec2 local);
  bool lit(int corner) const { return lit_[static_cast<size_t>(corner)]; }

 protected:
  void onTriggerEnter(const hy::TriggerInfo& info) override;
  void onTriggerExit(const hy::TriggerInfo& info) override;
  void update() override;

 private:
  std::vector<hy::Ref<hy::GameObject>> inside_;
  std::array<bool, 4> lit_{};
};

}  // namespace content::art
