/*
 * Adds the game's state fields and its colour tap to the automation server. For a state request,
 * small helpers turn the live controllers into JSON, mostly reached through the game manager, and
 * the larger parts are built only when the request wants them. For a tap, ColourPoint proves that
 * the colour can be reached, the server's own tap command does the work, and BoardTook checks the
 * result. Managers are looked up anew on each request and never kept, but the context and server
 * pointers are, so both must outlive the registered handlers.
 */
#include <nlohmann/json.hpp>

#include "game/scenes/AutomationState.h"

#include "engine/ads/BuiltInAdsProvider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/PopupController.h"
#include "game/core/ScreenTable.h"
#include "game/core/UIManager.h"
#include "game/economy/LevelMenuController.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/economy/PropertyController.h"
#include "game/play/BetController.h"
#include "game/play/BoardController.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/play/InGameController.h"

namespace {
using engine::automation::Json;

// Found, never made: a state request must not create a temporary manager.
template <class T>
T* Find(engine::Context& context) {
  // Null means either no active scene or no such object in it, so callers need just one test.
  engine::Scene* scene = context.ActiveScene();
  return scene ? scene->FindObjectOfType<T>(true) : nullptr;
}

// Names the first panel in the dictionary whose canvas group is interactable. Null stands for no
// such panel; the caller checks for the UI manager itself, so that a missing one leaves the field
// out instead.
Json Screen(engine::Context& context) {
  UIManager* uiManager = Find<UIManager>(context);
  if (!uiManager) return nullptr;
  for (const auto& [state, panel] : uiManager->uiDictionary) {
    auto* group = panel ? panel->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (group && group->interactable) return std::string(GameStateName(state));
  }
  return nullptr;
}

// The game manager's own when it has one, so that a look at the popup walks no tree.
PopupController* ScenePopup(engine::Context& context) {
  GameManager* gameManager = Find<GameManager>(context);
  if (gameManager && gameManager->popupController) return gameManager->popupController;
  // Reached when there is no game manager, or when it holds no popup controller.
  return Find<PopupController>(context);
}

// A missing label reads as an empty string, so the popup's keys stay the same whatever the box
// holds.
std::string TextOf(const engine::ui::Text* label) { return label ? label->text : std::string(); }

// Asks the button's own object only, so the answer says nothing about whether the box around it is
// up; read it together with "shown".
bool Shown(const engine::ui::Button* button) { return button && button->GetObject().ActiveSelf(); }

Json Popup(const PopupController& popup) {
  const engine::ui::CanvasGroup* layer = popup.canvasGroup;
  // Both conditions are needed: a box that is still visible but no longer blocks touches, as in a
  // fade, counts as not shown.
  return {{"shown", layer && layer->alpha > 0 && layer->blocksRaycasts},
          {"title", TextOf(popup.txtTitle)},
          {"description", TextOf(popup.txtDescription)},
          {"ok", TextOf(popup.txtOk)},
          {"cancel", TextOf(popup.txtCancel)},
          {"showOk", Shown(popup.okButton)},
          {"showCancel", Shown(popup.cancelButton)},
          {"showClose", Shown(popup.closeButton)}};
}
// Writes straight into the top level of the answer rather than into an object of its own, so these
// keys must not clash with other fields.
void AddPlayer(Json& state, const PlayerController& player) {
  const PlayerData& record = player.playerData();
  state["coins"] = record.coins;
  state["gold"] = record.gold;
  // The name is optional; an unset one is sent as "" so that the field stays a string.
  state["playerName"] = record.playerName.value_or("");
  state["prizeGiven"] = player.prizeGiven;
  state["prizeTaken"] = player.prizeTaken;
  state["totalBetAmount"] = player.totalBetAmount;
  state["win"] = player.win;
  state["draw"] = player.draw;
}

Json Boards(const MarketDataController& boards) {
  // Made an array from the start: a default Json is null, and an empty list would then be sent as
  // null instead of [].
  Json list = Json::array();
  for (const MarketData& b : boards.marketData)
    list.push_back({{"index", b.index},
                    {"name", b.name},
                    {"currentMoney", b.currentMoney},
                    {"money", b.money},
                    {"price", b.price},
                    {"isLock", b.isLock},
                    {"timeDuration", b.timeDuration}});
  return list;
}

Json Bets(const BetController& bets) {
  // An object from the start, so an empty bet book is sent as {} and not as null.
  Json book = Json::object();
  for (const auto& [color, record] : bets.dictOfBet)
    book[std::string(ColorTypeName(color))] = {{"betAmount", record.betAmount}, {"hasBet", record.hasBet}};
  return book;
}

Json Dice(const CubeController& dice) {
  Json list = Json::array();
  // The pointers are followed without a test, so the controller's list must hold no null.
  for (const Cube* c : dice.cubes)
    list.push_back({{"selectedType", std::string(ColorTypeName(c->selectedType))},
                    {"isReady", c->isReady},
                    {"isInFullStop", c->isInFullStop},
                    {"isValid", c->isValid}});
  return list;
}

// The showcase: the owned list it read, the pieces standing in the room, the popup and the way back.
Json ShowcaseFields(const PropertyController& showcase) {
  Json owned = Json::array(), present = Json::array();
  for (std::int32_t index : showcase.storeItem().indexes) owned.push_back(index);
  // The pieces are reported by number, not by position: the one at position 2 is written as
  // kFirstIndex + 2.
  for (std::size_t i = 0; i < showcase.furnitures.size(); ++i)
    if (showcase.furnitures[i]->ActiveSelf()) present.push_back(PropertyController::kFirstIndex + int(i));
  // The popup and the back button are used unchecked here, unlike the controls of the popup box,
  // so the showcase must have both set.
  return {{"indexes", owned},
          {"furnitures", present},
          {"popup", showcase.popup->ActiveSelf()},
          {"btnBackToGame", showcase.btnBackToGame->GetObject().ActiveSelf()}};
}

void AddGameFields(engine::Context& context, Json& state, const engine::automation::StateFields& wanted) {
  GameManager* gameManager = Find<GameManager>(context);
  // Without a game manager none of the fields below appear, not even as null. Past this point a
  // missing controller leaves out just its own fields.
  if (!gameManager) return;
  state["gameState"] = std::string(GameStateName(gameManager->currentState()));
  if (const InGameController* turn = gameManager->inGameController) {
    state["inGameState"] = std::string(InGameController::InGameStateName(turn->currentState));
    state["stakesClosed"] = turn->stakesClosed();
  }
  if (const PlayerController* player = gameManager->playerController) AddPlayer(state, *player);
  if (const LevelMenuController* levels = gameManager->levelMenuController) state["boardIndex"] = levels->boardIndex();
  // The cheap numbers above are always sent; boards, bets, dice and the screens' own fields are
  // built on demand. The pointer is tested first, so Boards gets a valid reference.
  if (const MarketDataController* boards = gameManager->marketDataController; boards && wanted.Wants("boards"))
    state["boards"] = Boards(*boards);
  if (const BetController* bets = gameManager->betController; bets && wanted.Wants("bets")) state["bets"] = Bets(*bets);
  if (const CubeController* dice = gameManager->cubeController; dice && wanted.Wants("dice")) state["dice"] = Dice(*dice);
  // The state's name is both the word the request asks for and the key of the answer. A row
  // without a fields function adds nothing.
  for (const ScreenRow& screen : ScreenTable())
    if (const std::string_view name = GameStateName(screen.state); screen.fields && wanted.Wants(name))
      state[std::string(name)] = screen.fields(gameManager->GetScene());
}

// The screen point over the colour, checked as a tap there would be taken.
engine::Vec2 ColourPoint(engine::Context& context, const std::string& name) {
  using engine::automation::Failure;
  const std::optional<ColorType> color = ColorTypeFromName(name);
  // NONE is refused along with unknown names because the value becomes an array index below, and
  // NONE has no square.
  if (!color || *color == ColorType::NONE) throw Failure("no colour of the board is named " + name);
  GameManager* gameManager = Find<GameManager>(context);
  // Tested before any geometry, so the driver learns that the turn is the obstacle rather than the
  // place of the colour.
  if (gameManager && gameManager->inGameController && gameManager->inGameController->stakesClosed())
    throw Failure("not interactable: the board takes no taps, the stakes are closed until the next turn");
  BoardController* board = Find<BoardController>(context);
  engine::render::Camera* camera = engine::render::Camera::Main(context);
  engine::SceneObject* collider = board ? board->colorColliderPosition[std::size_t(*color)] : nullptr;
  if (!collider || !camera) throw Failure("no board to tap");
  const engine::Vec3 screen = camera->WorldToScreenPoint(collider->GetTransform().Position());
  const engine::Screen& size = context.GetScreen();
  // A depth of zero or less lies at or behind the camera, where x and y mean nothing. The far
  // edges are excluded: on a 1920 wide screen 1919.5 passes and 1920 fails.
  if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= float(size.width) || screen.y >= float(size.height))
    throw Failure(name + " is off the screen");
  const engine::Vec2 point{screen.x, screen.y};
  const engine::render::Ray ray = camera->ScreenPointToRay(screen);
  auto hit = board->GetScene().System<engine::physics::PhysicsWorld>().Raycast(
      ray.origin, ray.direction, engine::physics::PhysicsWorld::kUnlimited, BoardController::kColorMask);
  // Some hit is not enough: the nearest collider within the board's colour mask must be this
  // colour's own, or the tap would go to another.
  if (!hit || hit->object != collider) throw Failure(name + " is hidden behind something else on the board");
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current(board->GetScene());
  // The physics ray does not see the interface, so it is asked separately. Without an event system
  // nothing can cover the point.
  const auto covering = events ? events->RaycastAll(point) : std::vector<engine::SceneObject*>{};
  if (!covering.empty()) throw Failure(name + " is covered by " + covering.front()->Path());
  return point;
}

// Whether the last board tap chose the colour and opened its stake panel.
bool BoardTook(engine::Context& context, const std::string& name) {
  GameManager* gameManager = Find<GameManager>(context);
  const InGameController* turn = gameManager ? gameManager->inGameController : nullptr;
  const BoardController* board = gameManager ? gameManager->boardController : nullptr;
  return turn && board && turn->currentState == InGameController::InGameState::PLACEBET &&
         ColorTypeName(board->selectedType) == name;
}

// The built-in advertisement over the game, so that a driver knows to wait and close it.
Json Ad(const engine::ads::BuiltInAdsProvider::PanelState& panel) {
  return {{"shown", panel.shown},
          {"kind", engine::ads::AdKindName(panel.kind)},
          {"secondsLeft", panel.secondsLeft},
          {"watched", panel.watched}};
}
}  // namespace

void AddGameState(engine::automation::Server& server) {
  engine::Context* context = &server.GetContext();
  server.AddState([context](Json& state, const engine::automation::StateFields& wanted) {
    AddGameFields(*context, state, wanted);
    // The field is left out without a UI manager and null between two screens, so a driver can
    // tell the two apart.
    if (wanted.Wants("screen") && Find<UIManager>(*context)) state["screen"] = Screen(*context);
    // Searched for directly rather than through the game manager, so it is reported in a scene
    // that has none.
    if (wanted.Wants("Showcase"))
      if (PropertyController* showcase = Find<PropertyController>(*context)) state["Showcase"] = ShowcaseFields(*showcase);
    if (wanted.Wants("popup"))
      if (PopupController* popup = ScenePopup(*context)) state["popup"] = Popup(*popup);
    if (wanted.Wants("ad"))
      if (auto* ads = engine::ads::BuiltInAdsProvider::Of(*context)) state["ad"] = Ad(ads->Panel());
  });
  engine::automation::Server* s = &server;
  server.AddCommand("tap_color", [context, s](const Json& request) -> Json {
    // A missing "color", or one that is not a string, throws here, before anything is touched.
    const std::string color = request.at("color").get<std::string>();
    const engine::Vec2 point = ColourPoint(*context, color);
    // Goes through the same request path as a driver's plain tap, so the colour tap has no
    // shortcut into the board.
    Json tapped = s->HandleRequest({{"cmd", "tap"}, {"x", point.x}, {"y", point.y}});
    // An answer without "ok" counts as a failure, and one without "error" gets a general message.
    if (!tapped.value("ok", false)) throw engine::automation::Failure(tapped.value("error", "the tap failed"));
    // Reads the game as soon as HandleRequest returns, so the tap must have taken effect by then.
    // Unlike the failures from ColourPoint, this one comes after a tap was made.
    if (!BoardTook(*context, color))
      throw engine::automation::Failure("ignored: the board did not open the stake panel for " + color);
    return {{"color", color}, {"x", point.x}, {"y", point.y}};
  });
}
