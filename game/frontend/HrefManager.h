// Lets a rich text carry clickable links: a tap on a link tag opens the address listed for its
// name. Put it on the object of the RichText it serves.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "game/frontend/HyperLinkDetails.h"

namespace hy {
class RichText;
}

namespace game {

class HrefManager : public hy::Component {
 public:
  /// The links, looked up in order by name; the first match wins.
  std::vector<HyperLinkDetails> hyperLinkDetails;

  /// Opens the address of the first record named `hrefName`; an unknown name opens nothing.
  void OnHrefClick(const std::string& hrefName);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void subscribe();

  hy::Ref<hy::RichText> subscribedTo_;
};

}  // namespace game
