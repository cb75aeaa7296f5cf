// Weak handles: when they read empty, slot reuse, conversions, that nothing leaks, and that
// following an empty one stops a debug build.
#include <functional>

#include "engine/core/object_db.h"
#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

using HandleTest = RuntimeTest;

TEST_F(HandleTest, RefsReadEmptyOnceTheEndOfFrameDestroyIsDone) {
  GameObject& o = object("O");
  Probe& p = probe(o, "P");
  const Ref<GameObject> objectRef(o);
  const Ref<Probe> probeRef(p);
  // Converting to a base type keeps the id, so this Ref follows the same target and empties
  // together with probeRef.
  const Ref<Component> baseRef = probeRef;
  EXPECT_EQ(baseRef.id(), probeRef.id());
  EXPECT_EQ(baseRef.get(), &p);

  rt.destroy(o);
  EXPECT_EQ(objectRef.get(), &o) << "still there for the rest of the frame";
  EXPECT_EQ(probeRef.get(), &p);
  driver.step();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(baseRef);
  EXPECT_TRUE(probeRef == nullptr);
  EXPECT_FALSE(Ref<Component>(probeRef)) << "converting an empty Ref gives an empty one";
  EXPECT_FALSE(Ref<Probe>());
}

TEST_F(HandleTest, AStaleRefStaysEmptyWhenItsSlotIsReused) {
  GameObject& gone = object("Gone");
  const Ref<GameObject> stale(gone);
  rt.destroy(gone);
  driver.step();

  bool reused = false;
  // The test doesn't assume which slot is handed out next. Each round takes ids for an object and
  // a component, and either may land on the old index.
  for (int i = 0; i < 8 && !reused; ++i) {
    GameObject& fresh = object("Fresh");
    probe(fresh, "F");
    reused =
        fresh.id().index == stale.id().index || fresh.component(0).id().index == stale.id().index;
  }
  ASSERT_TRUE(reused) << "the slot should have been taken again";
  // The index now belongs to something alive, so a match on the index alone must not be enough to
  // fill the old Ref.
  EXPECT_EQ(stale.get(), nullptr);
}

TEST(HandleLeakTest, EveryTrackedThingIsReleasedWithTheRuntime) {
  // The count is shared by the whole process, so the test compares it with this starting value and
  // not with zero.
  const uint32_t before = ObjectDB::liveCount();
  {
    // Declared before the runtime so that it is destroyed after it, as probes still write to it
    // during teardown.
    Journal journal;
    Runtime rt;
    HeadlessDriver driver(rt);
    GameObject& root = rt.createObject("Root");
    Probe& p = root.addComponent<Probe>(journal, "P");
    rt.createObject("Child", &root).addComponent<Probe>(journal, "C");
    rt.instantiate(root);
    rt.dontDestroyOnLoad(rt.createObject("Keeper"));
    // Five seconds is far beyond the few frames run here, so the call is still pending when its
    // owner is destroyed below.
    p.invoke("later", 5, [] {});
    driver.step(3);
    rt.destroy(root.component(0));
    driver.step();
    // Without this, a counter that never moved would pass the final comparison.
    EXPECT_GT(ObjectDB::liveCount(), before);
  }
  EXPECT_EQ(ObjectDB::liveCount(), before);
}

// Following a Ref to nothing is a bug at the call site; a debug build says where to look instead
// of reading freed memory or a null pointer.
TEST_F(HandleTest, FollowingARefToNothingStopsWithAMessageInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled into debug builds only";
#else
  // In this style the child process runs the test binary again from the start up to the death
  // check, instead of going on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameObject& o = object("O");
  const Ref<Probe> destroyed(probe(o, "P"));
  const Ref<GameObject> destroyedObject(o);
  rt.destroy(o);
  driver.step();
  ASSERT_FALSE(destroyed);

  struct Case {
    const char* what;
    std::function<void()> follow;
    // A regular expression, which is why the parentheses in the messages are escaped. The wording
    // differs between a Ref that was never set and one whose target was destroyed.
    const char* message;
  };
  const Case cases[] = {
      {"an empty Ref through ->", [] { (void)Ref<Probe>()->label.size(); },
       "Ref<Probe> dereferenced, but it is empty: check `if \\(ref\\)` first"},
      {"a destroyed component through *", [&] { (void)(*destroyed).label.size(); },
       "Ref<Probe> dereferenced, but its target was destroyed: check `if \\(ref\\)` first"},
      {"a destroyed object through ->", [&] { (void)destroyedObject->name(); },
       "Ref<GameObject> dereferenced, but its target was destroyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The call dies in a child process, so the loop goes on to the next case.
    EXPECT_DEATH(c.follow(), c.message);
  }
  GameObject& live = object("Live");
  EXPECT_EQ(&*Ref<GameObject>(live), &live) << "a live target passes";
#endif
}

}  // namespace
}  // namespace hy::test
