#pragma once
// The client of the leaderboard service: posts the player's coins under the player's name and
// downloads the whole list, split into three tiers by coins. Every request is one GET sent as a
// routine of this component; replies are applied as they complete, in a later frame.
//
// The base address and the two codes come from the settings (leaderboardUrl,
// leaderboardPrivateCode, leaderboardPublicCode); the codes are secrets: errors and replies have
// them replaced by a mark before they are logged or kept. A request whose code is not configured,
// or any request when the address is not an http(s) address whose path ends in "/", is not sent:
// it gets an empty reply in the next frame, and the log says why once.
//
// Score posts do not pile up behind a slow service: one is sent at a time, and while it runs
// only the newest score waits to follow it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoSingleton.h"
#include "game/online/UserScore.h"

class LeaderboardManager : public engine::MonoSingleton<LeaderboardManager> {
 public:
  using UserScore = ::UserScore;

  static constexpr int ALIPIN_MAX = 100000;        // highest score of the Alipin club
  static constexpr int MIDDLE_CLASS_MAX = 1000000;  // highest score of the Middle Class club

  // The text of the last reply received, whatever its request; emptied when a read starts.
  std::optional<std::string> dataScores;
  // Raised when a read reply has arrived.
  engine::Event<> OnFinishDownloadScores;
  // Called once when a delete reply has arrived, then cleared.
  std::function<void()> OnDeleteFinished;

  // Reads the address and the codes from the context's settings.
  void Init() override;

  // Waits behind a post still running, replacing any score already waiting.
  void AddScoreWithPipe(const std::string& playerName, int totalScore);
  void AddScore(const std::string& playerName, int totalScore);
  // Stops waiting for a list download still running (its reply is never applied).
  void GetScores();
  void DownloadScores();
  void GetSingleScore(const std::string& playerName);
  // A given callback replaces OnDeleteFinished; none leaves an earlier one in place.
  void DeleteUser(const std::string& name, std::function<void()> callback = nullptr);

  std::optional<std::vector<std::string>> ToStringArray() const;
  std::optional<std::vector<UserScore>> ToScoreArray() const;
  std::vector<UserScore> ToListLowToHigh() const;
  std::vector<UserScore> ToListHighToLow() const;
  // Highest score first; every score falls in exactly one tier (negative ones in the Alipin club).
  std::vector<UserScore> AlipinScores() const;
  std::vector<UserScore> MiddleClassScores() const;
  std::vector<UserScore> MillionaireScores() const;
  // Exact, case-sensitive comparison with every entry's name.
  bool IsNameAlreadyExist(const std::string& name) const;

  static std::string Clean(const std::string& s);
  static int CheckInt(const std::string& s);

 private:
  enum class Code { Private, Public };
  enum class ReplyKind { Stored, Read, Download, Delete };

  // Starts the request of base + code + path; returns its routine.
  engine::RoutineId Send(Code code, const std::string& path, ReplyKind kind);
  engine::Routine Request(std::optional<std::string> url, ReplyKind kind);
  void Apply(ReplyKind kind, const std::string& reply);
  void ReportUnconfigured();
  void PostWaitingScore();
  std::string Redacted(const std::string& text) const;
  std::vector<UserScore> Tier(int lowest, int highest) const;

  std::string dreamloWebserviceURL;
  std::string privateCode;
  std::string publicCode;
  engine::RoutineId _download = 0;  // the list download waited for, 0 when none
  bool _reportedUnconfigured = false;
  bool _posting = false;  // a score post is running
  std::optional<UserScore> _waitingPost;
};
