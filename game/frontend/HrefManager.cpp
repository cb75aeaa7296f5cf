// Link taps on a rich text, turned into opened addresses.
#include "game/frontend/HrefManager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"
#include "game/ads/GameServices.h"

namespace game {

void HrefManager::onEnable() {
  // Subscribing whenever it is enabled, not only at its first start, keeps the links working
  // when the panel is hidden and shown again (disabling takes the subscription away), and from
  // the frame the panel appears.
  subscribe();
}

void HrefManager::onDisable() {
  if (hy::RichText* text = subscribedTo_.get()) text->onLinkClick.removeOwnedBy(this);
  subscribedTo_.reset();
}

void HrefManager::subscribe() {
  hy::RichText* text = gameObject().getComponent<hy::RichText>();
  if (!text || subscribedTo_.get() == text) return;
  const hy::Ref<HrefManager> self = this;
  text->onLinkClick.addListener(
      [self](const std::string& name) {
        if (HrefManager* m = self.get()) m->OnHrefClick(name);
      },
      this);
  subscribedTo_ = text;
}

void HrefManager::OnHrefClick(const std::string& hrefName) {
  hy::Log::info("Click on the " + hrefName);
  for (const HyperLinkDetails& link : hyperLinkDetails) {
    if (link.hyperlinkName == hrefName) {
      GameServices::Urls(&runtime()).open(link.hyperlinkURL);
      return;
    }
  }
}

}  // namespace game
