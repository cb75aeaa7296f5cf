// The shipped mode files, built into the library from content/levels/*.json.
#pragma once

#include <string_view>

namespace content::levels {

/// The text of mode `mode`'s shipped file; empty when there is none.
std::string_view embeddedModeFile(int mode);

}  // namespace content::levels
