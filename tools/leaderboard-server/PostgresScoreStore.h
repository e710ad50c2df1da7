#pragma once
// The shared backend: PostgreSQL, so that any number of server processes behind a load balancer
// see one list. The server keeps nothing between requests; each worker borrows a connection
// with its statements prepared.
#include <condition_variable>
#include <mutex>
#include <vector>

#include "ScoreStore.h"

struct pg_conn;

namespace leaderboard {

class PostgresScoreStore final : public ScoreStore {
 public:
  // `connections`: how many requests can talk to the database at once.
  PostgresScoreStore(const std::string& address, int connections);
  ~PostgresScoreStore() override;
  PostgresScoreStore(const PostgresScoreStore&) = delete;
  PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

  void Put(const std::string& name, std::int32_t score, std::int64_t changedAt) override;
  bool Remove(const std::string& name) override;
  std::optional<Entry> Find(const std::string& name) override;
  std::vector<Entry> Top(ScoreRange range, int limit) override;

 private:
  class Lease;
  pg_conn* Connect();
  void CreateSchema(pg_conn* connection);
  void PrepareStatements(pg_conn* connection);

  std::string address_;
  std::vector<pg_conn*> all_;
  std::vector<pg_conn*> idle_;
  std::mutex mutex_;
  std::condition_variable returned_;
};

}  // namespace leaderboard
