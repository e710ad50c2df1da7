/*
 * Sends pointer input through the event system and checks which object receives it: clicks,
 * raycast order, groups that block or disable, hovering, and drags taken over by a scroll view.
 * The fixture places one button near the lower left and counts its clicks, and tests then lay
 * panels, labels or further handlers over it and press the same spot. Objects placed later lie on
 * top, so whether the count grows tells if the new object caught the press or let it through.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// A component that listens to clicks beside a control, as a game's helper on an input field does.
class ClickSpy : public Component, public PointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

class EventSystemTest : public ::testing::Test {
 protected:
  testing::UiScene ui;
  int lowerClicks = 0;
  Button* lower = nullptr;
  void SetUp() override {
    // Covers x 100 to 300 and y 100 to 200, so the point (150, 150) used throughout lies on it.
    lower = ui.AddButton("Lower", {100, 100, 200, 100});
    lower->onClick.AddListener(lower, [this] { ++lowerClicks; });
  }
};

TEST_F(EventSystemTest, ClickIsAPressAndAReleaseOverTheSameButton) {
  ui.Click({150, 150});
  EXPECT_EQ(lowerClicks, 1);
  ui.Press({150, 150});
  ui.MoveTo({500, 500});
  ui.Release({500, 500});
  EXPECT_EQ(lowerClicks, 1) << "released elsewhere";
  // The opposite half of the rule: the release lands on the button, but the press began on empty
  // space, so no click is raised.
  ui.Press({500, 500});
  ui.MoveTo({150, 150});
  ui.Release({150, 150});
  EXPECT_EQ(lowerClicks, 1) << "pressed elsewhere";
}

TEST_F(EventSystemTest, PanelFadedToZeroLetsTheClickThroughAndAVisibleOneCatchesIt) {
  // Placed after the button and covering the whole area, so it lies between the pointer and the
  // button whenever it catches rays.
  CanvasGroup* panel = ui.Panel("Cover", {0, 0, 800, 600});
  panel->alpha = 0;
  panel->blocksRaycasts = false;
  ui.Click({150, 150});
  EXPECT_EQ(lowerClicks, 1);
  panel->alpha = 1;
  panel->blocksRaycasts = true;
  ui.Click({150, 150});
  EXPECT_EQ(lowerClicks, 1) << "the visible panel caught it";
}

TEST_F(EventSystemTest, TransparentImageStillCatchesTouches) {
  CanvasGroup* panel = ui.Panel("Glass", {0, 0, 800, 600});
  // Zero opacity in the image's colour does not take it out of the hit test; turning raycastTarget
  // off does, and then the button below gets the click.
  panel->GetComponent<Image>()->color.a = 0;
  ui.Click({150, 150});
  EXPECT_EQ(lowerClicks, 0);
  panel->GetComponent<Image>()->raycastTarget = false;
  ui.Click({150, 150});
  EXPECT_EQ(lowerClicks, 1);
}

TEST_F(EventSystemTest, ButtonInAGroupThatIsNotInteractableDoesNothing) {
  CanvasGroup* panel = ui.Panel("Menu", {400, 100, 300, 300});
  Button* inner = ui.AddButton("Inner", {450, 150, 100, 100}, &panel->GetObject());
  int clicks = 0;
  inner->onClick.AddListener(inner, [&] { ++clicks; });
  // The button's own flag stays true here. It is the group above that makes IsInteractable answer
  // false, and clearing the button's flag later has the same effect with the group enabled again.
  panel->interactable = false;
  ui.Click({500, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(inner->IsInteractable());
  panel->interactable = true;
  ui.Click({500, 200});
  EXPECT_EQ(clicks, 1);
  inner->interactable = false;
  ui.Click({500, 200});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EveryHandlerOnTheObjectHearsTheClick) {
  // Sits on the same object as the button, so a single click has to reach both components instead
  // of stopping at the first handler.
  auto* spy = lower->GetObject().AddComponent<ClickSpy>();
  ui.Click({150, 150});
  EXPECT_EQ(lowerClicks, 1);
  EXPECT_EQ(spy->clicks, 1);
  spy->SetEnabled(false);
  ui.Click({150, 150});
  EXPECT_EQ(spy->clicks, 1) << "a disabled component hears nothing";
}

TEST_F(EventSystemTest, ALabelInsideAButtonHandsThePressToIt) {
  // The label covers the point and is on top, but it has no click handler, so the event goes up to
  // the button that is its parent.
  SceneObject* label = ui.Place("Label", {120, 120, 50, 50}, &lower->GetObject());
  label->AddComponent<Text>()->text = "GO";
  ui.Click({130, 130});
  EXPECT_EQ(lowerClicks, 1);
}

TEST_F(EventSystemTest, RaycastListsTopMostFirstAndSkipsWhatDoesNotCatch) {
  ui.Panel("Middle", {50, 50, 400, 400});
  ui.AddButton("Top", {120, 120, 40, 40});
  // Covers the whole area and is the newest object, yet it is absent from both results because its
  // image is no raycast target. At (700, 50) nothing else lies under the point.
  ui.Place("Ghost", {0, 0, 800, 600})->AddComponent<Image>()->raycastTarget = false;
  ui.Frame();
  std::vector<std::string> names;
  for (SceneObject* o : ui.events->RaycastAll({130, 130})) names.push_back(o->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Top", "Middle", "Lower"}));
  EXPECT_TRUE(ui.events->RaycastAll({700, 50}).empty());
}

TEST_F(EventSystemTest, TheCurrentOneIsTheFirstEnabledOfTheScene) {
  EXPECT_EQ(EventSystem::Current(ui.scene), ui.events);
  auto* second = ui.scene.CreateObject("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(ui.scene), ui.events);
  ui.events->SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(ui.scene), second);
  // An inactive object counts as little as a disabled component, so with both systems off there is
  // no current one.
  second->GetObject().SetActive(false);
  EXPECT_EQ(EventSystem::Current(ui.scene), nullptr);
  ui.events->SetEnabled(true);
  EXPECT_EQ(EventSystem::Current(ui.scene), ui.events);
  // The destroyed system stops being current at once, before the next frame runs. The second is
  // still inactive, so the answer is null and not a fallback to it.
  ui.scene.Destroy(&ui.events->GetObject());
  EXPECT_EQ(EventSystem::Current(ui.scene), nullptr);
  ui.Frame();
  second->GetObject().SetActive(true);
  EXPECT_EQ(EventSystem::Current(ui.scene), second);
}

TEST_F(EventSystemTest, PointerOverTheInterface) {
  ui.MoveTo({150, 150});
  EXPECT_TRUE(ui.events->IsPointerOverGameObject());
  ui.MoveTo({700, 500});
  EXPECT_FALSE(ui.events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ClickThatDestroysItsButtonIsSafe) {
  // Added after the counting listener, so the first click is counted and then destroys the button
  // while its own event is being raised. The second click finds nothing to press.
  lower->onClick.AddListener(lower, [this] { ui.scene.Destroy(&lower->GetObject()); });
  ui.Click({150, 150});
  ui.Click({150, 150});
  EXPECT_EQ(lowerClicks, 1);
}

TEST_F(EventSystemTest, DraggingAListFromAButtonScrollsAndCancelsTheClick) {
  SceneObject* view = ui.Place("View", {400, 100, 300, 300});
  auto* scroll = view->AddComponent<ScrollView>();
  // The content's top is at -500 + 900 = 400, level with the viewport's top, so the list starts at
  // one end of its scroll range.
  SceneObject* content = ui.Place("Content", {400, -500, 300, 900}, view);
  auto* contentRect = content->GetComponent<RectTransform>();
  scroll->content = contentRect;
  Button* row = ui.AddButton("Row", {400, 300, 300, 100}, content);
  int rowClicks = 0;
  row->onClick.AddListener(row, [&] { ++rowClicks; });
  ui.Frame();
  Vec2 before = contentRect->AnchoredPosition();
  ui.Press({500, 350});
  // The drag goes 50 pixels up in two steps, and the content follows by the full 50, so none of
  // the distance is lost before scrolling starts. Once it is a drag, the release over the row no
  // longer clicks.
  ui.MoveTo({500, 370});
  ui.MoveTo({500, 400});
  ui.Release({500, 400});
  EXPECT_EQ(rowClicks, 0);
  EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, before.y + 50);
  ui.Press({500, 390});
  // Moving 190 pixels down asks for more than the 50 scrolled before, so the content stops where
  // it began. That puts the row back at y 300 to 400, where the last click expects it.
  ui.MoveTo({500, 200});
  ui.Release({500, 200});
  EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, before.y) << "the content's top stops at the viewport's top";
  ui.Click({500, 375});
  EXPECT_EQ(rowClicks, 1) << "a press without a drag still clicks";
}

}  // namespace
}  // namespace engine::ui
