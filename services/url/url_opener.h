// Opens web addresses in the player's browser. Only http and https addresses are opened; anything
// else is refused with a warning and never reaches a shell. Tests record instead of opening.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace services {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  /// Opens `url` if it is an http or https address; otherwise logs a warning. Returns whether
  /// it was handed on.
  bool open(std::string_view url);

  /// An absolute http:// or https:// address with a host and no spaces or control characters.
  static bool isWebAddress(std::string_view url);

 protected:
  /// Hands a checked address to the platform.
  virtual bool launch(std::string_view url) = 0;
};

/// Opens with SDL_OpenURL (the platform's own handler, not a shell).
class SdlUrlOpener : public UrlOpener {
 protected:
  bool launch(std::string_view url) override;
};

/// Hands the address to the page the game runs in (a browser opens it in a new tab). The page
/// is reached through `handOff`, which says whether the page took it; the platform's own code
/// supplies it, so nothing of the browser shows here.
class PageUrlOpener : public UrlOpener {
 public:
  explicit PageUrlOpener(std::function<bool(const std::string&)> handOff)
      : handOff_(std::move(handOff)) {}

 protected:
  bool launch(std::string_view url) override;

 private:
  std::function<bool(const std::string&)> handOff_;
};

/// Opens nothing: logs the address it would have opened. A headless run (a test, a script, a
/// build machine) must never start the system's browser.
class HeadlessUrlOpener : public UrlOpener {
 protected:
  bool launch(std::string_view url) override;
};

/// Opens nothing and says so; for runs with no opener wired.
class NullUrlOpener : public UrlOpener {
 public:
  /// One shared instance for callers that found no opener.
  static NullUrlOpener& shared();

 protected:
  bool launch(std::string_view url) override;
};

}  // namespace services
