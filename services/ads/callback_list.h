// A list of handlers for one service callback: several subscribers, each removable by its token.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace services {

template <class... Args>
class CallbackList {
 public:
  using Handler = std::function<void(Args...)>;
  /// Names one subscription; 0 is never handed out.
  using Token = uint64_t;

  /// Adds a handler; it is called after the ones already there.
  Token subscribe(Handler handler) {
    const Token token = nextToken_++;
    entries_.push_back({token, std::move(handler)});
    return token;
  }
  /// Removes a handler; unknown or already removed tokens are ignored. Safe inside a call.
  void unsubscribe(Token token) {
    for (auto& entry : entries_) {
      if (entry.token == token) entry.token = 0;
    }
    if (depth_ == 0) compact();
  }
  /// Calls every handler subscribed before the call began, in order. A handler may subscribe
  /// (the new one waits for the next call) or unsubscribe (a removed one is skipped).
  void operator()(Args... args) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].token == 0) continue;
      Handler handler = entries_[i].handler;  // the list may grow while it runs
      handler(args...);
    }
    if (--depth_ == 0) compact();
  }
  /// Live subscriptions.
  size_t size() const {
    size_t n = 0;
    for (const auto& entry : entries_)
      n += entry.token != 0;
    return n;
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };

  void compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
  }

  std::vector<Entry> entries_;
  Token nextToken_ = 1;
  int depth_ = 0;
};

}  // namespace services
