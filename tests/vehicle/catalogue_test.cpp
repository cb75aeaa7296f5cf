// The tractor catalogue: the shop's order and prices, and rating bars that follow the handling.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/tractors/tractor_catalogue.h"

namespace content {
namespace {

TEST(TractorCatalogue, FiveTractorsInShopOrderWithOutOfRangeFallingBackToTheFirst) {
  const auto list = tractorCatalogue();
  ASSERT_EQ(list.size(), 5u);
  const int prices[] = {0, 1000, 2500, 4500, 7000};
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].price, prices[i]);
    EXPECT_EQ(list[i].model, static_cast<int>(i));
  }
  EXPECT_EQ(&tractorAt(-1), &list[0]);
  EXPECT_EQ(&tractorAt(5), &list[0]);
  EXPECT_EQ(&tractorAt(4), &list[4]);
}

TEST(TractorCatalogue, RatingBarsFollowTheHandlingNumbers) {
  const auto list = tractorCatalogue();
  auto best = [&](auto bar) {
    return std::max_element(list.begin(), list.end(),
                            [&](const auto& a, const auto& b) {
                              return bar(ratingsOf(a)) < bar(ratingsOf(b));
                            }) -
           list.begin();
  };
  EXPECT_EQ(best([](TractorRatings r) { return r.speed; }), 3);     // the fast one
  EXPECT_EQ(best([](TractorRatings r) { return r.power; }), 4);     // the big one
  EXPECT_EQ(best([](TractorRatings r) { return r.handling; }), 1);  // the nimble one
  for (const TractorSpec& t : list) {
    const TractorRatings r = ratingsOf(t);
    for (float bar : {r.speed, r.power, r.handling}) {
      EXPECT_GT(bar, 0);
      EXPECT_LE(bar, 1);
    }
  }
  // Change a number and its bar moves with it.
  TractorSpec faster = list[0];
  faster.topSpeed += 2;
  EXPECT_GT(ratingsOf(faster).speed, ratingsOf(list[0]).speed);
  TractorSpec sharper = list[0];
  sharper.steerLock += 6;
  EXPECT_GT(ratingsOf(sharper).handling, ratingsOf(list[0]).handling);
}

}  // namespace
}  // namespace content
