#pragma once
// Grows whenever a Transform of this thread gets another parent or moves to another place among
// its siblings (a root object among its scene's roots), so that a reader of the hierarchy's
// shape can tell it stood still.
#include <cstdint>

namespace engine {

std::uint64_t HierarchyChanges();

}  // namespace engine
