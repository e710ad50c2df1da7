#include "game/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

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

}  // namespace
