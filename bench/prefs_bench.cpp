// Cost of the preference store: a real durable save, and the reads and writes game code makes
// every frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/pref_store.h"

namespace {

// Keys shaped like the game's own ("LevelUnlocked", "Tractor3Bought", ...).
std::vector<std::string> makeKeys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i)
    keys.push_back("Tractor" + std::to_string(i) + "LevelBest");
  return keys;
}

hy::PrefStore filledStore(const std::vector<std::string>& keys) {
  hy::PrefStore prefs = hy::PrefStore::inMemory();
  for (std::size_t i = 0; i < keys.size(); ++i)
    prefs.setInt(keys[i], static_cast<int>(i) * 37);
  return prefs;
}

// A save as the game makes it: temporary file, fsync, backup link, rename, folder fsync, on the
// file system of the temp dir (set TMPDIR to measure another one).
void BM_PrefSave100Keys(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "hy_prefs_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make a temp dir");
    return;
  }
  const std::filesystem::path dir = pattern;
  {
    hy::PrefStore prefs = hy::PrefStore::open(dir);
    const std::vector<std::string> keys = makeKeys(100);
    for (std::size_t i = 0; i < keys.size(); ++i)
      prefs.setInt(keys[i], static_cast<int>(i) * 37);
    std::int32_t coins = 0;
    for (auto _ : state) {
      prefs.setInt(keys[0], ++coins);
      if (!prefs.save()) {
        state.SkipWithError("save failed");
        break;
      }
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(dir / hy::PrefStore::kFileName));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefSave100Keys)->Unit(benchmark::kMicrosecond);

void BM_PrefGetInt(benchmark::State& state) {
  const std::vector<std::string> keys = makeKeys(100);
  const hy::PrefStore prefs = filledStore(keys);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(prefs.getInt(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_PrefGetInt);

// Each call stores a value the key does not hold yet: storing the same value is a no-op.
void BM_PrefSetInt(benchmark::State& state) {
  const std::vector<std::string> keys = makeKeys(100);
  hy::PrefStore prefs = filledStore(keys);
  std::size_t i = 0;
  std::int32_t value = -1;  // below every filled value
  for (auto _ : state) {
    prefs.setInt(keys[i], value);
    i = (i + 1) % keys.size();
    if (i == 0) --value;
  }
  benchmark::DoNotOptimize(prefs.changeCount());
}
BENCHMARK(BM_PrefSetInt);

}  // namespace
