#pragma once
// Escaping of one path segment of a URL: the text's UTF-8 bytes, every byte other than the
// unreserved characters (A-Z a-z 0-9 - . _ ~) written as %XX (upper-case hex). A space becomes
// %20, "/" becomes %2F.
#include <string>
#include <string_view>

namespace engine::net {

std::string EscapeUrlSegment(std::string_view text);

}  // namespace engine::net
