/*
 * Chooses the storage backend from the form of the address alone: a PostgreSQL URL opens that
 * store with a fixed number of connections, and any other string is handed to the SQLite store
 * unchanged.
 */
#include "PostgresScoreStore.h"
#include "ScoreStore.h"
#include "SqliteScoreStore.h"

namespace leaderboard {
namespace {
constexpr int kPostgresConnections = 8;  // as many as the server's worker threads

bool IsPostgres(const std::string& address) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}
}  // namespace

std::unique_ptr<ScoreStore> OpenStore(const std::string& address) {
  if (IsPostgres(address)) return std::make_unique<PostgresScoreStore>(address, kPostgresConnections);
  return std::make_unique<SqliteScoreStore>(address);
}

}  // namespace leaderboard
