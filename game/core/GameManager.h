#pragma once
// The spine of the main scene: finds every controller once, loads the player record, starts the
// leaderboard exchange, keeps the current and previous game state with their entry effects, and
// tracks whether the internet can be reached.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoSingleton.h"
#include "engine/render/Sprite.h"
#include "game/core/ColorType.h"
#include "game/core/GameState.h"

class MainMenuController;
class InGameController;
class PauseController;
class GameOverController;
class OptionsController;
class StoreController;
class TutorialController;
class LevelMenuController;
class StatisticsController;
class CameracController;
class InputController;
class MarketDataController;
class BoardController;
class BetController;
class PlayerController;
class CubeController;
class CoverController;
class PopupController;
class ProbabilitiesController;
class PoolManager;

class GameManager final : public engine::MonoSingleton<GameManager> {
 public:
  // Shared by the main menu and the store; starts 0 in every main scene built.
  static int& storeIndex();

  MainMenuController* mainMenuController = nullptr;
  InGameController* inGameController = nullptr;
  PauseController* pauseController = nullptr;
  GameOverController* gameOverController = nullptr;
  OptionsController* optionController = nullptr;
  StoreController* storetController = nullptr;
  TutorialController* tutorialController = nullptr;
  LevelMenuController* levelMenuController = nullptr;
  StatisticsController* statisticsController = nullptr;
  CameracController* cameracController = nullptr;
  InputController* inputController = nullptr;
  MarketDataController* marketDataController = nullptr;
  BoardController* boardController = nullptr;
  BetController* betController = nullptr;
  PlayerController* playerController = nullptr;
  CubeController* cubeController = nullptr;
  CoverController* coverController = nullptr;
  PopupController* popupController = nullptr;
  ProbabilitiesController* probabilitiesController = nullptr;
  PoolManager* poolManager = nullptr;

  // One sprite per ColorType value (NONE included), indexed by the value.
  std::vector<engine::render::SpritePtr> colorSprite;
  GameState _currentState = GameState::MainMenu;

  GameState currentState() const { return _currentState; }
  GameState previousState() const { return _previousState; }
  bool IsConnectedToInternet() const { return _isConnectedToInternet; }

  // The old state becomes the previous one; the entry effects run even for the same state.
  void SetGameState(GameState state);
  void SetIsConnectedToInternet();
  void ResetControllers();

  static engine::Color GetColor(ColorType type);
  static engine::render::SpritePtr GetColorSprite(ColorType type);

  void OnApplicationFocus(bool hasFocus) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LoadPlayer();
  void FindControllers();
  void ExchangeScores();
  void ApplyEntryEffects(GameState state);
  void ZoomOut();

  GameState _previousState = GameState::MainMenu;
  bool _isConnectedToInternet = true;
};
