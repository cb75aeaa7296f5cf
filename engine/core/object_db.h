// Weak references to objects and components: generational ids (slot + generation) in one
// process-wide table, so a reference to something destroyed reads as empty instead of dangling.
//
// Everything that can be referenced across frames (GameObject, Component) derives from Tracked.
// Hold `Ref<T>`, never a raw pointer, in any field that outlives the current frame, and check it
// again after every co_await.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/type_name.h"

namespace hy {

/// A slot in the table and the generation it had when the id was made. Generation 0 is "nothing".
struct Id {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const Id&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

/// Base of everything a Ref can point at: registers itself in the table for its lifetime.
/// A copy gets a new id of its own.
class Tracked {
 public:
  Id id() const { return id_; }

 protected:
  Tracked();
  Tracked(const Tracked&);
  Tracked& operator=(const Tracked&) { return *this; }
  ~Tracked();

 private:
  Id id_;
};

/// The process-wide id table. Main thread only.
class ObjectDB {
 public:
  static Id add(Tracked* target);
  static void remove(Id id);
  /// The live target of `id`, or null when it was destroyed (or never existed).
  static Tracked* get(Id id);
  /// Number of live entries (for tests that check nothing leaks).
  static uint32_t liveCount();
  /// Stops the program with a message naming `type`: a Ref to nothing was followed. Debug only.
  [[noreturn]] static void failDereference(std::string_view type, Id id);
};

/// A weak, typed reference. Reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Tracked*>(target)->id() : Id{}) {}
  Ref(T& target) : id_(static_cast<const Tracked&>(target).id()) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// The target, or null once it was destroyed.
  T* get() const {
    static_assert(std::is_base_of_v<Tracked, T>,
                  "Ref<T> needs T to be a GameObject or a Component");
    return static_cast<T*>(ObjectDB::get(id_));
  }
  /// The live target. Debug builds stop with a message when there is none; release builds
  /// leave that to the caller, so test the Ref first wherever its target can be gone.
  T* operator->() const { return live(); }
  T& operator*() const { return *live(); }
  explicit operator bool() const { return get() != nullptr; }
  /// Same id; a destroyed target still compares equal to another stale copy of its Ref.
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { id_ = Id{}; }
  Id id() const { return id_; }

 private:
  T* live() const {
    T* target = get();
#ifndef NDEBUG
    if (!target) ObjectDB::failDereference(typeName<T>(), id_);
#endif
    return target;
  }

  Id id_;
};

}  // namespace hy
