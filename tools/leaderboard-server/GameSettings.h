#pragma once
// `quorvella-leaderboard write-game-settings --game-settings FILE --url URL [--settings FILE]`:
// puts this server's address and codes into the game's settings file (a JSON object of strings),
// keeping its other keys, readable by its owner only. How a local server is introduced to the game.
// With --unless-other-service nothing is written, and the exit status is 3, when the game is
// already set up for another service.
#include <string>
#include <vector>

namespace leaderboard {

int WriteGameSettings(const std::vector<std::string>& arguments);

}  // namespace leaderboard
