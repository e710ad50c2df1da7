/*
 * Drives buttons, toggles, sliders and input fields through a test scene, with pointer presses and
 * queued text, and compares the values and callbacks that come out. The slider and input field
 * fixtures set the starting state first and attach recording listeners afterwards, so the vectors
 * they fill hold what the test itself caused. Pointer helpers such as Click, Press and MoveTo take
 * screen positions, and typed text reaches a field when a frame runs. Expected values follow from
 * the rectangles placed in the fixtures, so moving a control means recalculating the points used
 * on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

struct Counter {
  int calls = 0;
  void Hit() { ++calls; }
};

TEST(ButtonTest, ListenersRunInOrderAndAreRemovedPerEventRules) {
  testing::UiScene ui;
  Button* button = ui.AddButton("Ok", {0, 0, 100, 100});
  std::vector<int> order;
  Counter counter;
  // Three ways to attach are mixed here: a callable with an owner, a bare callable kept by its
  // Connection, and an object with a member function. The last two are removed further down by
  // different routes.
  button->onClick.AddListener(button, [&] { order.push_back(1); });
  Connection second = button->onClick.AddListener([&] { order.push_back(2); });
  button->onClick.AddListener(&counter, &Counter::Hit);
  ui.Click({50, 50});
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(counter.calls, 1);
  // With the second and the member listener gone, the next click adds a single 1, which gives 1,
  // 2, 1 and leaves the counter at 1.
  second.Disconnect();
  button->onClick.RemoveListener(&counter, &Counter::Hit);
  ui.Click({50, 50});
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(counter.calls, 1);
  button->onClick.RemoveAllListeners();
  ui.Click({50, 50});
  EXPECT_EQ(order.size(), 3u);
}

TEST(ToggleTest, ChangeIsRaisedOnlyWhenTheStateChanges) {
  testing::UiScene ui;
  SceneObject* o = ui.Place("Sfx", {0, 0, 50, 50});
  o->AddComponent<Image>();
  auto* toggle = o->AddComponent<Toggle>();
  auto* check = ui.Place("Check", {10, 10, 30, 30}, o)->AddComponent<Image>();
  toggle->graphic = check;
  // Fixes the starting state to off before the listener is attached, so the test does not depend
  // on the toggle's default.
  toggle->SetIsOnWithoutNotify(false);
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener(toggle, [&](bool on) { seen.push_back(on); });
  toggle->SetIsOn(false);
  EXPECT_TRUE(seen.empty());
  // The first call turns the toggle on and raises true; the repeat finds it on already and raises
  // nothing, so one entry is recorded.
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  EXPECT_TRUE(check->Enabled());
  // The point lies inside both the toggle and its check mark, which is a child covering 10 to 40.
  // The click still flips the toggle, here from on to off.
  ui.Click({25, 25});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(check->Enabled());
}

class SliderTest : public ::testing::Test {
 protected:
  // A track from x 100 to 500 with a 20-pixel handle.
  void SetUp() override {
    SceneObject* o = ui.Place("pullSlider", {100, 100, 400, 40});
    o->AddComponent<Image>();
    slider = o->AddComponent<Slider>();
    SceneObject* area = ui.Place("HandleArea", {100, 100, 400, 40}, o);
    SceneObject* handle = CreateUIObject(ui.scene, "Handle", area);
    handle->AddComponent<Image>();
    // The handle gets a size but no position of its own, because the slider places it along the
    // area from its value.
    auto* h = handle->GetComponent<RectTransform>();
    h->sizeDelta = {20, 40};
    slider->handleRect = h;
    // Set before the listener is attached, so that seen starts out empty.
    slider->SetValueWithoutNotify(0);
    slider->onValueChanged.AddListener(slider, [this](float v) { seen.push_back(v); });
  }
  testing::UiScene ui;
  Slider* slider = nullptr;
  std::vector<float> seen;
};

TEST_F(SliderTest, ChangeIsRaisedOnlyWhenTheClampedValueChanges) {
  slider->SetValue(0);
  EXPECT_TRUE(seen.empty());
  slider->SetValue(-3);  // clamps to 0: no change
  EXPECT_TRUE(seen.empty());
  // Traced: 0.5 is new and raised, 2 clamps to 1 and is raised as 1, and the final 1 equals the
  // stored value and is silent.
  slider->SetValue(0.5f);
  slider->SetValue(2);
  slider->SetValue(1);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
  // Whole numbers round what is set: 3.4 lies within the new maximum of 10 and is stored as 3.
  slider->wholeNumbers = true;
  slider->maxValue = 10;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->Value(), 3);
}

TEST_F(SliderTest, HandleFollowsTheValue) {
  // The track is 400 pixels long from x 100, so 0.25 puts the handle's centre at 100 + 0.25 * 400
  // = 200. ScreenPointForValue answers for 0.75, which is 400, while the slider still holds 0.25.
  slider->SetValue(0.25f);
  ui.Frame();
  EXPECT_NEAR(slider->handleRect->ScreenCenter().x, 200, 1e-3);
  EXPECT_NEAR(slider->ScreenPointForValue(0.75f).x, 400, 1e-3);
}

TEST_F(SliderTest, DraggingTheHandleMovesTheValueWithoutAJump) {
  ui.Frame();
  ui.Press({105, 120});  // on the handle, 5 pixels right of its centre
  EXPECT_TRUE(seen.empty());
  // The 5 pixels between the press and the handle's centre are kept through the drag: (205 - 5 -
  // 100) / 400 = 0.25. Without that offset the press alone would already have changed the value.
  ui.MoveTo({205, 120});
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-5);
  // Far past the track's end at 500, so the value stops at 1. The release at the same point adds
  // no third change.
  ui.MoveTo({700, 120});
  ui.Release({700, 120});
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SliderTest, PressOnTheTrackJumpsThere) {
  ui.Frame();
  // At value 0 the handle covers 90 to 110, so this press lands on the bare track and the value
  // becomes (400 - 100) / 400 = 0.75.
  ui.Click({400, 120});
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-5);
}

TEST_F(SliderTest, NotInteractableSliderIgnoresThePointer) {
  // The click below is the one that gives 0.75 on an interactable slider; here the value has to
  // stay at 0.
  slider->interactable = false;
  ui.Frame();
  ui.Click({400, 120});
  EXPECT_FLOAT_EQ(slider->Value(), 0);
}

class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* o = ui.Place("inputAmount", {100, 100, 300, 50});
    o->AddComponent<Image>();
    field = o->AddComponent<InputField>();
    // The label and the hint are children that cover the field's whole rectangle, so a click meant
    // for the field also falls on them.
    label = ui.Place("Text", {100, 100, 300, 50}, o)->AddComponent<Text>();
    hint = ui.Place("Placeholder", {100, 100, 300, 50}, o)->AddComponent<Text>();
    hint->text = "ENTER AMOUNT";
    field->textComponent = label;
    field->placeholder = hint;
    // Starts the field empty before the listeners exist, so the setup leaves no entry in changes.
    field->SetTextWithoutNotify("");
    field->onValueChanged.AddListener(field, [this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener(field, [this](const std::string& t) { ended.push_back(t); });
    // Gives the tests something to press outside the field, which ends at x 400 and y 150.
    ui.Place("Elsewhere", {500, 400, 100, 100})->AddComponent<Image>();
  }
  // Queued text is consumed by the frame that follows, so the result can be read as soon as this
  // returns. Backspace and return are passed as the characters \b and \n within the text.
  void Type(const std::string& text) {
    ui.input.QueueText(text);
    ui.Frame();
  }
  std::vector<std::string> changes, ended;  // outlive the scene, whose teardown ends the edit
  testing::UiScene ui;
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndRaisesAChangePerEdit) {
  // Typed without focus, so it is dropped. It is not held back for later either: the changes
  // recorded after the click start from an empty field.
  Type("12");
  EXPECT_EQ(field->GetText(), "");
  ui.Click({150, 120});
  EXPECT_TRUE(field->IsFocused());
  // Every character is an edit of its own even though all arrive in one frame: 1, then 12, then
  // the backspace leaves 1, then 13.
  Type("12\b3");
  EXPECT_EQ(field->GetText(), "13");
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "1", "13"}));
  EXPECT_EQ(label->text, "13");
  EXPECT_FALSE(hint->Enabled());
}

TEST_F(InputFieldTest, FocusSelectsAllSoTheFirstCharacterReplacesTheText) {
  field->SetText("500");
  ui.Click({150, 120});
  Type("7");
  EXPECT_EQ(field->GetText(), "7");
  // The first backspace removes the 7 and the second finds an empty field, which it leaves as it
  // is. The placeholder shows again once the text is empty.
  Type("\b\b");
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(hint->Enabled());
}

TEST_F(InputFieldTest, PressingElsewhereOrReturnEndsTheEdit) {
  ui.Click({150, 120});
  Type("ab");
  ui.Click({550, 450});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
  Type("c");
  EXPECT_EQ(field->GetText(), "ab");
  ui.Click({150, 120});
  // Focusing again selects the old "ab", so x replaces it. The return ends the edit in the middle
  // of the queued text, and the y behind it is discarded although it belongs to the same frame.
  Type("x\ny");
  EXPECT_EQ(field->GetText(), "x");
  EXPECT_EQ(ended, (std::vector<std::string>{"ab", "x"}));
}

TEST_F(InputFieldTest, ReadOnlyFieldTakesNoTyping) {
  field->readOnly = true;
  ui.Click({150, 120});
  Type("9");
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, ActivatingInCodeFocusesAndDeactivatingEnds) {
  field->SetText("Player1");
  // Activation from code behaves like a click: the field becomes the selected object and its text
  // is selected, so the Z replaces "Player1".
  field->ActivateInputField();
  EXPECT_EQ(ui.events->Selected(), field);
  Type("Z");
  EXPECT_EQ(field->GetText(), "Z");
  field->DeactivateInputField();
  EXPECT_EQ(ended, (std::vector<std::string>{"Z"}));
}

TEST_F(InputFieldTest, CharacterValidationAndLimit) {
  // Characters are judged one at a time against the text accepted so far, so a refused one is
  // skipped and typing goes on. In "-21474836490" the 9 would leave the range and is refused, but
  // the 0 after it still fits. A limit of 0 means no limit.
  struct Case {
    InputField::CharacterValidation validation;
    int limit;
    std::string typed;
    std::string expected;
  } cases[] = {
      {InputField::CharacterValidation::None, 0, "a-1 .\xC3\xA9", "a-1 .\xC3\xA9"},
      {InputField::CharacterValidation::Integer, 0, "-12-3a4.", "-1234"},
      // An integer field stays within 32 bits: the digit that would leave the range is refused.
      {InputField::CharacterValidation::Integer, 0, "2147483647", "2147483647"},
      {InputField::CharacterValidation::Integer, 0, "21474836489", "214748364"},
      {InputField::CharacterValidation::Integer, 0, "-2147483648", "-2147483648"},
      {InputField::CharacterValidation::Integer, 0, "-21474836490", "-2147483640"},
      {InputField::CharacterValidation::Integer, 0, "99999999999", "999999999"},
      {InputField::CharacterValidation::Integer, 0, "1e9", "19"},
      {InputField::CharacterValidation::Decimal, 0, "1.2.3-", "1.23"},
      {InputField::CharacterValidation::Alphanumeric, 0, "ab 1_C!", "ab1C"},
      {InputField::CharacterValidation::None, 3, "abcdef", "abc"},
  };
  for (const Case& c : cases) {
    field->characterValidation = c.validation;
    field->characterLimit = c.limit;
    // Clearing the text and opening a new edit for every row keeps one case from leaking into the
    // next, as they all share the fixture's field.
    field->SetTextWithoutNotify("");
    field->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field->GetText(), c.expected) << c.typed;
    field->DeactivateInputField();
  }
}

TEST_F(InputFieldTest, SetTextRaisesOnlyOnChange) {
  field->SetText("5");
  field->SetText("5");
  EXPECT_EQ(changes, (std::vector<std::string>{"5"}));
}

}  // namespace
}  // namespace engine::ui
