#include "game/online/PlayerName.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerName, IsCleanedAsItWillBePostedTrimmedAndBounded) {
  struct Case {
    const char* typed;
    const char* clean;
  } cases[] = {
      {"Ann", "Ann"},
      {"a/b", "ab"},
      {"a|b/c", "abc"},
      {"  Ann Lee \t", "Ann Lee"},
      {" / | ", ""},
      {"///", ""},
      {"", ""},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
      {"/ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},  // cut after cleaning, not before
      {"ABCDEFGHIJKLMNO PQ", "ABCDEFGHIJKLMNO"},   // a cut that ends in a blank is trimmed again
      // Sixteen characters of two bytes each: the cut never splits one.
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
       "\xc3\xa9\xc3\xa9\xc3\xa9",
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
       "\xc3\xa9\xc3\xa9"},
  };
  for (const Case& c : cases) EXPECT_EQ(playername::Clean(c.typed), c.clean) << '"' << c.typed << '"';
}

}  // namespace
