// Reading the command line.
#include "app/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "game/core/GameKeys.h"
#include "services/ads/house_ad_service.h"

namespace app {
namespace {

// Turns the command line into an Options value or one error message, and holds the text of --help.
// parseOptions walks the words once, left to right, storing what each option gives; the first bad
// word ends the walk through its fail helper. What depends on several options waits until the walk
// is over: first the safe area against the window size, then the kRules table. A new option with a
// value therefore needs its branch, its entry in kValueOptions and its lines in helpText.
template <class Int>
bool parseInt(const std::string& text, Int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character that does not fit, so success alone is not enough:
  // "12px" gives 12 with ptr at the 'p' and is refused. A number too large for Int comes back as
  // an error code. After false the caller must not use out, which may already hold the 12.
  return ec == std::errc() && ptr == end && !text.empty();
}

/// Reads "L,T,R,B": four whole numbers of pixels, none below 0.
bool parseInsets(const std::string& text, hy::ScreenInsets& out) {
  int values[4] = {};
  size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    // The first three numbers end at a comma, the last at the end of the text. Too few numbers
    // leave no comma to find, as in "1,2,3"; a fifth stays in the last piece, where "4,5" is not a
    // number.
    const size_t comma = k < 3 ? text.find(',', at) : text.size();
    if (comma == std::string::npos) return false;
    if (!parseInt(text.substr(at, comma - at), values[k]) || values[k] < 0) return false;
    at = comma + 1;
  }
  // The text goes left, top, right, bottom, while the struct is filled left, right, top, bottom:
  // "100,0,40,24" becomes {100, 40, 0, 24}. out is written only here, so a refused text leaves it
  // as it was.
  out = {values[0], values[2], values[1], values[3]};
  return true;
}

/// The options that take a value, in the order --help lists them.
constexpr std::array<std::string_view, 13> kValueOptions = {
    "--window",  "--safe-area", "--screenshot", "--font", "--frames", "--scene",        "--level",
    "--tractor", "--data-dir",  "--set-pref",   "--ads",  "--script", "--capture-audio"};

// Keeps parseOptions from swallowing the next option as a value. An option whose branch calls
// value() but is absent from the list would lose that guard: "--font --headless" would then set
// the font to "--headless".
bool takesValue(std::string_view option) {
  return std::find(kValueOptions.begin(), kValueOptions.end(), option) != kValueOptions.end();
}

/// A combination the game cannot mean: when `applies`, the command line is refused with `why`.
struct Rule {
  bool (*applies)(const Options&);
  const char* why;
};

/// The options that only a run of the game uses: --print-prefs and --analytics-report print and
/// exit before it starts, so they would be ignored.
bool runsTheGame(const Options& o) {
  const hy::ScreenInsets& safe = o.safeArea;
  // frames, scene, level and tractor are optionals, so they count by being given, not by their
  // value: --frames 0 and --tractor 0 are true here. A window of the default size counts too,
  // through windowGiven. setPrefs is not tested, so --print-prefs may go with it; the rule for
  // --analytics-report tests it separately.
  return o.headless || o.frames || o.scene || o.level || o.tractor || !o.screenshot.empty() ||
         !o.script.empty() || !o.font.empty() || o.windowGiven || o.adsGiven ||
         !o.captureAudio.empty() || !o.soundCache || safe.left || safe.right || safe.top ||
         safe.bottom;
}

// Order decides the message when several rules apply, since parseOptions stops at the first.
// "--tractor 2" alone is told to add --level; with "--level 1" added, the first rule passes and
// the second asks for --scene.
constexpr Rule kRules[] = {
    {[](const Options& o) { return o.tractor && !o.level; },
     "--tractor picks the tractor of a level started directly: add --level N (and --scene)"},
    {[](const Options& o) { return o.level && !o.scene; },
     "--level starts a level scene: name it with --scene"},
    {[](const Options& o) { return !o.captureAudio.empty() && !o.headless; },
     "--capture-audio mixes the headless run's sound: add --headless"},
    {[](const Options& o) { return !o.script.empty() && !o.headless; },
     "--script runs on the headless driver: add --headless"},
    {[](const Options& o) { return !o.script.empty() && o.frames; },
     "--script and --frames do not go together: the script decides"},
    {[](const Options& o) { return !o.script.empty() && !o.screenshot.empty(); },
     "--script and --screenshot do not go together: use the script's screenshot"},
    {[](const Options& o) { return o.printPrefs && o.analyticsReport; },
     "--print-prefs and --analytics-report each print and exit: give one of them"},
    {[](const Options& o) { return o.printPrefs && runsTheGame(o); },
     "--print-prefs prints and exits before the game starts: the options that run the game "
     "(--headless, --frames, --scene, --level, --tractor, --window, --screenshot, --font, --ads, "
     "--script, --no-sound-cache) do nothing with it"},
    {[](const Options& o) { return o.analyticsReport && (runsTheGame(o) || !o.setPrefs.empty()); },
     "--analytics-report prints and exits before the game starts: it goes with --data-dir "
     "alone"},
};

}  // namespace

// A repeated option overwrites its earlier value, except --set-pref, which adds an entry each
// time. On failure the result still carries the options read up to that point, so callers test
// error first.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i on to the value, so the loop does not read that word again as an option. Call it
    // once per option; null means the option was the last word.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    // "--data-dir --headless" lost its folder: the next option is not taken for it.
    if (takesValue(arg) && i + 1 < args.size() && args[i + 1].rfind("--", 0) == 0) {
      // Only two dashes mark an option here: "--level -5" gets past and is refused by the range
      // test of its own branch.
      return fail(arg + " needs a value, but the next word is the option '" + args[i + 1] + "'");
    }
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--print-prefs") {
      o.printPrefs = true;
    } else if (arg == "--frames") {
      const std::string* v = value();
      int64_t n = 0;
      if (!v || !parseInt(*v, n) || n < 0) return fail("--frames needs a whole number of frames");
      o.frames = n;
    } else if (arg == "--scene") {
      const std::string* v = value();
      if (!v) return fail("--scene needs a scene name");
      o.scene = *v;
    } else if (arg == "--level") {
      const std::string* v = value();
      int32_t n = 0;
      if (!v || !parseInt(*v, n) || n < 1 || n > game::kLevelsPerMode)
        return fail("--level needs a level, 1 to 5");
      o.level = n;
    } else if (arg == "--tractor") {
      const std::string* v = value();
      int32_t n = 0;
      if (!v || !parseInt(*v, n) || n < 0) return fail("--tractor needs a tractor index, from 0");
      o.tractor = n;
    } else if (arg == "--data-dir") {
      const std::string* v = value();
      if (!v || v->empty()) return fail("--data-dir needs a folder");
      o.dataDir = *v;
    } else if (arg == "--window") {
      const std::string* v = value();
      // A missing value gives npos just as a missing 'x' does, so the test below stops before it
      // reads through v. For "1280x720" x is 4 and the parts are "1280" and "720"; in "1280x720x2"
      // the second part is "720x2", which parseInt refuses.
      const size_t x = v ? v->find('x') : std::string::npos;
      int w = 0;
      int h = 0;
      if (x == std::string::npos || !parseInt(v->substr(0, x), w) ||
          !parseInt(v->substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
        return fail("--window needs a size WxH, such as 1280x720 (64 to 16384 each)");
      }
      o.windowWidth = w;
      o.windowHeight = h;
      o.windowGiven = true;
    } else if (arg == "--safe-area") {
      const std::string* v = value();
      if (!v || !parseInsets(*v, o.safeArea)) {
        return fail(
            "--safe-area needs L,T,R,B: pixels off the left, top, right and bottom "
            "edges, such as 100,0,40,24");
      }
    } else if (arg == "--screenshot") {
      const std::string* v = value();
      // Empty text in Options means the option was not given, so an empty path is refused instead
      // of being silently ignored. The same holds for --data-dir, --font, --script and
      // --capture-audio.
      if (!v || v->empty()) return fail("--screenshot needs a PNG file path");
      o.screenshot = *v;
    } else if (arg == "--font") {
      const std::string* v = value();
      if (!v || v->empty()) return fail("--font needs a .ttf file path");
      o.font = *v;
    } else if (arg == "--set-pref") {
      const std::string* v = value();
      // Splitting at the last '=' lets a key hold one itself: "a=b=3" stores 3 under "a=b".
      const size_t eq = v ? v->rfind('=') : std::string::npos;
      if (eq == std::string::npos) return fail("--set-pref needs KEY=VALUE");
      int32_t number = 0;
      if (!parseInt(v->substr(eq + 1), number)) {
        return fail("--set-pref " + *v + ": the value must be a 32-bit whole number");
      }
      o.setPrefs.emplace_back(v->substr(0, eq), number);
    } else if (arg == "--ads") {
      const std::string* v = value();
      if (!v || !services::parseHouseAdMode(*v)) {
        return fail("--ads needs fill, fail or off");
      }
      o.ads = *v;
      o.adsGiven = true;
    } else if (arg == "--script") {
      const std::string* v = value();
      if (!v || v->empty()) return fail("--script needs a script file");
      o.script = *v;
    } else if (arg == "--capture-audio") {
      const std::string* v = value();
      if (!v || v->empty()) return fail("--capture-audio needs a WAV file path");
      o.captureAudio = *v;
    } else if (arg == "--analytics-report") {
      o.analyticsReport = true;
    } else if (arg == "--no-sound-cache") {
      o.soundCache = false;
    } else {
      return fail("unknown option '" + arg + "' (see --help)");
    }
  }
  const hy::ScreenInsets& safe = o.safeArea;
  // Runs after the loop because --window may follow --safe-area. At the default width of 1280,
  // "700,0,600,0" takes 1300 and is refused; with --window 1400x720 it leaves 100 pixels. Equal
  // sums are refused too, as nothing would remain.
  if (safe.left + safe.right >= o.windowWidth || safe.top + safe.bottom >= o.windowHeight) {
    return fail("--safe-area leaves no room on a " + std::to_string(o.windowWidth) + "x" +
                std::to_string(o.windowHeight) + " screen");
  }
  for (const Rule& rule : kRules) {
    if (rule.applies(o)) return fail(rule.why);
  }
  return result;
}

// A raw string, so the backslashes in it reach the player exactly as written. The text must not
// contain a closing parenthesis directly followed by a double quote, which would end it. Defaults
// and ranges are written out by hand and have to follow Options and parseOptions.
std::string helpText() {
  return R"(Usage: hitchyard [options]

Hitchyard: drive a tractor round a farm yard, park it, hook trolleys and tow them home.

Options:
  --help               show this help and exit
  --headless           run without a window: fixed frame time (1/60 s), as fast as it can;
                       frames are drawn (offscreen, software renderer) only for --screenshot
  --window WxH         window size in pixels (default 1280x720); headless: the size frames
                       are drawn at
  --safe-area L,T,R,B  pixels a phone's rounded corners and cut-out take off the left, top,
                       right and bottom edges (default none), so the screens can be seen as
                       on such a phone: buttons stay inside, backdrops fill the whole screen
  --screenshot PATH    write the last frame of --frames N (default: the first) to PATH as PNG,
                       then exit
  --font PATH          use this DejaVuSans.ttf (its -Bold face is looked for beside it)
                       instead of the installed one
  --frames N           quit cleanly after N frames (in a window, N/60 s: a still screen
                       is not left to sleep)
  --scene NAME         start at scene NAME of the build list (default: the first,
                       "Consent")
  --level N            with --scene naming a level scene (such as 1.TractorParking): play
                       level N (1 to 5) of its mode, as if chosen on the level screen
  --tractor T          with --level: drive tractor T (0 to 4, in shop order; default: the
                       one chosen last)
  --data-dir DIR       keep the player's data in DIR (default: the per-user data folder)
  --print-prefs        print every stored value, sorted by key, as key=value lines, and exit
                       (a backslash in a key prints as \\, a line break as \n; the value
                       follows the last '=')
  --set-pref KEY=VALUE store VALUE (a 32-bit whole number) under KEY before the game starts;
                       repeatable; all are saved at once (the value follows the last '=')
  --ads fill|fail|off  how the game's own ads answer: fill (default) loads and shows them,
                       fail makes every load fail, off shows none (for off-line play)
  --script FILE        with --headless: run the commands of FILE, one a line (wait, click,
                       key, autopilot, until-active, until-scene, screenshot, quit; see
                       README.md; waits and time-outs up to 24 h), printing a line for
                       each; the store is saved as on a clean quit however it ends; FILE
                       must be a regular file
  --capture-audio FILE with --headless: mix the run's sound (1/60 s of it a frame, through
                       the same mixing as the speakers) and write it to FILE as a 16-bit
                       stereo WAV file when the run ends
  --no-sound-cache     make the sounds afresh this start, neither reading nor writing the
                       cache of them in the data folder (a build without threads never
                       keeps one: it makes each sound as the game first needs it)
  --analytics-report   print, per level, the starts, completions, failures and abandons, and
                       the purchases, from the analytics log in the data folder, and exit

A value never starts with "--" (that is the next option), and options that would do nothing
in their combination are refused, naming the one missing (--tractor needs --level, which needs
--scene); --print-prefs and --analytics-report print and exit, so they take no game options.

Exit codes: 0 done, 1 failed (no display, a --screenshot or --capture-audio file that could
not be written, a headless run whose progress could not be saved), 2 a wrong command line, 3 a
script that cannot be read or whose command failed (the reason is printed as FILE:LINE: command: why), 4 the data folder is
in use by another copy of the game (a headless copy, or one given --set-pref; a windowed copy
plays on without saving).
)";
}

}  // namespace app
