/*
 * Checks that secret strings are replaced by a [secret] mark, first by Redact alone and then
 * inside a Log, where the captured entries and the sinks must both receive the message already
 * masked.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Redact.h"

namespace engine {
namespace {

// The last two rows are the edge cases: an empty secret matches nothing, and the secret "secret"
// is not found again inside the mark just written for it.
TEST(RedactTest, EveryOccurrenceOfEverySecretIsMarked) {
  struct Case {
    const char* text;
    std::vector<std::string> secrets;
    const char* expected;
  } cases[] = {
      {"GET /lb/s3cr3t/add-pipe/Ann/5", {"s3cr3t"}, "GET /lb/[secret]/add-pipe/Ann/5"},
      {"host s3cr3ts3cr3t and pub", {"s3cr3t", "pub"}, "host [secret][secret] and [secret]"},
      {"nothing to hide", {"", "absent"}, "nothing to hide"},
      {"a secret inside the mark", {"secret"}, "a [secret] inside the mark"},
  };
  for (const Case& c : cases) EXPECT_EQ(Redact(c.text, c.secrets), c.expected) << c.text;
}

TEST(LogTest, SecretsItKnowsNeverReachAnEntry) {
  Context ctx;
  Log& log = ctx.GetLog();
  log.StartCapture();
  log.SetQuiet(true);
  std::vector<std::string> sunk;
  log.AddSink([&](const LogEntry& e) { sunk.push_back(e.message); });
  log.AddSecret("priv-MARK");
  log.AddSecret("");
  LogWarning("Could not resolve host: dreamlo.compriv-MARK");
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].message, "Could not resolve host: dreamlo.com[secret]");
  EXPECT_EQ(sunk, std::vector<std::string>{"Could not resolve host: dreamlo.com[secret]"});
}

}  // namespace
}  // namespace engine
