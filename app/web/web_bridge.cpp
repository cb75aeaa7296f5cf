// The calls into the page, written as EM_JS functions, and a run's wiring to them.
#include "app/web/web_bridge.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "services/url/url_opener.h"

// The page object may be missing (the game's files opened without page.js): every call then
// does nothing, and the game plays on without saving across reloads. Its members are quoted so a
// minifier of the game's script leaves their names alone.
EM_JS(int, hy_page_other_tab, (), {
  var page = globalThis.hitchyardPage;
  return page && page["otherTab"] ? 1 : 0;
});

EM_JS(void, hy_page_store_saved, (), {
  var page = globalThis.hitchyardPage;
  if (page && page["storeSaved"]) page["storeSaved"]();
});

EM_JS(int, hy_page_open_url, (const char* url), {
  var page = globalThis.hitchyardPage;
  if (!page || !page["openUrl"]) return 0;
  return page["openUrl"](UTF8ToString(url)) ? 1 : 0;
});

EM_JS(void, hy_page_game_over, (), {
  var page = globalThis.hitchyardPage;
  if (page && page["gameOver"]) page["gameOver"]();
});

namespace web {

bool otherTabHoldsTheGame() {
  return hy_page_other_tab() != 0;
}

void storeSaved() {
  hy_page_store_saved();
}

bool openUrl(const std::string& url) {
  return hy_page_open_url(url.c_str()) != 0;
}

void gameOver() {
  hy_page_game_over();
}

void connectPage(hy::Runtime& runtime, hy::PrefStore& store) {
  // The runtime keeps the opener for the whole run, which on the web is the page's life.
  static services::PageUrlOpener urls(openUrl);
  runtime.provide<services::UrlOpener>(&urls);
  if (otherTabHoldsTheGame()) {
    hy::Log::warning(hy::cat("Progress is not saved in this tab: ", kOtherTabReason));
    store.disableSaving(std::string(kOtherTabReason));
    return;
  }
  store.setSavedHook(storeSaved);
}

}  // namespace web
