/*
 * Checks EscapeUrlSegment against pairs of plain and escaped text; characters beyond ASCII are
 * escaped byte by byte, so ë, which is C3 AB in UTF-8, becomes %C3%AB.
 */
#include "engine/net/UrlEscape.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(UrlEscape, KeepsUnreservedCharactersAndEncodesTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"Player3071", "Player3071"},
      {"-._~", "-._~"},
      {"two words", "two%20words"},
      {"a/b?c=d&e#f", "a%2Fb%3Fc%3Dd%26e%23f"},
      {"100%+1", "100%25%2B1"},
      {"|pipe|", "%7Cpipe%7C"},
      {"Zoë", "Zo%C3%AB"},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {"\x7f\x01", "%7F%01"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeUrlSegment(text), escaped) << text;
}

}  // namespace
}  // namespace engine::net
