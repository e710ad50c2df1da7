#pragma once
// Steps of a turn played through automation requests only: entering a board, staking on a colour
// with a typed amount, pulling, and waiting for the result; and the payout rule worked out from
// the stakes and the colours the dice show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MenuSteps.h"
#include "game/core/ColorType.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"

inline HarnessOptions TurnOptions(std::uint64_t seed = 1) {
  HarnessOptions options;
  options.seed = seed;
  options.welcomeBonusTaken = true;
  return options;
}

// Main menu → reward menu → board selection → the board's card.
inline void EnterBoard(GameHarness& game, int board) {
  game.Step(0.5);
  OpenBoardSelection(game);
  Go(game, "marketView" + std::to_string(board) + "/btnSelect");
}

// Taps the colour: the enter-amount panel opens for it.
inline void TapColor(GameHarness& game, const std::string& color) {
  game.Ok({{"cmd", "tap_color"}, {"color", color}});
  game.Step(0.1);
}

// Types the amount on the typing face and goes back to the bet face.
inline void TypeAmount(GameHarness& game, const std::string& amount) {
  game.Ok({{"cmd", "click"}, {"name", "btnEnterAmount"}});
  game.Ok({{"cmd", "type"}, {"name", "inputAmount"}, {"text", amount}});
  game.Ok({{"cmd", "click"}, {"name", "btnDoneEnterAmount"}});
}

inline void ConfirmStake(GameHarness& game) {
  game.Ok({{"cmd", "click"}, {"name", "btnOK"}});
  game.Step(0.3);  // a refusal's popup appears
}

inline void Stake(GameHarness& game, const std::string& color, const std::string& amount) {
  TapColor(game, color);
  TypeAmount(game, amount);
  ConfirmStake(game);
}

// Drags the pull slider all the way, or presses instant.
inline void Pull(GameHarness& game, bool instant = false) {
  if (instant) game.Ok({{"cmd", "click"}, {"name", "btnInstant"}});
  else game.Ok({{"cmd", "drag"}, {"name", "pullSlider"}, {"value", 1}});
}

// Steps until `done` holds for the state, at most `seconds`; the last state.
template <class Done>
GameHarness::Json StepUntil(GameHarness& game, Done done, double seconds = 30) {
  GameHarness::Json state = game.State();
  for (double t = 0; t < seconds && !done(state); t += 0.1) {
    game.Step(0.1);
    state = game.State();
  }
  return state;
}

// The moment the throw has been paid (the result check's second, after the dice came to rest),
// or the unreadable-dice popup is up.
inline GameHarness::Json WaitForResult(GameHarness& game) {
  return StepUntil(game, [](const GameHarness::Json& s) {
    return s["popup"]["shown"] == true || s["prizeGiven"] != 0 || s["prizeTaken"] != 0;
  });
}

// Pulls and steps on to the result screen; whenever the unreadable-dice popup comes up (about
// one throw in a hundred) answers RESTART and pulls again. The last state.
inline GameHarness::Json ThrowUntilGameOver(GameHarness& game, bool instant = false) {
  for (;;) {
    Pull(game, instant);
    GameHarness::Json state = StepUntil(game, [](const GameHarness::Json& s) {
      return s["screen"] == "GameOver" || s["popup"]["shown"] == true;
    });
    if (state["screen"] == "GameOver" || state["popup"]["shown"] != true) return state;
    Answer(game, "okButton");
  }
}

inline std::vector<std::string> DiceColors(const GameHarness::Json& state) {
  std::vector<std::string> colors;
  for (const auto& die : state["dice"]) colors.push_back(die["selectedType"].get<std::string>());
  return colors;
}

struct Payout {
  int won = 0;       // prizeGiven
  int returned = 0;  // stakes of colours that came up
  int lost = 0;      // prizeTaken
};

// 1:1 per die showing the colour, the stake back when it shows at all, lost when it does not.
inline Payout PayoutOf(const std::map<std::string, int>& stakes, const std::vector<std::string>& dice) {
  Payout p;
  for (const auto& [color, stake] : stakes) {
    int k = 0;
    for (const std::string& die : dice) k += die == color;
    p.won += k * stake;
    if (k > 0) p.returned += stake;
    else p.lost += stake;
  }
  return p;
}

inline PlayerData SavedPlayer() {
  PlayerData saved;
  EXPECT_TRUE(Common::Utils::Load(PlayerController::PLAYER_DATA, saved));
  return saved;
}

inline SaveMarketData SavedBoard(const std::string& name) {
  SaveMarketData saved;
  EXPECT_TRUE(Common::Utils::Load(name + MarketData::MARKET_DATA, saved));
  return saved;
}
