/*
 * Turns each leaderboard call into one HTTP GET and brings its reply back to the listeners. The
 * public methods build a path for Send, which puts the address and a code before it and starts
 * Request as a routine. Request waits for the client's answer and hands the redacted body to
 * Apply, which stores it in dataScores and then acts by reply kind. The list, tier and name
 * queries parse dataScores afresh on each call, so they describe the last reply. Init has to run
 * first, since it loads the address and the codes.
 */
#include "game/online/LeaderboardManager.h"

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Redact.h"
#include "engine/net/BaseAddress.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEscape.h"
#include "engine/platform/Settings.h"
#include "game/online/ScoreList.h"

namespace {
using engine::net::HttpClient;
using engine::net::RequestId;

// Cancels its request when the routine that waits for it ends, however it ends. The client is a
// service of the context, which outlives every scene and so every routine.
struct PendingRequest {
  HttpClient* http = nullptr;
  RequestId id = 0;
  PendingRequest() = default;
  // A copy would cancel the same request a second time when it is destroyed.
  PendingRequest(const PendingRequest&) = delete;
  PendingRequest& operator=(const PendingRequest&) = delete;
  ~PendingRequest() {
    if (http) http->Cancel(id);
  }
};
}  // namespace

void LeaderboardManager::Init() {
  const auto* settings = GetContext().Find<engine::Settings>();
  if (!settings) return;
  dreamloWebserviceURL = settings->Get("leaderboardUrl");
  privateCode = settings->Get("leaderboardPrivateCode");
  publicCode = settings->Get("leaderboardPublicCode");
  // A code may appear in text as configured or URL-escaped, so the log is told both forms.
  for (const std::string& code : {privateCode, publicCode}) {
    GetContext().GetLog().AddSecret(code);
    GetContext().GetLog().AddSecret(engine::net::EscapeUrlSegment(code));
  }
  // Leaving _reportedUnconfigured false here lets the first request name the settings that are
  // missing.
  if (dreamloWebserviceURL.empty()) return;
  const std::string problem = engine::net::BaseAddressProblem(dreamloWebserviceURL);
  if (problem.empty()) return;
  engine::LogWarning(Redacted("leaderboard off: leaderboardUrl \"" + dreamloWebserviceURL + "\" is not usable (" + problem +
                              "); it must be an http or https address whose path ends in \"/\""));
  // An empty address makes Send treat the service as unconfigured. The flag is set because the
  // warning above has already given the reason, and "not set" would be misleading.
  dreamloWebserviceURL.clear();
  _reportedUnconfigured = true;
}

void LeaderboardManager::AddScoreWithPipe(const std::string& playerName, int totalScore) {
  // Posts of 10, 20 and 30 made while the first is still running send 10 and then 30; 20 is
  // overwritten.
  if (_posting) {
    _waitingPost = UserScore{playerName, totalScore};
    return;
  }
  _posting = true;
  // Cleaning comes first because "/" would split the path and "|" would split the entry when the
  // list is read back; escaping then covers the remaining characters.
  Send(Code::Private, "/add-pipe/" + engine::net::EscapeUrlSegment(Clean(playerName)) + "/" + std::to_string(totalScore),
       ReplyKind::Stored);
}

// Runs after every post reply, failed ones included. _posting must drop before AddScoreWithPipe is
// called, or the waiting score would be put back in the queue and nothing would send it.
void LeaderboardManager::PostWaitingScore() {
  _posting = false;
  if (!_waitingPost) return;
  const UserScore next = std::move(*_waitingPost);
  _waitingPost.reset();
  AddScoreWithPipe(next.name, next.score);
}

std::string LeaderboardManager::Redacted(const std::string& text) const {
  return engine::Redact(text, {privateCode, publicCode, engine::net::EscapeUrlSegment(privateCode),
                               engine::net::EscapeUrlSegment(publicCode)});
}

void LeaderboardManager::AddScore(const std::string& playerName, int totalScore) {
  AddScoreWithPipe(playerName, totalScore);
}

void LeaderboardManager::GetScores() {
  dataScores = "";
  // Ending the old routine destroys its PendingRequest, which cancels the HTTP request. A
  // single-score read is not tracked in _download and runs on.
  if (_download) StopRoutine(_download);
  _download = Send(Code::Public, "/pipe", ReplyKind::Download);
}

void LeaderboardManager::DownloadScores() { GetScores(); }

void LeaderboardManager::GetSingleScore(const std::string& playerName) {
  dataScores = "";
  Send(Code::Public, "/pipe-get/" + engine::net::EscapeUrlSegment(playerName), ReplyKind::Read);
}

void LeaderboardManager::DeleteUser(const std::string& name, std::function<void()> callback) {
  if (callback) OnDeleteFinished = std::move(callback);
  Send(Code::Private, "/delete/" + engine::net::EscapeUrlSegment(name), ReplyKind::Delete);
}

// A routine is started even when no URL can be built, so the empty reply still goes through Apply:
// a post releases _posting, a read raises its event and a delete calls its callback.
engine::RoutineId LeaderboardManager::Send(Code code, const std::string& path, ReplyKind kind) {
  const std::string& secret = code == Code::Private ? privateCode : publicCode;
  std::optional<std::string> url;
  if (dreamloWebserviceURL.empty() || secret.empty()) ReportUnconfigured();
  else url = dreamloWebserviceURL + secret + path;
  return StartRoutine(Request(std::move(url), kind));
}

engine::Routine LeaderboardManager::Request(std::optional<std::string> url, ReplyKind kind) {
  // Shared with the client's callback, which may outlive this routine.
  auto reply = std::make_shared<std::optional<engine::net::HttpResult>>();
  // Lives in the routine's frame, so stopping the routine early also cancels the request. With no
  // URL, http stays null and there is nothing to cancel.
  PendingRequest pending{};
  if (url) {
    pending.http = &HttpClient::In(GetContext());
    // The callback writes to the shared reply and does not touch the component, so a late call is
    // harmless to a routine that has ended.
    pending.id = pending.http->Get(*url, [reply](const engine::net::HttpResult& r) { *reply = r; }, this);
  } else {
    *reply = engine::net::HttpResult{};
  }
  // GCC 12 releases the captures of a lambda written inside a co_await expression one time too many
  // (a captured shared_ptr frees its object early): capture only a plain pointer there.
  const std::optional<engine::net::HttpResult>* seen = reply.get();
  co_await engine::WaitUntil{[seen] { return seen->has_value(); }};
  const engine::net::HttpResult& result = **reply;
  // A failure is logged but not returned early: Apply must still run, or _posting would stay set
  // and listeners would wait forever.
  if (!result.Succeeded()) engine::LogWarning(Redacted("leaderboard request failed: " + result.error));
  // A server at a wrong address may echo the request's path, code and all.
  Apply(kind, Redacted(result.body));
}

void LeaderboardManager::Apply(ReplyKind kind, const std::string& reply) {
  // Stored before any listener runs, because listeners read the list through dataScores.
  dataScores = reply;
  switch (kind) {
    case ReplyKind::Stored:
      PostWaitingScore();
      break;
    case ReplyKind::Download:
      _download = 0;  // before the listeners, which may start the next download
      OnFinishDownloadScores.Invoke();
      break;
    case ReplyKind::Read:
      OnFinishDownloadScores.Invoke();
      break;
    case ReplyKind::Delete:
      if (OnDeleteFinished) {
        // Moved out and cleared before the call, so a callback that starts another delete can
        // install its own callback without it being wiped afterwards.
        std::function<void()> finished = std::move(OnDeleteFinished);
        OnDeleteFinished = nullptr;
        finished();
      }
      break;
  }
}

void LeaderboardManager::ReportUnconfigured() {
  if (_reportedUnconfigured) return;
  _reportedUnconfigured = true;
  std::string missing;
  // Builds a comma-separated list of the absent keys, for example "leaderboardUrl,
  // leaderboardPublicCode".
  auto note = [&missing](bool absent, const char* key) {
    if (absent) missing += (missing.empty() ? "" : ", ") + std::string(key);
  };
  note(dreamloWebserviceURL.empty(), "leaderboardUrl");
  note(privateCode.empty(), "leaderboardPrivateCode");
  note(publicCode.empty(), "leaderboardPublicCode");
  engine::LogWarning("leaderboard not configured (" + missing + " not set): requests that need it are not sent");
}

std::optional<std::vector<std::string>> LeaderboardManager::ToStringArray() const {
  return scorelist::ToStringArray(dataScores.value_or(""));
}

std::optional<std::vector<LeaderboardManager::UserScore>> LeaderboardManager::ToScoreArray() const {
  return scorelist::ToScoreArray(dataScores.value_or(""));
}

std::vector<LeaderboardManager::UserScore> LeaderboardManager::ToListLowToHigh() const {
  return scorelist::ToListLowToHigh(dataScores.value_or(""));
}

std::vector<LeaderboardManager::UserScore> LeaderboardManager::ToListHighToLow() const {
  return scorelist::ToListHighToLow(dataScores.value_or(""));
}

// Both bounds are inclusive, and filtering keeps the sorted order. A score of 100000 is in the
// Alipin tier and 100001 in the middle one; 1000000 is still middle and 1000001 is in the top one.
std::vector<LeaderboardManager::UserScore> LeaderboardManager::Tier(int lowest, int highest) const {
  std::vector<UserScore> tier;
  for (UserScore& entry : ToListHighToLow())
    if (entry.score >= lowest && entry.score <= highest) tier.push_back(std::move(entry));
  return tier;
}

std::vector<LeaderboardManager::UserScore> LeaderboardManager::AlipinScores() const {
  return Tier(std::numeric_limits<int>::min(), ALIPIN_MAX);
}

std::vector<LeaderboardManager::UserScore> LeaderboardManager::MiddleClassScores() const {
  return Tier(ALIPIN_MAX + 1, MIDDLE_CLASS_MAX);
}

std::vector<LeaderboardManager::UserScore> LeaderboardManager::MillionaireScores() const {
  return Tier(MIDDLE_CLASS_MAX + 1, std::numeric_limits<int>::max());
}

// Searches whatever dataScores holds now, so the answer means something only after a list
// download; with no entries it is false.
bool LeaderboardManager::IsNameAlreadyExist(const std::string& name) const {
  for (const UserScore& entry : ToScoreArray().value_or(std::vector<UserScore>{}))
    if (entry.name == name) return true;
  return false;
}

std::string LeaderboardManager::Clean(const std::string& s) { return scorelist::Clean(s); }

int LeaderboardManager::CheckInt(const std::string& s) { return scorelist::CheckInt(s); }
