// Shows the selected transport mode's level pictures on a row of on-screen images, so one level
// selection layout serves all four modes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/drawing.h"
#include "engine/ui/image.h"

namespace game {

class RuntimeLevelRenderChange : public hy::Copyable<RuntimeLevelRenderChange> {
 public:
  using Picture = std::shared_ptr<const hy::Drawing>;

  /// The level pictures of modes 0 to 3; entry i goes to renderDisplayObject[i].
  std::vector<Picture> mode0LevelRender;
  std::vector<Picture> mode1LevelRender;
  std::vector<Picture> mode2LevelRender;
  std::vector<Picture> mode3LevelRender;
  /// Where the pictures are shown.
  std::vector<hy::Ref<hy::Image>> renderDisplayObject;
  /// The mode read at the last refresh.
  int mode = 0;

  /// Reads "SelectedMode" and fills the images from that mode's pictures (3 for any value that
  /// is not 0, 1 or 2). Runs once when the component starts.
  void UpdateRenders();
  void UpdateRenderMode0();
  void UpdateRenderMode1();
  void UpdateRenderMode2();
  void UpdateRenderMode3();

 protected:
  void start() override { UpdateRenders(); }

 private:
  /// Entry i of `pictures` into image i; images past the array keep what they show. With fewer
  /// images than pictures it fills the images it has and warns once.
  void fill(const std::vector<Picture>& pictures, int forMode);
  bool warnedShort_ = false;
};

}  // namespace game
