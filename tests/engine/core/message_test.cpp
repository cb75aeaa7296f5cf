// Scene messages by name: who receives them, what they carry, and the count returned.
#include <any>
#include <string>
#include <utility>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

using MessageTest = RuntimeTest;

/// Notes every message it handles with its argument.
class Listener : public Component {
 public:
  Listener(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

 protected:
  void awake() override {
    // Handlers are registered in awake, so a listener receives nothing before its object has first
    // been active. A call without an argument arrives as an empty any, which must be tested before
    // the cast.
    onMessage("Hit", [this](const std::any& a) {
      journal_->add(name_ + " hit " +
                    (a.has_value() ? std::to_string(std::any_cast<int>(a)) : "-"));
    });
    // any_cast needs the exact stored type and throws otherwise, so senders must pass a
    // std::string; a bare literal would be stored as a const char*.
    onMessage("Say", [this](const std::any& a) {
      journal_->add(name_ + " says " + std::any_cast<std::string>(a));
    });
    onMessage("Hit", [this](const std::any&) { journal_->add(name_ + " hit again"); });
  }

 private:
  Journal* journal_;
  std::string name_;
};

TEST_F(MessageTest, EveryHandlerOfTheNameOnTheObjectRunsInOrder) {
  GameObject& o = object("O");
  o.addComponent<Listener>(journal, "first");
  o.addComponent<Listener>(journal, "second");
  object("Child", &o).addComponent<Listener>(journal, "child");

  // The result counts handlers, not components: two listeners with two "Hit" handlers each give 4,
  // and one "Say" handler each gives 2.
  EXPECT_EQ(o.sendMessage("Hit", 5), 4);
  EXPECT_EQ(journal.take(),
            (Lines{"first hit 5", "first hit again", "second hit 5", "second hit again"}))
      << "the object's own components only, not its children's";
  EXPECT_EQ(o.sendMessage("Say", std::string("moo")), 2);
  EXPECT_EQ(journal.take(), (Lines{"first says moo", "second says moo"}));
  EXPECT_EQ(o.sendMessage("Hit"), 4);
  EXPECT_EQ(journal.take().front(), "first hit -");
}

TEST_F(MessageTest, NoReceiverOrAnInactiveObjectIsFine) {
  GameObject& o = object("O");
  o.addComponent<Listener>(journal, "l");
  EXPECT_EQ(o.sendMessage("Nobody"), 0);
  EXPECT_EQ(object("Empty").sendMessage("Hit", 1), 0);
  // The handlers stay registered, but an inactive object runs none of them and reports 0.
  o.setActive(false);
  EXPECT_EQ(o.sendMessage("Hit", 1), 0);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(log.lines().empty()) << "not an error";
}

}  // namespace
}  // namespace hy::test
