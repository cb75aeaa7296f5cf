// The bay's corner marks.
#include "content/art/bay_corner_marks.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace content::art {

int BayCornerMarks::cornerOf(hy::Vec2 local) {
  if (local.y < 0) return local.x < 0 ? 0 : 1;
  return local.x < 0 ? 3 : 2;
}

void BayCornerMarks::onTriggerEnter(const hy::TriggerInfo& info) {
  if (info.otherObject->tag() == tag) inside_.emplace_back(*info.otherObject);
}

void BayCornerMarks::onTriggerExit(const hy::TriggerInfo& info) {
  std::erase_if(inside_, [&](const hy::Ref<hy::GameObject>& p) {
    return p.get() == nullptr || p.get() == info.otherObject;
  });
}

void BayCornerMarks::update() {
  lit_ = {};
  for (const hy::Ref<hy::GameObject>& p : inside_) {
    if (const hy::GameObject* probe = p.get()) {
      const hy::Vec2 local = transform().inverseTransformPoint(probe->transform().position());
      lit_[static_cast<size_t>(cornerOf(local))] = true;
    }
  }
  for (size_t i = 0; i < marks.size(); ++i) {
    hy::GameObject* mark = marks[i].get();
    if (mark && mark->activeSelf() != lit_[i]) mark->setActive(lit_[i]);
  }
}

}  // namespace content::art
