#pragma once
// Checks an address that request paths are appended to: an http or https address with a host
// and a path that ends in "/", without a query or fragment, so that whatever follows it lands
// in the path and never in the host name.
#include <string>
#include <string_view>

namespace engine::net {

// Empty when `url` is such an address; else what is wrong with it.
std::string BaseAddressProblem(std::string_view url);

}  // namespace engine::net
