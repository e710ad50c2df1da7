#pragma once
// Grows whenever a Transform of this thread moves to another place among its siblings (or a root
// object among its scene's roots), so that a reader of that order can tell it stood still.
#include <cstdint>

namespace engine {

std::uint64_t SiblingOrderChanges();

}  // namespace engine
