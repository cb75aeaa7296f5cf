// The program's life: the store, the runtime, the frame loop and a clean quit.
#include "app/game_app.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/pref_listing.h"
#include "content/scenes/build_list.h"
#include "content/sounds/sound_bank.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"

namespace app {
namespace {

std::atomic<bool> gStopSignal{false};

extern "C" void onStopSignal(int) {
  gStopSignal = true;
}

/// The per-user data folder the platform gives the game (created if missing).
std::filesystem::path defaultDataDir() {
  char* path = SDL_GetPrefPath("", "hitchyard");
  if (!path) {
    hy::Log::warning(
        hy::cat("No per-user data folder (", SDL_GetError(), "); using ./hitchyard-data"));
    return "hitchyard-data";
  }
  std::filesystem::path dir(path);
  SDL_free(path);
  return dir;
}

/// Runs frames until the runtime quits, the frame budget is spent, or a signal asks to stop.
/// Headless frames run back to back; otherwise they are paced at the frame time.
void runFrames(hy::Runtime& runtime, const Options& options) {
  hy::HeadlessDriver driver(runtime);
  const auto frameTime = std::chrono::duration<double>(driver.frameTime());
  auto next = std::chrono::steady_clock::now();
  while (!runtime.hasQuit()) {
    if (options.frames && driver.framesRun() >= *options.frames) break;
    if (gStopSignal) {
      hy::Log::info("Asked to stop; quitting cleanly");
      break;
    }
    driver.step(1);
    if (!options.headless) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
      std::this_thread::sleep_until(next);
    }
  }
  if (!runtime.hasQuit()) runtime.quitNow();
}

}  // namespace

int runGame(const Options& options) {
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
  hy::PrefStore store = hy::PrefStore::open(dataDir);

  if (!options.setPrefs.empty()) {
    for (const auto& [key, value] : options.setPrefs)
      store.setInt(key, value);
    if (!store.save()) return kExitFailure;
  }
  if (options.printPrefs) {
    const std::string listing = listPrefs(store);
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    return kExitOk;
  }

  // Declared before the runtime, so they outlive it.
  std::unique_ptr<hy::MixerBackend> speakers;
  hy::AudioSystem audio;
  hy::Runtime runtime(content::gameBuildList());
  hy::PrefPersistence persistence(runtime, store);

  int startIndex = 0;
  if (options.scene) {
    const auto index = runtime.buildList().indexOf(*options.scene);
    if (!index) {
      std::string names;
      for (const auto& entry : runtime.buildList().entries())
        names += "\n  " + entry.name;
      std::fprintf(stderr, "hitchyard: no scene '%s' in the build list; the scenes are:%s\n",
                   options.scene->c_str(), names.c_str());
      return kExitUsage;
    }
    startIndex = *index;
  }
  if (!options.headless) {
    hy::Log::info("This build has no window yet: running without one (Ctrl+C quits)");
  }

  // One device for the whole run (closing one costs about 70 ms). With none the game runs
  // silent; MixerBackend::open has said so once.
  speakers = hy::MixerBackend::open();
  audio.setBackend(speakers.get());
  runtime.addSystem(audio);
  content::sounds::prepare(speakers ? speakers->sampleRate() : content::sounds::kDefaultSampleRate);

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  runtime.loadSceneNow(startIndex);
  hy::Log::info(
      hy::cat("Started at scene '", runtime.activeSceneName(), "'; data in ", dataDir.string()));
  runFrames(runtime, options);
  return kExitOk;
}

}  // namespace app
