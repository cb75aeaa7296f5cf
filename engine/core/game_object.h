// A scene object: name, tag, active flag, transform, ordered children and components.
// Objects are created through the Runtime (createObject) and destroyed with destroy(), which
// takes effect at the end of the frame.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/core/transform.h"

namespace hy {

class Runtime;

/// Where an object is in its life. Only Runtime::transition changes it, and only forward.
enum class ObjectLife : uint8_t {
  Live,        ///< in its scene, active or not
  Destroying,  ///< destroy() was called on it, or it is being torn down with a parent
  Destroyed,   ///< torn down; freed with this frame's destroys
};

/// The name of an object's life, for messages.
const char* objectLifeName(ObjectLife life);

class GameObject : public Tracked {
 public:
  GameObject(Runtime& runtime, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Runtime& runtime() const { return *runtime_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  /// Its own flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active in the scene: it and all its parents are active (and it is not destroyed).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation wakes and enables the components of every object that becomes active in the
  /// scene (parent first); deactivation disables them and stops their routines.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  /// Moves this object under `parent` (null: a root of its current area), as the last child.
  /// `keepWorld` keeps the world position and rotation.
  void setParent(GameObject* parent, bool keepWorld = false);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const;
  /// The first child with that name; "a/b" walks down a path of names. Inactive children count.
  GameObject* findChild(std::string_view nameOrPath) const;
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject& root();

  /// Adds a component; on an active object (outside a scene build) it is awoken at once.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned), Component::frameCallbacksOf<T>());
    return ref;
  }
  /// The first component of type T (or derived from it), enabled or not.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->tornDown()) return t;
    }
    return nullptr;
  }
  /// Every component of type T, in the order added.
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->tornDown()) out.push_back(t);
    }
    return out;
  }
  /// The first in this object and then its descendants (depth first).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (GameObject* c : children_) {
      if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  /// The first in this object and then its parents.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  size_t componentCount() const { return components_.size(); }
  Component& component(size_t index) const { return *components_[index]; }

  /// Calls every handler named `message` on this object's components. No receiver is fine.
  /// Inactive objects receive nothing. Returns the number of handlers called.
  int sendMessage(std::string_view message, const std::any& argument = {});

  /// Marked by destroy(), itself or through a parent; gone at the end of the frame.
  bool isDestroying() const;
  /// Its own life: Destroying only once destroy() was called on it (or its teardown began).
  ObjectLife life() const { return life_; }
  /// Lives in the area that survives scene loads.
  bool survivesLoads() const;

 private:
  friend class Runtime;
  friend class Component;

  void attach(std::unique_ptr<Component> component, FrameCallbacks callbacks);

  Runtime* runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  size_t ownerSlot_ = 0;  // index in the runtime's table of owned objects
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  ObjectLife life_ = ObjectLife::Live;
  bool persistent_ = false;  // roots only: in the area that survives loads
};

}  // namespace hy
