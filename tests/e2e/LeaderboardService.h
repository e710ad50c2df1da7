#pragma once
// A stand-in for the leaderboard service on this machine: it keeps (name, score) entries and
// answers the game's four requests as the service does (add and delete answer "OK", the list is
// pipe text, highest score first). The list and the delete can be made to hang, fail or, for the
// list, answer garbage.
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LocalHttpServer.h"

class LeaderboardService {
 public:
  enum class Mode { Answer, Hang, Fail, Garbage };
  using Reply = testing_http::LocalHttpServer::Reply;

  static inline const std::string kPrivate = "priv-e2e-51";
  static inline const std::string kPublic = "pub-e2e-73";

  LeaderboardService() {
    server_.Fallback([this](const std::string& target) { return Answer(target); });
  }

  // The game's settings that point at this service.
  std::map<std::string, std::string> Settings() const {
    return {{"leaderboardUrl", server_.Url("/lb/")},
            {"leaderboardPrivateCode", kPrivate},
            {"leaderboardPublicCode", kPublic}};
  }

  void Put(const std::string& name, int score) {
    std::lock_guard lock(mutex_);
    entries_[name] = score;
  }
  bool Has(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return entries_.count(name) > 0;
  }
  int ScoreOf(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return entries_.at(name);
  }
  void SetListMode(Mode mode) {
    std::lock_guard lock(mutex_);
    listMode_ = mode;
  }
  void SetDeleteMode(Mode mode) {
    std::lock_guard lock(mutex_);
    deleteMode_ = mode;
  }
  // Request targets in the order received, without the base path and the code ("/add-pipe/Ann/5").
  std::vector<std::string> Requests() const {
    std::vector<std::string> paths;
    for (const std::string& target : server_.Requests()) {
      for (const std::string* code : {&kPrivate, &kPublic}) {
        const std::string base = "/lb/" + *code;
        if (target.rfind(base, 0) == 0) paths.push_back(target.substr(base.size()));
      }
    }
    return paths;
  }
  // The requests whose path starts with `prefix`.
  std::vector<std::string> Requests(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& path : Requests())
      if (path.rfind(prefix, 0) == 0) matching.push_back(path);
    return matching;
  }

 private:
  static std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '%' && i + 2 < s.size()) {
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  }

  static Reply ByMode(Mode mode, Reply answer) {
    switch (mode) {
      case Mode::Hang: return {200, "", true};
      case Mode::Fail: return {500, "Internal Server Error", false};
      case Mode::Garbage: return {200, "<html>\x01\xff busy</html>\n||\n|x|99999999999\n\n", false};
      case Mode::Answer: break;
    }
    return answer;
  }

  // Runs on the server's thread.
  Reply Answer(const std::string& target) {
    std::lock_guard lock(mutex_);
    const std::string privateBase = "/lb/" + kPrivate, publicBase = "/lb/" + kPublic;
    if (target == publicBase + "/pipe") return ByMode(listMode_, {200, List(), false});
    if (target.rfind(privateBase + "/delete/", 0) == 0) {
      if (deleteMode_ != Mode::Answer) return ByMode(deleteMode_, {});
      entries_.erase(Unescape(target.substr(privateBase.size() + 8)));
      return {200, "OK", false};
    }
    if (target.rfind(privateBase + "/add-pipe/", 0) == 0) {
      const std::string rest = target.substr(privateBase.size() + 10);
      const std::size_t slash = rest.rfind('/');
      if (slash == std::string::npos) return {400, "bad request", false};
      entries_[Unescape(rest.substr(0, slash))] = std::stoi(rest.substr(slash + 1));
      return {200, "OK", false};
    }
    return {404, "not found", false};
  }

  std::string List() const {
    std::vector<std::pair<std::string, int>> sorted(entries_.begin(), entries_.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [name, score] : sorted) text += name + "|" + std::to_string(score) + "|0||12/25/2026 9:00:00 AM\n";
    return text;
  }

  mutable std::mutex mutex_;
  std::map<std::string, int> entries_;
  Mode listMode_ = Mode::Answer;
  Mode deleteMode_ = Mode::Answer;
  testing_http::LocalHttpServer server_;  // last: it stops before the entries go
};
