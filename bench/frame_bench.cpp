// The cost of one headless frame of a busy scene: 1,000 objects with 3 updating components each.
#include <benchmark/benchmark.h>

#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"

namespace {

// Each does a little real work, so the frame is not measured empty.
class Spinner : public hy::Component {
 public:
  float angle = 0;

 protected:
  void update() override { angle += 90.0f * runtime().time().deltaTime(); }
};

class Mover : public hy::Component {
 protected:
  void update() override {
    hy::Transform& t = transform();
    t.setLocalPosition(t.localPosition() + hy::Vec2{0.5f, 0} * runtime().time().deltaTime());
  }
};

class Counter : public hy::Component {
 public:
  int frames = 0;

 protected:
  void update() override { ++frames; }
};

void BM_FrameOf3000UpdatingComponents(benchmark::State& state) {
  hy::BuildList scenes;
  scenes.add("Busy", [](hy::Runtime& rt) {
    for (int i = 0; i < 1000; ++i) {
      hy::GameObject& o = rt.createObject("Prop");
      o.addComponent<Spinner>();
      o.addComponent<Mover>();
      o.addComponent<Counter>();
    }
  });
  hy::Runtime runtime(scenes);
  runtime.loadSceneNow(0);
  hy::HeadlessDriver driver(runtime);
  driver.step(2);  // starts done
  for (auto _ : state)
    driver.step(1);
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameOf3000UpdatingComponents);

}  // namespace
