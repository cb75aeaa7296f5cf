// Printing the store.
#include "app/pref_listing.h"

#include "engine/prefs/pref_store.h"

namespace app {

// Turns the stored values into key=value lines in the order entries() gives them; an '=' inside a
// key is not escaped, so a reader splits at the last one.
std::string escapeKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string listPrefs(const hy::PrefStore& store) {
  std::string out;
  for (const auto& [key, value] : store.entries()) {
    out += escapeKey(key);
    out += '=';
    out += std::to_string(value);
    out += '\n';
  }
  return out;
}

}  // namespace app
