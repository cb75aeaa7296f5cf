// The back key on the consent question. Asked again from a later scene's privacy button, the
// question is only a look at the answer: back closes it and the answer in force stands (nothing
// is stored, nothing is started again). Asked on the first launch it must be answered, so back
// does nothing there. Either way the press goes no further: the screen under the question never
// hears it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/input/input.h"

namespace hy {
class GameObject;
}

namespace content {

class ConsentBackKey : public hy::Component, public hy::BackHandler {
 public:
  /// Over the screen's own panels (the question is drawn above them), under the ads.
  static constexpr int kBackPriority = 200;

  /// The question's panel.
  hy::Ref<hy::GameObject> question;

  int backPriority() const override { return kBackPriority; }
  bool takeBack() override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace content
