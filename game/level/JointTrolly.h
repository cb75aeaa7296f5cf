// Marks a trolley of a towing level; the anchor is kept for the scene author.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace game {

class JointTrolly : public hy::Copyable<JointTrolly> {
 public:
  /// Where a tractor stands to tow this trolley; nothing reads it.
  hy::Ref<hy::GameObject> TractorPosition;
};

}  // namespace game
