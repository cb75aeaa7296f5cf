// Copies of objects: children, copyable components, fresh engine state and the active flag.
#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

/// Copied with its fields; notes in awake what it can see of its copy.
class Crate : public Copyable<Crate> {
 public:
  Crate(Journal& journal, std::string load) : cargo(std::move(load)), journal_(&journal) {}

  std::string cargo;
  int weight = 1;
  Ref<GameObject> destination;
  int hits = 0;

 protected:
  // The child count goes into the note so that the order shows: a copy awoken before its children
  // were attached would read 0 children.
  void awake() override {
    journal_->add(cargo + ".awake with " + std::to_string(gameObject().childCount()) + " children");
    // The handler captures this object, so each copy has to register its own in awake; one carried
    // over from the original would add to the original's hits.
    onMessage("Hit", [this](const std::any&) { ++hits; });
  }

 private:
  // A copied pointer, so a copy notes into the same journal as its original; the journal must
  // outlive both.
  Journal* journal_;
};

/// Cannot be copied.
class Bolted : public Component {};

// The fixture builds one trolley that mixes what a copy must treat differently: copyable
// components, one that is not, a reference out of the hierarchy, a disabled component and an
// inactive child.
class CopyTest : public RuntimeTest {
 protected:
  void SetUp() override {
    Runtime::Build build(rt);
    trolley = &object("Trolley");
    trolley->setTag("Trailer");
    trolley->transform().setLocalPosition({4, 5});
    trolley->transform().setLocalRotation(30);
    crate = &trolley->addComponent<Crate>(journal, "Hay");
    crate->weight = 7;
    crate->destination = Ref<GameObject>(object("Spot"));
    trolley->addComponent<Bolted>();
    probe(*trolley, "T");
    GameObject& wheel = object("Wheel", trolley);
    wheel.transform().setLocalPosition({1, 0});
    // Disabled on an active object: its copy notes awake but no enable. The lamp below is inactive
    // itself, so its probe's copy notes neither.
    probe(wheel, "W").setEnabled(false);
    GameObject& lamp = object("Lamp", trolley);
    probe(lamp, "L");
    lamp.setActive(false);
  }

  GameObject* trolley = nullptr;
  Crate* crate = nullptr;
};

TEST_F(CopyTest, CopiesChildrenAndCopyableComponentsAndWakesThemWhenComplete) {
  // The step lets the originals start, and emptying the journal and the log leaves only what the
  // copy causes to be checked below.
  driver.step();
  journal.take();
  log.clear();
  GameObject& copy = rt.instantiate(*trolley);
  EXPECT_EQ(journal.take(), (Lines{"Hay.awake with 2 children", "T.awake", "T.enable", "W.awake"}))
      << "awoken after the copy is complete, in hierarchy order; the inactive lamp waits";

  EXPECT_NE(&copy, trolley);
  EXPECT_EQ(copy.name(), "Trolley");
  EXPECT_EQ(copy.tag(), "Trailer");
  EXPECT_EQ(copy.parent(), nullptr);
  ASSERT_EQ(copy.childCount(), 2u);
  EXPECT_EQ(copy.child(0)->name(), "Wheel");
  EXPECT_EQ(copy.child(1)->name(), "Lamp");
  EXPECT_TRUE(copy.child(0)->activeSelf());
  EXPECT_FALSE(copy.child(1)->activeSelf()) << "each object keeps its own active flag";
  EXPECT_FALSE(copy.child(0)->getComponent<Probe>()->enabled());

  Crate* copied = copy.getComponent<Crate>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, crate);
  EXPECT_EQ(copied->cargo, "Hay");
  EXPECT_EQ(copied->weight, 7);
  EXPECT_EQ(copied->destination, crate->destination) << "references keep their targets";
  EXPECT_NE(Ref<Crate>(copied).id(), Ref<Crate>(crate).id());
  EXPECT_EQ(&copied->gameObject(), &copy);
  EXPECT_TRUE(copied->isActiveAndEnabled());
  EXPECT_EQ(copy.sendMessage("Hit"), 1) << "message handlers are the copy's own";
  EXPECT_EQ(copied->hits, 1);
  EXPECT_EQ(crate->hits, 0);
  copied->weight = 9;
  EXPECT_EQ(crate->weight, 7);

  EXPECT_EQ(copy.getComponent<Bolted>(), nullptr);
  // Three components on the trolley less the Bolted one leaves two, and leaving it out costs one
  // warning that names the object.
  EXPECT_EQ(copy.componentCount(), 2u);
  ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.contains("'Trolley'"));

  driver.step();
  EXPECT_EQ(journal.take(), (Lines{"T.start"})) << "only the copy is new; the original started";
}

TEST_F(CopyTest, AnInactiveOriginalGivesAnInactiveCopyAwokenWhenActivated) {
  trolley->setActive(false);
  // Drops whatever the original noted so far, so that the empty journal below speaks for the copy
  // alone.
  journal.take();
  GameObject& copy = rt.instantiate(*trolley);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(journal.lines.empty());
  copy.setActive(true);
  EXPECT_EQ(journal.take(), (Lines{"Hay.awake with 2 children", "T.awake", "T.enable", "W.awake"}));
}

TEST_F(CopyTest, PlacedCopiesUnderAParent) {
  GameObject& holder = object("Holder");
  holder.transform().setLocalPosition({10, 0});
  // The hook is set on the original and runs in the copy's awake, so it must read the position
  // from the probe it is handed.
  trolley->getComponent<Probe>()->atAwake = [](Probe& self) {
    const Vec2 p = self.transform().position();
    self.note("awake at " + std::to_string(std::lround(p.x)) + "," +
              std::to_string(std::lround(p.y)));
  };
  journal.take();
  // Position and rotation are world values: with the holder at (10, 0), local ones would put the
  // copy at (12, 3).
  GameObject& placed = rt.instantiate(*trolley, {2, 3}, 90, &holder);
  const Lines lines = journal.take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "T.awake at 2,3"), lines.end())
      << "awoken in place";
  EXPECT_EQ(placed.parent(), &holder);
  EXPECT_NEAR(placed.transform().position().x, 2, 1e-4f);
  EXPECT_NEAR(placed.transform().position().y, 3, 1e-4f);
  EXPECT_NEAR(placed.transform().rotation(), 90, 1e-4f);
  // The wheel's local (1, 0) turned by 90 degrees is (0, 1), which added to (2, 3) gives (2, 4).
  EXPECT_NEAR(placed.child(0)->transform().position().x, 2, 1e-4f);
  EXPECT_NEAR(placed.child(0)->transform().position().y, 4, 1e-4f);

  GameObject& plain = rt.instantiate(*trolley, &holder);
  EXPECT_NEAR(plain.transform().localPosition().x, 4, 1e-4f) << "the original's local values";
  EXPECT_EQ(holder.childCount(), 2u);

  // The wheel now stands at (4, 5) plus (2, 0) turned by 30 degrees, about (5.73, 6). A copy that
  // kept its local values without the parent would land at (1, 0), unturned and at scale 1.
  trolley->transform().setLocalScale({2, 2});
  const Transform& wheel = trolley->child(0)->transform();
  const Transform& loose = rt.instantiate(*trolley->child(0)).transform();
  EXPECT_NEAR(loose.position().x, wheel.position().x, 1e-4f) << "a root copy keeps the world place";
  EXPECT_NEAR(loose.position().y, wheel.position().y, 1e-4f);
  EXPECT_NEAR(loose.rotation(), 30, 1e-4f);
  EXPECT_NEAR(loose.lossyScale().x, 2, 1e-4f);
}

}  // namespace
}  // namespace hy::test
