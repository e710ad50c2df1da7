// The leaderboard server as a client meets it: a real process on loopback, over SQLite and over
// a PostgreSQL server of the test's own.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>

#include "ServerProcess.h"
#include "TemporaryPostgres.h"

namespace {
using namespace testing_leaderboard;

// The parameter of the Server suite: each TEST_P below runs once for either value.
enum class Backend { Sqlite, Postgres };

// One PostgreSQL server for the whole run (a cluster takes a second or two to make).
TemporaryPostgres& Postgres() {
  // Built on the first call, so a run with only SQLite tests starts no cluster, and destroyed at
  // program exit, after the tests are done with it.
  static TemporaryPostgres server;
  return server;
}

// A database of its own for each test, so tests do not see each other's entries.
std::string FreshPostgresDatabase() {
  // The process id keeps parallel runs apart and the counter keeps the tests of one run apart:
  // process 4321 makes lb_4321_0, then lb_4321_1.
  static std::atomic<int> next{0};
  const std::string name = "lb_" + std::to_string(getpid()) + "_" + std::to_string(next++);
  PGconn* admin = PQconnectdb(Postgres().Address().c_str());
  PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
  // A failed connection ends up here too: libpq then gives no successful result, so the caller
  // gets an empty name.
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  PQclear(result);
  PQfinish(admin);
  if (!ok) return "";
  const std::string address = Postgres().Address();
  // Swaps the last part of the address for the new name: "...:5433/postgres" becomes
  // "...:5433/lb_4321_0".
  return address.substr(0, address.rfind('/') + 1) + name;
}

// Gives each test an empty database and starts any number of servers on it. `directory` is set
// only for SQLite; PostgreSQL databases are not dropped one by one but go with the cluster.
class Server : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Postgres) {
      // The first PostgreSQL test pays for making the cluster here. Its error text is compared
      // with "" so that a failure prints the reason.
      ASSERT_EQ(Postgres().Error(), "");
      database = FreshPostgresDatabase();
      ASSERT_FALSE(database.empty());
    } else {
      std::string pattern = (std::filesystem::temp_directory_path() / "leaderboard-db-XXXXXX").string();
      ASSERT_TRUE(mkdtemp(pattern.data()));
      directory = pattern;
      database = directory + "/scores.db";
    }
  }
  void TearDown() override {
    // Whatever the test did, the codes never reached the access log.
    for (const auto& server : servers) {
      const std::string log = server->Log();
      EXPECT_EQ(log.find(kPrivateCode), std::string::npos) << log;
      EXPECT_EQ(log.find(kPublicCode), std::string::npos) << log;
    }
    // Stops the processes before their SQLite file is removed. The logs are read above because
    // this also destroys the objects that know where they are.
    servers.clear();
    if (!directory.empty()) std::filesystem::remove_all(directory);
  }

  // The reference stays good when more servers are started: the vector may move its pointers, but
  // not the ServerProcess objects they own. The default options are those under which the tests
  // expect no request to be refused for its rate.
  ServerProcess& Start(const std::vector<std::string>& extra = {"--burst", "0"}) {
    servers.push_back(std::make_unique<ServerProcess>(database, extra));
    return *servers.back();
  }
  // `path` brings its own leading slash: "/delete/Ann" becomes "/lb/CODE/delete/Ann".
  static std::string Private(const std::string& path) { return std::string("/lb/") + kPrivateCode + path; }
  static std::string Public(const std::string& path) { return std::string("/lb/") + kPublicCode + path; }

  // The (name, score) pairs of a reply's lines, in order.
  static std::vector<std::pair<std::string, int>> Entries(const std::string& body) {
    std::vector<std::pair<std::string, int>> entries;
    std::size_t start = 0;
    while (start < body.size()) {
      std::size_t end = body.find('\n', start);
      // The last line may lack its newline; it then runs to the end of the body.
      if (end == std::string::npos) end = body.size();
      const std::string line = body.substr(start, end - start);
      const std::size_t bar = line.find('|');
      // stoi stops at the first character that is not a digit, so further fields after the score
      // are ignored: "Ann|450|..." gives {"Ann", 450}. Text with no number makes it throw, which
      // fails the test.
      entries.emplace_back(line.substr(0, bar), std::stoi(line.substr(bar + 1)));
      start = end + 1;
    }
    return entries;
  }
  using List = std::vector<std::pair<std::string, int>>;

  List ListFrom(const ServerProcess& server) {
    HttpReply reply = Get(server.Port(), Public("/pipe"));
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_EQ(reply.status, 200);
    return Entries(reply.body);
  }
  // The name goes into the path as it stands, so callers percent-encode it themselves, as in
  // "Old%20Name".
  void Add(const ServerProcess& server, const std::string& name, const std::string& score) {
    HttpReply reply = Get(server.Port(), Private("/add-pipe/" + name + "/" + score));
    EXPECT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.body, "OK");
  }

  std::string directory;
  std::string database;
  std::vector<std::unique_ptr<ServerProcess>> servers;
};

TEST_P(Server, AddsListsReadsOneAndDeletes) {
  ServerProcess& server = Start();
  Add(server, "Ann", "300");
  Add(server, "Bob", "2000000");
  Add(server, "Ann", "450");  // a name has one entry: the newest score
  EXPECT_EQ(ListFrom(server), (List{{"Bob", 2000000}, {"Ann", 450}}));

  HttpReply one = Get(server.Port(), Public("/pipe-get/Ann"));
  EXPECT_EQ(one.status, 200);
  EXPECT_EQ(Entries(one.body), (List{{"Ann", 450}}));
  // An unknown name is answered with an empty body rather than an error text.
  EXPECT_EQ(Get(server.Port(), Public("/pipe-get/Nobody")).body, "");

  HttpReply deleted = Get(server.Port(), Private("/delete/Ann"));
  EXPECT_EQ(deleted.status, 200);
  EXPECT_EQ(deleted.body, "OK");
  EXPECT_EQ(ListFrom(server), (List{{"Bob", 2000000}}));
  EXPECT_EQ(Get(server.Port(), Private("/delete/Ann")).status, 200);  // already gone: still free
}

TEST_P(Server, ARenameAsTheGameDoesItLeavesOnlyTheNewName) {
  ServerProcess& server = Start();
  Add(server, "Old%20Name", "5000");
  ASSERT_EQ(Get(server.Port(), Private("/delete/Old%20Name")).body, "OK");
  Add(server, "New%20Name", "5000");
  EXPECT_EQ(ListFrom(server), (List{{"New Name", 5000}}));
}

TEST_P(Server, TheListHoldsTheTopOfEachTierRichestFirst) {
  // Three scores go into each tier and two are kept, so m1, c1 and a3 drop out. The values also
  // pin the limits (1000000 is still middle class, 100000 still alipin) and show that both ends of
  // the 32-bit range are accepted, since Add expects "OK" for each.
  ServerProcess& server = Start({"--burst", "0", "--tier-limit", "2"});
  const std::pair<const char*, const char*> scores[] = {
      {"m1", "1000001"}, {"m2", "3000000"}, {"m3", "2147483647"},  // millionaires
      {"c1", "100001"},  {"c2", "1000000"}, {"c3", "500000"},      // middle class
      {"a1", "100000"},  {"a2", "-5"},      {"a3", "-2147483648"}, // alipin
  };
  for (const auto& [name, score] : scores) Add(server, name, score);
  EXPECT_EQ(ListFrom(server), (List{{"m3", 2147483647}, {"m2", 3000000},
                                    {"c2", 1000000}, {"c3", 500000},
                                    {"a1", 100000}, {"a2", -5}}));
}

TEST_P(Server, NamesAreCleanedAsTheGameCleansThem) {
  ServerProcess& server = Start();
  // The encoded slash must not split the path: the server has to decode the name after finding the
  // parts, then drop the '/' and '|', leaving "abc".
  Add(server, "a%2Fb%7Cc", "7");                   // "a/b|c"
  Add(server, "Zo%C3%AB", "8");                    // UTF-8 kept
  EXPECT_EQ(ListFrom(server), (List{{"Zo\xc3\xab", 8}, {"abc", 7}}));
  // Reading and deleting clean the name the same way as adding, so differently written forms reach
  // the one entry "abc".
  EXPECT_EQ(Entries(Get(server.Port(), Public("/pipe-get/a%2Fbc")).body), (List{{"abc", 7}}));
  EXPECT_EQ(Get(server.Port(), Private("/delete/a%7Cb%2Fc")).body, "OK");
  EXPECT_EQ(ListFrom(server), (List{{"Zo\xc3\xab", 8}}));
}

TEST_P(Server, RefusesWhatItMustAndChangesNothing) {
  ServerProcess& server = Start();
  // The one entry that must survive every refused request below, including the delete sent with a
  // wrong code.
  Add(server, "Ann", "300");
  const std::string longName(65, 'x');
  // Targets are written just as they go over the wire. The expected status tells the reasons
  // apart: 403 for the code, 400 for a bad name or score, 414 for an overlong target and 404 for
  // an unknown command.
  struct Case {
    std::string target;
    int status;
  } cases[] = {
      {Public("/add-pipe/Eve/999"), 403},                  // reading code cannot write
      {"/lb/guess/delete/Ann", 403},
      {"/lb/guess/pipe", 403},
      {"/lb//pipe", 403},
      {Private("/add-pipe/Eve/2147483648"), 400},          // beyond 32 bits
      {Private("/add-pipe/Eve/1e3"), 400},
      {Private("/add-pipe/Eve/+-5"), 400},
      {Private("/add-pipe/Eve/"), 400},
      {Private("/add-pipe/%2F%7C/5"), 400},                // nothing left once cleaned
      {Private("/add-pipe/" + longName + "/5"), 400},
      {Private("/add-pipe/%FF%FE/5"), 400},                // not text
      {Private("/add-pipe/Eve%0A/5"), 400},                // would split a line
      {Private("/add-pipe/Eve%zz/5"), 400},
      {Private("/add-pipe/" + std::string(3000, 'y') + "/5"), 414},
      {Private("/nonsense"), 404},
  };
  for (const Case& c : cases) {
    HttpReply reply = Get(server.Port(), c.target);
    // Cut to 80 characters because one target is over 3000 long.
    EXPECT_EQ(reply.status, c.status) << c.target.substr(0, 80);
    EXPECT_NE(reply.body, "OK");
  }
  EXPECT_EQ(ListFrom(server), (List{{"Ann", 300}}));
  EXPECT_EQ(Get(server.Port(), Private("/pipe")).status, 200);  // the private code reads too
}

TEST_P(Server, ABurstThenTheSteadyRateThenARefusal) {
  // Five reads use up the burst, so the sixth request is refused, and so is the write after it:
  // reads and writes, with either code, draw on one allowance. This relies on these requests
  // taking less than a second together, or the steady rate would let another through.
  ServerProcess& server = Start({"--burst", "5", "--per-second", "1"});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get(server.Port(), Public("/pipe")).status, 200) << i;
  EXPECT_EQ(Get(server.Port(), Public("/pipe")).status, 429);
  EXPECT_EQ(Get(server.Port(), Private("/add-pipe/Ann/1")).status, 429);
  EXPECT_EQ(Get(server.Port(), "/health").status, 200);  // a health check is never refused
  // 100 ms more than the second needed to earn one request, which the single read in ListFrom then
  // spends.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(ListFrom(server), List{});  // a second later one more; the refused add changed nothing
}

TEST_P(Server, TwoProcessesOnOneDatabaseSeeEachOthersWrites) {
  // Each process reads what the other wrote, and b deletes an entry that a added. A server
  // answering from its own memory instead of the database would fail here.
  ServerProcess& a = Start();
  ServerProcess& b = Start();
  Add(a, "Ann", "300");
  EXPECT_EQ(ListFrom(b), (List{{"Ann", 300}}));
  Add(b, "Bob", "400");
  ASSERT_EQ(Get(b.Port(), Private("/delete/Ann")).body, "OK");
  EXPECT_EQ(ListFrom(a), (List{{"Bob", 400}}));
}

TEST_P(Server, StopsCleanlyOnSigtermAndKeepsItsData) {
  {
    ServerProcess& server = Start();
    Add(server, "Ann", "300");
    EXPECT_EQ(Get(server.Port(), "/health").body, "OK");
    // Stop gives the exit status, or -1 when a signal ended the process, so 0 proves the server
    // handled SIGTERM itself. The log is a file and can still be read afterwards.
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_NE(server.Log().find("\"stopped\""), std::string::npos);
  }
  // A second process on the same database. The stopped one stays in `servers`, where TearDown
  // still checks its log and its destructor finds nothing left to stop.
  EXPECT_EQ(ListFrom(Start()), (List{{"Ann", 300}}));
}

// With a certificate and its key the same service speaks HTTPS, and plain HTTP reaches nothing.
TEST(ServerTls, ServesHttpsWithTheGivenCertificate) {
  std::string pattern = (std::filesystem::temp_directory_path() / "leaderboard-tls-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const std::string dir = pattern;
  // Makes a self-signed certificate for the loopback address. -nodes leaves the key without a
  // passphrase, so nothing has to be typed in. The test needs the openssl command on the path and
  // stops here without it.
  ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + dir +
                         "/key.pem -out " + dir + "/cert.pem 2>/dev/null")
                            .c_str()),
            0);
  {
    // The enclosing block ends the server before its directory is removed.
    ServerProcess server(dir + "/scores.db", {"--certificate", dir + "/cert.pem", "--private-key", dir + "/key.pem"});
    EXPECT_EQ(server.BaseUrl().rfind("https://127.0.0.1:", 0), 0u) << server.BaseUrl();
    httplib::SSLClient client("127.0.0.1", server.Port());
    // A self-signed certificate is its own issuer, so naming it as the authority lets the client
    // keep verification on.
    client.set_ca_cert_path((dir + "/cert.pem").c_str());
    client.enable_server_certificate_verification(true);
    auto added = client.Get(std::string("/lb/") + kPrivateCode + "/add-pipe/Ann/300");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->body, "OK");
    auto listed = client.Get(std::string("/lb/") + kPublicCode + "/pipe");
    ASSERT_TRUE(listed);
    // The eight characters of "Ann|300|" cover name and score; what follows on the line is left
    // unchecked.
    EXPECT_EQ(listed->body.substr(0, 8), "Ann|300|");
    // Status 0 is how Get reports that no HTTP reply came back.
    EXPECT_EQ(Get(server.Port(), "/health").status, 0);  // plain HTTP gets no answer
  }
  std::filesystem::remove_all(dir);
}

// The generator gives readable test names, such as
// Backends/Server.AddsListsReadsOneAndDeletes/Sqlite, which can be used in a filter.
INSTANTIATE_TEST_SUITE_P(Backends, Server, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
