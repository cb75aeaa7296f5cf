// The first launch's pictures move, and the left hand's is the right hand's mirrored.
#include <gtest/gtest.h>

#include "content/screens/hand_pictures.h"

namespace content::screens {
namespace {

bool sameShapes(const hy::Drawing& a, const hy::Drawing& b) {
  const auto& ra = a.shapeBounds();
  const auto& rb = b.shapeBounds();
  if (ra.size() != rb.size()) return false;
  for (size_t i = 0; i < ra.size(); ++i)
    if ((ra[i].min - rb[i].min).length() > 0.01f || (ra[i].max - rb[i].max).length() > 0.01f)
      return false;
  return true;
}

TEST(HandPictures, EachMovesOverItsLoop) {
  for (HandPicture what : {HandPicture::Wheel, HandPicture::Buttons, HandPicture::RightHanded,
                           HandPicture::LeftHanded}) {
    SCOPED_TRACE(static_cast<int>(what));
    const auto start = handPicture(what, 0);
    EXPECT_FALSE(sameShapes(*start, *handPicture(what, 0.6))) << "it moves";
    EXPECT_FALSE(start->empty());
  }
}

TEST(HandPictures, TheLeftHandIsTheRightHandMirrored) {
  for (const double t : {0.0, 0.45, 1.3}) {
    const auto rightHand = handPicture(HandPicture::RightHanded, t);
    const auto leftHand = handPicture(HandPicture::LeftHanded, t);
    const hy::Rect right = rightHand->bounds();
    const hy::Rect left = leftHand->bounds();
    EXPECT_NEAR(left.min.x, -right.max.x, 0.01f) << t;
    EXPECT_NEAR(left.max.x, -right.min.x, 0.01f) << t;
    // The steering sits on the left of the right hand's phone, on the right of the left hand's.
    const auto& r = rightHand->shapeBounds();
    const auto& l = leftHand->shapeBounds();
    ASSERT_EQ(r.size(), l.size());
    for (size_t i = 0; i < r.size(); ++i)
      EXPECT_NEAR(r[i].center().x, -l[i].center().x, 0.01f) << "shape " << i << " at " << t;
  }
}

}  // namespace
}  // namespace content::screens
