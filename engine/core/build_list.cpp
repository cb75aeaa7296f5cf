// Scene lookup by name and index.
#include "engine/core/build_list.h"

namespace hy {

// Keeps scenes in the order they were added, so a position serves as the scene's index, and finds
// them by index or name. Names are not checked for duplicates on adding; lookups return the first
// match.
int BuildList::add(std::string name, SceneBuilder build, SceneCheck check) {
  entries_.push_back({std::move(name), std::move(build), std::move(check)});
  return size() - 1;
}

const BuildList::Entry* BuildList::at(int index) const {
  return index >= 0 && index < size() ? &entries_[static_cast<size_t>(index)] : nullptr;
}

std::optional<int> BuildList::indexOf(std::string_view name) const {
  for (int i = 0; i < size(); ++i) {
    if (entries_[static_cast<size_t>(i)].name == name) return i;
  }
  return std::nullopt;
}

std::string BuildList::problemWith(std::string_view name) const {
  const std::optional<int> index = indexOf(name);
  if (!index) return "scene '" + std::string(name) + "' is not in the build list";
  const Entry& entry = entries_[static_cast<size_t>(*index)];
  if (!entry.build) return "scene '" + entry.name + "' is not made yet";
  // The check runs afresh on each call, so the answer can change between calls.
  return entry.check ? entry.check() : std::string();
}

}  // namespace hy
