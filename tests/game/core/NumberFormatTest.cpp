/*
 * Checks the pair FormatN0 and ParseN0 with tables of values and texts. Formatting takes 64-bit
 * numbers, while parsing yields an optional 32-bit one that is empty for a refused text. The last
 * loop joins the two, feeding formatted numbers back to the parser.
 */
#include "game/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

// The negative rows show that the sign takes no part in the grouping: -123456 gives "-123,456"
// with no comma after the minus. The smallest 64-bit value has no positive counterpart in its
// type, so a formatter that merely negates it would overflow.
TEST(NumberFormat, GroupsThousandsWithCommasAndKeepsTheSign) {
  struct Case {
    std::int64_t value;
    const char* text;
  } cases[] = {{0, "0"},
               {7, "7"},
               {999, "999"},
               {1000, "1,000"},
               {12500, "12,500"},
               {100000, "100,000"},
               {1234567, "1,234,567"},
               {-50, "-50"},
               {-1000, "-1,000"},
               {-123456, "-123,456"},
               {std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
               {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
               {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
}

// What a label shows is read back; a text it could not have shown, or a number beyond the
// 32-bit range, is no number.
TEST(NumberFormat, ReadsBackWhatItWritesAndNothingElse) {
  // Commas are optional, as "1200" and "1,200" both give 1200, but one at the start, at the end or
  // right after the sign is refused. The range is lopsided: -2,147,483,648 is a number and
  // 2,147,483,648 is not.
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {{"0", 0},
               {"7", 7},
               {"1,200", 1200},
               {"12,500", 12500},
               {"1200", 1200},
               {"2,147,483,647", std::numeric_limits<std::int32_t>::max()},
               {"2,147,483,648", std::nullopt},
               {"99,999,999,999", std::nullopt},
               {"-50", -50},
               {"-1,000", -1000},
               {"-2,147,483,648", std::numeric_limits<std::int32_t>::min()},
               {"-2,147,483,649", std::nullopt},
               {"-", std::nullopt},
               {"--5", std::nullopt},
               {"-,5", std::nullopt},
               {"5-", std::nullopt},
               {"+5", std::nullopt},
               {" 5", std::nullopt},
               {"5 ", std::nullopt},
               {"1.5", std::nullopt},
               {"", std::nullopt},
               {",", std::nullopt},
               {",100", std::nullopt},
               {"100,", std::nullopt},
               {"abc", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseN0(c.text), c.value) << '"' << c.text << '"';
  // The limits of the type are included because they make the longest texts, with three commas
  // each.
  for (std::int32_t v : {0, 1, 999, 1000, 7350, 1234567, -50, -1234567, std::numeric_limits<std::int32_t>::max(),
                         std::numeric_limits<std::int32_t>::min()})
    EXPECT_EQ(ParseN0(FormatN0(v)), v);
}

}  // namespace
