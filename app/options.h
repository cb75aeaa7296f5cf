// The command line of `hitchyard`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/screen.h"

namespace app {

struct Options {
  bool help = false;
  /// Run the headless frame driver: fixed frame time, as fast as it can, no window.
  bool headless = false;
  /// Quit cleanly after this many frames.
  std::optional<int64_t> frames;
  /// Start at this scene of the build list instead of the first.
  std::optional<std::string> scene;
  /// Start the level scene at this level (1 to 5) of its mode.
  std::optional<int32_t> level;
  /// With --level: place this tractor (an index of the shop's list).
  std::optional<int32_t> tractor;
  /// Where the player's data lives; empty: the platform's per-user folder.
  std::string dataDir;
  /// Print every stored key and exit.
  bool printPrefs = false;
  /// Values to store (and save once) before the game starts, in order.
  std::vector<std::pair<std::string, int32_t>> setPrefs;
  /// How the house ads answer: "fill", "fail" or "off".
  std::string ads = "fill";
  /// Print the summary of the analytics log and exit.
  bool analyticsReport = false;
  /// The window's size (headless: the size frames are drawn at), pixels.
  int windowWidth = 1280;
  int windowHeight = 720;
  /// What a phone's rounded corners and cut-out would take from each edge of that screen,
  /// pixels: the layouts keep buttons off it (none on a desktop).
  hy::ScreenInsets safeArea;
  /// Whether --window and --ads were given (their defaults alone do not count).
  bool windowGiven = false;
  bool adsGiven = false;
  /// Write the frame after --frames N (or the first frame) to this PNG file and exit.
  std::string screenshot;
  /// With --headless: run the commands of this script file instead of a fixed number of frames.
  std::string script;
  /// With --headless: mix the run's sound as the speakers would and write it to this WAV file
  /// at the end.
  std::string captureAudio;
  /// The regular typeface to use instead of the installed DejaVu Sans.
  std::string font;
  /// Keep the synthesised sounds in the data folder for the next start (--no-sound-cache: make
  /// them each start; a build without threads never keeps them).
  bool soundCache = true;
};

/// The result of reading the command line: the options, or what is wrong with it.
struct ParseResult {
  Options options;
  std::string error;  ///< empty when the command line is fine
};

ParseResult parseOptions(const std::vector<std::string>& args);

/// The text of --help.
std::string helpText();

}  // namespace app
