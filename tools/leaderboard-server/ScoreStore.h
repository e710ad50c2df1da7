#pragma once
// Where the leaderboard keeps its entries: one row per player name with the score and the time
// of the last change. Both backends keep the same schema and answer the same questions, so the
// service above them neither knows nor cares which one it has.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace leaderboard {

struct Entry {
  std::string name;
  std::int32_t score = 0;
  std::int64_t changedAt = 0;  // seconds since the Unix epoch
};

// A closed range of scores: one of the coin tiers the game shows.
struct ScoreRange {
  std::int64_t low;
  std::int64_t high;
};

// A failure of the storage itself (not of a request): the service answers it with a 500.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Creates the name's row or replaces its score.
  virtual void Put(const std::string& name, std::int32_t score, std::int64_t changedAt) = 0;
  // False when there was no such name.
  virtual bool Remove(const std::string& name) = 0;
  virtual std::optional<Entry> Find(const std::string& name) = 0;
  // The `limit` highest scores inside `range`, highest first; equal scores by name.
  virtual std::vector<Entry> Top(ScoreRange range, int limit) = 0;
};

// SQLite for a path, PostgreSQL for a "postgresql://" or "postgres://" address. The schema is
// created (or brought up to date) before this returns.
std::unique_ptr<ScoreStore> OpenStore(const std::string& address);

}  // namespace leaderboard
