#pragma once
// The bytes of a class record between its object id and its values (class name, member names,
// member types, library id) as the writer lays them out for a described record, with the places
// of the library ids in them. A record's class takes them once; the direct writer copies them and
// the direct reader compares a file against them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Graph.h"

namespace engine::data {

// The writer gives the root object id 1 and the library record the next id.
inline constexpr std::int32_t kWrittenLibraryId = 2;

struct ClassLayout {
  std::string bytes;                    // with kWrittenLibraryId wherever a library id stands
  std::vector<std::size_t> libraryIdAt;  // byte offsets of the INT32 library ids in `bytes`
};

struct LaidOutMember {
  std::string_view name;
  MemberType type;
};

ClassLayout LayOutClass(std::string_view className, const std::vector<LaidOutMember>& members);

}  // namespace engine::data
