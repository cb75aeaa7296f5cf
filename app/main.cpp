// hitchyard: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"

// Turns the words after the program name into options and returns an exit code: a parse error ends
// the run before help, and help before the game starts.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "hitchyard: %s\n", parsed.error.c_str());
    return app::kExitUsage;
  }
  if (parsed.options.help) {
    std::fputs(app::helpText().c_str(), stdout);
    return app::kExitOk;
  }
  return app::runGame(parsed.options);
}
