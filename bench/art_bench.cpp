// What the procedural art costs: building a level's ground, and tessellating the ground and a
// tractor with its trolley as the renderer does each frame at the play camera's zoom.
#include <benchmark/benchmark.h>

#include "content/art/ground_art.h"
#include "content/art/tractor_art.h"
#include "content/art/trolley_art.h"
#include "engine/render/affine.h"
#include "engine/render/tessellator.h"

namespace {

const hy::Rect kYard{{-45, -30}, {45, 30}};

void BM_GrassGround90x60m(benchmark::State& state) {
  uint64_t seed = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(content::art::grassGround(kYard, seed++));
}
BENCHMARK(BM_GrassGround90x60m)->Unit(benchmark::kMillisecond);

void tessellate(benchmark::State& state, const hy::Drawing& d) {
  hy::Tessellator t;
  const hy::Affine toScreen = hy::Affine::trs({640, 360}, 0, {40, 40});  // 40 px a metre
  for (auto _ : state) {
    t.clear();
    for (const hy::Shape& s : d.shapes)
      t.addShape(s, toScreen);
    benchmark::DoNotOptimize(t.vertices().data());
  }
  state.counters["shapes"] = static_cast<double>(d.shapes.size());
  state.counters["triangles"] = static_cast<double>(t.triangleCount());
}

void BM_TessellateGround90x60m(benchmark::State& state) {
  tessellate(state, *content::art::grassGround(kYard, 7));
}
BENCHMARK(BM_TessellateGround90x60m)->Unit(benchmark::kMicrosecond);

void BM_TessellateTractorAndTrolley(benchmark::State& state) {
  using namespace content::art;
  hy::Drawing d;
  d.append(*tractorPicture(TractorStyle::forModel(kBig)));
  d.append(*trolleyPicture(TrolleyStyle::forKind(TrolleyKind::Hay)), {0, -6});
  tessellate(state, d);
}
BENCHMARK(BM_TessellateTractorAndTrolley)->Unit(benchmark::kMicrosecond);

}  // namespace
