// Delayed calls: scaled-time delays, due order, cancelling, and their owner's life.
#include <functional>
#include <string>
#include <utility>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

class InvokeTest : public RuntimeTest {
 protected:
  /// A call that notes its name and the frame it ran in.
  std::function<void()> noting(std::string name) {
    // The name is copied because the parameter is gone by the time the call runs. The frame count
    // is read then too, not when the call is scheduled.
    return [this, name] { calls.push_back(name + "@" + std::to_string(rt.time().frameCount())); };
  }

  Lines calls;
};

TEST_F(InvokeTest, CallsRunAfterTheirDelayInScaledTimeInDueOrder) {
  Probe& p = probe(object("O"), "P");
  // Scheduled first but due last. At 60 frames a second 0.1 s is frame 6 and 0.5 s is frame 30,
  // and calls due together run in the order they were scheduled.
  p.invoke("late", 0.5f, noting("late"));
  p.invoke("first", 0.1f, noting("first"));
  p.invoke("tie", 0.1f, noting("tie"));
  driver.step(60);
  // The exchange also empties the list, so a later check sees only new calls.
  EXPECT_EQ(std::exchange(calls, {}), (Lines{"first@6", "tie@6", "late@30"}));
  EXPECT_FALSE(p.isInvoking("late"));
}

TEST_F(InvokeTest, ScaleZeroHoldsThem) {
  Probe& p = probe(object("O"), "P");
  p.invoke("held", 0.1f, noting("held"));
  rt.time().setTimeScale(0);
  // These 60 frames add no scaled time, so the whole 0.1 s is still to come: 6 more frames bring
  // it to 66.
  driver.step(60);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(p.isInvoking("held"));
  rt.time().setTimeScale(1);
  driver.step(6);
  EXPECT_EQ(std::exchange(calls, {}), (Lines{"held@66"}));
}

TEST_F(InvokeTest, CancelByNameOrAll) {
  Probe& p = probe(object("O"), "P");
  Probe& q = probe(object("Q"), "Q");
  p.invoke("a", 0.1f, noting("a"));
  // A second call under the same name doesn't replace the first. Cancelling "a" has to drop both,
  // so a2 never shows up.
  p.invoke("a", 0.2f, noting("a2"));
  p.invoke("b", 0.1f, noting("b"));
  q.invoke("a", 0.1f, noting("q.a"));
  p.cancelInvoke("a");
  EXPECT_FALSE(p.isInvoking("a"));
  EXPECT_TRUE(p.isInvoking("b"));
  EXPECT_TRUE(q.isInvoking("a")) << "another component's call of the same name stays";
  driver.step(20);
  EXPECT_EQ(std::exchange(calls, {}), (Lines{"b@6", "q.a@6"}));

  p.invoke("c", 0.1f, noting("c"));
  p.invoke("d", 0.2f, noting("d"));
  p.cancelInvoke();
  EXPECT_FALSE(p.isInvoking("c"));
  EXPECT_FALSE(p.isInvoking("d"));
  driver.step(20);
  EXPECT_TRUE(calls.empty());
}

TEST_F(InvokeTest, CallsSurviveDeactivationButNotDestruction) {
  GameObject& sleeping = object("Sleeping");
  probe(sleeping, "S").invoke("wake", 0.1f, noting("wake"));
  // The object stays inactive throughout, yet the call still comes on time in frame 6.
  sleeping.setActive(false);
  GameObject& doomed = object("Doomed");
  Probe& d = probe(doomed, "D");
  d.invoke("never", 0.1f, noting("never"));
  Probe& removed = probe(object("Other"), "R");
  removed.invoke("never either", 0.1f, noting("never either"));
  // Both owners go at the end of the first frame, well before their calls are due in frame 6.
  rt.destroy(doomed);
  rt.destroy(removed);
  driver.step(20);
  EXPECT_EQ(std::exchange(calls, {}), (Lines{"wake@6"}));
}

TEST_F(InvokeTest, ACallCanScheduleAndCancelOthers) {
  Probe& p = probe(object("O"), "P");
  p.invoke("a", 0.1f, [&] {
    noting("a")();
    p.invoke("b", 0, noting("b"));
    // c is already due in this frame, but a cancel still stops a call that hasn't had its turn.
    p.cancelInvoke("c");
  });
  p.invoke("c", 0.1f, noting("c"));  // due in the same frame as a, after it
  driver.step(6);
  EXPECT_EQ(std::exchange(calls, {}), (Lines{"a@6"}));
  driver.step();
  EXPECT_EQ(std::exchange(calls, {}), (Lines{"b@7"}))
      << "scheduled during the walk: the next frame";
}

}  // namespace
}  // namespace hy::test
