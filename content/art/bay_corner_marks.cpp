// The bay's corner marks.
#include "content/art/bay_corner_marks.h"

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
    const hy::GameObject* probe = p.get();
    if (!probe) continue;
    // The corner of the vehicle it stands for, turned into the bay's frame: a vehicle backed in
    // lights its rear corners at the bay's front.
    const hy::GameObject* vehicle = probe->parent() ? probe->parent() : probe;
    const hy::Vec2 out = probe->transform().position() - vehicle->transform().position();
    lit_[static_cast<size_t>(cornerOf(hy::rotated(out, -transform().rotation())))] = true;
  }
  for (size_t i = 0; i < marks.size(); ++i) {
    hy::GameObject* mark = marks[i].get();
    if (mark && mark->activeSelf() != lit_[i]) mark->setActive(lit_[i]);
  }
}

}  // namespace content::art
