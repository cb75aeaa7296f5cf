// Tells the player, once per problem, that their progress could not be saved ("Progress could not
// be saved: the device is full"), as a card along the top of every screen that fades after a few
// seconds. It survives scene loads and passes every pointer through.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_db.h"

namespace hy {
class Runtime;
class Text;
}  // namespace hy

namespace app {

class SaveNotice : public hy::Component {
 public:
  /// What is wrong with saving now: empty while the last save went through.
  using Problem = std::function<std::string()>;

  /// Seconds of real time the card stays up.
  static constexpr float kShownSeconds = 6;

  /// Builds the card (hidden) on its own overlay canvas that survives scene loads.
  static SaveNotice& create(hy::Runtime& runtime, Problem problem);

  /// The problem last told, or empty.
  const std::string& told() const { return told_; }

 protected:
  void update() override;

 private:
  Problem problem_;
  hy::Ref<hy::GameObject> card_;
  hy::Ref<hy::Text> text_;
  std::string told_;
  float shownFor_ = 0;
};

}  // namespace app
