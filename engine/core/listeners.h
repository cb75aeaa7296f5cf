// A list of callbacks: what widgets fire (button clicks, link clicks, toggles) and what services
// call back (an ad closed, a reward earned). Listeners can be added and removed at any time, also
// from inside a call: one that is removed before its turn is skipped, one that is added during a
// call waits for the next.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hy {

/// Names one added listener; 0 is never given out.
using ListenerId = uint32_t;

template <class... Args>
class Listeners {
 public:
  using Callback = std::function<void(Args...)>;

  /// Adds a listener; `owner` (optional) lets removeOwnedBy() take all of one owner's at once.
  ListenerId addListener(Callback callback, const void* owner = nullptr) {
    const ListenerId id = nextId_++;
    entries_.push_back({id, owner, std::make_shared<Callback>(std::move(callback))});
    return id;
  }
  /// False when no listener has that id (already removed, or never added).
  bool removeListener(ListenerId id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  /// Removes every listener added with this owner; returns how many.
  size_t removeOwnedBy(const void* owner) {
    return std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
  }
  void removeAllListeners() { entries_.clear(); }
  size_t listenerCount() const { return entries_.size(); }

  /// Calls the listeners in the order added.
  void invoke(Args... args) const {
    const std::vector<Entry> snapshot = entries_;  // the callbacks live on if removed meanwhile
    for (const Entry& e : snapshot) {
      const bool still = std::any_of(entries_.begin(), entries_.end(),
                                     [&](const Entry& x) { return x.id == e.id; });
      if (still) (*e.callback)(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    const void* owner;
    std::shared_ptr<Callback> callback;
  };
  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace hy
