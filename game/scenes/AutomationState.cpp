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
  engine::Scene* scene = context.ActiveScene();
  return scene ? scene->FindObjectOfType<T>(true) : nullptr;
}

Json Screen(engine::Context& context) {
  UIManager* uiManager = Find<UIManager>(context);
  if (!uiManager) return nullptr;
  for (const auto& [state, panel] : uiManager->uiDictionary) {
    auto* group = panel ? panel->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (group && group->interactable) return std::string(GameStateName(state));
  }
  return nullptr;
}

std::string TextOf(const engine::ui::Text* label) { return label ? label->text : std::string(); }

bool Shown(const engine::ui::Button* button) { return button && button->GetObject().ActiveSelf(); }

Json Popup(const PopupController& popup) {
  const engine::ui::CanvasGroup* layer = popup.canvasGroup;
  return {{"shown", layer && layer->alpha > 0 && layer->blocksRaycasts},
          {"title", TextOf(popup.txtTitle)},
          {"description", TextOf(popup.txtDescription)},
          {"ok", TextOf(popup.txtOk)},
          {"cancel", TextOf(popup.txtCancel)},
          {"showOk", Shown(popup.okButton)},
          {"showCancel", Shown(popup.cancelButton)},
          {"showClose", Shown(popup.closeButton)}};
}
void AddPlayer(Json& state, const PlayerController& player) {
  const PlayerData& record = player.playerData();
  state["coins"] = record.coins;
  state["gold"] = record.gold;
  state["playerName"] = record.playerName.value_or("");
  state["prizeGiven"] = player.prizeGiven;
  state["prizeTaken"] = player.prizeTaken;
  state["totalBetAmount"] = player.totalBetAmount;
  state["win"] = player.win;
  state["draw"] = player.draw;
}

Json Boards(const MarketDataController& boards) {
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
  Json book = Json::object();
  for (const auto& [color, record] : bets.dictOfBet)
    book[std::string(ColorTypeName(color))] = {{"betAmount", record.betAmount}, {"hasBet", record.hasBet}};
  return book;
}

Json Dice(const CubeController& dice) {
  Json list = Json::array();
  for (const Cube* c : dice.cubes)
    list.push_back({{"selectedType", std::string(ColorTypeName(c->selectedType))},
                    {"isReady", c->isReady},
                    {"isInFullStop", c->isInFullStop},
                    {"isValid", c->isValid}});
  return list;
}

void AddGameFields(engine::Context& context, Json& state) {
  GameManager* gameManager = Find<GameManager>(context);
  if (!gameManager) return;
  state["gameState"] = std::string(GameStateName(gameManager->currentState()));
  if (const InGameController* turn = gameManager->inGameController)
    state["inGameState"] = std::string(InGameController::InGameStateName(turn->currentState));
  if (const PlayerController* player = gameManager->playerController) AddPlayer(state, *player);
  if (const LevelMenuController* levels = gameManager->levelMenuController) state["boardIndex"] = levels->boardIndex();
  if (const MarketDataController* boards = gameManager->marketDataController) state["boards"] = Boards(*boards);
  if (const BetController* bets = gameManager->betController) state["bets"] = Bets(*bets);
  if (const CubeController* dice = gameManager->cubeController) state["dice"] = Dice(*dice);
  for (const ScreenRow& screen : ScreenTable())
    if (screen.fields) state[std::string(GameStateName(screen.state))] = screen.fields(gameManager->GetScene());
}

// The screen point over the colour, checked as a tap there would be taken.
engine::Vec2 ColourPoint(engine::Context& context, const std::string& name) {
  using engine::automation::Failure;
  const std::optional<ColorType> color = ColorTypeFromName(name);
  if (!color || *color == ColorType::NONE) throw Failure("no colour of the board is named " + name);
  BoardController* board = Find<BoardController>(context);
  engine::render::Camera* camera = engine::render::Camera::Main(context);
  engine::SceneObject* collider = board ? board->colorColliderPosition[std::size_t(*color)] : nullptr;
  if (!collider || !camera) throw Failure("no board to tap");
  const engine::Vec3 screen = camera->WorldToScreenPoint(collider->GetTransform().Position());
  const engine::Screen& size = context.GetScreen();
  if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= float(size.width) || screen.y >= float(size.height))
    throw Failure(name + " is off the screen");
  const engine::Vec2 point{screen.x, screen.y};
  const engine::render::Ray ray = camera->ScreenPointToRay(screen);
  auto hit = board->GetScene().System<engine::physics::PhysicsWorld>().Raycast(
      ray.origin, ray.direction, engine::physics::PhysicsWorld::kUnlimited, BoardController::kColorMask);
  if (!hit || hit->object != collider) throw Failure(name + " is hidden behind something else on the board");
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current(board->GetScene());
  const auto covering = events ? events->RaycastAll(point) : std::vector<engine::SceneObject*>{};
  if (!covering.empty()) throw Failure(name + " is covered by " + covering.front()->Path());
  return point;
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
  server.AddState([context](Json& state) {
    AddGameFields(*context, state);
    if (Find<UIManager>(*context)) state["screen"] = Screen(*context);
    if (PopupController* popup = Find<PopupController>(*context)) state["popup"] = Popup(*popup);
    if (auto* ads = engine::ads::BuiltInAdsProvider::Of(*context)) state["ad"] = Ad(ads->Panel());
  });
  engine::automation::Server* s = &server;
  server.AddCommand("tap_color", [context, s](const Json& request) -> Json {
    const std::string color = request.at("color").get<std::string>();
    const engine::Vec2 point = ColourPoint(*context, color);
    Json tapped = s->HandleRequest({{"cmd", "tap"}, {"x", point.x}, {"y", point.y}});
    return {{"color", color}, {"x", point.x}, {"y", point.y}, {"tapped", tapped.value("ok", false)}};
  });
}
