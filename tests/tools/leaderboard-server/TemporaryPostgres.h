#pragma once
// A PostgreSQL server of the test's own: a fresh cluster in a temporary directory on a free
// loopback port, trusted local login, removed when destroyed. As root it runs as the
// "postgres" user, since the server refuses to run as root.
#include <string>

namespace testing_leaderboard {

class TemporaryPostgres {
 public:
  TemporaryPostgres();
  ~TemporaryPostgres();
  TemporaryPostgres(const TemporaryPostgres&) = delete;
  TemporaryPostgres& operator=(const TemporaryPostgres&) = delete;

  // "postgresql://quorvella@127.0.0.1:PORT/postgres"
  const std::string& Address() const { return address_; }
  // Empty when the server runs; otherwise what went wrong.
  const std::string& Error() const { return error_; }

 private:
  std::string Run(const std::string& command) const;

  std::string directory_;
  std::string address_;
  std::string error_;
  bool started_ = false;
};

}  // namespace testing_leaderboard
