// Wrong uses of the runtime stop a Debug build with a message that says what to do instead; a
// Release build carries on as before (the wrong payload and the unwired field are logged).
#include <functional>
#include <string>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

/// Calls the base update from its own, the mistake that used to take a component off the frame.
class CallsBaseUpdate : public Component {
 protected:
  void update() override { Component::update(); }
};

/// Takes an int with "Hit".
class IntListener : public Component {
 public:
  int hits = 0;

 protected:
  void awake() override {
    onMessage<int>("Hit", [this](const int& n) { hits += n; });
  }
};

/// A field the scene must wire.
class Holder : public Component {
 public:
  Ref<GameObject> target;
};

struct WrongUse {
  const char* name;
  std::function<void(Runtime&)> act;
  const char* message;  // a regular expression on what the check prints
};

const WrongUse kWrongUses[] = {
    {"destroying a component again after its teardown",
     [](Runtime& rt) {
       Journal journal;
       Probe& first = rt.createObject("First").addComponent<Probe>(journal, "F");
       Probe& second = rt.createObject("Second").addComponent<Probe>(journal, "S");
       second.atDestroy = [&](Probe&) { rt.destroy(first); };
       rt.destroy(first.gameObject());
       rt.destroy(second.gameObject());
       HeadlessDriver(rt).step();
     },
     "destroy\\(\\) on a component of 'First' that is already destroyed"},
    {"destroying an object again after its teardown",
     [](Runtime& rt) {
       Journal journal;
       GameObject& first = rt.createObject("First");
       Probe& second = rt.createObject("Second").addComponent<Probe>(journal, "S");
       second.atDestroy = [&](Probe&) { rt.destroy(first); };
       rt.destroy(first);
       rt.destroy(second.gameObject());
       HeadlessDriver(rt).step();
     },
     "destroy\\(\\) on 'First', which was already torn down this frame"},
    {"moving an object during a walk",
     [](Runtime& rt) {
       GameObject& shelf = rt.createObject("Shelf");
       rt.createObject("Box");
       rt.walk(false, [&](GameObject& o) {
         if (&o != &shelf) o.setParent(&shelf);
         return true;
       });
     },
     "setParent on 'Box' during a walk of the scene.*move it after"},
    {"keeping an object through loads during a walk",
     [](Runtime& rt) {
       rt.createObject("Keeper");
       rt.walk(false, [&](GameObject& o) {
         rt.dontDestroyOnLoad(o);
         return true;
       });
     },
     "dontDestroyOnLoad on 'Keeper' during a walk"},
    {"a message whose payload is not what the handler takes",
     [](Runtime& rt) {
       rt.createObject("Target").addComponent<IntListener>();
       rt.findObject("Target")->sendMessage("Hit", std::string("hard"));
     },
     "Message 'Hit' to 'Target' carried std::.*string.* but its handler takes int: send a int"},
    {"a message with no payload to a handler that takes one",
     [](Runtime& rt) {
       rt.createObject("Target").addComponent<IntListener>();
       rt.findObject("Target")->sendMessage("Hit");
     },
     "Message 'Hit' to 'Target' carried nothing but its handler takes int"},
    {"a reference the scene needs left unwired",
     [](Runtime& rt) {
       Runtime::Build build(rt);
       Holder& holder = rt.createObject("Gate").addComponent<Holder>();
       HY_REQUIRE_WIRED(rt, holder, target);
     },
     "finished building with 'Gate'.target unwired: set it in the scene's builder"},
    {"calling the base update",
     [](Runtime& rt) {
       rt.createObject("Mover").addComponent<CallsBaseUpdate>();
       HeadlessDriver(rt).step(2);
     },
     "Component::update\\(\\) was called on 'Mover'.*Drop the call"},
};

TEST(RuntimeChecksDeathTest, EachWrongUseStopsWithWhatToDoInstead) {
#ifdef NDEBUG
  GTEST_SKIP() << "checks are compiled out of Release builds";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const WrongUse& use : kWrongUses) {
    EXPECT_DEATH(
        {
          Runtime rt;
          use.act(rt);
        },
        use.message)
        << use.name;
  }
#endif
}

TEST(RuntimeChecks, TheRightUsesPassEveryCheck) {
  // The same pieces used as meant: nothing stops and nothing is logged.
  LogCapture log;
  Runtime rt;
  GameObject& target = rt.createObject("Target");
  auto& listener = target.addComponent<IntListener>();
  EXPECT_EQ(target.sendMessage("Hit", 3), 1);
  EXPECT_EQ(listener.hits, 3);
  {
    Runtime::Build build(rt);
    Holder& holder = rt.createObject("Gate").addComponent<Holder>();
    HY_REQUIRE_WIRED(rt, holder, target);
    holder.target = &target;  // wired after it was listed: what counts is the build's end
  }
  rt.destroy(target);
  rt.destroy(target);  // twice in one frame is one destroy
  HeadlessDriver(rt).step();
  EXPECT_TRUE(log.lines().empty());
}

#ifdef NDEBUG
TEST(RuntimeChecks, ReleaseLogsTheWrongPayloadAndTheUnwiredFieldAndCarriesOn) {
  LogCapture log;
  Runtime rt;
  GameObject& target = rt.createObject("Target");
  auto& listener = target.addComponent<IntListener>();
  EXPECT_EQ(target.sendMessage("Hit", 2.5f), 1);
  EXPECT_EQ(listener.hits, 0) << "the handler is skipped";
  {
    Runtime::Build build(rt);
    Holder& holder = rt.createObject("Gate").addComponent<Holder>();
    HY_REQUIRE_WIRED(rt, holder, target);
  }
  EXPECT_TRUE(log.contains("Message 'Hit' to 'Target' carried float but its handler takes int"));
  EXPECT_TRUE(log.contains("finished building with 'Gate'.target unwired"));
}
#endif

}  // namespace
}  // namespace hy::test
