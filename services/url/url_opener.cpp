// Checking addresses before they reach the platform's URL handler.
#include "services/url/url_opener.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace services {
namespace {

// Every address enters through open(), which checks it with isWebAddress() and only then calls the
// concrete opener's launch(). The openers differ in that last step: SDL, a page callback or just a
// log line. The launch() result goes back to the caller unchanged.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool UrlOpener::isWebAddress(std::string_view url) {
  size_t rest = 0;
  if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (rest >= url.size() || url[rest] == '/') return false;
  for (const char c : url) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool UrlOpener::open(std::string_view url) {
  if (!isWebAddress(url)) {
    hy::Log::warning(hy::cat("Not opening '", url, "': only http and https addresses are opened"));
    return false;
  }
  return launch(url);
}

bool SdlUrlOpener::launch(std::string_view url) {
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    hy::Log::warning(hy::cat("Could not open ", text, ": ", SDL_GetError()));
    return false;
  }
  hy::Log::info(hy::cat("Opened ", text));
  return true;
}

bool PageUrlOpener::launch(std::string_view url) {
  const std::string text(url);
  // Calling an empty std::function throws, so it is tested first.
  if (!handOff_ || !handOff_(text)) {
    hy::Log::warning(hy::cat("The page did not open ", text));
    return false;
  }
  hy::Log::info(hy::cat("Opened ", text, " in a new tab"));
  return true;
}

bool HeadlessUrlOpener::launch(std::string_view url) {
  hy::Log::info(hy::cat("Headless: would open ", url));
  // Reports success, unlike NullUrlOpener, so callers proceed as if opened.
  return true;
}

NullUrlOpener& NullUrlOpener::shared() {
  static NullUrlOpener opener;
  return opener;
}

bool NullUrlOpener::launch(std::string_view url) {
  hy::Log::info(hy::cat("No URL opener; not opening ", url));
  return false;
}

}  // namespace services
