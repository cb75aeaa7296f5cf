// One link of a rich text: the name used in its link tag and the address it opens.
#pragma once

#include <string>

namespace game {

struct HyperLinkDetails {
  /// The id inside the rich text's link tag.
  std::string hyperlinkName;
  /// The address the URL opener is handed.
  std::string hyperlinkURL;
};

}  // namespace game
