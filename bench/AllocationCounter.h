#pragma once
// Counts the heap allocations of the program it is linked into (operator new replaced), so that
// a benchmark can say how many a frame made.
#include <cstdint>

namespace bench {

std::uint64_t Allocations();

}  // namespace bench
