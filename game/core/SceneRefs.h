// Setting what a scene reference points at, when the scene set it: the game's components hold
// references to texts and objects that a scene may leave empty.
#pragma once

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/object_db.h"
#include "engine/ui/text.h"

namespace game {

inline void setText(const hy::Ref<hy::Text>& ref, std::string text) {
  if (hy::Text* t = ref.get()) t->text = std::move(text);
}

inline void setActive(const hy::Ref<hy::GameObject>& ref, bool active) {
  if (hy::GameObject* o = ref.get()) o->setActive(active);
}

}  // namespace game
