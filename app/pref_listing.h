// The --print-prefs listing: one key=value a line, for players' support and for tests.
#pragma once

#include <string>
#include <string_view>

namespace hy {
class PrefStore;
}

namespace app {

/// A key with backslashes and line breaks escaped (\\ and \n), so each entry stays on one line.
std::string escapeKey(std::string_view key);
/// Every entry of the store, sorted by key, "key=value\n" each.
std::string listPrefs(const hy::PrefStore& store);

}  // namespace app
