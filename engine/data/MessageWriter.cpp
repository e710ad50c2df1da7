/*
 * Appends one message to a string in call order: Begin writes the opening records and returns the
 * root's id, ClassHead and the value calls follow, and Finish drains the queue that Reference
 * fills before it closes the message. Object ids come from one counter, next_, so the order of
 * calls decides them. A failure is a flag that stays set while writing goes on, and Finish turns
 * it into nullopt.
 */
#include "engine/data/MessageWriter.h"

#include <climits>

namespace engine::data {

void MessageWriter::String(std::string_view s) {
  if (s.size() > INT32_MAX) {
    Fail();
    return;
  }
  auto n = static_cast<std::uint32_t>(s.size());
  do {
    std::uint8_t b = n & 0x7f;
    n >>= 7;
    // The high bit says that more bytes follow, so 300 becomes AC 02; length 0 still writes one
    // byte.
    U8(n ? (b | 0x80) : b);
  } while (n);
  out_.append(s);
}

std::int32_t MessageWriter::Begin(std::string_view library, std::size_t expectedBytes) {
  out_.reserve(32 + library.size() + expectedBytes);
  U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
  const std::int32_t root = next_++;
  I32(root);
  I32(-1);
  I32(1);
  I32(0);
  if (library.empty()) Fail();
  U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
  const std::int32_t libraryId = next_++;
  // ClassHead appends layout bytes unchanged, library ids included, so the library must get this
  // fixed id.
  if (libraryId != kWrittenLibraryId) Fail();
  I32(libraryId);
  String(library);
  return root;
}

void MessageWriter::ClassHead(const ClassLayout& layout, std::int32_t id) {
  for (std::size_t i = 0; i < writtenCount_; ++i) {
    // Two layout objects with equal bytes count as the same class.
    if (written_[i].layout != &layout && written_[i].layout->bytes != layout.bytes) continue;
    U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
    I32(id);
    I32(written_[i].id);
    return;
  }
  if (writtenCount_ == kMaxClasses) Fail();
  else written_[writtenCount_++] = {&layout, id};
  U8(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
  I32(id);
  out_.append(layout.bytes);
}

void MessageWriter::InlineString(std::string_view s) {
  U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
  I32(next_++);
  String(s);
}

void MessageWriter::Null() { U8(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

void MessageWriter::Reference(const void* record, WriteNested write) {
  const std::int32_t id = next_++;
  queue_.push_back({record, write, id});
  U8(static_cast<std::uint8_t>(RecordType::MemberReference));
  I32(id);
}

void MessageWriter::DateTimeValue(const DateTime& d) {
  auto kind = static_cast<int>(d.kind);
  if (d.ticks < 0 || d.ticks > kMaxDateTimeTicks || kind < 0 || kind > 2) Fail();
  Le((static_cast<std::uint64_t>(kind) << 62) | static_cast<std::uint64_t>(d.ticks), 8);
}

std::optional<std::string> MessageWriter::Finish() {
  // Writing a nested record may queue more.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    // Copied because the write may queue more, and a push_back can move the elements of queue_.
    const Nested nested = queue_[i];
    nested.write(nested.record, *this, nested.id);
  }
  U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
  if (failed_) return std::nullopt;
  return std::move(out_);
}

}  // namespace engine::data
