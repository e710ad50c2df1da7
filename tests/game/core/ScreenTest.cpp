// The screen pattern: the registry, the controller and view bases, their fades; the UI scale,
// the lookups by name and the hint of an input field.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "TestScreen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "game/core/GameManager.h"
#include "game/core/InputFieldHelper.h"
#include "game/core/UIHelper.h"
#include "game/core/UIManager.h"
#include "game/scenes/UiKit.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The main scene with test screens in the main menu's and the store's slots, leading to each
// other, and the main menu entered.
class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessOptions options;
    // The harness runs this while it sets up its scene, so both pointers are filled by the time
    // its constructor returns. The lambda keeps this fixture's address, which outlives the harness
    // it owns.
    options.extend = [this](engine::Scene& scene) {
      menu = AddTestScreen(scene, GameState::MainMenu, GameState::Store);
      store = AddTestScreen(scene, GameState::Store, GameState::MainMenu);
    };
    game = std::make_unique<GameHarness>(options);
    // Capture begins after the scene is up, so the log checks see nothing from the start of the
    // game.
    game->Context().GetLog().StartCapture();
    // Half a second, more than the 0.2 s the main menu needs to fade in.
    Frames(30);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Context().Frame(kFrame);
  }
  engine::Context& Ctx() { return game->Context(); }
  // Presses and releases the pointer at the centre of `button`, as a finger would.
  void Tap(engine::ui::Button& button) {
    engine::Vec2 at = button.GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    auto& input = engine::input::Input::Of(Ctx());
    input.QueuePointerMove(at);
    // The press and the release need a frame each, or the button would not see them as two steps.
    input.QueueMouseButton(0, true, at);
    Frames(1);
    input.QueueMouseButton(0, false, at);
    Frames(1);
  }

  std::unique_ptr<GameHarness> game;
  TestScreenController* menu = nullptr;
  TestScreenController* store = nullptr;
};

TEST_F(ScreenFixture, TheFirstScreenIsTheMainMenuAtFullOpacityCatchingTouches) {
  EXPECT_EQ(menu->entries, 1);
  EXPECT_EQ(menu->view->Group()->alpha, 1);
  EXPECT_TRUE(menu->view->Group()->blocksRaycasts);
  EXPECT_TRUE(menu->view->Group()->interactable);
  EXPECT_EQ(store->entries, 0);
  EXPECT_EQ(store->view->Group()->alpha, 0);
  EXPECT_EQ(GameManager::instance()->currentState(), GameState::MainMenu);
}

TEST_F(ScreenFixture, LeavingStopsTheControlsAtOnceAndEntersTheNextScreenWhenTheFadeEnds) {
  game->Audio().ClearPlays();
  // The click lands in the tap's second frame, which also starts the fade-out. The checks up to
  // the next Frames call therefore see the fade at its very beginning.
  Tap(*menu->view->btnNext);
  ASSERT_EQ(menu->clicks, 1);
  EXPECT_EQ(menu->exits, 1);
  EXPECT_EQ(menu->NextShown(), GameState::Store);
  EXPECT_FALSE(menu->view->Group()->interactable) << "at once";
  EXPECT_TRUE(menu->view->Group()->blocksRaycasts) << "until the fade ends";
  EXPECT_EQ(game->Plays("Audio/SFX/MouseClick"), 1);
  EXPECT_EQ(GameManager::instance()->currentState(), GameState::MainMenu);
  // 13 frames are 0.217 s, just over the 0.2 s of the fade. The next screen is entered by the
  // fade's end, and the current state changes only then.
  Frames(13);
  EXPECT_FALSE(menu->view->Group()->blocksRaycasts);
  EXPECT_EQ(menu->view->Group()->alpha, 0);
  EXPECT_EQ(store->entries, 1);
  EXPECT_EQ(GameManager::instance()->currentState(), GameState::Store);
  EXPECT_EQ(GameManager::instance()->previousState(), GameState::MainMenu);
}

TEST_F(ScreenFixture, ASecondTapDuringTheFadeOutDoesNothing) {
  game->Audio().ClearPlays();
  Tap(*menu->view->btnNext);
  // The group still blocks raycasts, so this tap does not fall through to something behind. It has
  // no effect because the controls stopped being interactable with the first tap.
  Tap(*menu->view->btnNext);
  EXPECT_EQ(menu->clicks, 1);
  EXPECT_EQ(menu->exits, 1);
  EXPECT_EQ(game->Plays("Audio/SFX/MouseClick"), 1);
  // Long enough for a second transition to show, had the second tap started one.
  Frames(30);
  EXPECT_EQ(store->entries, 1);
}

// Showing a screen while it fades out: the fade stops where it stands, its callback never runs,
// and the fade in starts from there.
TEST_F(ScreenFixture, ShowDuringAFadeOutCancelsItWhereItStands) {
  int hidden = 0;
  menu->view->Hide([&] { ++hidden; });
  Frames(6);
  // Six of twelve frames, so about half-way. The two bounds make sure that the fade is truly under
  // way, neither untouched nor finished.
  float midway = menu->view->Group()->alpha;
  ASSERT_GT(midway, 0.05f);
  ASSERT_LT(midway, 0.95f);
  int shown = 0;
  menu->view->Show([&] { ++shown; });
  Frames(1);
  EXPECT_GE(menu->view->Group()->alpha, midway) << "from where the fade-out stood, upwards";
  EXPECT_TRUE(menu->view->Group()->interactable);
  // Past the end of both fades: a fade-out that had merely been covered up would have called back
  // by now.
  Frames(20);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(menu->view->Group()->alpha, 1);
  EXPECT_TRUE(menu->view->Group()->blocksRaycasts);
}

// Each fade takes 0.2 s of real time, whatever the game-time scale.
TEST_F(ScreenFixture, FadesCompleteInAFifthOfASecondAtEveryTimeScale) {
  // Scale 0 is the telling one, as a fade on game time would never end there.
  for (float scale : {1.0f, 0.0f, 0.25f}) {
    SCOPED_TRACE(scale);
    Ctx().GetTime().SetTimeScale(scale);
    int done = 0;
    menu->view->Hide([&] { ++done; });
    // 11 frames are 0.183 s and 13 are 0.217 s, so the 0.2 s end lies between the two checks.
    Frames(11);
    EXPECT_EQ(done, 0);
    EXPECT_GT(menu->view->Group()->alpha, 0);
    Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(menu->view->Group()->alpha, 0);
    menu->view->Show([&] { ++done; });
    Frames(13);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(menu->view->Group()->alpha, 1);
  }
}

TEST_F(ScreenFixture, ShowMenuAndHideMenuSwitchTheControlsOnlyAtTheEnd) {
  engine::ui::CanvasGroup& group = *menu->view->Group();
  int done = 0;
  menu->view->HideMenu(0.5f, [&] { ++done; });
  // 15 frames are 0.25 s, the middle of the fade. Unlike Hide, HideMenu leaves the controls usable
  // until it ends, at frame 30.
  Frames(15);
  EXPECT_TRUE(group.interactable) << "untouched at the start";
  Frames(16);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksRaycasts);
  menu->view->ShowMenu(0.1f, [&] { ++done; });
  // 0.05 s of 0.1 s. ShowMenu does not give the controls back early, either; with the five frames
  // below it is past its end.
  Frames(3);
  EXPECT_FALSE(group.interactable);
  Frames(5);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(group.interactable);
  EXPECT_TRUE(group.blocksRaycasts);
}

TEST_F(ScreenFixture, ShowAndHideOfAStateWithoutPanelDoNothing) {
  UIManager* uiManager = UIManager::instance();
  // Without an entry in the dictionary the calls have nothing to show or hide, and they must
  // neither log an error nor change the current state.
  uiManager->uiDictionary.erase(GameState::Roll);
  uiManager->Show(GameState::Roll);
  uiManager->Hide(GameState::Roll);
  EXPECT_EQ(uiManager->GetContoller<BasicController>(GameState::Roll), nullptr);
  EXPECT_FALSE(Ctx().GetLog().Contains(engine::LogLevel::Error, "Roll"));
  EXPECT_EQ(GameManager::instance()->currentState(), GameState::MainMenu);
}

// The store's class is looked for on the panel, then up its ancestors, past a nearer controller
// of another class.
TEST_F(ScreenFixture, TheControllerIsFoundByItsClassOnThePanelThenItsAncestors) {
  // A decoy: a controller of another class that stands nearer to the panel than the store's own.
  struct OtherController : BasicController {};
  UIManager* uiManager = UIManager::instance();
  engine::SceneObject* inner = engine::ui::CreateUIObject(store->GetScene(), "inner", &store->GetObject());
  // The decoy even claims the Store state, so a lookup by state alone would stop at it.
  inner->AddComponent<OtherController>()->controllerType = GameState::Store;
  // The slot now points at the child, and the real controller can be reached only by walking up to
  // the store's object.
  uiManager->uiDictionary[GameState::Store] = inner;
  EXPECT_TRUE(uiManager->HasScreen(GameState::Store));
  uiManager->Show(GameState::Store);
  EXPECT_EQ(store->entries, 1);
  EXPECT_EQ(GameManager::instance()->currentState(), GameState::Store);
}

TEST(UIManagerRegistry, AStateRegisteredWithoutAPanelDoesNothing) {
  engine::Context ctx;
  ctx.GetLog().StartCapture();
  ctx.GetLog().SetQuiet(true);
  engine::Scene& scene = ctx.CreateEmptyScene();
  UIManager* uiManager = nullptr;
  scene.Build([&] {
    uiManager = scene.CreateObject("UI")->AddComponent<UIManager>();
    // The class is filled in, so the panel is the one thing this entry lacks.
    uiManager->uiData = {{GameState::Roll, nullptr, UIData::ControllerOfClass<TestScreenController>()}};
  });
  uiManager->Show(GameState::Roll);
  // Hide goes through the same missing panel as Show; neither may log an error about the state.
  uiManager->Hide(GameState::Roll);
  EXPECT_FALSE(uiManager->HasScreen(GameState::Roll));
  EXPECT_EQ(uiManager->GetContoller<TestScreenController>(GameState::Roll), nullptr);
  EXPECT_FALSE(ctx.GetLog().Contains(engine::LogLevel::Error, "Roll"));
}

TEST_F(ScreenFixture, APanelWithoutTheControllerOfItsStateStopsTheTransitionWithAnError) {
  UIManager* uiManager = UIManager::instance();
  // Every state has its screen: a bare panel stands for one with no controller.
  uiManager->uiDictionary[GameState::Tutorial] = uiManager->GetScene().CreateObject("BarePanel");
  uiManager->Show(GameState::Tutorial);
  EXPECT_TRUE(
      Ctx().GetLog().Contains(engine::LogLevel::Error, "the panel of Tutorial has no controller of that screen"));
  // This panel does carry a controller, but its controllerType is Store. The screen may not be
  // entered for Tutorial, so entries stays at 0.
  uiManager->uiDictionary[GameState::Tutorial] = &store->GetObject();  // the store's controller
  uiManager->Show(GameState::Tutorial);
  EXPECT_EQ(store->entries, 0);
  EXPECT_EQ(GameManager::instance()->currentState(), GameState::MainMenu);
}

TEST_F(ScreenFixture, GetContollerFindsTheControllerOnThePanelOrItsNearestAncestor) {
  UIManager* uiManager = UIManager::instance();
  EXPECT_EQ(uiManager->GetContoller<TestScreenController>(GameState::Store), store);
  engine::SceneObject* inner = engine::ui::CreateUIObject(store->GetScene(), "inner", &store->GetObject());
  // The Roll slot leads to the store's controller. GetContoller goes by class alone and returns
  // it, although it serves another state; HasScreen is stricter and compares the state as well.
  uiManager->uiDictionary[GameState::Roll] = inner;
  EXPECT_EQ(uiManager->GetContoller<TestScreenController>(GameState::Roll), store);
  EXPECT_EQ(uiManager->GetContoller<TestScreenView>(GameState::Roll), store->view);
  // Made without a parent, so there is no ancestor on which a controller could be found.
  uiManager->uiDictionary[GameState::Tutorial] = engine::ui::CreateUIObject(store->GetScene(), "bare");
  EXPECT_EQ(uiManager->GetContoller<TestScreenController>(GameState::Tutorial), nullptr) << "a slot without one";
}

// A screen exists only where a panel carries the controller of that very state.
TEST_F(ScreenFixture, AScreenExistsWhereItsPanelCarriesTheControllerOfItsState) {
  UIManager* uiManager = UIManager::instance();
  EXPECT_TRUE(uiManager->HasScreen(GameState::Store));
  // The object exists but carries no controller, which for HasScreen counts the same as no screen
  // at all.
  uiManager->uiDictionary[GameState::Tutorial] = engine::ui::CreateUIObject(store->GetScene(), "bare");
  EXPECT_FALSE(uiManager->HasScreen(GameState::Tutorial)) << "a slot without a controller";
  uiManager->uiDictionary[GameState::Roll] = &store->GetObject();
  EXPECT_FALSE(uiManager->HasScreen(GameState::Roll)) << "the store's controller is not the roll game's";
  // Moves the store's slot to a child without a controller, so the answer depends on the walk up
  // the ancestors.
  uiManager->uiDictionary[GameState::Store] =
      engine::ui::CreateUIObject(store->GetScene(), "inner", &store->GetObject());
  EXPECT_TRUE(uiManager->HasScreen(GameState::Store)) << "found on an ancestor";
  uiManager->uiDictionary.erase(GameState::Store);
  EXPECT_FALSE(uiManager->HasScreen(GameState::Store)) << "no panel";
  // Show reports a panel without a controller as an error, while HasScreen only answers the
  // question. Callers may ask about states that have no screen without filling the log.
  EXPECT_FALSE(Ctx().GetLog().Contains(engine::LogLevel::Error, "no controller")) << "asking is no error";
}

TEST(UIManagerRegistry, AStateListedTwiceIsAConfigurationError) {
  engine::Context ctx;
  ctx.GetLog().StartCapture();
  ctx.GetLog().SetQuiet(true);
  engine::Scene& scene = ctx.CreateEmptyScene();
  UIManager* uiManager = nullptr;
  scene.Build([&] {
    uiManager = scene.CreateObject("UI")->AddComponent<UIManager>();
    // Two panels for one state. The first entry is kept, as the dictionary shows A below, and the
    // second is only reported.
    uiManager->uiData = {{GameState::Store, scene.CreateObject("A"), {}}, {GameState::Store, scene.CreateObject("B"), {}}};
  });
  EXPECT_TRUE(ctx.GetLog().Contains(engine::LogLevel::Error, "screen Store is registered twice"));
  EXPECT_EQ(uiManager->uiDictionary.at(GameState::Store)->Name(), "A");
  EXPECT_EQ(ctx.GetTime().TargetFrameRate(), 60);
}

// The UI scale and the cover width on the screens that matter.
TEST(UIScale, FollowsTheDensityUpToTheCapAndWidensTheCoverOnlyBeyond2560Pixels) {
  // The scale is the density divided by 96: 120 / 96 = 1.25, while 480 / 96 = 5 is cut to the cap
  // of about 1.612. The cover widths fit 1000 plus half the pixels beyond 2560: 1000 + (3440 -
  // 2560) / 2 = 1440, and 1640 at 3840. A screen wider in proportion than the reference widens it:
  // 3440 / 1440 * 1080 = 2580.
  struct Case {
    int width, height;
    float dpi;
    bool camera;
    float scale;
    float coverWidth;
    engine::Vec2 reference;
  } cases[] = {
      {1080, 608, 480, true, 1080.0f / 670.0f, 1000, {1920, 1080}},  // min(5, 1.6119)
      {720, 405, 0, true, 1, 1000, {1920, 1080}},
      {1920, 1080, 1, true, 1, 1000, {1920, 1080}},                  // r = 0: the reference stays
      {1920, 1080, 120, true, 1.25f, 1000, {1920, 1080}},
      {1440, 1080, 96, true, 1, 1000, {1920, 1080}},                 // narrower than the reference
      {2560, 1080, 96, true, 1, 1000, {2560, 1080}},
      {3840, 2160, 96, true, 1, 1640, {1920, 1080}},
      {3440, 1440, 96, true, 1, 1440, {3440.0f / 1440.0f * 1080, 1080}},
      {3840, 2160, 96, false, 1, 1000, {1920, 1080}},                // no main camera: the scale only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.dpi));
    // A new context for each row. The last row expects a cover width of 1000 right after a row
    // that gave 1440, so the earlier width must not carry over.
    engine::Context ctx;
    ctx.GetScreen() = {c.width, c.height, c.dpi};
    engine::Scene& scene = ctx.CreateEmptyScene();
    auto* scaler = scene.CreateObject("Canvas")->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    if (c.camera) {
      engine::SceneObject* camera = scene.CreateObject("Main Camera");
      camera->SetTag("MainCamera");
      camera->AddComponent<engine::render::Camera>();
    }
    // No context is passed in: the static helper finds the scaler and the screen of the context
    // made in this pass.
    UIHelper::UpdateUIScale(false);
    EXPECT_NEAR(scaler->scaleFactor, c.scale, 1e-5f);
    EXPECT_NEAR(UIHelper::lastScaleFactor(), c.scale, 1e-5f);
    EXPECT_EQ(UIHelper::coverWidth(), c.coverWidth);
    // A tolerance for the width because 2580 comes from a division in floats; the height stays the
    // reference's own.
    EXPECT_NEAR(scaler->referenceResolution.x, c.reference.x, 0.01f);
    EXPECT_EQ(scaler->referenceResolution.y, c.reference.y);
  }
}

TEST(UIScale, TheDpiIs96WhenTheDeviceReportsOneOrLess) {
  engine::Context ctx;
  // 1.5 marks the edge: a value just above 1 is taken as it is, and 1 itself is replaced by 96.
  for (float reported : {0.0f, 1.0f, 1.5f, 326.0f}) {
    ctx.GetScreen().dpi = reported;
    EXPECT_EQ(UIHelper::dpi(), reported > 1 ? reported : 96.0f);
  }
}

// a [b [c "x"] d "x"] e: depth first from the parent itself.
class LookupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    a = engine::ui::CreateUIObject(scene, "a");
    b = engine::ui::CreateUIObject(scene, "b", a);
    c = engine::ui::CreateUIObject(scene, "x", b);
    d = engine::ui::CreateUIObject(scene, "x", a);
    e = engine::ui::CreateUIObject(scene, "e", a);
    // The root a gets no Image, so a search for images from it must not count the root itself.
    for (engine::SceneObject* o : {b, c, d, e}) o->AddComponent<engine::ui::Image>();
    // Makes b inactive, and c below it as well, so the tests show that the lookups do not pass
    // over inactive objects.
    b->SetActive(false);
  }
  engine::Context ctx;
  // Declared after ctx because it is initialised from it; members are initialised in the order
  // they are declared.
  engine::Scene& scene = ctx.CreateEmptyScene();
  engine::SceneObject *a, *b, *c, *d, *e;
};

TEST_F(LookupFixture, FindObjectReturnsTheFirstInDepthFirstOrderInactiveIncluded) {
  using engine::ui::Image;
  // Both c and d are named "x". A search level by level would meet d first, as it lies directly
  // under a; going down into b before moving on gives c.
  EXPECT_EQ(&UIHelper::FindObject<Image>(*a, "x")->GetObject(), c) << "met before its parent's sibling";
  // Asks for a RectTransform because the root has that but no Image.
  EXPECT_EQ(&UIHelper::FindObject<engine::ui::RectTransform>(*a, "a")->GetObject(), a) << "the parent itself";
  EXPECT_EQ(UIHelper::FindObject<Image>(*a, "X"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(UIHelper::FindObject<Image>(*a, "missing"), nullptr);
  // The name exists and the object has an Image, but a match needs both the name and the class.
  EXPECT_EQ(UIHelper::FindObject<engine::ui::Button>(*a, "e"), nullptr) << "no component of the class";
  std::vector<Image*> all = UIHelper::GetObject<Image>(*a);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(&all[0]->GetObject(), b);
  EXPECT_EQ(&all[1]->GetObject(), c);
  EXPECT_EQ(&all[2]->GetObject(), d);
  EXPECT_EQ(&all[3]->GetObject(), e);
}

TEST(PointerOverUI, IsTrueOverAGraphicThatCatchesTouchesAndFalseElsewhere) {
  engine::Context ctx;
  engine::Scene& scene = ctx.CreateEmptyScene();
  // Asked before the EventSystem is added: without one the answer is false, not a failure.
  EXPECT_FALSE(UIHelper::IsPointerOverUI()) << "no event system";
  scene.CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
  engine::SceneObject* canvas = engine::ui::CreateUIObject(scene, "Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::SceneObject* box = engine::ui::CreateUIObject(scene, "Box", canvas);
  UiKit::Place(*box, {0, 0}, {0, 0}).sizeDelta = {200, 200};
  auto* image = box->AddComponent<engine::ui::Image>();
  auto* group = box->AddComponent<engine::ui::CanvasGroup>();
  auto& input = engine::input::Input::Of(ctx);
  // The first and third rows use the same point inside the box and differ only in blocksRaycasts,
  // so the flag alone turns the answer. The second row misses the box.
  struct Case {
    engine::Vec2 pointer;
    bool blocks;
    bool over;
  } cases[] = {{{100, 100}, true, true}, {{500, 500}, true, false}, {{100, 100}, false, false}};
  for (const Case& c : cases) {
    group->blocksRaycasts = c.blocks;
    input.QueuePointerMove(c.pointer);
    // The queued move takes effect in the frame, so the question has to come after it.
    ctx.Frame(kFrame);
    EXPECT_EQ(UIHelper::IsPointerOverUI(), c.over) << c.pointer.x << ", blocks " << c.blocks;
    EXPECT_EQ(UIHelper::IsOverUI(), c.over);
  }
  // Being hit depends on the graphic and its group, not on its opacity.
  image->color.a = 0;
  group->blocksRaycasts = true;
  input.QueuePointerMove({100, 100});
  ctx.Frame(kFrame);
  EXPECT_TRUE(UIHelper::IsPointerOverUI()) << "a transparent image still catches touches";
}

// Beyond the mouse (which the first touch drives), other touches count only over the main
// canvas, through its own raycaster: not over a second canvas.
TEST(PointerOverUI, OtherTouchesAreCastThroughTheMainCanvasOnly) {
  HarnessOptions options;
  options.welcomeBonusTaken = true;
  GameHarness game(options);
  game.Step(0.5);
  engine::Scene& scene = *game.Context().ActiveScene();
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current(scene);
  std::vector<engine::Vec2> clear;  // two points over no control of the main menu
  // Tries a grid of 16 by 9 points, 120 pixels apart, and keeps the first two that hit nothing.
  // The spacing matters later: a box 40 pixels wide around clear[1] cannot reach clear[0].
  for (float y = 60; y < 1080 && clear.size() < 2; y += 120)
    for (float x = 60; x < 1920 && clear.size() < 2; x += 120)
      if (events->RaycastAll({x, y}).empty()) clear.push_back({x, y});
  ASSERT_EQ(clear.size(), 2u);
  auto box = [&](const char* name, engine::SceneObject* canvas) {
    engine::SceneObject* object = engine::ui::CreateUIObject(scene, name, canvas);
    engine::ui::RectTransform& rect = UiKit::Place(*object, {0, 0}, clear[1]);  // 1920 x 1080: units are pixels
    // Centres the box on clear[1], so it reaches 20 pixels to each side of the touch.
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {40, 40};
    object->AddComponent<engine::ui::Image>();
  };
  engine::SceneObject* other = engine::ui::CreateUIObject(scene, "OtherCanvas");
  other->AddComponent<engine::ui::Canvas>();
  box("OtherBox", other);

  auto& input = engine::input::Input::Of(game.Context());
  // The first touch also drives the mouse and rests on a point over nothing, so the answer below
  // hangs on the second touch alone.
  input.QueueTouch(0, engine::input::TouchPhase::Began, clear[0]);
  input.QueueTouch(1, engine::input::TouchPhase::Began, clear[1]);
  game.Context().Frame(kFrame);
  // Without this check the false below could come from a box that was never hit. The event system
  // does see it, so the answer is due to the canvas it lies on.
  ASSERT_FALSE(events->RaycastAll(clear[1]).empty()) << "the second canvas catches the touch";
  EXPECT_FALSE(UIHelper::IsPointerOverUI()) << "a second touch over the second canvas only";
  // The same box at the same point, this time on the main canvas. Both touches have only begun and
  // not ended, so they are still down in the next frame.
  box("MainBox", scene.FindObject("Canvas"));
  // Gives the new box a frame in the running scene before the question is put again.
  game.Context().Frame(kFrame);
  EXPECT_TRUE(UIHelper::IsPointerOverUI()) << "a second touch over the main canvas";
}

// Pressing a field clears its hint only while the field takes typing.
TEST(InputFieldHelperTest, PressingAFieldThatTakesTypingClearsItsHint) {
  // Focus and clearing are separate: the read-only field takes the focus but keeps its hint, while
  // a field in a group that is not interactable gets neither.
  struct Case {
    bool readOnly;
    bool groupInteractable;
    bool cleared;
    bool focused;  // a read-only field takes the focus, but no typing
  } cases[] = {{false, true, true, true}, {true, true, false, true}, {false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.readOnly) + " " + std::to_string(c.groupInteractable));
    engine::Context ctx;
    engine::Scene& scene = ctx.CreateEmptyScene();
    engine::ui::InputField* field = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    // The group sits on the canvas above the field, so switching it off reaches the field from an
    // ancestor.
    scene.Build([&] {
      scene.CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
      engine::SceneObject* canvas = engine::ui::CreateUIObject(scene, "Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      group = canvas->AddComponent<engine::ui::CanvasGroup>();
      field = UiKit::InputField(*canvas, "inputName", "ENTER YOUR NAME", {600, 100});
    });
    field->readOnly = c.readOnly;
    group->interactable = c.groupInteractable;
    auto* helper = field->GetComponent<InputFieldHelper>();
    // Stops here if the kit's field came without its helper, since the helper is dereferenced in
    // the checks that follow.
    ASSERT_NE(helper, nullptr);
    ASSERT_EQ(helper->inputField, field);
    ASSERT_EQ(helper->txtPlaceHolder->text, "ENTER YOUR NAME");
    ctx.Frame(kFrame);  // lays the canvas out
    engine::Vec2 at = field->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    // The middle of a 1920 x 1080 screen. It confirms that the layout has run; a press aimed at a
    // field not yet laid out could miss it.
    ASSERT_EQ(at, engine::Vec2(960, 540));
    auto& input = engine::input::Input::Of(ctx);
    input.QueuePointerMove(at);
    input.QueueMouseButton(0, true, at);
    ctx.Frame(kFrame);
    input.QueueMouseButton(0, false, at);
    ctx.Frame(kFrame);
    // The hint counts as cleared when its text is empty. The expected value is false for the two
    // rows in which typing is not possible.
    EXPECT_EQ(helper->txtPlaceHolder->text.empty(), c.cleared);
    EXPECT_EQ(field->IsFocused(), c.focused);
  }
}

}  // namespace
