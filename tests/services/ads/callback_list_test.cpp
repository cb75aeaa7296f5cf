// Several subscribers, removal by token, and changes to the list while it is being called.
#include "services/ads/callback_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace services {
namespace {

TEST(CallbackList, CallsInOrderAndSurvivesChangesDuringACall) {
  CallbackList<int> list;
  std::vector<std::string> calls;
  CallbackList<int>::Token second = 0;
  list.subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    list.unsubscribe(second);  // removed before its turn: skipped
    list.subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = list.subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  list.subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });

  list(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
  calls.clear();
  list(2);  // the one added during the first call now runs, after the older ones
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2", "late2"}));
  EXPECT_EQ(list.size(), 4u);
  list.unsubscribe(12345);
  EXPECT_EQ(list.size(), 4u);
}

}  // namespace
}  // namespace services
