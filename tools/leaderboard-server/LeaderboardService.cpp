#include "LeaderboardService.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

#include "PlayerName.h"

namespace leaderboard {
namespace {
// The tiers the game shows, richest first: the list holds the top entries of each.
constexpr ScoreRange kTiers[] = {
    {1000001, std::numeric_limits<std::int32_t>::max()},
    {100001, 1000000},
    {std::numeric_limits<std::int32_t>::min(), 100000},
};

// A code, an operation, a name and a score fit many times over.
constexpr std::size_t kMaxTarget = 2048;

Reply Refuse(int status, std::string operation, const std::string& why) {
  return {status, "ERROR: " + why, std::move(operation)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One path segment decoded; nullopt for a broken escape.
std::optional<std::string> Decode(const std::string& segment) {
  std::string out;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] != '%') {
      out += segment[i];
      continue;
    }
    if (i + 2 >= segment.size()) return std::nullopt;
    const int high = HexDigit(segment[i + 1]), low = HexDigit(segment[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += char(high * 16 + low);
    i += 2;
  }
  return out;
}

// The path's segments, decoded one by one so an escaped "/" inside a name stays in its segment.
std::optional<std::vector<std::string>> Segments(const std::string& target) {
  const std::string path = target.substr(0, target.find('?'));
  std::vector<std::string> segments;
  std::size_t start = 1;
  if (path.empty() || path[0] != '/') return std::nullopt;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    auto decoded = Decode(path.substr(start, end - start));
    if (!decoded) return std::nullopt;
    segments.push_back(std::move(*decoded));
    start = end + 1;
  }
  return segments;
}

// Compares without an early exit, so the time taken says nothing of how much of a code matched.
bool SameCode(const std::string& given, const std::string& code) {
  if (code.empty() || given.size() != code.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < code.size(); ++i) difference |= static_cast<unsigned char>(given[i] ^ code[i]);
  return difference == 0;
}

// A whole decimal number in the 32-bit range, with an optional minus sign and nothing else.
std::optional<std::int32_t> Score(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string UtcTime(std::int64_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// The line format the game reads: name and score first; the rest it ignores.
void AppendLine(std::string& body, const Entry& entry, std::size_t rank) {
  body += entry.name + "|" + std::to_string(entry.score) + "|0||" + UtcTime(entry.changedAt) + "|" +
          std::to_string(rank) + "\n";
}

std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

LeaderboardService::LeaderboardService(ScoreStore& store, ServiceOptions options, Now now)
    : store_(store),
      options_(std::move(options)),
      limiter_(options_.burst, options_.perSecond),
      now_(now ? std::move(now) : Now(SystemNow)) {}

Reply LeaderboardService::Handle(const Request& request) {
  if (request.method != "GET" && request.method != "HEAD") return Refuse(405, "method", "only GET");
  if (request.target.size() > kMaxTarget) return Refuse(414, "too-long", "request too long");
  const auto segments = Segments(request.target);
  if (!segments) return Refuse(400, "bad-path", "malformed path");
  const std::vector<std::string>& s = *segments;
  if (s.size() == 1 && s[0] == "health") return {200, "OK", "health"};
  if (!limiter_.Allow(request.remote)) return Refuse(429, "rate-limited", "too many requests");
  if (s.size() < 3 || s[0] != "lb") return Refuse(404, "unknown", "no such request");

  const bool isPrivate = SameCode(s[1], options_.privateCode);
  const bool isPublic = isPrivate || SameCode(s[1], options_.publicCode);
  const std::string& operation = s[2];
  try {
    if ((operation == "add-pipe" || operation == "add") && s.size() == 5) {
      if (!isPrivate) return Refuse(403, "add", "wrong code");
      return Add(s[3], s[4]);
    }
    if (operation == "delete" && s.size() == 4) {
      if (!isPrivate) return Refuse(403, "delete", "wrong code");
      return Delete(s[3]);
    }
    if (operation == "pipe" && s.size() == 3) {
      if (!isPublic) return Refuse(403, "list", "wrong code");
      return List();
    }
    if (operation == "pipe-get" && s.size() == 4) {
      if (!isPublic) return Refuse(403, "get", "wrong code");
      return Get(s[3]);
    }
  } catch (const StoreError&) {
    return Refuse(500, operation, "storage unavailable");
  }
  return Refuse(404, "unknown", "no such request");
}

Reply LeaderboardService::Add(const std::string& name, const std::string& scoreText) {
  const auto stored = StoredName(name);
  if (!stored) return Refuse(400, "add", "name empty, too long or not text");
  const auto score = Score(scoreText);
  if (!score) return Refuse(400, "add", "score is not a 32-bit whole number");
  store_.Put(*stored, *score, now_());
  return {200, "OK", "add"};
}

Reply LeaderboardService::Delete(const std::string& name) {
  const auto stored = StoredName(name);
  if (!stored) return Refuse(400, "delete", "name empty, too long or not text");
  store_.Remove(*stored);  // deleting a name that is not there is no error: the name is free
  return {200, "OK", "delete"};
}

Reply LeaderboardService::List() {
  Reply reply{200, "", "list"};
  std::size_t rank = 0;
  for (const ScoreRange& tier : kTiers)
    for (const Entry& entry : store_.Top(tier, options_.tierLimit)) AppendLine(reply.body, entry, rank++);
  return reply;
}

Reply LeaderboardService::Get(const std::string& name) {
  Reply reply{200, "", "get"};
  const auto stored = StoredName(name);
  if (!stored) return reply;
  if (auto entry = store_.Find(*stored)) AppendLine(reply.body, *entry, 0);
  return reply;
}

}  // namespace leaderboard
