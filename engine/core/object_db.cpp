// The generational id table behind Ref.
#include "engine/core/object_db.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace hy {
namespace {

// Hands out ids made of a slot index and a generation, and resolves them back to live objects.
// Constructing a Tracked takes a slot; destroying it clears the target, raises the generation and
// frees the slot for reuse. If slot 5 is at generation 1, removal leaves it at 2, so the old id
// {5, 1} reads null while the next owner gets {5, 2}.
struct Entry {
  Tracked* target = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Entry> entries{Entry{}};  // slot 0 is never used, so a zero Id is always empty
  std::vector<uint32_t> free;
  uint32_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Tracked::Tracked() : id_(ObjectDB::add(this)) {}
Tracked::Tracked(const Tracked&) : id_(ObjectDB::add(this)) {}
Tracked::~Tracked() {
  ObjectDB::remove(id_);
}

Id ObjectDB::add(Tracked* target) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.entries.size());
    t.entries.emplace_back();
  }
  t.entries[index].target = target;
  ++t.live;
  return Id{index, t.entries[index].generation};
}

void ObjectDB::remove(Id id) {
  Table& t = table();
  assert(id.index < t.entries.size() && t.entries[id.index].generation == id.generation &&
         "Removing an id twice? Each Tracked owns exactly one id.");
  Entry& e = t.entries[id.index];
  e.target = nullptr;
  // Skip generation 0 on wrap-around: it means "nothing".
  if (++e.generation == 0) e.generation = 1;
  t.free.push_back(id.index);
  --t.live;
}

Tracked* ObjectDB::get(Id id) {
  const Table& t = table();
  if (id.index >= t.entries.size()) return nullptr;
  const Entry& e = t.entries[id.index];
  // A default Id {0, 0} lands here too: slot 0 has generation 1, so the mismatch gives null
  // without a special case.
  return e.generation == id.generation ? e.target : nullptr;
}

uint32_t ObjectDB::liveCount() {
  return table().live;
}

void ObjectDB::failDereference(std::string_view type, Id id) {
  // The "%.*s" precision must be an int, and it is needed because a string_view need not end in a
  // null character.
  const int length = static_cast<int>(type.size());
  std::fprintf(stderr,
               "Ref<%.*s> dereferenced, but %s: check `if (ref)` first (or test ref.get() for "
               "null) wherever the target can be gone.\n",
               length, type.data(), id ? "its target was destroyed" : "it is empty");
  std::fflush(stderr);
  std::abort();
}

}  // namespace hy
