/*
 * Checks how ControlList turns null pointers into the names of unset controls, which Missing
 * returns in the order they were added.
 */
#include "game/core/ControlList.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Card {
  const int* title = nullptr;
  const int* button = nullptr;
  void ListControls(ControlList& controls) const { controls.Add("title", title).Add("button", button); }
};

TEST(ControlList, NamesEveryEmptyFieldWithItsPlaceInTheView) {
  const int control = 0;
  const Card full{&control, &control};
  const Card half{&control, nullptr};
  const std::array<const int*, 3> row{&control, nullptr, &control};
  ControlList controls;
  // A row's element is named by its index from zero, so the second is txtRow1. An empty row is
  // reported under its bare name, and a null part under its own name without its fields.
  controls.Add("btnSet", &control)
      .Add("btnUnset", nullptr)
      .AddEach("txtRow", row)
      .AddEach("imgNone", std::vector<const int*>{})
      .AddPart("card0", &full)
      .AddPart("card1", &half)
      .AddPart("card2", static_cast<const Card*>(nullptr));
  EXPECT_EQ(controls.Missing(), (std::vector<std::string>{"btnUnset", "txtRow1", "imgNone", "card1/button", "card2"}));
}

TEST(ControlList, AViewWithEveryFieldSetMissesNothing) {
  const int control = 0;
  const Card card{&control, &control};
  ControlList controls;
  card.ListControls(controls);
  EXPECT_TRUE(controls.Missing().empty());
}

}  // namespace
