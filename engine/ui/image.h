// A UI rectangle that shows a colour (a rounded panel with an optional soft shadow) or a
// picture fitted into it, optionally only partly: a fill amount with a fill method turns it into
// a bar or a radial gauge.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/drawing.h"

namespace hy {

enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where the fill starts: Horizontal reads Right as "from the right" and anything else as from
/// the left; Vertical reads Top as "from the top", anything else from the bottom; Radial360
/// starts on the ray pointing at that side of the rect.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Copyable<Image> {
 public:
  Image() = default;
  explicit Image(Color colour) : color(colour) {}

  /// The panel's colour, or the tint of the picture.
  Color color;
  /// Rounded corners, reference pixels (panels use about 24).
  float cornerRadius = 0;
  /// A soft shadow to the lower right, under the panel (not drawn for pictures).
  bool shadow = false;
  /// Drawn instead of the coloured rect when set: a drawing in reference pixels, fitted into the
  /// rect (centred, keeping its proportions unless preserveAspect is off).
  std::shared_ptr<const Drawing> picture;
  bool preserveAspect = true;
  /// Catches pointers: a hit on it goes to it (or the button it is in) and nothing under it.
  bool raycastTarget = true;

  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  /// Radial fills only: sweep clockwise from the origin.
  bool fillClockwise = true;
  /// 0..1: how much of the image is shown.
  float fillAmount() const { return fillAmount_; }
  /// Kept within 0..1.
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace hy
