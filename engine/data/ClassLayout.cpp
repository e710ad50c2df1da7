/*
 * Writes a class description as bytes and notes where each library id lands, so that the ids can
 * be located later without parsing.
 */
#include "engine/data/ClassLayout.h"

#include "engine/data/MessageWriter.h"

namespace engine::data {

ClassLayout LayOutClass(std::string_view className, const std::vector<LaidOutMember>& members) {
  MessageWriter w;
  ClassLayout layout;
  auto libraryId = [&] {
    // Taken before the write, so it is the offset of the id's first byte.
    layout.libraryIdAt.push_back(w.Size());
    w.I32(kWrittenLibraryId);
  };
  w.String(className);
  w.I32(static_cast<std::int32_t>(members.size()));
  for (const LaidOutMember& m : members) w.String(m.name);
  for (const LaidOutMember& m : members) w.U8(static_cast<std::uint8_t>(m.type.binary));
  for (const LaidOutMember& m : members) {
    if (m.type.binary == BinaryType::Primitive || m.type.binary == BinaryType::PrimitiveArray)
      w.U8(static_cast<std::uint8_t>(m.type.primitive));
    if (m.type.binary == BinaryType::SystemClass || m.type.binary == BinaryType::Class) w.String(m.type.className);
    if (m.type.binary == BinaryType::Class) libraryId();
  }
  // The class's own library id closes the layout: two members of kind Class give three offsets.
  libraryId();
  layout.bytes = w.Take();
  return layout;
}

}  // namespace engine::data
