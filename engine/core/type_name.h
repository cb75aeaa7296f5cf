// The unqualified name of a C++ type ("LevelsData" for game::LevelsData), for log lines and
// object names. Taken from the compiler's function signature, so it needs no registration.
#pragma once

#include <string>
#include <string_view>

namespace hy {

template <class T>
std::string_view typeName() {
#if defined(__clang__) || defined(__GNUC__)
  std::string_view sig = __PRETTY_FUNCTION__;  // "... typeName() [with T = game::LevelsData; ..."
  const auto start = sig.find("T = ") + 4;
  auto end = sig.find_first_of(";]", start);
  std::string_view full = sig.substr(start, end - start);
  // Drop namespaces, but not inside template arguments ("hy::Ref<game::X>" keeps its argument).
  const auto angle = full.find('<');
  const auto colon = full.substr(0, angle).rfind("::");
  return colon == std::string_view::npos ? full : full.substr(colon + 2);
#else
#error "typeName needs __PRETTY_FUNCTION__"
#endif
}

}  // namespace hy
