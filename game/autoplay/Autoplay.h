#pragma once
// A robot player: whole turns of the colour game played through the automation protocol only
// (clicks, taps on colours, typed stakes, pulls), as an outside driver would play them. Its
// choices come from its own seeded source: random boards, colours and stakes, now and then a bet
// cancelled, the dice shuffled or the game paused and resumed, instant or dragged pulls, RESTART
// when the dice cannot be read, a turn left through the pause screen before the pull or after a
// RESTART, and taps, stakes and the pause tried while the dice fly and once they rest (each must
// be refused or ignored). Each turn's books are checked against what the driver staked and what
// the dice show:
//   coins' change + pot's change = 0, apart from the refills of an empty purse and a dry pot;
// a turn left before it was paid gives every stake back and leaves the pot as it was.
#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/automation/Server.h"

struct AutoplaySummary {
  int turns = 0;
  int wins = 0, draws = 0, losses = 0;
  int restarts = 0;
  int cancelledBets = 0, shuffles = 0, pauses = 0;  // the robot's detours before a pull
  int leftTurns = 0;     // left through the pause screen before they were paid; not in `turns`
  int triedInThrow = 0;  // rounds of taps, stakes and a pause tried after the pull, all refused
  int purseRefills = 0, potRefills = 0;
  long long coinsBefore = 0, coinsAfter = 0;
  std::vector<long long> potsBefore, potsAfter;  // by board index
  long long staked = 0;    // every stake confirmed
  long long paidBack = 0;  // winnings plus returned stakes
  long long won = 0, lost = 0;  // of the paid turns: prizeGiven and prizeTaken added up
  long long biggestWin = 0;     // the largest won - lost of one turn
  std::map<std::string, long long> diceShown;  // colour -> dice that showed it, over the paid turns
  std::deque<std::vector<std::string>> lastThrows;  // the dice of the last 20 paid turns, oldest first
  bool booksBalanced = true;
  std::string firstImbalance;  // the first turn whose books did not balance, described
  std::string error;           // empty when every request was answered as expected
  double wallSeconds = 0;

  engine::automation::Json ToJson() const;
};

// Plays `turns` turns from wherever the game stands (the main menu after start-up, typically).
// With a ledger, each turn's end appends a JSON line, flushed: {"turn", "board", "coins", "pots"}
// (pots by board name; what the game holds then, so what its files hold once the turn's save is
// written).
AutoplaySummary Autoplay(engine::automation::Server& server, int turns, std::uint64_t seed,
                         std::ostream* ledger = nullptr);
