#pragma once
// The embedded backend: one SQLite file in WAL mode, so readers never wait for the writer and
// a second server process on the same file sees every committed write.
#include <mutex>

#include "ScoreStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace leaderboard {

class SqliteScoreStore final : public ScoreStore {
 public:
  explicit SqliteScoreStore(const std::string& path);
  ~SqliteScoreStore() override;
  SqliteScoreStore(const SqliteScoreStore&) = delete;
  SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

  void Put(const std::string& name, std::int32_t score, std::int64_t changedAt) override;
  bool Remove(const std::string& name) override;
  std::optional<Entry> Find(const std::string& name) override;
  std::vector<Entry> Top(ScoreRange range, int limit) override;

 private:
  void Exec(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  void Step(sqlite3_stmt* statement, int expected);
  Entry Row(sqlite3_stmt* statement) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* top_ = nullptr;
  std::mutex mutex_;  // one connection, shared by the server's worker threads
};

}  // namespace leaderboard
