/*
 * Keeps the scores in a SQLite table through one connection and four statements prepared once in
 * the constructor. Each operation on the scores takes the mutex, binds its values, steps the
 * shared statement and lets Reset return it to a blank state, even when an exception leaves the
 * function. Failures reach the caller as StoreError, carrying SQLite's own message.
 */
#include "SqliteScoreStore.h"

#include <sqlite3.h>

namespace leaderboard {
namespace {
// Statements are reset and their bindings cleared when a scope using them ends.
struct Reset {
  sqlite3_stmt* statement;
  ~Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

constexpr int kSchemaVersion = 1;
}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed; it
    // is null only when SQLite could not allocate it.
    std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("cannot open " + path + ": " + reason);
  }
  sqlite3_busy_timeout(db_, 5000);  // another process holding the write lock briefly
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  Exec("CREATE TABLE IF NOT EXISTS scores ("
       " name TEXT PRIMARY KEY NOT NULL,"
       " score INTEGER NOT NULL,"
       " changed_at INTEGER NOT NULL)");
  // The index has the same order as Top's ORDER BY, so the query can walk it and stop at the limit
  // instead of sorting.
  Exec("CREATE INDEX IF NOT EXISTS scores_by_score ON scores (score DESC, name)");
  Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
  put_ = Prepare(
      "INSERT INTO scores (name, score, changed_at) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (name) DO UPDATE SET score = excluded.score, changed_at = excluded.changed_at");
  remove_ = Prepare("DELETE FROM scores WHERE name = ?1");
  find_ = Prepare("SELECT name, score, changed_at FROM scores WHERE name = ?1");
  top_ = Prepare(
      "SELECT name, score, changed_at FROM scores WHERE score BETWEEN ?1 AND ?2"
      " ORDER BY score DESC, name LIMIT ?3");
}

SqliteScoreStore::~SqliteScoreStore() {
  // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
  // ones.
  for (sqlite3_stmt* s : {put_, remove_, find_, top_}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

void SqliteScoreStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw StoreError(reason);
  }
}

sqlite3_stmt* SqliteScoreStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
    throw StoreError(sqlite3_errmsg(db_));
  return statement;
}

void SqliteScoreStore::Step(sqlite3_stmt* statement, int expected) {
  if (sqlite3_step(statement) != expected) throw StoreError(sqlite3_errmsg(db_));
}

Entry SqliteScoreStore::Row(sqlite3_stmt* statement) const {
  Entry entry;
  // The text pointer is only valid until the statement steps or resets, so the name is copied
  // here.
  entry.name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  entry.score = sqlite3_column_int(statement, 1);
  entry.changedAt = sqlite3_column_int64(statement, 2);
  return entry;
}

void SqliteScoreStore::Put(const std::string& name, std::int32_t score, std::int64_t changedAt) {
  std::lock_guard lock(mutex_);
  // Declared after the lock, so it is destroyed first and the statement is reset before another
  // thread can take it.
  Reset reset{put_};
  sqlite3_bind_text(put_, 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(put_, 2, score);
  sqlite3_bind_int64(put_, 3, changedAt);
  Step(put_, SQLITE_DONE);
}

bool SqliteScoreStore::Remove(const std::string& name) {
  std::lock_guard lock(mutex_);
  Reset reset{remove_};
  sqlite3_bind_text(remove_, 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
  Step(remove_, SQLITE_DONE);
  // The count belongs to the connection's latest change, so it has to be read while the lock is
  // still held.
  return sqlite3_changes(db_) > 0;
}

std::optional<Entry> SqliteScoreStore::Find(const std::string& name) {
  std::lock_guard lock(mutex_);
  Reset reset{find_};
  sqlite3_bind_text(find_, 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
  // Step is not used because a row and no row are both valid outcomes here.
  const int result = sqlite3_step(find_);
  if (result == SQLITE_DONE) return std::nullopt;
  if (result != SQLITE_ROW) throw StoreError(sqlite3_errmsg(db_));
  return Row(find_);
}

std::vector<Entry> SqliteScoreStore::Top(ScoreRange range, int limit) {
  std::lock_guard lock(mutex_);
  Reset reset{top_};
  sqlite3_bind_int64(top_, 1, range.low);
  sqlite3_bind_int64(top_, 2, range.high);
  sqlite3_bind_int(top_, 3, limit);
  std::vector<Entry> entries;
  int result;
  while ((result = sqlite3_step(top_)) == SQLITE_ROW) entries.push_back(Row(top_));
  // The loop ends on any result but a row; this check keeps a failure midway from passing as a
  // shorter list.
  if (result != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
  return entries;
}

}  // namespace leaderboard
