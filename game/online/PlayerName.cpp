#include "game/online/PlayerName.h"

#include "game/online/ScoreList.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string Trim(const std::string& s) {
  std::size_t first = 0, last = s.size();
  while (first < last && IsBlank(s[first])) ++first;
  while (last > first && IsBlank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// The first `count` code points of UTF-8 text.
std::string FirstCharacters(const std::string& s, int count) {
  std::size_t end = 0;
  for (int n = 0; end < s.size(); ++n) {
    if (n == count) break;
    ++end;
    while (end < s.size() && IsContinuation(s[end])) ++end;
  }
  return s.substr(0, end);
}
}  // namespace

std::string playername::Clean(const std::string& typed) {
  // Cut after trimming, then trim again: the cut may leave a blank at the end.
  return Trim(FirstCharacters(Trim(scorelist::Clean(typed)), kMaxCharacters));
}
