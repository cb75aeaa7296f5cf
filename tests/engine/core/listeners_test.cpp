// Several listeners, removal by id, and changes to the list while it is being called.
#include "engine/core/listeners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hy {
namespace {

TEST(Listeners, CallInOrderAndSurviveChangesDuringACall) {
  Listeners<int> list;
  std::vector<std::string> calls;
  ListenerId second = 0;
  list.addListener([&](int v) {
    calls.push_back("a" + std::to_string(v));
    list.removeListener(second);  // removed before its turn: skipped
    list.addListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = list.addListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
  list.addListener([&](int v) { calls.push_back("c" + std::to_string(v)); });

  list.invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
  calls.clear();
  list.invoke(2);  // the one added during the first call now runs, after the older ones
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2", "late2"}));
  EXPECT_EQ(list.listenerCount(), 4u);
  EXPECT_FALSE(list.removeListener(12345));
  EXPECT_EQ(list.listenerCount(), 4u);
}

}  // namespace
}  // namespace hy
