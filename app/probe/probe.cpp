// The probe's reply, built with nlohmann-json.
#include "app/probe/probe.h"

#include <nlohmann/json.hpp>

#include "app/probe/button_finder.h"
#include "app/probe/steer_only_pilot.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/screen.h"

namespace app {
namespace {

using nlohmann::json;

/// Screen pixels (bottom-left origin) to the canvas's CSS pixels (top-left origin).
struct PageScale {
  double x = 1;
  double y = 1;
  double screenHeight = 0;

  // The flip takes the rect's upper edge, max.y, as the page's top, and each axis has its own
  // factor. On a 1280x720 screen shown at 640x360, a rect from (370, 395) to (910, 565) gives left
  // 370 * 0.5 = 185, top (720 - 565) * 0.5 = 77.5, width 270, height 85 and centre (320, 120).
  json rect(const hy::Rect& r) const {
    const double left = r.min.x * x;
    const double top = (screenHeight - r.max.y) * y;
    const double width = (r.max.x - r.min.x) * x;
    const double height = (r.max.y - r.min.y) * y;
    return {{"x", left},
            {"y", top},
            {"width", width},
            {"height", height},
            {"centreX", left + width / 2},
            {"centreY", top + height / 2}};
  }
};

/// The canvas's CSS size from the query; without one, CSS pixels are the screen's.
PageScale pageScale(const json& query, const hy::Screen& screen) {
  PageScale scale;
  // Set before the early return, because rect() needs the height for its flip even when nothing is
  // scaled.
  scale.screenHeight = screen.height;
  const auto css = query.find("css");
  if (css == query.end() || !css->is_object()) return scale;
  // An absent side reads as 0 and fails its test below, so that axis keeps the factor 1 while the
  // other may still scale.
  const double width = css->value("width", 0.0);
  const double height = css->value("height", 0.0);
  if (width > 0 && screen.width > 0) scale.x = width / screen.width;
  if (height > 0 && screen.height > 0) scale.y = height / screen.height;
  return scale;
}

/// The names listed under `field` (strings only; anything else is skipped).
std::vector<std::string> namesIn(const json& query, const char* field) {
  std::vector<std::string> out;
  // A missing field and one that is not an array both give an empty list, so the reply still
  // carries that section, as an empty object.
  const auto list = query.find(field);
  if (list == query.end() || !list->is_array()) return out;
  for (const json& name : *list)
    if (name.is_string()) out.push_back(name.get<std::string>());
  return out;
}

json pilotOf(const SteerOnlyPilot* pilot) {
  // The same five keys as for a real pilot, so a test can read them without first asking whether
  // there is one.
  if (!pilot) return {{"state", "none"}, {"steer", 0}, {"gas", 0}, {"brake", 0}, {"report", ""}};
  const SteerOnlyPilot::Wants wants = pilot->wants();
  return {{"state", pilot->state()},
          {"steer", wants.steer},
          {"gas", wants.gas},
          {"brake", wants.brake},
          {"report", pilot->report()}};
}

}  // namespace

std::string answerProbe(const hy::Runtime& runtime, const hy::PrefStore& store,
                        const SteerOnlyPilot* pilot, std::string_view query) {
  json q = json::object();
  // An empty query skips the parser, which would reject it, and counts as {}: no names are asked
  // about, but scene, time, screen and pilot are still answered.
  if (!query.empty()) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
    // before the value is used.
    q = json::parse(query, nullptr, false);
    if (q.is_discarded()) return json{{"error", "the query is not JSON"}}.dump();
    if (!q.is_object()) return json{{"error", "the query is not a JSON object"}}.dump();
  }
  const hy::Screen screen = hy::screenOf(runtime);
  const PageScale scale = pageScale(q, screen);
  json reply = {{"scene", runtime.activeSceneName()},
                {"loading", runtime.loadPending()},
                {"quit", runtime.hasQuit()},
                {"time", runtime.time().unscaledTime()},
                {"frame", runtime.time().frameCount()},
                {"screen", {{"width", screen.width}, {"height", screen.height}}}};

  // An explicit object, since a default json would be written as null when no button is asked for.
  json buttons = json::object();
  for (const std::string& name : namesIn(q, "buttons")) {
    const FoundButton found = findButton(runtime, name);
    if (!found.button) {
      // This entry holds the error alone, with neither a rect nor "tappable".
      buttons[name] = {{"error", found.error}};
      continue;
    }
    // The rect is given even when the button turns out not to be tappable, so a test can see where
    // it is.
    json entry = scale.rect(found.rect);
    const std::string why = whyNotTappable(runtime, found);
    entry["tappable"] = why.empty();
    if (!why.empty()) entry["error"] = why;
    buttons[name] = std::move(entry);
  }
  reply["buttons"] = std::move(buttons);

  json active = json::object();
  // An inactive object and a missing one both read false, because findObject() without its second
  // argument passes over inactive objects.
  for (const std::string& name : namesIn(q, "active"))
    active[name] = runtime.findObject(name) != nullptr;
  reply["active"] = std::move(active);

  json prefs = json::object();
  // hasKey() decides first, so a key that was never stored reads null instead of looking like a
  // stored number.
  for (const std::string& key : namesIn(q, "prefs"))
    prefs[key] = store.hasKey(key) ? json(store.getInt(key)) : json(nullptr);
  reply["prefs"] = std::move(prefs);
  // Empty while the store saves; else why it does not (a second tab, a failed write).
  reply["saveProblem"] = store.saveProblem();

  reply["pilot"] = pilotOf(pilot);
  return reply.dump();
}

std::string startPilot(hy::Runtime& runtime, SteerOnlyPilot& pilot) {
  const std::string why = pilot.start(runtime);
  return (why.empty() ? json{{"ok", true}} : json{{"error", why}}).dump();
}

}  // namespace app
