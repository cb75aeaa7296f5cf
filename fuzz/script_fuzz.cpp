// Any bytes as a command script: read into commands or refused at one line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hy::fuzz::silenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::ScriptParse p = app::parseScript(text);
  if (p.error) {
    hy::fuzz::require(p.commands.empty(), "a refused script kept commands");
    hy::fuzz::require(p.error->line >= 1, "the error has no line");
    return 0;
  }
  int line = 0;
  for (const app::ScriptCommand& c : p.commands) {
    hy::fuzz::require(c.line > line, "commands out of line order");
    line = c.line;
    hy::fuzz::require(c.seconds >= 0 && c.seconds <= app::kMaxScriptSeconds,
                      "a wait or time-out outside 0 to 24 h");
  }
  return 0;
}
