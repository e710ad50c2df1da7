/*
 * Runs a table of addresses through BaseAddressProblem, which returns an empty string for an
 * address that serves and a text naming the reason for one that does not.
 */
#include "engine/net/BaseAddress.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(BaseAddress, OnlyHttpAddressesWithAHostAndAPathEndingInASlashServe) {
  struct Case {
    const char* url;
    const char* problem;  // part of the reason, "" when the address serves
  } cases[] = {
      {"http://dreamlo.com/lb/", ""},
      {"https://dreamlo.com/lb/", ""},
      {"HTTP://127.0.0.1:8080/lb/", ""},
      {"http://host/", ""},
      {"http://host", "no path"},
      {"http://host:80", "no path"},
      {"http://host/lb", "does not end"},
      {"http://host?x=/", "no path"},
      {"http://host/lb/?x=/", "query"},
      {"http://host/lb/#top/", "query or a fragment"},
      {"http:///lb/", "no host"},
      {"ftp://host/lb/", "not an http"},
      {"dreamlo.com/lb/", "not an http"},
      {"", "not an http"},
      {"http://host/l b/", "space"},
      {"http://host/lb/\n", "control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string problem = BaseAddressProblem(c.url);
    // An empty expected text needs an exact match: find("") succeeds at position 0 of every
    // string, so the substring check below would accept an address that has a problem.
    if (*c.problem == '\0') EXPECT_EQ(problem, "");
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace engine::net
