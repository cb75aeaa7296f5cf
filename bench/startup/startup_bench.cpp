// Whole-process start-up and memory: runs the SDL yardstick and the game as separate processes,
// several times each, and prints the medians of their wall time and peak memory.
//
//   build/bench/startup_bench [runs]     (default 7)
//
// Figures: the yardstick (window, renderer, font, audio, one frame, quit), also quitting as the
// game does (its audio device left to the process's end); the game launched
// into level 1, drawing its first frame and quitting (the aim: at most 1.5x the yardstick); the
// game launched to the consent screen's first frame; and the peak memory of ten seconds in a
// level (the aim: under 35 MiB). Without a display it uses SDL's offscreen driver.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
  double seconds = 0;
  double peakMiB = 0;
  bool ok = false;
};

/// Runs `args` to its end with its output thrown away.
Run runOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);  // else the child's copy of the buffer prints again
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Run r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
  double ms;
  double peakMiB;
};

struct Subject {
  const char* label;
  std::vector<std::string> args;
  std::vector<double> times;
  std::vector<double> peaks;
};

/// Runs every subject once per round, `runs` rounds, so that a machine whose load drifts
/// weighs on all of them alike; prints and returns the medians, in the subjects' order.
std::vector<Figures> measure(std::vector<Subject>& subjects, int runs) {
  for (int i = 0; i < runs; ++i) {
    for (Subject& s : subjects) {
      const Run r = runOnce(s.args);
      if (!r.ok) {
        std::fprintf(stderr, "startup_bench: %s failed (%s)\n", s.label, s.args[0].c_str());
        std::exit(1);
      }
      s.times.push_back(r.seconds * 1000);
      s.peaks.push_back(r.peakMiB);
    }
  }
  std::vector<Figures> out;
  for (const Subject& s : subjects) {
    out.push_back({median(s.times), median(s.peaks)});
    std::printf("%-44s %8.1f ms %8.1f MiB\n", s.label, out.back().ms, out.back().peakMiB);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "hy-startup-bench";
  std::filesystem::remove_all(data);
  const std::string game = HITCHYARD_EXE;
  const std::string levelData = (data / "level").string();
  const std::string consentData = (data / "consent").string();
  std::printf("medians of %d runs, 1280x720 (%s video, %s audio)\n", runs,
              std::getenv("SDL_VIDEODRIVER"), std::getenv("SDL_AUDIODRIVER"));
  std::vector<Subject> launches = {
      {"SDL yardstick: window, font, audio, 1 frame", {YARDSTICK_EXE}, {}, {}},
      {"  the same, leaving audio to the process's end",
       {YARDSTICK_EXE, "--leave-audio-open"},
       {},
       {}},
      {"game: into level 1, first frame, quit",
       {game, "--scene", "1.TractorParking", "--level", "1", "--frames", "1", "--data-dir",
        levelData},
       {},
       {}},
      {"game: consent screen, first frame, quit",
       {game, "--frames", "1", "--data-dir", consentData},
       {},
       {}}};
  const std::vector<Figures> f = measure(launches, runs);
  std::vector<Subject> stay = {{"game: 10 s in level 1 (peak memory)",
                                {game, "--scene", "1.TractorParking", "--level", "1", "--frames",
                                 "600", "--data-dir", levelData},
                                {},
                                {}}};
  const std::vector<Figures> played = measure(stay, std::min(runs, 3));
  // The game leaves its audio device for the process's end to close, as the second yardstick
  // does: that ratio compares like with like.
  std::printf(
      "level start-up / yardstick: %.2fx (aim at most 1.5x), %.2fx against the yardstick that "
      "quits as the game does; level peak %.1f MiB (aim under 35)\n",
      f[2].ms / f[0].ms, f[2].ms / f[1].ms, played[0].peakMiB);
  std::filesystem::remove_all(data);
  return 0;
}
