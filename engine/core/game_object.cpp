// Scene objects: hierarchy, activation and messages. Lifecycle work is the Runtime's.
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace hy {

// Keeps the object tree in order as objects move, switch on or off, and gain components. Parent
// links are the shared state: the root, the area that survives loads and the destroying state are
// all found by walking them upwards. New flags and links are stored before the runtime is asked to
// refresh activity, so it works from the new state.
const char* objectLifeName(ObjectLife life) {
  switch (life) {
    case ObjectLife::Live:
      return "live";
    case ObjectLife::Destroying:
      return "destroying";
    case ObjectLife::Destroyed:
      return "destroyed";
  }
  return "?";
}

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  runtime_->refreshActive(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  runtime_->checkNotWalking(*this, "setParent");
  // Walks up from the new parent before anything changes, so a refused move leaves the tree as it
  // was.
  for (const GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::error(cat("Cannot put '", name_, "' under its own child '", parent->name_, "'"));
      return;
    }
  }
  // Read while the old parent is still linked: the area flag counts only on a root, so a child
  // that becomes a root must take its old root's answer.
  const Vec2 worldPosition = transform_.position();
  const float worldRotation = transform_.rotation();
  const bool persistent = survivesLoads();
  runtime_->detach(*this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    persistent_ = persistent;
    (persistent ? runtime_->persistentRoots_ : runtime_->sceneRoots_).push_back(this);
  }
  if (keepWorld) transform_.setPositionAndRotation(worldPosition, worldRotation);
  // Must follow the relinking, because isDestroying() climbs the new parents.
  runtime_->markDoomed(*this, isDestroying());
  runtime_->refreshActive(*this);
}

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

GameObject* GameObject::findChild(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->life_ != ObjectLife::Live || c->name_ != first) continue;
    if (slash == std::string_view::npos) return c;
    // A dead end does not stop the search: for "a/b" with two children "a", the second is tried
    // when the first has no "b".
    if (GameObject* deeper = c->findChild(nameOrPath.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_)
    o = o->parent_;
  return *o;
}

bool GameObject::isDestroying() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o->life_ != ObjectLife::Live) return true;
  }
  return false;
}

bool GameObject::survivesLoads() const {
  const GameObject* o = this;
  while (o->parent_)
    o = o->parent_;
  return o->persistent_;
}

int GameObject::sendMessage(std::string_view message, const std::any& argument) {
  if (!activeInHierarchy_) return 0;
  int called = 0;
  // Indexes, not iterators: a handler may add components or handlers.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // The size and torn-down state are checked again before each handler, since the one just
    // called may have changed both.
    for (size_t h = 0; h < c.messageHandlers_.size() && !c.tornDown(); ++h) {
      if (c.messageHandlers_[h].name != message) continue;
      auto handler = c.messageHandlers_[h].handler;  // the handler may replace itself
      handler(argument);
      ++called;
    }
  }
  return called;
}

void GameObject::attach(std::unique_ptr<Component> component, FrameCallbacks callbacks) {
  Component& c = *component;
  c.object_ = this;
  c.frameCallbacks_ = callbacks;
  c.doomed_ = isDestroying();
  // Stored before activation, so code run by activateComponent can already find it on the object.
  components_.push_back(std::move(component));
  if (runtime_->buildDepth_ > 0) {
    c.awaitingBuild_ = true;
  } else if (activeInHierarchy_) {
    runtime_->activateComponent(c);
  }
}

}  // namespace hy
