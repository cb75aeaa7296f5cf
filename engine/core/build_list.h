// The scenes of the game in build order: each a name and a builder that creates its objects.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hy {

class Runtime;

/// Creates a scene's objects and wires their fields, as an authored scene would be. It runs
/// inside a build, so components are awoken only after all of it is in place.
using SceneBuilder = std::function<void(Runtime&)>;
/// Says why a scene cannot be built now ("" when it can): a builder that needs data which may be
/// missing or damaged (a level file) answers before anything asks for the load.
using SceneCheck = std::function<std::string()>;

class BuildList {
 public:
  struct Entry {
    std::string name;
    SceneBuilder build;
    /// Null: the scene can always be built.
    SceneCheck check;
  };

  /// Appends a scene; its index is its position. Returns the index. A scene without a builder
  /// keeps its place in the order, but loading it is an error (a scene still to be made).
  int add(std::string name, SceneBuilder build, SceneCheck check = nullptr);
  int size() const { return static_cast<int>(entries_.size()); }
  const Entry* at(int index) const;
  std::optional<int> indexOf(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }
  /// Why scene `name` cannot be loaded: not in the list, no builder, or its check's answer; ""
  /// when it can.
  std::string problemWith(std::string_view name) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace hy
