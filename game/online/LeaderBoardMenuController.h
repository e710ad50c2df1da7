#pragma once
// The leaderboard screen: the online list in three tabs by coin tier, each downloaded afresh,
// the player's coins, and the name the coins are published under, which the player may change
// to one no other entry has.
#include <string>

#include "game/core/BasicController.h"

class LeaderBoardMenuView;
class LeaderboardManager;

class LeaderBoardMenuController : public BasicController {
 public:
  static inline const std::string LEADER_BOARD_ID = "LeaderBoard";  // the rows' pool
  static inline const std::string STATUS_DOWNLOADING = "DOWNLOADING...";
  static inline const std::string STATUS_NO_DATA = "NO DATA";
  static inline const std::string STATUS_NO_CONNECTION = "NO CONNECTION";

  void Initialize() override;
  void OnEnter() override;
  void OnExit() override;

  void EnableButtons(bool enable);
  void OnClickBack();
  void OnClickAlipin();
  void OnClickMiddle();
  void OnClickMillionaire();
  void OnClickEdit();
  void OnClickDone();
  void OnFinishDownloadScore();
  void ShowLeaderBoard(int index);
  // `name` is cleaned as the client posts it before it is checked and used.
  void OnFinishedEditName(const std::string& name);

  LeaderBoardMenuView* leaderBoardView = nullptr;
  int tabIndex = 0;  // 0 Alipin club, 1 Middle Class club, 2 Millionaires club; kept between visits

 protected:
  void Awake() override;

 private:
  void AddListener();
  void OnClickTab(int index);
  void ResetRows();
  // Deletes the old entry; only when that succeeded is the name taken and the entry added.
  void Rename(const std::string& name);
  void OnDeleted(const std::string& name, bool succeeded);
  void RestoreName();
  LeaderboardManager& Leaderboard();
};
