// The message box and the cover over the board, in the main scene.
#include <gtest/gtest.h>

#include <functional>

#include "GameHarness.h"
#include "engine/input/Input.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/CoverController.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the whole game in the harness and keeps the message box and the cover from GameManager at
// hand. The constructor also clears the recorded sounds, so the tests count only those they cause
// themselves.
class ShellFixture : public ::testing::Test {
 protected:
  // No welcome offer comes up over the messages under test.
  static HarnessOptions Quiet() {
    // Static because it supplies the constructor's default argument, before there is an object to
    // call it on.
    HarnessOptions options;
    options.welcomeBonusTaken = true;
    return options;
  }
  explicit ShellFixture(HarnessOptions options = Quiet()) : game(std::move(options)) {
    Frames(60);  // the main menu's curtain opening is over
    popup = GameManager::instance()->popupController;
    cover = GameManager::instance()->coverController;
    game.Audio().ClearPlays();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Context().Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame, so a quotient such as 5.9999 does not lose one. 0.25 s
  // makes 15 frames and 0.27 s makes 16.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  void Tap(engine::ui::Button* button) {
    engine::Vec2 at = button->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    auto& input = engine::input::Input::Of(game.Context());
    input.QueuePointerMove(at);
    // Press and release go into separate frames, so the button sees the pointer down in one and up
    // in the next.
    input.QueueMouseButton(0, true, at);
    Frames(1);
    input.QueueMouseButton(0, false, at);
    Frames(1);
  }
  static engine::Vec2 At(engine::ui::Button* button) {
    return button->GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
  }
  float BoxScale() const { return popup->rectPopupPanel->GetTransform().LocalScale().x; }

  GameHarness game;
  PopupController* popup = nullptr;
  CoverController* cover = nullptr;
};

using PopupTest = ShellFixture;

// Where the buttons go and which show, for each choice of buttons. Buttons not placed keep the
// place they had.
TEST_F(PopupTest, ButtonsArePlacedAndShownByWhichOfThemAreShown) {
  // A position that none of the layouts uses, so a button still standing here was not placed.
  const engine::Vec2 kept{7, 7};
  struct Case {
    bool showOk, showCancel, showClose;
    engine::Vec2 ok, cancel;
  } cases[] = {
      {true, true, true, {-150, -322}, {150, -322}},
      {true, false, true, {0, -322}, kept},
      {false, true, false, kept, {0, -322}},
      {false, false, true, kept, kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.showOk) + std::to_string(c.showCancel) + std::to_string(c.showClose));
    popup->okButton->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(kept);
    popup->cancelButton->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(kept);
    PopupController::ShowPopup("T", "D", "O", "C", c.showOk, c.showCancel, c.showClose, {}, {});
    EXPECT_EQ(At(popup->okButton), c.ok);
    EXPECT_EQ(At(popup->cancelButton), c.cancel);
    EXPECT_EQ(popup->okButton->GetObject().ActiveSelf(), c.showOk);
    EXPECT_EQ(popup->cancelButton->GetObject().ActiveSelf(), c.showCancel);
    EXPECT_EQ(popup->closeButton->GetObject().ActiveSelf(), c.showClose);
    popup->HidePopup();
    // Lets the box and its layer vanish before the next row shows its own message.
    Seconds(0.5f);
  }
}

TEST_F(PopupTest, TheCommonPopupHasOkAndCancelSideBySideAndTheCloseButton) {
  PopupController::ShowCommonPopup("WARNING!", "YOU DON'T HAVE ENOUGH COIN.", {}, {});
  EXPECT_EQ(popup->txtTitle->text, "WARNING!");
  EXPECT_EQ(popup->txtDescription->text, "YOU DON'T HAVE ENOUGH COIN.");
  EXPECT_EQ(popup->txtOk->text, "OK");
  EXPECT_EQ(popup->txtCancel->text, "CANCEL");
  EXPECT_EQ(At(popup->okButton), engine::Vec2(-150, -322));
  EXPECT_EQ(At(popup->cancelButton), engine::Vec2(150, -322));
  EXPECT_TRUE(popup->closeButton->GetObject().ActiveSelf());
}

// The box appears in two steps on two clocks: the layer on real time, then the box on game time.
TEST_F(PopupTest, ItAppearsWithTheDingAndVanishesWithTheClose) {
  PopupController::ShowCommonPopup("A", "B", {}, {});
  EXPECT_EQ(game.Plays("Audio/SFX/Ding"), 1);
  // Three frames are 0.05 s, which leaves the layer half-way and the box not yet begun.
  Frames(3);
  EXPECT_GT(popup->canvasGroup->alpha, 0);
  EXPECT_FALSE(popup->canvasGroup->blocksRaycasts) << "not before the layer is opaque";
  EXPECT_EQ(BoxScale(), 0);
  // Seven frames in all, about 0.12 s: the layer is now opaque and starts to catch touches, while
  // the box still has to grow.
  Frames(4);
  EXPECT_EQ(popup->canvasGroup->alpha, 1);
  EXPECT_TRUE(popup->canvasGroup->blocksRaycasts);
  EXPECT_TRUE(popup->canvasGroup->interactable);
  Frames(7);
  EXPECT_EQ(BoxScale(), 1);

  popup->HidePopup();
  EXPECT_EQ(game.Plays("Audio/SFX/Close"), 1);
  EXPECT_FALSE(popup->okButton->onClick.HasListeners()) << "unsubscribed at once";
  EXPECT_FALSE(popup->closeButton->onClick.HasListeners());
  EXPECT_TRUE(popup->canvasGroup->blocksRaycasts) << "until the box is gone";
  // Vanishing runs the other way round: the box shrinks first, and only then does the layer fade.
  // Touches stay caught by the layer until the box is gone.
  Frames(7);
  EXPECT_EQ(BoxScale(), 0);
  EXPECT_FALSE(popup->canvasGroup->blocksRaycasts);
  EXPECT_FALSE(popup->canvasGroup->interactable);
  Frames(7);
  EXPECT_EQ(popup->canvasGroup->alpha, 0);
}

TEST_F(PopupTest, OkRunsItsActionOnceAndASecondTapWhileItVanishesDoesNothing) {
  int oks = 0, cancels = 0;
  PopupController::ShowCommonPopup("A", "B", [&] { ++oks; }, [&] { ++cancels; });
  // 18 frames, more than the 14 after which the box stands at full size, so the tap finds a button
  // that takes touches.
  Seconds(0.3f);
  Tap(popup->okButton);
  EXPECT_EQ(oks, 1);
  // This tap comes only two frames after the first, while the layer still catches touches. It does
  // nothing because hiding has already removed the listeners.
  Tap(popup->okButton);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(game.Plays("Audio/SFX/Close"), 1);
}

TEST_F(PopupTest, ASecondMessageAddsItsActionsAndOneTapRunsBothEachWithItsVanishing) {
  std::vector<std::string> ran;
  PopupController::ShowCommonPopup("FIRST", "1", [&] { ran.push_back("ok1"); }, [&] { ran.push_back("cancel1"); });
  Seconds(0.1f);
  // Shown six frames after the first, with that message's listeners still on the buttons. OK now
  // holds ok1 and ok2 in that order, each followed by a hide of its own, hence the two closing
  // sounds.
  PopupController::ShowPopup("SECOND", "2", "YES", "", true, false, true, [&] { ran.push_back("ok2"); }, {});
  Seconds(0.3f);
  EXPECT_EQ(popup->txtTitle->text, "SECOND");
  EXPECT_EQ(popup->txtCancel->text, "");
  EXPECT_EQ(At(popup->okButton), engine::Vec2(0, -322));
  Tap(popup->okButton);
  EXPECT_EQ(ran, (std::vector<std::string>{"ok1", "ok2"}));
  EXPECT_EQ(game.Plays("Audio/SFX/Close"), 2);
  EXPECT_FALSE(popup->cancelButton->onClick.HasListeners()) << "the first message's CANCEL is gone too";
}

TEST_F(PopupTest, AMessageShownFromAnOkActionLosesItsButtonsToTheHideThatFollows) {
  int chained = 0;
  // The action runs before the hide that belongs to the same tap. The chained message thus sets
  // its texts and subscribes, and the hide then strips its listeners: the title reads CHAINED, but
  // its OK action can no longer run.
  PopupController::ShowCommonPopup("A", "B", [&] {
    PopupController::ShowCommonPopup("CHAINED", "C", [&] { ++chained; }, {});
  }, {});
  Seconds(0.3f);
  Tap(popup->okButton);
  EXPECT_EQ(popup->txtTitle->text, "CHAINED");
  EXPECT_FALSE(popup->okButton->onClick.HasListeners());
  EXPECT_EQ(chained, 0);
}

TEST_F(PopupTest, CloseAndCancelRunTheirOwnActions) {
  struct Case {
    const char* button;
    int oks, cancels;
  } cases[] = {{"close", 0, 0}, {"cancel", 0, 1}, {"ok", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    int oks = 0, cancels = 0;
    PopupController::ShowCommonPopup("A", "B", [&] { ++oks; }, [&] { ++cancels; });
    Seconds(0.3f);
    // A std::string, so the comparisons below look at the characters and not at pointers.
    std::string name = c.button;
    Tap(name == "close" ? popup->closeButton : name == "cancel" ? popup->cancelButton : popup->okButton);
    EXPECT_EQ(oks, c.oks);
    EXPECT_EQ(cancels, c.cancels);
    Seconds(0.3f);
    EXPECT_EQ(popup->canvasGroup->alpha, 0);
  }
}

using CoverTest = ShellFixture;

// Each opening slides the right half to +distance and the left to -distance over 0.5 s of real
// time, keeping their heights, whatever the game-time scale.
TEST_F(CoverTest, TheThreeOpeningsSlideBothHalvesOverHalfASecondOfRealTime) {
  // The 700 row runs at time scale 0, where a slide on game time would not move at all.
  struct Case {
    std::function<void(CoverController&)> open;
    float distance;
    float timeScale;
  } cases[] = {{[](CoverController& c) { c.OpenFull(); }, 1400, 1},
               {[](CoverController& c) { c.OpenThreeFourth(); }, 700, 0},
               {[](CoverController& c) { c.OpenHalf(); }, 490, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    game.Context().GetTime().SetTimeScale(c.timeScale);
    // Both halves start closed again for each row. Their heights differ, so a slide that touched
    // or swapped them would show in the final positions.
    cover->leftRectCover->SetAnchoredPosition({0, 30});
    cover->rightRectCover->SetAnchoredPosition({0, -20});
    c.open(*cover);
    Seconds(0.25f);
    EXPECT_GT(cover->rightRectCover->AnchoredPosition().x, 0);
    EXPECT_LT(cover->rightRectCover->AnchoredPosition().x, c.distance);
    // With the 15 frames before, this makes 31, about 0.517 s: just past the end, where the
    // position equals the target exactly.
    Seconds(0.27f);
    EXPECT_EQ(cover->rightRectCover->AnchoredPosition(), engine::Vec2(c.distance, -20));
    EXPECT_EQ(cover->leftRectCover->AnchoredPosition(), engine::Vec2(-c.distance, 30));
  }
}

TEST_F(CoverTest, ALaterSlideRunsOnTopOfAnEarlierOne) {
  cover->OpenFull();
  Seconds(0.1f);
  cover->OpenHalf();
  Frames(1);
  // StopTweens returns how many it stopped, which serves here as a count. It also ends both
  // slides, so the sequence is started afresh below.
  EXPECT_EQ(engine::tween::StopTweens(*cover->rightRectCover), 2) << "both slides run";
  cover->OpenFull();
  Seconds(0.1f);
  cover->OpenHalf();
  // The full opening ends 0.5 s after its start and the half opening 0.1 s later. From then on
  // nothing moves the cover away from 490.
  Seconds(0.6f);
  EXPECT_EQ(cover->rightRectCover->AnchoredPosition().x, 490) << "the later one ends last";
}

TEST_F(CoverTest, OpenCallsBackOnceAFifthOfASecondLaterAsTheHalfOpeningStarts) {
  // Started first so that Open has a running slide to stop.
  cover->OpenFull();
  int calls = 0;
  cover->Open([&] { ++calls; });
  EXPECT_EQ(cover->leftAnimator->GetInteger("Open"), 1);
  EXPECT_EQ(cover->rightAnimator->GetInteger("Open"), 1);
  // 11 frames are 0.183 s and 13 are 0.217 s, which puts the callback's 0.2 s between the two
  // checks.
  Frames(11);
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(calls, 1);
  // The one slide counted is the half opening that Open has begun; a surviving full opening would
  // make it two. Counting stops it too, so OpenHalf is called again below.
  EXPECT_EQ(engine::tween::StopTweens(*cover->rightRectCover), 1) << "the full opening was stopped";
  cover->OpenHalf();
  Seconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cover->leftRectCover->AnchoredPosition().x, -490);
}

TEST_F(CoverTest, ASecondOpenReplacesThePendingCallback) {
  std::vector<int> calls;
  cover->Open([&] { calls.push_back(1); });
  Seconds(0.1f);
  cover->Open([&] { calls.push_back(2); });
  // 15 frames since the first Open, 0.25 s. The second one's own delay would end only at 0.3 s, so
  // the call came from the first timer.
  Seconds(0.15f);
  EXPECT_EQ(calls, std::vector<int>{2}) << "at the first opening's time";
  // Runs past the second delay as well, which must not call back again.
  Seconds(0.5f);
  EXPECT_EQ(calls, std::vector<int>{2});
  EXPECT_FALSE(cover->onCompleteOpen);
}

TEST_F(CoverTest, OpenWaitsForGameTime) {
  int calls = 0;
  // At time scale 0 a full real second passes without the callback; the delay counts game time,
  // unlike the slides.
  game.Context().GetTime().SetTimeScale(0);
  cover->Open([&] { ++calls; });
  Seconds(1);
  EXPECT_EQ(calls, 0);
  game.Context().GetTime().SetTimeScale(1);
  Seconds(0.25f);
  EXPECT_EQ(calls, 1);
}

TEST_F(CoverTest, ACallbackThatOpensAgainKeepsItsOwnCallback) {
  int second = 0;
  // The inner Open stores its callback while the outer one is still running. The stored callback
  // must therefore be taken out before it is called, since clearing it afterwards would lose the
  // inner one.
  cover->Open([&] { cover->Open([&] { ++second; }); });
  Seconds(0.25f);
  EXPECT_EQ(second, 0);
  Seconds(0.25f);
  EXPECT_EQ(second, 1);
}

// The screen size goes in through the harness options because the cover takes its width at start;
// changing it in the test body would come too late.
class WideCoverTest : public ShellFixture {
 protected:
  static HarnessOptions Wide() {
    HarnessOptions options;
    options.width = 3840;
    options.height = 2160;
    return options;
  }
  WideCoverTest() : ShellFixture(Wide()) {}
};

TEST_F(WideCoverTest, EachHalfTakesTheCoverWidthOfTheScreenAtStart) {
  EXPECT_EQ(cover->leftRectCover->Size().x, 1640);
  EXPECT_EQ(cover->rightRectCover->Size().x, 1640);
  EXPECT_EQ(cover->rightRectCover->Size().y, 1080) << "the height is kept";
}

}  // namespace
