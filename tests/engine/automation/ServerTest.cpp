/*
 * Drives the automation server inside the test process, against a small scene, and compares its
 * JSON answers with what really happened to the controls. Ask passes one request line to
 * Server::Handle, and the server moves the game on through the callback it was given, one frame of
 * 1/60 s at a time. Listeners on the controls count what reached them, so an answer that claims
 * too much is noticed. The tests of whole sessions send many lines through Serve instead, and the
 * last test checks the name lookup without a server.
 */
#include <nlohmann/json.hpp>

#include "engine/automation/Server.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/ControlLookup.h"
#include "engine/automation/Serve.h"
#include "engine/input/Input.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace engine::automation {
namespace {

// A small screen: a name field, a button that greets the name into a label, a slider, and
// controls that automation must refuse for each of its reasons.
class AutomationTest : public ::testing::Test {
 protected:
  // All rectangles are in screen coordinates with the origin at the bottom left. Several tests tap
  // at fixed points, such as (150, 475) inside NameField, so moving a control here means checking
  // those numbers too.
  void SetUp() override {
    ctx.GetScreen() = {800, 600, 96};
    root = ui::CreateUIObject(scene, "Canvas");
    root->AddComponent<ui::Canvas>();
    scene.CreateObject("EventSystem")->AddComponent<ui::EventSystem>();

    SceneObject* main = Panel("Main", {0, 0, 800, 600}, 1);
    SceneObject* fieldObject = Place("NameField", {100, 450, 300, 50}, main);
    fieldObject->AddComponent<ui::Image>();
    field = fieldObject->AddComponent<ui::InputField>();
    field->textComponent = Place("Text", {100, 450, 300, 50}, fieldObject)->AddComponent<ui::Text>();
    // Set without notifying, so that edits stays 0 until a request changes the text.
    field->SetTextWithoutNotify("old");
    field->onValueChanged.AddListener(field, [this](const std::string&) { ++edits; });
    result = Place("Result", {100, 300, 300, 50}, main)->AddComponent<ui::Text>();
    ui::Button* submit = AddButton("Submit", {450, 450, 150, 50}, main);
    // The greeting is written only by the button's listener, so finding it in the label proves
    // that the click arrived and that the typed text was there first.
    submit->onClick.AddListener(submit, [this] { result->text = "Hello, " + field->GetText(); });
    // The label covers the button's centre at (525, 475), so a press there meets the child first
    // and must still count for the button.
    Place("Label", {460, 460, 100, 30}, &submit->GetObject())->AddComponent<ui::Text>()->text = "SUBMIT";
    AddButton("Back", {10, 10, 80, 40}, main)->onClick.AddListener(main, [this] { ++backClicks; });

    SceneObject* sliderObject = Place("pullSlider", {100, 200, 400, 40}, main);
    sliderObject->AddComponent<ui::Image>();
    slider = sliderObject->AddComponent<ui::Slider>();
    // The handle's area is as wide as the slider, from x = 100 to 500, which gives a drag its full
    // course from value 0 to 1.
    SceneObject* area = Place("HandleArea", {100, 200, 400, 40}, sliderObject);
    SceneObject* handle = ui::CreateUIObject(scene, "Handle", area);
    handle->AddComponent<ui::Image>();
    handle->GetComponent<ui::RectTransform>()->sizeDelta = {20, 40};
    slider->handleRect = handle->GetComponent<ui::RectTransform>();
    slider->SetValueWithoutNotify(0);
    slider->onValueChanged.AddListener(slider, [this](float) { ++slides; });

    AddButton("Locked", {650, 300, 100, 50}, main)->interactable = false;
    AddButton("Buried", {650, 200, 100, 50}, main);
    // Sheet comes after Buried under the same parent and is therefore drawn above it. It reaches
    // 10 beyond the button on every side, leaving no spot of it free to press.
    Place("Sheet", {640, 190, 120, 70}, main)->AddComponent<ui::Image>();
    // The two buttons share a name but not a parent, so "Twice" is ambiguous while "A/Twice" is
    // not. Both add to one counter, which would show a click that reached the two of them.
    AddButton("Twice", {650, 100, 50, 50}, Place("A", {650, 100, 50, 50}, main))->onClick.AddListener(main, [this] { ++twiceClicks; });
    AddButton("Twice", {700, 100, 50, 50}, Place("B", {700, 100, 50, 50}, main))->onClick.AddListener(main, [this] { ++twiceClicks; });
    AddButton("Mute", {650, 400, 100, 50}, main);  // nothing listens to it

    SceneObject* store = Panel("Store", {0, 0, 800, 600}, 0);  // hidden: opacity 0, lets touches through
    // This button has the same rectangle as Main's Back and lies above it. Only the state of its
    // panel decides which of the two a click reaches.
    AddButton("Back", {10, 10, 80, 40}, store)->onClick.AddListener(store, [this] { ++hiddenBackClicks; });
    ctx.Frame(1.0f / 60);
  }

  // Puts an object at a rectangle given in screen coordinates, however deep its parent is. With
  // anchors and pivot all at the bottom left, a position is just the offset from the parent's
  // corner. That holds only if the ancestors below the root were placed by this method too.
  SceneObject* Place(const std::string& name, Rect r, SceneObject* parent) {
    SceneObject* o = ui::CreateUIObject(scene, name, parent);
    auto* rect = o->GetComponent<ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->sizeDelta = {r.width, r.height};
    Vec2 origin{0, 0};
    // Adds up the ancestors' offsets, stopping at the root. For the label at (460, 460) inside
    // Submit at (450, 450) the sum is (450, 450), so the label is placed at (10, 10).
    for (SceneObject* p = parent; p && p != root; p = p->Parent())
      origin += p->GetComponent<ui::RectTransform>()->AnchoredPosition();
    rect->SetAnchoredPosition(Vec2(r.x, r.y) - origin);
    return o;
  }
  SceneObject* Panel(const std::string& name, Rect r, float alpha) {
    SceneObject* o = Place(name, r, root);
    auto* group = o->AddComponent<ui::CanvasGroup>();
    group->alpha = alpha;
    // A visible panel catches touches and reacts, while one with opacity 0 does neither. Tests
    // that need a state in between set the fields of the group themselves.
    group->blocksRaycasts = group->interactable = alpha > 0;
    return o;
  }
  ui::Button* AddButton(const std::string& name, Rect r, SceneObject* parent) {
    SceneObject* o = Place(name, r, parent);
    // The Image is the surface that a pointer hits: Sheet has nothing but an Image and still
    // covers Buried.
    o->AddComponent<ui::Image>();
    return o->AddComponent<ui::Button>();
  }
  // Parsing throws on invalid JSON, so every test that uses this also checks that the answer is
  // well formed.
  Json Ask(const std::string& line) { return Json::parse(server.Handle(line)); }

  // The scene and the server both refer to the context, so it has to be declared before them:
  // members are built in this order and destroyed in the reverse one.
  Context ctx;
  Scene& scene = ctx.CreateEmptyScene("Test");
  // Every frame the server wants to run comes through this callback, so virtual time advances in
  // equal steps and no test waits in real time.
  Server server{ctx, [this] { ctx.Frame(1.0f / 60); }};
  SceneObject* root = nullptr;
  ui::InputField* field = nullptr;
  ui::Text* result = nullptr;
  ui::Slider* slider = nullptr;
  int edits = 0, backClicks = 0, hiddenBackClicks = 0, slides = 0, twiceClicks = 0;
};

TEST_F(AutomationTest, SessionTypesClicksAndReadsALabelBack) {
  // The field already holds "old", so the count expected below is one change for clearing it plus
  // five for the letters of "Alice".
  Json typed = Ask(R"({"cmd":"type","name":"NameField","text":"Alice"})");
  ASSERT_TRUE(typed["ok"]) << typed.dump();
  EXPECT_EQ(typed["text"], "Alice");
  EXPECT_EQ(edits, 6) << "the old text cleared, then one change per typed character";
  Json clicked = Ask(R"({"cmd":"click","name":"Submit"})");
  ASSERT_TRUE(clicked["ok"]) << clicked.dump();
  // The request gave a bare name, and the answer returns the full path, which tells a driver
  // exactly which object was meant.
  EXPECT_EQ(clicked["clicked"], "Canvas/Main/Submit");
  Json label = Ask(R"({"cmd":"text","name":"Result"})");
  ASSERT_TRUE(label["ok"]) << label.dump();
  EXPECT_EQ(label["text"], "Hello, Alice");
  EXPECT_EQ(Ask(R"({"cmd":"text","name":"NameField"})")["text"], "Alice");
}

TEST_F(AutomationTest, ClickPicksTheVisibleOneOfSeveralWithTheSameName) {
  Json answer = Ask(R"({"cmd":"click","name":"Back"})");
  ASSERT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(hiddenBackClicks, 0);
  // A longer path settles what the bare name leaves open: "Twice" alone is refused, as the next
  // test shows.
  EXPECT_TRUE(Ask(R"({"cmd":"click","name":"A/Twice"})")["ok"]);
  EXPECT_EQ(twiceClicks, 1);
}

TEST_F(AutomationTest, ClickRefusesWithAReasonAndChangesNothing) {
  // The reasons are compared as prefixes, so an answer may add detail after them. An object named
  // Text does exist inside NameField, yet it is no control that can be clicked, so it counts as
  // not found.
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {{"Nowhere", "not found"},       {"Text", "not found"},  {"Twice", "several"},
               {"Store/Back", "hidden"},       {"Locked", "not interactable"},
               {"Buried", "covered by Canvas/Main/Sheet"},
               {"Mute", "not interactable: nothing listens to its clicks"}};
  // Taken before the requests, to show that a refusal is decided without letting the game run on.
  int frame = ctx.GetTime().FrameCount();
  for (const Case& c : cases) {
    Json answer = Ask(Json{{"cmd", "click"}, {"name", c.name}}.dump());
    EXPECT_FALSE(answer["ok"]) << c.name;
    std::string error = answer.value("error", "");
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
  }
  EXPECT_EQ(ctx.GetTime().FrameCount(), frame) << "a refused request runs no frame";
  EXPECT_EQ(backClicks + hiddenBackClicks, 0);
}

TEST_F(AutomationTest, HiddenScreenControlIsRefusedWhileAFadeInLetsNoTouchesYet) {
  auto* store = scene.FindObject("Store")->GetComponent<ui::CanvasGroup>();
  store->alpha = 0.5f;  // fading in: shown, reacting, but not catching touches yet
  store->interactable = true;
  Json answer = Ask(R"({"cmd":"click","name":"Store/Back"})");
  EXPECT_FALSE(answer["ok"]);
  EXPECT_EQ(answer["error"], "not interactable: its group lets touches through");
  // With touches caught again, the store's button lies above Main's Back at the same place, so the
  // click must land on the store's counter.
  store->blocksRaycasts = true;
  EXPECT_TRUE(Ask(R"({"cmd":"click","name":"Store/Back"})")["ok"]);
  EXPECT_EQ(hiddenBackClicks, 1);
}

// A message box as the game opens one: it fades in letting no touch through, then reacts and
// grows from small. A click is refused until it has settled, and then it acts.
TEST_F(AutomationTest, AClickOnAPopupThatIsStillOpeningIsRefusedAndActsOnceItHasOpened) {
  // Opacity 0 also makes Panel switch off touches and reactions, which is the state a popup starts
  // from.
  SceneObject* popup = Panel("Popup", {200, 150, 400, 300}, 0);
  int oks = 0;
  AddButton("okButton", {250, 170, 120, 50}, popup)->onClick.AddListener(popup, [&oks] { ++oks; });
  auto* group = popup->GetComponent<ui::CanvasGroup>();
  popup->GetTransform().SetLocalScale(Vec3(0.1f));
  tween::Fade(*group, 1, 0.1f).OnComplete([group, popup] {
    // Touches are let in as soon as the fade ends, while the popup is still small. From then on
    // only its motion gives a reason to refuse the click.
    group->blocksRaycasts = group->interactable = true;
    tween::Scale(popup->GetTransform(), 1, 0.1f);
  });
  ctx.Frame(1.0f / 60);  // the frame it appears in

  struct Phase {
    // The fade runs until 0.1 s and the growth until about 0.2 s, so 0 falls into the first, 0.12
    // into the second and 0.3 after both.
    double after;  // seconds since it appeared
    const char* error;
  } phases[] = {{0, "still opening or closing: Canvas/Popup is fading"},
                {0.12, "still opening or closing: Canvas/Popup is moving or growing"},
                {0.3, ""}};
  double waited = 0;
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.after);
    // The phases count from the popup's appearance, so only the difference is stepped: 0, then
    // 0.12, then 0.18 s. This adds up because a refused click runs no frames.
    server.Step(p.after - waited);
    waited = p.after;
    Json answer = Ask(R"({"cmd":"click","name":"okButton"})");
    if (*p.error) {
      EXPECT_FALSE(answer["ok"]);
      EXPECT_EQ(answer.value("error", ""), p.error);
      EXPECT_EQ(oks, 0);
    } else {
      EXPECT_TRUE(answer["ok"]) << answer.dump();
      EXPECT_EQ(oks, 1);
    }
  }
}

// Endless motion is decoration, not an opening: a pulsing button is clicked. One that runs away
// between the press and the release was not clicked, and the answer says so.
TEST_F(AutomationTest, AClickIsOkOnlyWhenTheReleaseClickedTheControl) {
  SceneObject* main = scene.FindObject("Main");
  int pulses = 0, runs = 0;
  ui::Button* pulse = AddButton("Pulse", {450, 300, 100, 50}, main);
  pulse->onClick.AddListener(pulse, [&pulses] { ++pulses; });
  tween::Scale(pulse->GetTransform(), 1.1f, 1).SetLoops(-1);
  ui::Button* runner = AddButton("Runner", {450, 520, 100, 50}, main);
  runner->onClick.AddListener(runner, [&runs] { ++runs; });
  auto* rect = runner->GetComponent<ui::RectTransform>();
  // The button covers 300 units in 0.05 s, or three frames. That averages 100 a frame, its whole
  // width, so it is gone from under the pointer before the release.
  tween::AnchorPos(*rect, rect->AnchoredPosition() + Vec2(300, 0), 0.05f).SetLoops(-1);
  ctx.Frame(1.0f / 60);

  Json answer = Ask(R"({"cmd":"click","name":"Pulse"})");
  EXPECT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_EQ(pulses, 1);
  answer = Ask(R"({"cmd":"click","name":"Runner"})");
  EXPECT_FALSE(answer["ok"]);
  EXPECT_EQ(answer.value("error", "").rfind("still opening or closing: it moved from under the pointer", 0), 0u)
      << answer.dump();
  EXPECT_EQ(runs, 0);
}

// The close button of an advertisement takes its panel down with the click.
TEST_F(AutomationTest, AControlItsOwnClickDestroysWasClicked) {
  ui::Button* close = AddButton("Close", {650, 500, 100, 50}, scene.FindObject("Main"));
  // The listener destroys the very button being clicked. The server must therefore judge the click
  // without relying on the button still being there afterwards.
  close->onClick.AddListener(close, [this, close] { scene.Destroy(&close->GetObject()); });
  Json answer = Ask(R"({"cmd":"click","name":"Close"})");
  EXPECT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_TRUE(scene.FindObject("Close") == nullptr);
}

TEST_F(AutomationTest, DragMovesTheSliderAsAPointerWould) {
  Json answer = Ask(R"({"cmd":"drag","name":"pullSlider","value":1})");
  ASSERT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_EQ(answer["value"], 1.0);
  EXPECT_EQ(slider->Value(), 1);
  EXPECT_GT(slides, 3) << "the value moves through the drag, not in one jump";
  answer = Ask(R"({"cmd":"drag","name":"pullSlider","value":0.25})");
  // The value is compared with a small tolerance, since it follows from a pointer position and not
  // from setting the number directly.
  EXPECT_NEAR(answer["value"].get<float>(), 0.25f, 1e-4);
  EXPECT_FALSE(Ask(R"({"cmd":"drag","name":"Submit","value":1})")["ok"]) << "no slider";
  // A slider that stops reacting half-way did not get where the drag was going.
  slider->onValueChanged.AddListener(slider, [this](float v) {
    // The slider stands at 0.25 by now, so the first change on the way down to 0 already locks it,
    // and the drag cannot reach its goal.
    if (v < 0.5f) slider->interactable = false;
  });
  answer = Ask(R"({"cmd":"drag","name":"pullSlider","value":0})");
  EXPECT_FALSE(answer["ok"]);
  EXPECT_EQ(answer.value("error", "").rfind("missed: the slider stopped at", 0), 0u) << answer.dump();
}

// A tap on a control is answered as a click on it; a tap on anything else goes to whatever is
// there, which the answer names.
TEST_F(AutomationTest, TapPressesAtAScreenPoint) {
  // The point lies inside Back, which spans x 10 to 90 and y 10 to 50. Main's button is expected
  // and not the store's, although both are there.
  Json answer = Ask(R"({"cmd":"tap","x":50,"y":30})");
  EXPECT_TRUE(answer["ok"]);
  EXPECT_EQ(answer["target"], "Canvas/Main/Back");
  EXPECT_EQ(backClicks, 1);
  answer = Ask(R"({"cmd":"tap","x":700,"y":325})");
  EXPECT_FALSE(answer["ok"]);
  EXPECT_EQ(answer.value("error", ""), "Canvas/Main/Locked: not interactable");
  answer = Ask(R"({"cmd":"tap","x":700,"y":425})");
  EXPECT_EQ(answer.value("error", ""), "Canvas/Main/Mute: not interactable: nothing listens to its clicks");
  // This point is inside the Result label. With no control to receive the tap, it succeeds and its
  // target is null.
  answer = Ask(R"({"cmd":"tap","x":300,"y":330})");
  EXPECT_TRUE(answer["ok"]) << "a label catches no touch: the tap goes through to the screen";
  EXPECT_EQ(answer["target"], nullptr);
  // x = 900 lies beyond the screen's width of 800. The request after it lacks y and is refused as
  // well.
  EXPECT_EQ(Ask(R"({"cmd":"tap","x":900,"y":30})").value("error", "").rfind("off the screen", 0), 0u);
  EXPECT_FALSE(Ask(R"({"cmd":"tap","x":50})")["ok"]);
}

TEST_F(AutomationTest, TypeRefusesReadOnlyFields) {
  field->readOnly = true;
  // The text is read back from the field itself, so a refusal that had already cleared the old
  // text would be noticed.
  Json answer = Ask(R"({"cmd":"type","name":"NameField","text":"Bob"})");
  EXPECT_FALSE(answer["ok"]);
  EXPECT_EQ(field->GetText(), "old");
}

TEST_F(AutomationTest, StepAdvancesVirtualTimeInSixtiethsOfASecond) {
  double before = ctx.GetTime().UnscaledNow();
  int frame = ctx.GetTime().FrameCount();
  Json answer = Ask(R"({"cmd":"step","seconds":2})");
  ASSERT_TRUE(answer["ok"]);
  // Two seconds at 60 frames each make 120 frames.
  EXPECT_EQ(ctx.GetTime().FrameCount() - frame, 120);
  EXPECT_NEAR(answer["time"].get<double>() - before, 2, 1e-4);
  // Steps must run even while the game is paused: with a time scale of 0 the three frames still
  // count, giving 123 in all.
  ctx.GetTime().SetTimeScale(0);
  answer = Ask(R"({"cmd":"step","frames":3})");
  EXPECT_EQ(ctx.GetTime().FrameCount() - frame, 123);
  EXPECT_FALSE(Ask(R"({"cmd":"step","seconds":-1})")["ok"]);
}

TEST_F(AutomationTest, StateHasTheEnginesPartAndRegisteredFields) {
  server.AddState([](Json& state) { state["coins"] = 4900; });
  // The tap leaves the pointer at a known place over the name field, which the pointer entries of
  // the state below depend on.
  ASSERT_TRUE(Ask(R"({"cmd":"tap","x":150,"y":475})")["ok"]);
  Json state = Ask(R"({"cmd":"state"})");
  EXPECT_TRUE(state["ok"]);
  EXPECT_EQ(state["coins"], 4900);
  EXPECT_EQ(state["screenSize"], Json::array({800, 600}));
  EXPECT_EQ(state["pointer"], Json::array({150.0, 475.0}));
  // The topmost object comes first, so the text is listed before the field that contains it.
  EXPECT_EQ(state["underPointer"], Json::array({"Canvas/Main/NameField/Text", "Canvas/Main/NameField"}));
  EXPECT_GT(state["time"].get<double>(), 0);
}

// A driver that waits on one field asks for it alone: the answer holds the fields named that
// exist, as the whole state has them, and a provider that builds them all is cut down to them.
TEST_F(AutomationTest, StateAskedForSomeFieldsAnswersThoseAlone) {
  server.AddState([](Json& state) {
    state["coins"] = 4900;
    state["gold"] = 7;
  });
  ASSERT_TRUE(Ask(R"({"cmd":"tap","x":150,"y":475})")["ok"]);
  // The reference for the fields whose values the test does not fix itself. No frame runs between
  // this request and the ones below, so frame must still be equal.
  const Json whole = Ask(R"({"cmd":"state"})");
  struct Case {
    const char* fields;
    Json expected;
  } cases[] = {
      {R"(["coins"])", {{"coins", 4900}}},
      {R"(["underPointer", "gold", "frame"])",
       {{"underPointer", whole["underPointer"]}, {"gold", 7}, {"frame", whole["frame"]}}},
      {R"(["pointer", "nothingOfThatName"])", {{"pointer", Json::array({150.0, 475.0})}}},
      {R"([])", Json::object()},
  };
  for (const Case& c : cases) {
    Json answer = Ask(std::string(R"({"cmd":"state","fields":)") + c.fields + "}");
    EXPECT_TRUE(answer["ok"]) << c.fields << ": " << answer.dump();
    // With "ok" taken out, the rest is compared as a whole, so a field nobody asked for fails the
    // test. A name that does not exist is simply left out, and an empty list leaves nothing but
    // "ok".
    answer.erase("ok");
    EXPECT_EQ(answer, c.expected) << c.fields;
  }
  // Makes sure that the comparison of underPointer above was not between two empty lists.
  EXPECT_FALSE(whole["underPointer"].empty());
  // A bare string, a list with something other than strings in it, and an object: each must be
  // refused and not read as a request for the whole state.
  for (const char* fields : {R"("coins")", R"([1])", R"({"coins":true})"}) {
    const Json refused = Ask(std::string(R"({"cmd":"state","fields":)") + fields + "}");
    EXPECT_FALSE(refused["ok"]) << fields;
    EXPECT_NE(refused.value("error", "").find("\"fields\" must be a list of field names"), std::string::npos)
        << refused.dump();
  }
}

TEST_F(AutomationTest, RegisteredCommandsAnswerAndRefuse) {
  // A handler returns just its own fields and the server adds "ok". A Failure it throws becomes an
  // answer with "ok" false and the message as the error.
  server.AddCommand("tap_color", [](const Json& r) -> Json {
    if (r.at("color") == "PURPLE") throw Failure("no colour PURPLE on the board");
    return {{"tapped", r["color"]}};
  });
  EXPECT_EQ(Ask(R"({"cmd":"tap_color","color":"RED"})"), (Json{{"ok", true}, {"tapped", "RED"}}));
  EXPECT_EQ(Ask(R"({"cmd":"tap_color","color":"PURPLE"})"),
            (Json{{"ok", false}, {"error", "no colour PURPLE on the board"}}));
}

TEST_F(AutomationTest, ClockMovesTheWallClockAloneAndRefusesWhatItCannotDo) {
  // The context still has the device's clock at this point. Moving time becomes possible only once
  // the ManualClock below takes its place.
  Json refused = Ask(R"({"cmd":"clock","advance":60})");
  EXPECT_FALSE(refused["ok"]) << "the device's own clock cannot be moved";
  EXPECT_NE(refused["error"].get<std::string>().find("cannot be moved"), std::string::npos);
  const DateTime start = DateTime::FromCivil(2026, 12, 25, 8, 0, 0, DateTimeKind::Local);
  ctx.SetClock(std::make_unique<ManualClock>(start));
  const double gameTime = ctx.GetTime().Now();
  const int frame = ctx.GetTime().FrameCount();
  // 90000 s are 25 hours, so 08:00 on the 25th becomes 09:00 on the 26th. Game time and frame
  // count must stay where they were.
  Json answer = Ask(R"({"cmd":"clock","advance":90000})");
  ASSERT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_EQ(answer["now"], "2026-12-26T09:00:00");
  EXPECT_EQ(ctx.GetClock().Now(), start.AddSeconds(90000));
  EXPECT_EQ(ctx.GetTime().Now(), gameTime);
  EXPECT_EQ(ctx.GetTime().FrameCount(), frame);
  // Going back half a second more than was advanced ends at 07:59:59.5. A fraction is printed with
  // seven digits, whereas the whole second above has none.
  EXPECT_EQ(Ask(R"({"cmd":"clock","advance":-90000.5})")["now"], "2026-12-25T07:59:59.5000000");
  EXPECT_EQ(Ask(R"({"cmd":"state"})")["clock"], "2026-12-25T07:59:59.5000000");
  for (const char* line : {R"({"cmd":"clock"})", R"({"cmd":"clock","advance":"1"})", R"({"cmd":"clock","advance":1e30})",
                           R"({"cmd":"clock","advance":-1e30})"}) {
    Json bad = Ask(line);
    EXPECT_FALSE(bad["ok"]) << line;
    EXPECT_TRUE(bad["error"].is_string()) << line;
  }
  EXPECT_EQ(ctx.GetClock().Now(), start.AddSeconds(-0.5)) << "refused requests change nothing";
}

TEST_F(AutomationTest, MalformedRequestsGetReadableErrors) {
  for (const char* line : {"not json", "[1,2]", R"({"name":"x"})", R"({"cmd":"fly"})", R"({"cmd":"click"})",
                           R"({"cmd":"click","name":5})"}) {
    Json answer = Ask(line);
    EXPECT_FALSE(answer["ok"]) << line;
    EXPECT_TRUE(answer["error"].is_string()) << line;
  }
}

TEST_F(AutomationTest, ServeAnswersLineByLineUntilQuit) {
  // The blank line between the first two requests gets no answer, so the answer to quit is the
  // second line of the output.
  std::istringstream in("{\"cmd\":\"step\",\"seconds\":0.5}\n\n{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n");
  std::ostringstream out;
  Serve(server, in, out);
  std::istringstream answers(out.str());
  std::string first, second, third;
  std::getline(answers, first);
  std::getline(answers, second);
  EXPECT_TRUE(Json::parse(first)["ok"]);
  EXPECT_EQ(Json::parse(second), (Json{{"ok", true}}));
  EXPECT_FALSE(std::getline(answers, third)) << "nothing is answered after quit";
  EXPECT_TRUE(ctx.QuitRequested());
}

// Whatever arrives on a line, the session answers it with an error naming the fault, in valid
// JSON, and serves the next request; a last line cut off by the end of the input is answered too.
TEST_F(AutomationTest, EveryBadLineGetsAnErrorAndTheNextRequestIsServed) {
  struct Case {
    const char* what;
    // A std::string and not a char pointer, because the binary case starts with a zero byte and
    // needs its length of 6 given. In the case with \xe9 the literal is split, as the escape would
    // otherwise take the following c for another hex digit.
    std::string line;
    const char* says;
  } cases[] = {
      {"a byte that is not UTF-8", "\xff", "not JSON"},
      {"not UTF-8 inside a string", "{\"cmd\":\"click\",\"name\":\"B\xe9" "ck\"}", "UTF-8"},
      {"truncated JSON", "{\"cmd\":\"step\",\"seconds\":", "not JSON"},
      {"binary", std::string("\0\x01\x02{\x7f\x80", 6), "not JSON"},
      {"10 MB", "{\"cmd\":\"click\",\"name\":\"" + std::string(10u << 20, 'a') + "\"}", "longer than"},
      {"frames out of range", R"({"cmd":"step","frames":1e10})", "\"frames\" is out of range"},
      {"negative frames", R"({"cmd":"step","frames":-1})", "\"frames\" is out of range"},
      {"a part of a frame", R"({"cmd":"step","frames":2.5})", "whole number"},
      {"seconds out of range", R"({"cmd":"step","seconds":1e300})", "\"seconds\" is out of range"},
      {"a huge integer", R"({"cmd":"step","frames":123456789012345678901234567890})", "out of range"},
      {"a number past a double", R"({"cmd":"step","frames":1e999})", "not JSON"},
      {"x out of range", R"({"cmd":"tap","x":1e40,"y":0})", "\"x\" is out of range"},
      {"value out of range", R"({"cmd":"drag","name":"pullSlider","value":-1e39})", "\"value\" is out of range"},
      {"seconds as text", R"({"cmd":"step","seconds":"1"})", "\"seconds\" must be a number"},
      {"a name that is a number", R"({"cmd":"click","name":5})", "\"name\" must be a string"},
      {"text that is a list", R"({"cmd":"type","name":"NameField","text":[1]})", "\"text\" must be a string"},
      {"a missing field", R"({"cmd":"tap","y":3})", "needs \"x\""},
      {"cmd of the wrong type", R"({"cmd":5})", "\"cmd\" string"},
      {"a list", "[1,2]", "\"cmd\" string"},
  };
  std::string input;
  // A state request follows every bad line. Its answer shows that the session went on and that the
  // bad line got exactly one answer, since one too many or too few would shift all the later ones.
  for (const Case& c : cases) input += c.line + "\n{\"cmd\":\"state\"}\n";
  input += "{\"cmd\":\"st";  // the end of the input mid-line
  std::istringstream in(input);
  std::ostringstream out;
  Serve(server, in, out);
  std::istringstream answers(out.str());
  // Returns a null value when the answers run out, so a missing answer fails the is_object check.
  // Parsing without exceptions lets a bad answer be reported with its text.
  auto next = [&answers]() -> Json {
    std::string line;
    if (!std::getline(answers, line)) return Json();
    Json answer = Json::parse(line, nullptr, false);
    EXPECT_FALSE(answer.is_discarded()) << "not valid JSON: " << line.substr(0, 200);
    return answer;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json error = next();
    ASSERT_TRUE(error.is_object());
    EXPECT_EQ(error["ok"], false);
    ASSERT_TRUE(error["error"].is_string());
    EXPECT_NE(error["error"].get<std::string>().find(c.says), std::string::npos) << error["error"];
    // Matters most for the 10 MB request, whose name must not come back in full within the error.
    EXPECT_LT(error.dump().size(), 2000u) << "the answer does not echo the whole line";
    Json state = next();
    EXPECT_EQ(state["ok"], true) << state.dump().substr(0, 200);
  }
  Json last = next();
  EXPECT_EQ(last["ok"], false);
  EXPECT_NE(last["error"].get<std::string>().find("not JSON"), std::string::npos);
  // The input ended without a quit request, and Serve asks the context to quit in that case too.
  EXPECT_TRUE(ctx.QuitRequested());
  EXPECT_EQ(field->GetText(), "old") << "no bad request changed anything";
}

TEST_F(AutomationTest, TextThatIsNotUtf8IsAnsweredWithReplacementCharacters) {
  server.AddState([](Json& state) { state["playerName"] = std::string("Ann\xff\xc3"); });
  // Handle is called directly because Ask would throw on an invalid answer before its text could
  // be shown. Each of the two stray bytes is expected to become one U+FFFD, the bytes ef bf bd.
  const std::string line = server.Handle(R"({"cmd":"state"})");
  Json answer = Json::parse(line, nullptr, false);
  ASSERT_FALSE(answer.is_discarded()) << line;
  EXPECT_EQ(answer["playerName"], "Ann\xef\xbf\xbd\xef\xbf\xbd");
}

// A name is a whole object name or whole names at the end of a path, never part of one.
TEST(FindByName, MatchesWholeNamesAtTheEndOfThePath) {
  Context context;
  Scene& scene = context.CreateEmptyScene();
  // A null parent makes an object at the top level, so nested calls build a path from the outside
  // in.
  auto child = [&](SceneObject* parent, const std::string& name) {
    SceneObject* object = scene.CreateObject(name);
    if (parent) object->GetTransform().SetParent(&parent->GetTransform());
    return object;
  };
  SceneObject* panel = child(child(nullptr, "Canvas"), "Panel");
  SceneObject* row = child(panel, "row2");
  SceneObject* button = child(row, "btnSelect");
  // "xrow2" ends in "row2", so comparing only the ends of the strings would find this button under
  // "row2/btnSelect" as well.
  SceneObject* otherButton = child(child(panel, "xrow2"), "btnSelect");
  SceneObject* loose = child(child(nullptr, "Other"), "btnSelect");
  // Its button's path is "Odd//btnSelect". The name "/btnSelect" fits there alone, since a match
  // has to begin right after a separating slash.
  SceneObject* odd = child(child(nullptr, "Odd/"), "btnSelect");  // a name that ends in a slash
  struct Case {
    const char* name;
    std::vector<SceneObject*> found;
  };
  const Case cases[] = {
      {"row2/btnSelect", {button}},
      {"Panel/row2/btnSelect", {button}},
      {"Canvas/Panel/row2/btnSelect", {button}},
      {"xrow2/btnSelect", {otherButton}},
      {"Other/btnSelect", {loose}},
      {"Panel/row2", {row}},
      {"Odd//btnSelect", {odd}},
      {"/btnSelect", {odd}},
      {"ow2/btnSelect", {}},
      {"tnSelect", {}},
      {"/Canvas/Panel/row2/btnSelect", {}},
      {"anvas/Panel/row2/btnSelect", {}},
      {"Canvas/Panel/row2/btnSelect/", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No name in the table belongs to more than one object, so the order of the results plays no
    // part in the comparison.
    EXPECT_EQ(FindByName(context, c.name), c.found);
  }
  // The bare name finds all four buttons: under row2, xrow2, Other and "Odd/".
  EXPECT_EQ(FindByName(context, "btnSelect").size(), 4u);
}

}  // namespace
}  // namespace engine::automation
