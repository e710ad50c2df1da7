/*
 * Tests the address in stages, scheme, forbidden bytes, host and path, and returns the text for
 * the first fault found.
 */
#include "engine/net/BaseAddress.h"

#include <algorithm>
#include <cctype>

namespace engine::net {
namespace {
// `prefix` must be in lower case, because only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}
}  // namespace

std::string BaseAddressProblem(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
  else if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
  else return "it is not an http or https address";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return "it holds a space or a control character";
  const std::size_t pathAt = rest.find_first_of("/?#");
  if (pathAt == 0) return "it names no host";
  if (pathAt == std::string_view::npos || rest[pathAt] != '/') return "it has no path";
  const std::string_view path = rest.substr(pathAt);
  if (path.find_first_of("?#") != std::string_view::npos) return "it has a query or a fragment";
  if (path.back() != '/') return "its path does not end in \"/\"";
  return {};
}

}  // namespace engine::net
