// CPU that still screens cost: starts the game windowed (1280x720; without a display SDL's
// offscreen driver with the software renderer), lets each screen settle, then measures the CPU
// time the process uses over ten seconds on it, per second of real time.
//
//   build/bench/idle_bench [--exe PATH] [--seconds N] [--only WORD]
//
// Screens: the main menu, the tractor shop (its turntable turns), level selection, a level's
// mission panel (time frozen), the free-drive yard in play with the tractor standing, and the
// showcase, where something always moves. The aims: menu and level
// selection under 0.05 s a second (5 % of one core), the shop under 0.15, the frozen panel under
// 0.10. --exe measures another build of the game the same way (before and after a change).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Screen {
  const char* name;
  std::vector<std::string> args;
  double aim;  ///< CPU seconds a second; 0: no aim
};

/// User plus system CPU seconds of process `pid` so far, from /proc; negative when unreadable.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // Fields after the command name (which may hold spaces) start at its closing parenthesis.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  unsigned long long utime = 0;
  unsigned long long stime = 0;
  // Field 3 is the state; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Starts `args` with its output thrown away; the child's pid.
pid_t launch(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

void sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

int main(int argc, char** argv) {
  std::string exe = HITCHYARD_EXE;
  double seconds = 10;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exe") == 0 && i + 1 < argc) {
      exe = argv[++i];
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: idle_bench [--exe PATH] [--seconds N] [--only WORD]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
  }
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("hy-idle-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);

  const std::vector<Screen> screens = {
      {"main menu", {"--scene", "UIMainMenu"}, 0.05},
      {"tractor shop", {"--scene", "VehicleSelectionScene"}, 0.15},
      {"level selection", {"--scene", "LevelSelection"}, 0.05},
      {"mission panel", {"--scene", "1.TractorParking", "--level", "1"}, 0.10},
      {"in play (free drive)", {"--scene", "DriveTest"}, 0},
      // Always moving: every frame is drawn whole, as before (what moving play costs).
      {"showcase (moving)", {"--scene", "Showcase"}, 0},
  };
  // The first start makes the sound cache; the screens after it start as a player's would.
  constexpr double kSettle = 4;
  std::printf("%s, %.0f s a screen after %.0f s to settle, window 1280x720, driver %s\n",
              exe.c_str(), seconds, kSettle,
              std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "default");
  int missed = 0;
  for (const Screen& s : screens) {
    // --only picks the screens whose name holds the word.
    if (!only.empty() && std::string(s.name).find(only) == std::string::npos) continue;
    std::vector<std::string> args = {
        exe,          "--window",     "1280x720",   "--data-dir",   data.string(),
        "--set-pref", "TermsShown=1", "--set-pref", "userConsent=1"};
    args.insert(args.end(), s.args.begin(), s.args.end());
    const pid_t child = launch(args);
    sleepFor(kSettle);
    const double before = cpuSeconds(child);
    const auto start = std::chrono::steady_clock::now();
    sleepFor(seconds);
    const double after = cpuSeconds(child);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    if (before < 0 || after < 0) {
      std::printf("  %-22s the game ended early (status %d)\n", s.name, status);
      ++missed;
      continue;
    }
    const double perSecond = (after - before) / wall;
    const bool met = s.aim <= 0 || perSecond < s.aim;
    if (!met) ++missed;
    std::printf("  %-22s %.3f CPU s/s (%4.1f %% of a core)", s.name, perSecond, perSecond * 100);
    if (s.aim > 0) std::printf("   aim < %.2f: %s", s.aim, met ? "met" : "MISSED");
    std::printf("\n");
  }
  std::filesystem::remove_all(data);
  return missed == 0 ? 0 : 1;
}
