/*
 * Keeps scores in one PostgreSQL table, reached through a fixed set of connections that threads
 * share. The constructor opens them all, creates the schema and prepares the same named statements
 * on each. Every operation then borrows a connection through a Lease, runs one prepared statement,
 * checks its status and copies the rows out. A failed status becomes a StoreError carrying libpq's
 * message. The mutex guards only the idle list, so statements on different connections run in
 * parallel.
 */
#include "PostgresScoreStore.h"

#include <libpq-fe.h>

#include <array>
#include <memory>

namespace leaderboard {
namespace {
constexpr long kSchemaLock = 0x51756f72;  // any constant shared by every server process

// Ties PQclear to scope, so results are also freed when a check throws.
struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Drops the line end that libpq puts after its messages, so the text can be placed inside another
// one.
std::string ErrorOf(pg_conn* connection) {
  std::string message = PQerrorMessage(connection);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

// libpq may return a null result, for instance when out of memory, so that is tested before the
// status.
void Check(pg_conn* connection, const Result& result, ExecStatusType expected) {
  if (!result || PQresultStatus(result.get()) != expected) throw StoreError(ErrorOf(connection));
}

// Accepts both success codes because it runs schema commands, which return no rows, as well as the
// SELECTs that take and release the lock.
void Run(pg_conn* connection, const char* sql) {
  Result result(PQexec(connection, sql));
  const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw StoreError(ErrorOf(connection));
}

// Relies on the column order name, score, changed_at that both SELECT statements share. Values
// arrive as text, since the statements ask for text results.
Entry RowOf(PGresult* result, int row) {
  Entry entry;
  entry.name = PQgetvalue(result, row, 0);
  entry.score = std::int32_t(std::stol(PQgetvalue(result, row, 1)));
  entry.changedAt = std::stoll(PQgetvalue(result, row, 2));
  return entry;
}
}  // namespace

// A connection borrowed for one operation; a broken one is reset before it is lent again.
class PostgresScoreStore::Lease {
 public:
  explicit Lease(PostgresScoreStore& store) : store_(store) {
    std::unique_lock lock(store_.mutex_);
    // With every connection lent out, the caller blocks here until a Lease ends; there is no
    // timeout.
    store_.returned_.wait(lock, [&] { return !store_.idle_.empty(); });
    connection_ = store_.idle_.back();
    store_.idle_.pop_back();
    // Resetting goes over the network, so the mutex is released first and other threads can still
    // borrow and return connections.
    lock.unlock();
    // This is the last state libpq knows, not a probe. A connection lost while idle fails its next
    // statement, and the lease after that one resets it.
    if (PQstatus(connection_) != CONNECTION_OK) {
      PQreset(connection_);
      // Prepared statements belong to the server session and are gone after a reset. If the reset
      // failed, the connection is lent all the same, the statement fails, and a later lease tries
      // again.
      if (PQstatus(connection_) == CONNECTION_OK) store_.PrepareStatements(connection_);
    }
  }
  ~Lease() {
    {
      std::lock_guard lock(store_.mutex_);
      store_.idle_.push_back(connection_);
    }
    // Notifies after the lock is released, so the woken thread does not run straight into it.
    store_.returned_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  Result Execute(const char* statement, std::initializer_list<std::string> values) const {
    // Room for four parameters; the largest statements use three, and a longer list needs a larger
    // array.
    std::array<const char*, 4> params{};
    int n = 0;
    // Only pointers are stored. The strings live in the caller's list until the call is over, and
    // PQexecPrepared has finished with them when it returns.
    for (const std::string& v : values) params[std::size_t(n++)] = v.c_str();
    return Result(PQexecPrepared(connection_, statement, n, params.data(), nullptr, nullptr, 0));
  }
  pg_conn* connection() const { return connection_; }

 private:
  PostgresScoreStore& store_;
  pg_conn* connection_;
};

PostgresScoreStore::PostgresScoreStore(const std::string& address, int connections) : address_(address) {
  try {
    for (int i = 0; i < connections; ++i) all_.push_back(Connect());
    // The table must exist before the loop below, because PostgreSQL resolves table names when a
    // statement is prepared.
    CreateSchema(all_.front());
    for (pg_conn* connection : all_) PrepareStatements(connection);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the connections opened so far are
    // closed here.
    for (pg_conn* connection : all_) PQfinish(connection);
    throw;
  }
  // all_ owns the connections for the life of the store; idle_ holds copies of the same pointers
  // for lending.
  idle_ = all_;
}

PostgresScoreStore::~PostgresScoreStore() {
  for (pg_conn* connection : all_) PQfinish(connection);
}

pg_conn* PostgresScoreStore::Connect() {
  pg_conn* connection = PQconnectdb(address_.c_str());
  if (PQstatus(connection) != CONNECTION_OK) {
    // libpq's message names host and port, never the password.
    std::string reason = ErrorOf(connection);
    // Even a failed attempt returns an object that must be finished. The message was copied before
    // this, as its text belongs to the connection.
    PQfinish(connection);
    throw StoreError("cannot connect to PostgreSQL: " + reason);
  }
  return connection;
}

void PostgresScoreStore::CreateSchema(pg_conn* connection) {
  // Several processes may start at once: one creates, the others find it made.
  Run(connection, ("SELECT pg_advisory_lock(" + std::to_string(kSchemaLock) + ")").c_str());
  try {
    Run(connection,
        "CREATE TABLE IF NOT EXISTS scores ("
        " name TEXT PRIMARY KEY NOT NULL,"
        " score INTEGER NOT NULL,"
        " changed_at BIGINT NOT NULL)");
    Run(connection, "CREATE INDEX IF NOT EXISTS scores_by_score ON scores (score DESC, name)");
  } catch (...) {
    Run(connection, ("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLock) + ")").c_str());
    throw;
  }
  // The lock is held by the session, not by a transaction, and this connection stays open in the
  // pool. Left locked, it would block every other process at its own start.
  Run(connection, ("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLock) + ")").c_str());
}

void PostgresScoreStore::PrepareStatements(pg_conn* connection) {
  // The names are what Execute is called with, and the order of values there must match $1, $2 and
  // $3. "put" replaces the score of a known name even with a lower one. "top" breaks ties by byte
  // order, whatever the database's locale.
  const std::pair<const char*, const char*> statements[] = {
      {"put",
       "INSERT INTO scores (name, score, changed_at) VALUES ($1, $2::integer, $3::bigint)"
       " ON CONFLICT (name) DO UPDATE SET score = excluded.score, changed_at = excluded.changed_at"},
      {"remove", "DELETE FROM scores WHERE name = $1"},
      {"find", "SELECT name, score, changed_at FROM scores WHERE name = $1"},
      {"top",
       "SELECT name, score, changed_at FROM scores WHERE score BETWEEN $1::bigint AND $2::bigint"
       " ORDER BY score DESC, name COLLATE \"C\" LIMIT $3::integer"},
  };
  for (const auto& [name, sql] : statements) {
    Result result(PQprepare(connection, name, sql, 0, nullptr));
    Check(connection, result, PGRES_COMMAND_OK);
  }
}

void PostgresScoreStore::Put(const std::string& name, std::int32_t score, std::int64_t changedAt) {
  Lease lease(*this);
  Check(lease.connection(), lease.Execute("put", {name, std::to_string(score), std::to_string(changedAt)}),
        PGRES_COMMAND_OK);
}

bool PostgresScoreStore::Remove(const std::string& name) {
  Lease lease(*this);
  // Declared after the lease, so the result is cleared before the connection goes back.
  Result result = lease.Execute("remove", {name});
  Check(lease.connection(), result, PGRES_COMMAND_OK);
  // PQcmdTuples gives the number of deleted rows as text. The name is the primary key, so this is
  // "1" or, when nobody had that name, "0".
  return std::string(PQcmdTuples(result.get())) != "0";
}

std::optional<Entry> PostgresScoreStore::Find(const std::string& name) {
  Lease lease(*this);
  Result result = lease.Execute("find", {name});
  Check(lease.connection(), result, PGRES_TUPLES_OK);
  // No row is a normal answer, not an error.
  if (PQntuples(result.get()) == 0) return std::nullopt;
  return RowOf(result.get(), 0);
}

std::vector<Entry> PostgresScoreStore::Top(ScoreRange range, int limit) {
  Lease lease(*this);
  // BETWEEN includes both ends, so neighbouring ranges must not share a bound or an entry would be
  // listed twice.
  Result result = lease.Execute("top", {std::to_string(range.low), std::to_string(range.high), std::to_string(limit)});
  Check(lease.connection(), result, PGRES_TUPLES_OK);
  std::vector<Entry> entries;
  for (int row = 0; row < PQntuples(result.get()); ++row) entries.push_back(RowOf(result.get(), row));
  return entries;
}

}  // namespace leaderboard
