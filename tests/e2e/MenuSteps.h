#pragma once
// Steps the menu tests share, all through automation requests: waiting out a transition, the
// welcome offer, reading labels, and the player, the boards and the bet book behind the screens.
#include <string>

#include "GameHarness.h"
#include "engine/automation/ControlLookup.h"
#include "game/core/GameManager.h"
#include "game/economy/MarketDataController.h"
#include "game/economy/PlayerController.h"
#include "game/play/BetController.h"

// A screen change takes 0.2 s of fade; this is comfortably more.
inline constexpr double kTransition = 0.4;
// The welcome offer comes 1 s after the main menu is entered, and takes 0.2 s to appear.
inline constexpr double kOfferShown = 1.4;

inline PlayerController& Player() { return *GameManager::instance()->playerController; }
inline int Coins() { return Player().playerData().coins; }
inline MarketDataController& Boards() { return *GameManager::instance()->marketDataController; }
inline BetController& Bets() { return *GameManager::instance()->betController; }

// Clicks the control and lets the screen change finish.
inline void Go(GameHarness& game, const std::string& control) {
  game.Ok({{"cmd", "click"}, {"name", control}});
  game.Step(kTransition);
}

inline std::string TextOf(GameHarness& game, const std::string& label) {
  return game.Ok({{"cmd", "text"}, {"name", label}})["text"].get<std::string>();
}

// Whether the one object named `name` is on the screen (active, not transparent), without
// touching it.
inline bool Shown(GameHarness& game, const std::string& name) {
  auto found = engine::automation::FindByName(game.Context(), name);
  return found.size() == 1 && engine::automation::IsShown(game.Context(), *found.front());
}

// The reason a click on `control` is refused, or "" when it is taken.
inline std::string Refusal(GameHarness& game, const std::string& control) {
  GameHarness::Json answer = game.Send({{"cmd", "click"}, {"name", control}});
  return answer.value("ok", false) ? "" : answer.value("error", "?");
}

inline GameHarness::Json Popup(GameHarness& game) { return game.State()["popup"]; }

// Clicks the control as a driver does: while it is still opening, waits a little and tries again.
inline GameHarness::Json ClickWhenOpen(GameHarness& game, const std::string& control, double seconds = 2) {
  GameHarness::Json answer;
  for (double waited = 0;; waited += 0.05) {
    answer = game.Send({{"cmd", "click"}, {"name", control}});
    if (answer.value("ok", false) || !answer.value("error", "").starts_with("still opening") || waited >= seconds) break;
    game.Step(0.05);
  }
  EXPECT_EQ(answer["ok"], true) << control << ": " << answer.dump();
  return answer;
}

// Answers the message box with one of its buttons once it has opened, and lets it vanish.
inline void Answer(GameHarness& game, const std::string& button) {
  ClickWhenOpen(game, button);
  game.Step(0.4);
}

// Main menu → reward menu → board selection.
inline void OpenBoardSelection(GameHarness& game) {
  Go(game, "Play");
  Go(game, "btnPlay");
}
