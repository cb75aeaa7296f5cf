// World dragging: a pointer that goes down on a collider (through the main camera) is captured,
// and its moves reach that object's components as pointer-drag events. Lowest pointer priority
// (0), below the UI and the overlays.
#pragma once

#include <vector>

#include "engine/core/object_db.h"
#include "engine/input/input.h"

namespace hy {

class GameObject;
class Runtime;

class ColliderDragger final : public PointerHandler {
 public:
  /// Adds itself to `input` as a pointer handler; both must outlive it.
  ColliderDragger(Runtime& runtime, Input& input);
  ~ColliderDragger() override;
  ColliderDragger(const ColliderDragger&) = delete;
  ColliderDragger& operator=(const ColliderDragger&) = delete;

  int pointerPriority() const override { return 0; }
  bool pointerDown(const PointerEvent& event) override;
  void pointerMove(const PointerEvent& event) override;
  void pointerUp(const PointerEvent& event) override;

 private:
  struct Drag {
    int pointerId;
    Ref<GameObject> object;
    Vec2 last;
  };

  Runtime& runtime_;
  Input& input_;
  std::vector<Drag> drags_;
};

}  // namespace hy
