// The program's life: the store, the runtime, the frame loop and a clean quit.
#include "app/game_app.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/data_folder_lock.h"
#include "app/platform_services.h"
#include "app/pref_listing.h"
#include "app/save_notice.h"
#include "app/script_runner.h"
#include "content/autopilot/Autopilot.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/build_list.h"
#include "content/sounds/sound_bank.h"
#include "content/sounds/sound_cache.h"
#include "content/tractors/tractor_catalogue.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/capture_backend.h"
#include "engine/audio/clip_warmup.h"
#include "engine/audio/mixer_backend.h"
#include "engine/core/frame_loop.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/drag/collider_dragger.h"
#include "engine/input/input.h"
#include "engine/input/sdl_gamepads.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/file_ops.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/bitmap.h"
#include "engine/render/font.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/ui/ui_system.h"
#include "game/core/GameConstants.h"
#include "game/core/GameKeys.h"
#include "game/ghost/GhostShelf.h"

#ifndef HITCHYARD_THREADS
#error "HITCHYARD_THREADS (0 or 1) comes from the build's option of that name"
#endif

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

/// The sound cache's file in the data folder.
std::filesystem::path soundCacheFile(const std::filesystem::path& dataDir) {
  return dataDir / "sounds.cache";
}

/// The sound cache this run reads and writes: none with --no-sound-cache, nor in a build without
/// threads (the web's, whose store lives in the browser: megabytes of sound have no place there,
/// and its clips are made a few a frame as the game needs them).
std::filesystem::path soundCacheFor(const Options& options, const std::filesystem::path& dataDir) {
  if (!HITCHYARD_THREADS || !options.soundCache) return {};
  return soundCacheFile(dataDir);
}

/// Takes the data folder for this run. Nullopt when the run goes on as it is: the folder is
/// this copy's, or the file system keeps no locks (as before there were any), or this is a
/// windowed copy on a folder another copy holds (it plays without saving). Otherwise the exit
/// code: a headless copy, or one asked to store values, never shares the folder.
std::optional<int> takeDataFolder(const DataFolderLock& lock, const Options& options) {
  switch (lock.state()) {
    case DataFolderLock::State::Held:
      return std::nullopt;
    case DataFolderLock::State::InUse:
      std::fprintf(stderr, "hitchyard: %s\n", lock.reason().c_str());
      if (options.headless || !options.setPrefs.empty()) return kExitDataInUse;
      return std::nullopt;
    case DataFolderLock::State::Unsupported:
      hy::Log::warning(hy::cat("Data folder: ", lock.reason(),
                               "; a second copy of the game would not be kept out"));
      return std::nullopt;
    case DataFolderLock::State::Unavailable:
      hy::Log::warning(hy::cat("Data folder: ", lock.reason()));
      return std::nullopt;
  }
  return std::nullopt;
}

/// Removes what starts cut short by a crash or a kill left in the folder. Only the copy that
/// holds the folder may: another copy's write in progress would lose its file.
void removeStaleTemporaries(const std::filesystem::path& dataDir) {
  content::sounds::removeStaleCacheTemporaries(soundCacheFile(dataDir));
  hy::PrefStore::removeStaleTemporaries(dataDir, *hy::FileOps::posix());
  game::GhostShelf(dataDir).removeStaleTemporaries();
}

}  // namespace

// The parts of a run that GameApp::State holds (so not in the anonymous namespace).

/// What draws the frames: a window, an offscreen canvas for a headless screenshot, or nothing.
/// Declared before the runtime so that it outlives the runtime's teardown; members go in
/// reverse order, so the render system lets go of the font's textures before the window goes.
struct Frontend {
  std::unique_ptr<hy::Font> font;
  hy::Input input;
  std::unique_ptr<hy::SdlGamepads> pads;
  hy::Screen headlessScreen;
  std::unique_ptr<hy::Window> window;
  std::unique_ptr<hy::OffscreenRenderer> offscreen;
  std::unique_ptr<hy::RenderSystem> render;
};

/// Opens the window (or, headless, the offscreen canvas a screenshot needs). False, after telling
/// the user why, when there is no display to open a window on.
static bool openFrontend(Frontend& f, const Options& options) {
  // Pads play headless too: scripts and tests drive with a virtual one.
  f.pads = std::make_unique<hy::SdlGamepads>(f.input);
  if (options.headless) {
    f.font = hy::Font::load(options.font);
    f.headlessScreen = {options.windowWidth, options.windowHeight, options.safeArea};
    // A script may ask for a screenshot at any command; frames nobody captures are not drawn.
    if (!options.screenshot.empty() || !options.script.empty()) {
      f.offscreen = std::make_unique<hy::OffscreenRenderer>(f.headlessScreen, f.font.get());
      if (!f.offscreen->ok()) return false;
      f.render = std::make_unique<hy::RenderSystem>(*f.offscreen);
    } else {
      f.render = std::make_unique<hy::RenderSystem>();
    }
    return true;
  }
  hy::WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  settings.safeArea = options.safeArea;
  std::string error;
  f.window = hy::Window::open(settings, &error);
  if (!f.window) {
    if (std::getenv("SDL_VIDEODRIVER")) {
      std::fprintf(stderr, "hitchyard: cannot open a window: %s\n", error.c_str());
    } else {
      std::fprintf(stderr,
                   "hitchyard: no display found (%s).\n"
                   "Run with --headless (add --screenshot PATH to draw a frame), or set\n"
                   "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software to run without a "
                   "display.\n",
                   error.c_str());
    }
    return false;
  }
  f.font = hy::Font::load(options.font);
  f.render = std::make_unique<hy::RenderSystem>(*f.window, f.font.get());
  return true;
}

/// Puts the frontend's systems and services into the runtime: events and input first in a
/// frame, drawing in the render phase.
static void attachFrontend(Frontend& f, hy::Runtime& runtime) {
  // Before the window, which would drop the pads' events with the rest it does not read.
  if (f.pads) runtime.addSystem(*f.pads);
  if (f.window) {
    f.window->attach(runtime, &f.input);
    runtime.addSystem(*f.window);
  } else {
    runtime.provide<hy::Screen>(&f.headlessScreen);
  }
  runtime.addSystem(f.input);
  runtime.provide<hy::Input>(&f.input);
  if (f.font) runtime.provide<hy::TextMetrics>(f.font.get());
  runtime.addSystem(*f.render);
  runtime.provide<hy::RenderSystem>(f.render.get());
}

/// The systems that live inside the runtime's lifetime: physics with dragging by collider, and
/// the UI, drawn by the frontend. Pointers go to the UI first, then to dragging.
class WorldSystems {
 public:
  WorldSystems(hy::Runtime& runtime, Frontend& frontend)
      : frontend_(frontend),
        physics_(runtime),
        dragger_(runtime, frontend.input),
        ui_(runtime, &frontend.input) {
    frontend_.render->addDrawSource(ui_);
  }
  ~WorldSystems() { frontend_.render->removeDrawSource(ui_); }
  WorldSystems(const WorldSystems&) = delete;
  WorldSystems& operator=(const WorldSystems&) = delete;

 private:
  Frontend& frontend_;
  hy::PhysicsSystem physics_;
  hy::ColliderDragger dragger_;
  hy::UiSystem ui_;
};

/// The loop's clock, events and sleep on SDL: a wait returns as soon as an event is queued and
/// leaves it there for the window to read in the next frame.
class SdlLoopPlatform final : public hy::LoopPlatform {
 public:
  double now() override { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }
  bool waitForEvent(double seconds) override {
    const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000)));
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
  }
  void sleep(double seconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

 private:
  double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
};

namespace {

/// The consent screen: the first scene, which starts the ad and analytics services.
constexpr int kConsentScene = 0;

/// The first scene of the build list that has been made.
int firstMadeScene(const hy::BuildList& scenes) {
  for (int i = 0; i < scenes.size(); ++i) {
    if (scenes.at(i)->build) return i;
  }
  return 0;
}

/// --level and --tractor: store what the level and tractor screens would have, as the level
/// scene reads it. False, after saying why, when the scene is not a level scene or the tractor
/// is not in the shop.
bool startLevelDirectly(const Options& options, hy::PrefStore& store) {
  const int mode = content::LevelScene::modeOfScene(*options.scene);
  if (mode < 0) {
    std::fprintf(stderr, "hitchyard: --level needs a level scene, and '%s' is not one\n",
                 options.scene->c_str());
    return false;
  }
  const auto tractors = static_cast<int32_t>(content::tractorCatalogue().size());
  if (options.tractor && *options.tractor >= tractors) {
    std::fprintf(stderr, "hitchyard: --tractor %d is not a tractor; the shop has 0 to %d\n",
                 static_cast<int>(*options.tractor), static_cast<int>(tractors - 1));
    return false;
  }
  game::GameConstants::currentLevel = *options.level;
  store.setInt(game::keys::kLevelNumber, *options.level);
  store.setInt(game::keys::kSelectedMode, mode);
  if (options.tractor) store.setInt(game::keys::kVehicleId, *options.tractor);
  return true;
}

#if HITCHYARD_THREADS
/// Reads back from the sound cache, on a thread of its own while the scene is built and drawn,
/// the clips the first frame sets playing: the menu music every start begins with and, in a
/// level, the game music, the engine loops and the beeper. A clip another thread is reading is
/// waited for.
std::future<void> readFirstClips(bool level) {
  std::vector<hy::ClipPtr> clips{content::sounds::catalogue()->DefaultMainMenuSound};
  if (level) {
    clips.push_back(content::sounds::catalogue()->GamePlaySound);
    clips.push_back(content::sounds::engineIdle());
    clips.push_back(content::sounds::engineLoad());
    clips.push_back(content::sounds::reverseBeep());
  }
  return std::async(std::launch::async, [clips = std::move(clips)] {
    for (const hy::ClipPtr& clip : clips) {
      if (clip) clip->samples();
    }
  });
}
#endif

/// Writes the run's mixed sound, if it was captured. False, after saying so, when it could not be
/// written.
bool writeCapture(const hy::CaptureBackend* capture, const std::string& file) {
  if (!capture) return true;
  if (!capture->writeWav(file)) {
    std::fprintf(stderr, "hitchyard: could not write the sound capture %s\n", file.c_str());
    return false;
  }
  hy::Log::info(hy::cat("Sound capture written to ", file, " (",
                        static_cast<double>(capture->frames()) / capture->sampleRate(), " s, ",
                        capture->clippedBeforeTheMaster(), " samples clipped in the mix)"));
  return true;
}

/// A run that could not keep the player's progress did not succeed, however it ended: a headless
/// run (a test, a script) says so in its exit code. The quit has saved one last time by now.
int exitAfterSaving(const hy::PrefStore& store) {
  if (store.saveProblem().empty()) return kExitOk;
  std::fprintf(stderr, "hitchyard: progress could not be saved: %s\n", store.saveProblem().c_str());
  return kExitFailure;
}

/// What ends a run before its first frame: the store's own commands (--set-pref, --print-prefs,
/// --analytics-report), a mistyped scene or script. Sets the start scene on the way.
std::optional<int> prepareRun(const Options& options, hy::PrefStore& store,
                              const hy::BuildList& scenes, int* startIndex,
                              std::optional<std::vector<ScriptCommand>>* script) {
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
  // A mistyped scene is a usage error: say so before a window opens.
  *startIndex = firstMadeScene(scenes);
  if (options.scene) {
    const auto index = scenes.indexOf(*options.scene);
    if (!index || !scenes.at(*index)->build) {
      std::string names;
      for (const auto& entry : scenes.entries()) {
        if (entry.build) names += "\n  " + entry.name;
      }
      std::fprintf(stderr, "hitchyard: no scene '%s' to start at; the scenes made so far are:%s\n",
                   options.scene->c_str(), names.c_str());
      return kExitUsage;
    }
    *startIndex = *index;
  }
  // A malformed script is reported before anything runs.
  if (!options.script.empty() && !(*script = loadScript(options.script))) return kExitScriptFailed;
  if (options.level && !startLevelDirectly(options, store)) return kExitUsage;
  return std::nullopt;
}

}  // namespace

/// A run's state, in the order it is made; members go in reverse, so each outlives what uses it:
/// the lock is the last thing let go, the frontend and the sound device outlive the runtime.
struct GameApp::State {
  explicit State(const Options& o)
      : options(o),
        dataDir(o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir)) {}

  /// Where the frames run: the headless driver's fixed steps, or the window's real-time loop.
  void makeLoop() {
    driver.emplace(*runtime);
    loop.emplace(*runtime, platform);
    // --frames N counts frames as time (N/60 s), as benchmarks and checks expect.
    if (options.frames) loop->setMaxWait(hy::FrameLoop::kFramePeriod);
    captureFrame = options.frames ? std::max<int64_t>(*options.frames, 1) : 1;
    lastFrame = options.screenshot.empty() ? options.frames.value_or(-1) : captureFrame;
  }

  Options options;
  std::filesystem::path dataDir;
  std::optional<DataFolderLock> lock;
  std::optional<hy::PrefStore> store;
  std::optional<std::vector<ScriptCommand>> script;
  int startIndex = 0;
  Frontend frontend;
  std::optional<PlatformServices> services;
  std::unique_ptr<hy::MixerBackend> speakers;
  std::unique_ptr<hy::CaptureBackend> capture;
  /// Once the runtime and the sound model are gone the process ends: the device is left to it.
  struct LeaveSpeakersOpen {
    hy::MixerBackend* speakers = nullptr;
    ~LeaveSpeakersOpen() {
      if (speakers) speakers->leaveOpenForExit();
    }
  } leaveSpeakersOpen;
  std::optional<hy::ClipWarmup> warmup;
  std::optional<hy::AudioSystem> audio;
  std::optional<hy::Runtime> runtime;
  std::optional<WorldSystems> world;
  std::optional<hy::PrefPersistence> persistence;
#if HITCHYARD_THREADS
  std::future<void> firstClips;
#endif
  std::optional<hy::HeadlessDriver> driver;
  SdlLoopPlatform platform;
  std::optional<hy::FrameLoop> loop;
  int64_t captureFrame = 1;
  int64_t lastFrame = -1;
  int64_t ran = 0;
};

std::unique_ptr<GameApp> GameApp::start(const Options& options, int* exitCode) {
  auto s = std::make_unique<State>(options);
  *exitCode = kExitOk;
  const auto endsHere = [exitCode](int code) {
    *exitCode = code;
    return nullptr;
  };
  // The lock comes before anything else touches the folder and is the last thing let go.
  const bool onlyReads =
      (options.printPrefs || options.analyticsReport) && options.setPrefs.empty();
  if (!onlyReads) {
    s->lock.emplace(DataFolderLock::acquire(s->dataDir));
    if (const std::optional<int> refused = takeDataFolder(*s->lock, options)) {
      return endsHere(*refused);
    }
    if (s->lock->held()) removeStaleTemporaries(s->dataDir);
  }
  s->store.emplace(hy::PrefStore::open(s->dataDir));
  if (s->lock && s->lock->state() == DataFolderLock::State::InUse) {
    const std::string why = "the data folder is in use by another copy of the game";
    hy::Log::warning("Progress is not saved in this run: " + why);
    s->store->disableSaving(why);
  }
  hy::BuildList scenes = content::gameBuildList();
  if (const std::optional<int> ended =
          prepareRun(options, *s->store, scenes, &s->startIndex, &s->script)) {
    return endsHere(*ended);
  }
  if (options.analyticsReport) return endsHere(printAnalyticsReport(s->dataDir));

  const std::filesystem::path soundCache = soundCacheFor(options, s->dataDir);
#if HITCHYARD_THREADS
  // The sounds are made (or loaded from the cache the last start left) while the window, the font
  // and the audio device open: most devices run at the default rate, and one that does not has
  // them made again at its own.
  std::future<void> sounds = std::async(std::launch::async, [&soundCache] {
    content::sounds::prepare(content::sounds::kDefaultSampleRate, soundCache);
  });
#endif
  if (!openFrontend(s->frontend, options)) return endsHere(kExitFailure);
  s->services.emplace(options, s->dataDir);
  // One device for the whole run (closing one costs about 70 ms). With none the game runs
  // silent; MixerBackend::open has said so once. Headless runs keep the sound model and need
  // no device; with --capture-audio they mix it frame by frame instead.
  if (!options.headless) s->speakers = hy::MixerBackend::open();
  if (options.headless && !options.captureAudio.empty()) {
    s->capture = std::make_unique<hy::CaptureBackend>(content::sounds::kDefaultSampleRate,
                                                      hy::HeadlessDriver::kDefaultFrameTime);
  }
  s->leaveSpeakersOpen.speakers = s->speakers.get();
  s->audio.emplace(s->speakers ? static_cast<hy::AudioBackend*>(s->speakers.get())
                               : static_cast<hy::AudioBackend*>(s->capture.get()));
  s->runtime.emplace(std::move(scenes));
  hy::Runtime& runtime = *s->runtime;
  attachFrontend(s->frontend, runtime);
  s->world.emplace(runtime, s->frontend);
  s->services->provideTo(runtime);
  s->persistence.emplace(runtime, *s->store);
  SaveNotice::create(runtime, [store = &*s->store] { return store->saveProblem(); });
  runtime.addSystem(*s->audio);
  runtime.provide<hy::AudioSystem>(&*s->audio);
#if HITCHYARD_THREADS
  sounds.get();
#endif
  // Without threads nothing is made here: each clip is made when first needed.
  content::sounds::prepare(
      s->speakers ? s->speakers->sampleRate() : content::sounds::kDefaultSampleRate, soundCache);
  // Only the speakers need the first clips ready before they play; a capture makes or reads each
  // one in the frame it is first mixed, and a headless run without one never needs them.
  if (s->speakers) {
    const bool level =
        content::LevelScene::modeOfScene(runtime.buildList().at(s->startIndex)->name) >= 0;
#if HITCHYARD_THREADS
    s->firstClips = readFirstClips(level);
#else
    // The first frame is drawn without waiting for a clip; from the next on the clips are made
    // a few a frame, the ones the start needs first, and a sound whose clip is not made yet
    // starts a frame late instead of holding up the frame.
    s->warmup.emplace(content::sounds::clipsByFirstNeed(level));
    runtime.addSystem(*s->warmup);
    s->audio->holdUnloadedClips(
        [warmup = &*s->warmup](const hy::ClipPtr& clip) { warmup->request(clip); });
#endif
  }

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  runtime.loadSceneNow(s->startIndex);
  // The consent screen starts the services with the player's answer. Started anywhere else (a
  // level played directly), the game does what it would have done: the scene's ad manager is
  // subscribed by now, so the service can start with the stored answer.
  if (s->startIndex != kConsentScene) {
    s->services->ads.initialize(s->store->getInt(game::keys::kUserConsent, 0) == 1);
    s->services->analytics.initialize();
  }
  hy::Log::info(
      hy::cat("Started at scene '", runtime.activeSceneName(), "'; data in ", s->dataDir.string()));
  s->makeLoop();
  return std::unique_ptr<GameApp>(new GameApp(std::move(s)));
}

GameApp::GameApp(std::unique_ptr<State> state) : state_(std::move(state)) {}

GameApp::~GameApp() = default;

bool GameApp::frame(bool wait) {
  State& s = *state_;
  hy::Runtime& runtime = *s.runtime;
  if (runtime.hasQuit()) return false;
  if (s.lastFrame >= 0 && s.ran >= s.lastFrame) return false;
  if (gStopSignal) {
    hy::Log::info("Asked to stop; quitting cleanly");
    return false;
  }
  // With a screenshot asked for, the last frame (--frames N, else the first) is captured.
  if (!s.options.screenshot.empty() && s.ran + 1 == s.captureFrame) {
    s.frontend.render->requestCapture();
  }
  if (s.options.headless) {
    s.driver->step(1);
  } else {
    // The last frame of --frames quits at once: no wait before the quit.
    s.loop->step(wait && !(s.lastFrame >= 0 && s.ran + 1 >= s.lastFrame));
  }
  ++s.ran;
  return true;
}

int GameApp::runScript() {
  State& s = *state_;
  const int code = app::runScript(*s.runtime, *s.script, s.options.script, content::driveLevel,
                                  [] { return gStopSignal.load(); });
  const bool captured = writeCapture(s.capture.get(), s.options.captureAudio);
  if (code != kExitOk) return code;
  return captured ? exitAfterSaving(*s.store) : kExitFailure;
}

int GameApp::finish() {
  State& s = *state_;
  if (!s.runtime->hasQuit()) s.runtime->quitNow();
  if (!writeCapture(s.capture.get(), s.options.captureAudio)) return kExitFailure;
  if (!s.options.screenshot.empty()) {
    const auto& frame = s.frontend.render->capture();
    const std::string why = frame
                                ? hy::writePng(*frame, s.options.screenshot, *hy::FileOps::posix())
                                : std::string("no frame was drawn");
    if (!why.empty()) {
      std::fprintf(stderr, "hitchyard: could not write the screenshot %s: %s\n",
                   s.options.screenshot.c_str(), why.c_str());
      return kExitFailure;
    }
    hy::Log::info(hy::cat("Screenshot written to ", s.options.screenshot));
  }
  return s.options.headless ? exitAfterSaving(*s.store) : kExitOk;
}

void GameApp::enterBackground() {
  if (!state_->runtime->applicationPaused()) state_->runtime->setApplicationPaused(true);
}

void GameApp::enterForeground() {
  if (state_->runtime->applicationPaused()) state_->runtime->setApplicationPaused(false);
}

void GameApp::pressBack() {
  state_->frontend.input.feedBack();
}

hy::Runtime& GameApp::runtime() {
  return *state_->runtime;
}

hy::PrefStore& GameApp::store() {
  return *state_->store;
}

int runGame(const Options& options) {
  int code = kExitOk;
  const std::unique_ptr<GameApp> game = GameApp::start(options, &code);
  if (!game) return code;
  if (!options.script.empty()) return game->runScript();
  while (game->frame(true)) {
  }
  return game->finish();
}

}  // namespace app
