// The --print-prefs listing.
#include "app/pref_listing.h"

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"

namespace app {
namespace {

TEST(PrefListingTest, SortsAndEscapesKeysOneEntryALine) {
  hy::PrefStore store = hy::PrefStore::inMemory();
  store.setInt("b", 2);
  store.setInt("a=b", -3);
  store.setInt("two\nlines", 4);
  store.setInt("back\\slash", 5);
  store.setInt("\xc3\xa9t\xc3\xa9", 6);  // non-ASCII keys sort after ASCII ones (byte order)
  EXPECT_EQ(listPrefs(store),
            "a=b=-3\n"
            "b=2\n"
            "back\\\\slash=5\n"
            "two\\nlines=4\n"
            "\xc3\xa9t\xc3\xa9=6\n");
}

}  // namespace
}  // namespace app
