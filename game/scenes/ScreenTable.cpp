/*
 * Holds the table that ties each game state to its screen: how to build it, which controller class
 * it has, where GameManager keeps that controller and which fields it reports. The Screen template
 * takes typed functions and pointers and wraps them in lambdas, so that rows for different
 * controller classes fit the one ScreenRow type. The keep and fields functions look the controller
 * up when they are called, so build has to run before them.
 */
#include "game/core/ScreenTable.h"

#include <nlohmann/json.hpp>

#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/economy/LevelMenuController.h"
#include "game/economy/StoreController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/OptionsController.h"
#include "game/menus/SettingsController.h"
#include "game/menus/TutorialController.h"
#include "game/online/LeaderBoardMenuController.h"
#include "game/play/GameOverController.h"
#include "game/play/InGameController.h"
#include "game/play/PauseController.h"
#include "game/play/StatisticsController.h"
#include "game/rewards/DailyRewardController.h"
#include "game/rewards/RewardMenuController.h"
#include "game/rewards/TapController.h"
#include "game/rewards/RollMenuController.h"
#include "game/scenes/DailyRewardLayout.h"
#include "game/scenes/GameOverLayout.h"
#include "game/scenes/InGameLayout.h"
#include "game/scenes/LeaderBoardLayout.h"
#include "game/scenes/LevelMenuLayout.h"
#include "game/scenes/MainMenuLayout.h"
#include "game/scenes/OptionsLayout.h"
#include "game/scenes/PauseLayout.h"
#include "game/scenes/RewardMenuLayout.h"
#include "game/scenes/StoreLayout.h"
#include "game/scenes/TapMenuLayout.h"
#include "game/scenes/ScreenFields.h"
#include "game/scenes/SettingsLayout.h"
#include "game/scenes/StatisticsLayout.h"
#include "game/scenes/TutorialLayout.h"
#include "game/scenes/RewardScreenFields.h"
#include "game/scenes/RollMenuLayout.h"

using Json = nlohmann::json;

namespace {
// Makes one row. The last two arguments are optional: when one is null, the matching member of the
// row keeps its default, so code that uses a row must test keep and fields before calling them.
template <class Controller>
ScreenRow Screen(GameState state, Controller* (*build)(engine::SceneObject& panel),
                 Controller* GameManager::*field = nullptr, Json (*fields)(const Controller&) = nullptr) {
  ScreenRow row;
  row.state = state;
  // The captures are by value because these functions run after Screen has returned and its
  // parameters are gone.
  row.build = [state, build](engine::SceneObject& panel) -> BasicController* {
    Controller* controller = build(panel);
    // Set here from the row's state, so a layout function need not do it and the two cannot
    // disagree when build returns.
    controller->controllerType = state;
    return controller;
  };
  row.controller = UIData::ControllerOfClass<Controller>();
  if (field)
    row.keep = [field](GameManager& gameManager, engine::Scene& scene) {
      // The pointer to member selects the slot to fill: for the Pause row this assigns
      // gameManager.pauseController.
      gameManager.*field = scene.FindObjectOfType<Controller>();
    };
  // The registry's panel holds the controller: asked on every state request, it is no search of
  // the scene, which costs more than the rest of a robot's turn.
  if (fields)
    row.fields = [state, fields](engine::Scene& scene) -> Json {
      // Through the registry when there is one: a walk of the whole scene on every state request
      // slows every driver down.
      const Controller* controller = UIManager::HasInstance() ? UIManager::instance()->GetContoller<Controller>(state)
                                                              : scene.FindObjectOfType<Controller>(true);
      // When no controller is found the answer is a JSON null, and the fields function, which
      // takes a reference, is not called.
      return controller ? fields(*controller) : Json();
    };
  return row;
}
}  // namespace

// The rows are made once, on the first call, and live until the program ends, so the returned
// reference stays valid. A new screen needs one row here. A nullptr as the third argument skips
// the GameManager slot so that a fields function can still be given as the fourth, as in the Roll
// row.
const std::vector<ScreenRow>& ScreenTable() {
  static const std::vector<ScreenRow> rows = {
      Screen<MainMenuController>(GameState::MainMenu, BuildMainMenu, &GameManager::mainMenuController),
      Screen<RewardMenuController>(GameState::Reward, BuildRewardMenu),
      Screen<RollMenuController>(GameState::Roll, BuildRollMenu, nullptr, RollFields),
      Screen<DailyRewardController>(GameState::DailyReward, BuildDailyReward, nullptr, DailyRewardFields),
      Screen<LevelMenuController>(GameState::LevelMenu, BuildLevelMenu, &GameManager::levelMenuController),
      Screen<InGameController>(GameState::InGame, BuildInGame, &GameManager::inGameController),
      Screen<PauseController>(GameState::Pause, BuildPause, &GameManager::pauseController),
      Screen<GameOverController>(GameState::GameOver, BuildGameOver, &GameManager::gameOverController),
      Screen<StoreController>(GameState::Store, BuildStore, &GameManager::storetController, StoreFields),
      // Builds its own 2D scene too, after the table, whose camera it keeps off that scene.
      Screen<TapController>(GameState::TapMenu, BuildTapMenu, nullptr, TapMenuFields),
      Screen<SettingsController>(GameState::Settings, BuildSettings, nullptr, SettingsFields),
      Screen<OptionsController>(GameState::Option, BuildOptions, &GameManager::optionController),
      Screen<TutorialController>(GameState::Tutorial, BuildTutorial, &GameManager::tutorialController),
      Screen<LeaderBoardMenuController>(GameState::LeaderBoard, BuildLeaderBoard, nullptr, LeaderBoardFields),
      Screen<StatisticsController>(GameState::Statistics, BuildStatistics, &GameManager::statisticsController,
                                   StatisticsFields),
  };
  return rows;
}
