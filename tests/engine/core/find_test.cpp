// Finding components and objects in the scene, on an object and down or up its hierarchy.
#include <vector>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

// Each Gear has its own number, so a search result can be compared as a list of ints that shows
// both which components were found and in what order.
class Gear : public Component {
 public:
  explicit Gear(int n) : number(n) {}
  int number;
};
// A search for Gear has to match this subclass too: number 3 turns up in the Gear lists as well as
// in the BigGear one.
class BigGear : public Gear {
 public:
  using Gear::Gear;
};
// The only Pulley sits on C, outside A's hierarchy, so the runtime-wide search finds it while
// searches down from A or up from Deep give nullptr.
class Pulley : public Component {};

template <class T>
std::vector<int> numbers(const std::vector<T*>& gears) {
  std::vector<int> out;
  for (const T* g : gears)
    out.push_back(g->number);
  return out;
}

// A: Gear 1 (disabled), Gear 2
//   A/First: BigGear 3
//     A/First/Deep: (nothing)
//   A/Hidden (inactive): Gear 4
// B (inactive): Gear 5
// C: Pulley
// Keeper (survives loads): Gear 6
class FindTest : public RuntimeTest {
 protected:
  // The build is held until SetUp returns, so nothing wakes before the hierarchy is complete and
  // the disabled or inactive parts are already switched off.
  void SetUp() override {
    Runtime::Build build(rt);
    a = &object("A");
    a->addComponent<Gear>(1).setEnabled(false);
    a->addComponent<Gear>(2);
    first = &object("First", a);
    first->addComponent<BigGear>(3);
    deep = &object("Deep", first);
    hidden = &object("Hidden", a);
    hidden->addComponent<Gear>(4);
    hidden->setActive(false);
    GameObject& b = object("B");
    b.addComponent<Gear>(5);
    b.setActive(false);
    object("C").addComponent<Pulley>();
    GameObject& keeper = object("Keeper");
    keeper.addComponent<Gear>(6);
    rt.dontDestroyOnLoad(keeper);
  }

  GameObject* a = nullptr;
  GameObject* first = nullptr;
  GameObject* deep = nullptr;
  GameObject* hidden = nullptr;
};

TEST_F(FindTest, FindFirstTakesTheFirstEnabledOnAnActiveObjectSceneFirst) {
  // Gear 1 comes first in the hierarchy but is disabled, so 2 is the answer.
  EXPECT_EQ(rt.findFirst<Gear>()->number, 2);
  EXPECT_EQ(rt.findFirst<BigGear>()->number, 3);
  EXPECT_NE(rt.findFirst<Pulley>(), nullptr);
  EXPECT_EQ(rt.findFirst<Probe>(), nullptr);

  // Index 1 is Gear 2. No frame runs after this, so it still exists, yet the searches already
  // leave it out.
  rt.destroy(*a->getComponents<Gear>()[1]);
  EXPECT_EQ(rt.findFirst<Gear>()->number, 3) << "not what is destroyed at the end of the frame";
  EXPECT_EQ(numbers(rt.findAll<Gear>()), (std::vector<int>{1, 3, 6}));
  // This takes Gear 3 out as well. Gear 1 is disabled and 4 and 5 are on inactive objects, which
  // leaves only 6.
  first->setActive(false);
  EXPECT_EQ(rt.findFirst<Gear>()->number, 6) << "then the objects that survive loads";
}

TEST_F(FindTest, FindAllWithAndWithoutInactiveInHierarchyOrder) {
  // The flag is about inactive objects, not disabled components: Gear 1 is listed without it,
  // while 4 and 5 need it.
  EXPECT_EQ(numbers(rt.findAll<Gear>()), (std::vector<int>{1, 2, 3, 6}));
  EXPECT_EQ(numbers(rt.findAll<Gear>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(numbers(rt.findAll<BigGear>(true)), (std::vector<int>{3}));
}

TEST_F(FindTest, FindObjectByName) {
  EXPECT_EQ(rt.findObject("Deep"), deep);
  EXPECT_EQ(rt.findObject("Keeper")->name(), "Keeper");
  EXPECT_EQ(rt.findObject("Hidden"), nullptr);
  EXPECT_EQ(rt.findObject("Hidden", true), hidden);
  EXPECT_EQ(rt.findObject("B"), nullptr);
  EXPECT_EQ(rt.findObject("Nowhere", true), nullptr);
}

TEST_F(FindTest, ComponentsOnAnObjectAndAlongItsHierarchy) {
  EXPECT_EQ(a->getComponent<Gear>()->number, 1) << "enabled or not";
  EXPECT_EQ(numbers(a->getComponents<Gear>()), (std::vector<int>{1, 2}));
  EXPECT_EQ(a->getComponent<BigGear>(), nullptr);
  EXPECT_EQ(a->getComponentInChildren<BigGear>()->number, 3);
  EXPECT_EQ(a->getComponentInChildren<Pulley>(), nullptr);
  // The starting object gets no exception: Hidden is itself inactive, so its own Gear 4 is passed
  // over unless inactive objects are asked for.
  EXPECT_EQ(hidden->getComponentInChildren<Gear>(), nullptr);
  EXPECT_EQ(hidden->getComponentInChildren<Gear>(true)->number, 4);
  EXPECT_EQ(first->getComponentInParent<Gear>()->number, 3) << "itself first";
  // Deep has no components, so the walk goes up and stops at First's 3 before it reaches A's Gear
  // 1.
  EXPECT_EQ(deep->getComponentInParent<Gear>()->number, 3);
  EXPECT_EQ(deep->getComponentInParent<Pulley>(), nullptr);
}

TEST_F(FindTest, ChildrenByIndexNameAndPath) {
  ASSERT_EQ(a->childCount(), 2u);
  EXPECT_EQ(a->child(0), first);
  EXPECT_EQ(a->child(1), hidden);
  EXPECT_EQ(a->child(2), nullptr);
  EXPECT_EQ(a->findChild("First"), first);
  EXPECT_EQ(a->findChild("Hidden"), hidden) << "inactive children count";
  EXPECT_EQ(a->findChild("First/Deep"), deep);
  EXPECT_EQ(a->findChild("Deep"), nullptr) << "only direct children without a path";
  EXPECT_EQ(a->findChild("First/Nowhere"), nullptr);

  GameObject& twin = object("First", a);  // same name: the path goes on in the one that has it
  GameObject& only = object("Only", &twin);
  EXPECT_EQ(a->findChild("First"), first);
  EXPECT_EQ(a->findChild("First/Only"), &only);

  // A's children are now First, Hidden and the twin. Taking First out moves the others down to 0
  // and 1, so it comes back at index 2.
  first->setParent(nullptr);
  first->setParent(a);
  EXPECT_EQ(a->child(0), hidden);
  EXPECT_EQ(a->child(2), first) << "a new child goes last";
  EXPECT_EQ(&deep->root(), a);
}

}  // namespace
}  // namespace hy::test
