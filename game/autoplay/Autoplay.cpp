#include <nlohmann/json.hpp>

#include "game/autoplay/Autoplay.h"

#include "game/play/InGameController.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>

namespace {

using Json = engine::automation::Json;

constexpr double kPoll = 0.1;            // seconds between looks at the state while waiting
constexpr double kScreenChange = 3;      // longest wait for a screen to come up
constexpr double kFade = 0.4;            // a screen's fade, and a little more
constexpr double kPopupAppears = 0.3;    // a message box fades in, then grows: a click meanwhile misses
constexpr double kThrowLimit = 60;       // longest wait from a pull to the result or the retry
constexpr int kTurnsPerVisitToMenu = 8;  // now and then the robot goes back to choose a board
constexpr long long kMostStake = 5000;   // keeps a lucky run's coins far from any limit
constexpr double kAdLimit = 30;          // longest wait for an advertisement's countdown
// How often a turn also cancels a bet, shuffles the dice, or pauses, before the pull; leaves
// through the pause screen before the pull or after a RESTART; and tries to tap, stake and
// pause while the dice fly and again once they rest.
constexpr double kOftenCancelled = 0.1, kOftenShuffled = 0.1, kOftenPaused = 0.05;
constexpr double kOftenLeftBeforeThePull = 0.02, kOftenLeftAfterRestart = 0.5;
constexpr double kOftenTriedInFlight = 0.3, kOftenTriedAtRest = 0.3;
constexpr double kLongestFlightTry = 0.6;  // seconds after the pull within which a try in flight comes
constexpr int kPurseRefill = 1000;
constexpr std::size_t kLastThrows = 20;  // paid turns whose dice the summary keeps
const char* const kColors[] = {"RED", "GREEN", "WHITE", "BLUE", "PINK", "YELLOW"};

struct Stop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Seconds(double s) {
  std::string text = std::to_string(s);
  return text.substr(0, text.find('.') + 2) + " s";
}

struct Board {
  long long pot = 0, refill = 0;
};

class Robot {
 public:
  Robot(engine::automation::Server& server, std::uint64_t seed, AutoplaySummary& summary, std::ostream* ledger)
      : server_(server), random_(seed), summary_(summary), ledger_(ledger) {}

  void Play(int turns) {
    const Json first = State({"coins", "boards"});
    summary_.coinsBefore = first.at("coins").get<long long>();
    summary_.potsBefore = Pots(first);
    ChooseBoardFromTheMainMenu();
    while (summary_.turns < turns) {
      if (!PlayTurn()) {  // left through the pause screen: a board is chosen again
        if (State({"screen"}).value("screen", Json()) == "LevelMenu") ChooseBoard();
        else ChooseBoardFromTheMainMenu();
        continue;
      }
      ++summary_.turns;
      const bool last = summary_.turns == turns;
      const bool toTheMenu = summary_.turns % kTurnsPerVisitToMenu == 0;
      LeaveTheResult(!last && !toTheMenu);
      if (!last && toTheMenu) ChooseBoardFromTheMainMenu();
    }
    Json last = State({"coins", "boards"});
    summary_.coinsAfter = last.at("coins").get<long long>();
    summary_.potsAfter = Pots(last);
  }

 private:
  Json Send(const Json& request) {
    Json answer = server_.HandleRequest(request);
    if (!answer.value("ok", false)) throw Stop(request.dump() + " was refused: " + answer.value("error", "?"));
    return answer;
  }
  // The state's fields named, as the robot needs no more for a look.
  using Fields = std::vector<std::string>;
  Json State(const Fields& fields) { return Send({{"cmd", "state"}, {"fields", fields}}); }
  void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
  void Click(const std::string& name) { Send({{"cmd", "click"}, {"name", name}}); }
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // Steps until `done` holds for the state (its screen, turn and popup, and `more`); a stop when it
  // does not within `seconds`.
  Json Until(const std::function<bool(const Json&)>& done, double seconds, const std::string& what,
             const Fields& more = {}) {
    Fields fields = {"screen", "inGameState", "popup"};
    fields.insert(fields.end(), more.begin(), more.end());
    for (double waited = 0;; waited += kPoll) {
      Json state = State(fields);
      if (done(state)) return state;
      if (waited >= seconds)
        throw Stop("waited " + Seconds(seconds) + " for " + what + "; the game stands at screen " +
                   state.value("screen", Json()).dump() + ", turn " + state.value("inGameState", Json()).dump() +
                   ", popup " + state.value("popup", Json()).dump());
      Step(kPoll);
    }
  }
  // A screen change fades for 0.2 s; its controls answer once it has faded in.
  Json UntilScreen(const std::string& screen, const Fields& more = {}) {
    Step(kFade);
    return Until([&](const Json& s) { return s.value("screen", Json()) == screen && !PopupShown(s); },
                 kScreenChange, "the screen " + screen, more);
  }
  static bool PopupShown(const Json& state) { return state.at("popup").value("shown", false); }

  // Answers whatever message box stands between the robot and the next screen (the welcome
  // offer, say): OK when there is one, else its close button.
  void AnswerPopups(Json state) {
    while (PopupShown(state)) {
      Step(kPopupAppears);
      Click(state["popup"].value("showOk", false) ? "okButton" : "closeButton");
      Step(0.4);
      state = State({"popup"});
    }
  }

  void ChooseBoardFromTheMainMenu() {
    Json state = State({"screen"});
    if (state.value("screen", Json()) == "GameOver") {
      Click("btnCloseButton");
      Step(0.3);
      Click("GameOverPanel/MainMenu");
    }
    Step(1.5);  // the main menu's welcome offer comes a second after it is entered
    AnswerPopups(State({"popup"}));
    UntilScreen("MainMenu");
    Click("Play");
    UntilScreen("Reward");
    Click("btnPlay");
    ChooseBoard();
  }

  void ChooseBoard() {
    Json state = UntilScreen("LevelMenu", {"boards"});
    std::vector<int> open;
    for (const Json& board : state.at("boards"))
      if (!board.value("isLock", true)) open.push_back(board.at("index").get<int>());
    if (open.empty()) throw Stop("no board is open to play");
    Click("marketView" + std::to_string(open[std::size_t(Pick(0, int(open.size()) - 1))]) + "/btnSelect");
    UntilScreen("InGame");
  }

  void LeaveTheResult(bool playAgain) {
    if (!playAgain) return;
    if (Chance(0.5)) {
      Click("btnPlayAgain");
    } else {
      Click("btnCloseButton");
      Step(0.3);
      Click("GameOverPanel/Play");
    }
    UntilScreen("InGame");
  }

  // Taps the colour and remembers where it lies on the screen, for the taps during the throw.
  void TapColor(const std::string& color) {
    const Json tapped = Send({{"cmd", "tap_color"}, {"color", color}});
    points_[color] = {tapped.at("x").get<double>(), tapped.at("y").get<double>()};
  }

  // One colour tapped and a stake typed and confirmed, with every refusal answered as a player
  // would: OK, then cancel the panel if it is still open.
  void Stake(const std::string& color, bool premium, long long pot) {
    TapColor(color);
    Until([](const Json& s) { return s.value("inGameState", "") == "PLACEBET"; }, 1, "the stake panel of " + color);
    Step(0.2);
    Json state = State({"coins", "totalBetAmount"});
    long long coins = state.at("coins").get<long long>();
    long long room = premium ? kMostStake : std::max<long long>(1, pot - state.at("totalBetAmount").get<long long>());
    long long most = std::max<long long>(1, std::min({coins, kMostStake, Chance(0.2) ? room * 2 : room}));
    long long amount = std::uniform_int_distribution<long long>(1, most)(random_);
    if (coins <= kMostStake && Chance(0.1)) {
      Click("btnAllIn");
    } else {
      Click("btnEnterAmount");
      Send({{"cmd", "type"}, {"name", "inputAmount"}, {"text", std::to_string(amount)}});
      Click("btnDoneEnterAmount");
    }
    Click("btnOK");
    Step(0.4);
    AnswerPopups(State({"popup"}));
    if (State({"inGameState"}).value("inGameState", "") == "PLACEBET") Click("btnCancel");
    Step(0.2);
  }

  // Taps a staked colour and cancels its bet; stakes again when none is left.
  void CancelABet(bool premium, long long pot) {
    std::vector<std::string> staked;
    const Json state = State({"bets"});
    for (const auto& [color, bet] : state.at("bets").items())
      if (bet.value("hasBet", false)) staked.push_back(color);
    if (staked.empty()) return;
    TapColor(staked[std::size_t(Pick(0, int(staked.size()) - 1))]);
    Until([](const Json& s) { return s.value("inGameState", "") == "PLACEBET"; }, 1, "the stake panel");
    Step(0.2);
    Click("btnCancelBet");
    ++summary_.cancelledBets;
    Step(0.3);
    while (State({"inGameState"}).value("inGameState", "") != "PULLTRIGGER") Stake(kColors[Pick(0, 5)], premium, pot);
  }

  void Shuffle() {
    Click("btnShuffle");
    ++summary_.shuffles;
    Step(0.5);
  }

  // The advertisement that may come with the pause screen is watched and closed.
  void WatchTheAdvertisement() {
    Json state = State({"ad"});
    if (!state.contains("ad") || !state["ad"].value("shown", false)) return;
    Until([](const Json& s) { return s["ad"].value("watched", false); }, kAdLimit, "the advertisement's countdown",
          {"ad"});
    Click("btnCloseAd");
  }

  // The pause screen and back; the advertisement that may come with it is watched and closed.
  void PauseAndResume() {
    Click("Pause");
    ++summary_.pauses;
    Step(kFade);
    WatchTheAdvertisement();
    UntilScreen("Pause");
    Click("Resume");
    Until([](const Json& s) { return s.value("inGameState", "") == "PULLTRIGGER"; }, kScreenChange, "the turn again");
    UntilScreen("InGame");
  }

  // From the pull on, every way to a stake is closed and the pause too: the board refuses taps
  // on colours and ignores a finger's tap on one, the stake panel's controls are not there, the
  // pause button does not react. Anything taken is a fault of the game.
  void TryToStakeAndPause(const std::string& when) {
    const Fields books = {"coins", "totalBetAmount", "bets", "inGameState"};
    Fields fields = books;
    fields.insert(fields.end(), {"screen", "popup"});
    const Json before = State(fields);
    if (before.value("screen", Json()) != "InGame" || PopupShown(before)) return;
    const std::string color = kColors[Pick(0, 5)];
    Refused({{"cmd", "tap_color"}, {"color", color}}, when);
    if (auto point = points_.find(color); point != points_.end()) {
      // Whatever lies there now (the camera has moved) may take or refuse it; the turn must not.
      server_.HandleRequest({{"cmd", "tap"}, {"x", point->second.first}, {"y", point->second.second}});
      Step(0.1);
      if (State({"inGameState"}).value("inGameState", "") != before.value("inGameState", ""))
        throw Stop("the board took a finger's tap on " + color + " " + when);
    }
    for (const char* control : {"btnEnterAmount", "btnOK", "btnCancelBet", "Pause"})
      Refused({{"cmd", "click"}, {"name", control}}, when);
    ++summary_.triedInThrow;
    const Json after = State(books);
    for (const std::string& key : books)
      if (after.at(key) != before.at(key)) throw Stop(key + " changed by a refused request " + when);
  }
  void Refused(const Json& request, const std::string& when) {
    if (server_.HandleRequest(request).value("ok", false))
      throw Stop(request.dump() + " was taken " + when + ": stakes and the pause are closed once the dice are thrown");
  }

  // The pause screen, and away from the turn: the stakes come back.
  void PauseAndLeave() {
    Click("Pause");
    Step(kFade);
    WatchTheAdvertisement();
    UntilScreen("Pause");
    const bool toTheMenu = Chance(0.5);
    Click(toTheMenu ? "MainMenu" : "LevelMenu");
    ++summary_.leftTurns;
    UntilScreen(toTheMenu ? "MainMenu" : "LevelMenu");
  }

  void Pull() {
    if (Chance(0.5)) Click("btnInstant");
    else Send({{"cmd", "drag"}, {"name", "pullSlider"}, {"value", 1}});
  }

  static bool AllAtRest(const Json& state) {
    for (const Json& die : state.at("dice"))
      if (!die.value("isReady", false) || !die.value("isInFullStop", false)) return false;
    return true;
  }
  static bool Read(const Json& s) {
    return s.value("screen", Json()) == "GameOver" || (PopupShown(s) && s["popup"].value("title", "") == "TRY AGAIN");
  }

  // Pulls, and pulls again after each RESTART, until the result screen comes up; or leaves the
  // turn through the pause screen after a RESTART (an empty answer).
  std::optional<Json> ThrowUntilTheResult() {
    Pull();
    for (;;) {
      if (Chance(kOftenTriedInFlight)) {
        Step(std::uniform_real_distribution<double>(0, kLongestFlightTry)(random_));
        TryToStakeAndPause("while the dice fly");
      }
      if (Chance(kOftenTriedAtRest)) {
        Until([](const Json& s) { return AllAtRest(s) || Read(s); }, kThrowLimit, "the dice to rest", {"dice"});
        TryToStakeAndPause("with the dice at rest");
      }
      Json state = Until(Read, kThrowLimit, "the dice to be read");
      if (state.value("screen", Json()) == "GameOver") {
        // An emptied purse is refilled and the player told so, once the result screen is in.
        Step(kFade + InGameController::kRefillMessageSeconds);
        AnswerPopups(State({"popup"}));
        return State({"dice", "coins", "boards", "win", "draw", "prizeGiven", "prizeTaken"});
      }
      ++summary_.restarts;
      Step(kPopupAppears);
      Click("okButton");
      Until([](const Json& s) { return !PopupShown(s) && s.value("inGameState", "") == "PULLTRIGGER"; }, 1,
            "the retry");
      Step(0.3);
      if (Chance(kOftenLeftAfterRestart)) {
        PauseAndLeave();
        return std::nullopt;
      }
      Pull();
    }
  }

  // One turn, to its result screen (true) or left through the pause screen (false).
  bool PlayTurn() {
    Json start = UntilScreen("InGame", {"boardIndex", "coins", "boards"});
    const int index = start.at("boardIndex").get<int>();
    const long long coinsBefore = start.at("coins").get<long long>();
    const Board before = BoardOf(start, index);
    const bool premium = index == 3;
    const int colours = Pick(1, 3);
    for (int i = 0; i < colours; ++i) Stake(kColors[Pick(0, 5)], premium, before.pot);
    if (Chance(kOftenCancelled)) CancelABet(premium, before.pot);
    if (Chance(kOftenShuffled)) Shuffle();
    if (Chance(kOftenPaused)) PauseAndResume();
    Json staked = State({"inGameState", "bets", "totalBetAmount"});
    if (staked.value("inGameState", "") != "PULLTRIGGER") throw Stop("no stake was taken: " + staked.dump());
    std::map<std::string, long long> book;
    for (const auto& [color, bet] : staked.at("bets").items())
      if (bet.value("hasBet", false)) book[color] = bet.at("betAmount").get<long long>();
    const long long total = staked.at("totalBetAmount").get<long long>();
    std::optional<Json> result;
    if (!Chance(kOftenLeftBeforeThePull)) result = ThrowUntilTheResult();
    else PauseAndLeave();
    if (!result) {
      AccountLeft(index, coinsBefore, before);
      return false;
    }
    Account(index, coinsBefore, before, book, total, *result);
    if (ledger_) {
      Json pots = Json::object();
      for (const Json& board : result->at("boards")) pots[board.at("name").get<std::string>()] = board.at("currentMoney");
      *ledger_ << Json{{"turn", summary_.turns + 1}, {"board", index}, {"coins", result->at("coins")}, {"pots", pots}}.dump()
               << std::endl;
    }
    return true;
  }

  // A turn left before it was paid gives every stake back and leaves the pot as it was.
  void AccountLeft(int index, long long coinsBefore, Board before) {
    const Json state = State({"coins", "boards"});
    const long long coins = state.at("coins").get<long long>();
    const Board after = BoardOf(state, index);
    if (coins == coinsBefore && after.pot == before.pot) return;
    Imbalance("a turn left through the pause on board " + std::to_string(index) + ": coins " +
              std::to_string(coinsBefore) + " -> " + std::to_string(coins) + ", pot " + std::to_string(before.pot) +
              " -> " + std::to_string(after.pot));
  }
  void Imbalance(const std::string& what) {
    if (!summary_.booksBalanced) return;
    summary_.booksBalanced = false;
    summary_.firstImbalance = what;
  }

  // The books of one turn, from what was staked and what the dice show.
  void Account(int index, long long coinsBefore, Board before, const std::map<std::string, long long>& book,
               long long total, const Json& result) {
    std::map<std::string, int> shown;
    for (const Json& die : result.at("dice")) ++shown[die.at("selectedType").get<std::string>()];
    long long won = 0, returned = 0, lost = 0;
    for (const auto& [color, amount] : book) {
      const int k = shown[color];
      won += k * amount;
      if (k > 0) returned += amount;
      else lost += amount;
    }
    const long long purse = coinsBefore - total + won + returned;
    const long long pot = before.pot + lost - won;
    const bool purseRefilled = purse == 0, potRefilled = pot <= 0;
    const long long coinsAfter = result.at("coins").get<long long>();
    const Board after = BoardOf(result, index);
    summary_.staked += total;
    summary_.paidBack += won + returned;
    summary_.won += won;
    summary_.lost += lost;
    summary_.biggestWin = std::max(summary_.biggestWin, won - lost);
    std::vector<std::string> dice;
    for (const Json& die : result.at("dice")) dice.push_back(die.at("selectedType").get<std::string>());
    for (const std::string& color : dice) ++summary_.diceShown[color];
    summary_.lastThrows.push_back(std::move(dice));
    if (summary_.lastThrows.size() > kLastThrows) summary_.lastThrows.pop_front();
    summary_.purseRefills += purseRefilled;
    summary_.potRefills += potRefilled;
    const bool win = result.at("win").get<bool>(), draw = result.at("draw").get<bool>();
    summary_.wins += win;
    summary_.draws += draw;
    summary_.losses += !win && !draw;
    const bool balanced = total == returned + lost && coinsAfter == (purseRefilled ? kPurseRefill : purse) &&
                          after.pot == (potRefilled ? after.refill : pot) &&
                          result.at("prizeGiven").get<long long>() == won &&
                          result.at("prizeTaken").get<long long>() == lost && win == (lost < won) &&
                          draw == (lost == won);
    if (!balanced)
      Imbalance("turn " + std::to_string(summary_.turns + 1) + " on board " + std::to_string(index) + ": coins " +
                std::to_string(coinsBefore) + " -> " + std::to_string(coinsAfter) + ", pot " +
                std::to_string(before.pot) + " -> " + std::to_string(after.pot) + ", staked " + Json(book).dump() +
                ", dice " + result.at("dice").dump() + ", prizeGiven " + result.at("prizeGiven").dump() +
                ", prizeTaken " + result.at("prizeTaken").dump());
  }

  static Board BoardOf(const Json& state, int index) {
    for (const Json& board : state.at("boards"))
      if (board.at("index").get<int>() == index)
        return {board.at("currentMoney").get<long long>(), board.at("money").get<long long>()};
    throw Stop("no board " + std::to_string(index) + " in the state");
  }
  static std::vector<long long> Pots(const Json& state) {
    std::vector<long long> pots;
    for (const Json& board : state.at("boards")) pots.push_back(board.at("currentMoney").get<long long>());
    return pots;
  }

  engine::automation::Server& server_;
  std::mt19937_64 random_;
  AutoplaySummary& summary_;
  std::ostream* ledger_;
  std::map<std::string, std::pair<double, double>> points_;  // screen points of the colours tapped
};

}  // namespace

Json AutoplaySummary::ToJson() const {
  Json json = {{"turns", turns},
               {"wins", wins},
               {"draws", draws},
               {"losses", losses},
               {"restarts", restarts},
               {"cancelledBets", cancelledBets},
               {"shuffles", shuffles},
               {"pauses", pauses},
               {"leftTurns", leftTurns},
               {"triedInThrow", triedInThrow},
               {"purseRefills", purseRefills},
               {"potRefills", potRefills},
               {"coinsBefore", coinsBefore},
               {"coinsAfter", coinsAfter},
               {"pots", {{"before", potsBefore}, {"after", potsAfter}}},
               {"staked", staked},
               {"paidBack", paidBack},
               {"won", won},
               {"lost", lost},
               {"biggestWin", biggestWin},
               {"diceShown", diceShown},
               {"lastThrows", lastThrows},
               {"booksBalanced", booksBalanced},
               {"wallSeconds", wallSeconds}};
  if (!firstImbalance.empty()) json["firstImbalance"] = firstImbalance;
  if (!error.empty()) json["error"] = error;
  return json;
}

AutoplaySummary Autoplay(engine::automation::Server& server, int turns, std::uint64_t seed, std::ostream* ledger) {
  AutoplaySummary summary;
  const auto started = std::chrono::steady_clock::now();
  try {
    Robot(server, seed, summary, ledger).Play(turns);
  } catch (const std::exception& e) {
    summary.error = "after " + std::to_string(summary.turns) + " turns: " + e.what();
  }
  summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return summary;
}
