/*
 * Wires the main scene together in Awake, then acts as the place where the game state changes and
 * controllers are looked up. Awake loads the player record and collects the controllers before it
 * sets the interface scale and exchanges scores. SetGameState records the change and passes it to
 * ApplyEntryEffects, which sets the time scale and, for the level menu, also resets the play
 * objects. A controller that is not found stays null, so the calls on controllers here test the
 * pointer first.
 */
#include "game/core/GameManager.h"

#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/CoverController.h"
#include "game/core/PoolManager.h"
#include "game/core/PopupController.h"
#include "game/core/ScreenTable.h"
#include "game/core/UIHelper.h"
#include "game/core/UIManager.h"
#include "game/core/Utils.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/online/LeaderboardManager.h"
#include "game/play/BetController.h"
#include "game/play/BoardController.h"
#include "game/play/CameracController.h"
#include "game/play/CubeController.h"
#include "game/play/InGameController.h"
#include "game/play/InputController.h"

namespace {
// Kept as a system of the scene instead of a static variable, so the index lives with its scene
// and a newly built one starts at 0 again.
struct SharedIndexes : engine::SceneSystem {
  using SceneSystem::SceneSystem;
  int storeIndex = 0;
};
}  // namespace

// Needs a running context, which is used untested. The reference points into the current scene's
// system, so ask for it again after a scene change instead of keeping it.
int& GameManager::storeIndex() {
  return engine::Context::Current()->CurrentScene().System<SharedIndexes>().storeIndex;
}

void GameManager::Awake() {
  SetIsConnectedToInternet();
  LoadPlayer();
  FindControllers();
  UIHelper::canvasScaler() = UIManager::instance()->GetComponent<engine::ui::CanvasScaler>();
  UIHelper::UpdateUIScale(false);
  // Must come after LoadPlayer, because the entry it sends is made from the loaded name and coins.
  ExchangeScores();
}

void GameManager::LoadPlayer() {
  playerController = GetScene().FindObjectOfType<PlayerController>();
  if (!playerController) return;
  playerController->Load();
  playerController->Reset();
}

void GameManager::ExchangeScores() {
  LeaderboardManager* leaderboard = LeaderboardManager::instance();
  if (!leaderboard) return;
  leaderboard->GetScores();
  if (playerController) {
    const PlayerData& record = playerController->playerData();
    // A record without a name is sent with an empty one.
    leaderboard->AddScoreWithPipe(record.playerName.value_or(""), record.coins);
  }
}

void GameManager::FindControllers() {
  engine::Scene& scene = GetScene();
  marketDataController = scene.FindObjectOfType<MarketDataController>();
  popupController = scene.FindObjectOfType<PopupController>();
  poolManager = scene.FindObjectOfType<PoolManager>();
  cameracController = scene.FindObjectOfType<CameracController>();
  inputController = scene.FindObjectOfType<InputController>();
  boardController = scene.FindObjectOfType<BoardController>();
  betController = scene.FindObjectOfType<BetController>();
  coverController = scene.FindObjectOfType<CoverController>();
  cubeController = scene.FindObjectOfType<CubeController>();
  // The screen controllers are not searched for here by type: each table row with a keep function
  // is given this manager and the scene.
  for (const ScreenRow& screen : ScreenTable())
    if (screen.keep) screen.keep(*this, scene);
}

void GameManager::Start() { UIHelper::UpdateUIScale(true); }

void GameManager::Update() { UIHelper::UpdateUIScale(false); }

void GameManager::OnApplicationFocus(bool hasFocus) {
  // A phone may end an application it has sent to the background without notice.
  if (!hasFocus) Common::Utils::FlushSaves();
  // Checked on losing focus as well as on gaining it.
  SetIsConnectedToInternet();
}

void GameManager::SetIsConnectedToInternet() {
  // With no host the check runs on the game manager itself; the last answer stands.
  Common::Utils::CheckInternetConnection([this](bool connected) { _isConnectedToInternet = connected; });
}

// Setting Pause from InGame leaves InGame as the previous state; setting Pause a second time makes
// both states Pause.
void GameManager::SetGameState(GameState state) {
  _previousState = _currentState;
  _currentState = state;
  ApplyEntryEffects(state);
}

void GameManager::ZoomOut() {
  if (cameracController) cameracController->SetCameraState(CameracController::CameraState::ZOOMOUT);
}

void GameManager::ApplyEntryEffects(GameState state) {
  engine::Time& time = GetContext().GetTime();
  switch (state) {
    case GameState::MainMenu:
      ZoomOut();
      time.SetTimeScale(1);
      break;
    case GameState::InGame:
    case GameState::GameOver:
      time.SetTimeScale(1);
      break;
    case GameState::Pause:
      time.SetTimeScale(0);
      break;
    case GameState::LevelMenu:
      time.SetTimeScale(1);
      ResetControllers();
      ZoomOut();
      break;
    // The other screens leave the time scale alone, so a store opened from the pause screen keeps
    // time stopped at 0.
    default:
      break;
  }
}

void GameManager::ResetControllers() {
  if (cubeController) cubeController->Reset();
  if (inputController && inputController->OnReset.HasListeners()) inputController->OnReset.Invoke();
  if (playerController) playerController->Reset();
  if (boardController) boardController->Reset();
  if (betController) betController->ResetAllBets();
}

engine::Color GameManager::GetColor(ColorType type) {
  switch (type) {
    case ColorType::RED: return {1, 0, 0, 1};
    case ColorType::GREEN: return {0, 1, 0, 1};
    case ColorType::WHITE: return {1, 1, 1, 1};
    case ColorType::BLUE: return {0, 0, 1, 1};
    case ColorType::PINK: return {1, 0, 1, 1};
    case ColorType::YELLOW: return {1, 0.92156863f, 0.015686275f, 1};
    default: return {1, 1, 1, 1};
  }
}

engine::render::SpritePtr GameManager::GetColorSprite(ColorType type) {
  GameManager* gm = instance();
  auto i = static_cast<std::size_t>(type);
  // The enum value is the index, so PINK (4) takes the fifth sprite. A value beyond the list, such
  // as NONE with only six sprites, gives null.
  return (gm && i < gm->colorSprite.size()) ? gm->colorSprite[i] : nullptr;
}
