/*
 * Decodes a message front to back through one cursor, pos_, and returns false at the first byte
 * that does not fit. Begin comes first and gives the root's record type and id; ClassHead then
 * checks the class description, the caller reads the values in layout order, and Finish reads the
 * nested records that Reference queued. The ids, libraries and classes met so far sit in fixed
 * arrays that these calls share, so a full array is refused like a mismatch. After a false the
 * cursor may stand inside a record, so reading cannot go on from there.
 */
#include "engine/data/MessageReader.h"

#include <algorithm>
#include <cstring>

namespace engine::data {
namespace {
constexpr auto kClassWithTypes = static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes);
constexpr auto kClassWithId = static_cast<std::uint8_t>(RecordType::ClassWithId);
}  // namespace

bool MessageReader::U8(std::uint8_t& v) {
  if (pos_ == data_.size()) return false;
  v = static_cast<std::uint8_t>(data_[pos_++]);
  return true;
}

bool MessageReader::Le(std::uint64_t& v, int size) {
  // Compares with what is left instead of adding to pos_, so the test cannot wrap; a short input
  // leaves v and the cursor as they were.
  if (data_.size() - pos_ < static_cast<std::size_t>(size)) return false;
  v = 0;
  for (int i = 0; i < size; ++i) v |= std::uint64_t{static_cast<std::uint8_t>(data_[pos_ + i])} << (8 * i);
  pos_ += static_cast<std::size_t>(size);
  return true;
}

bool MessageReader::I32(std::int32_t& v) {
  std::uint64_t raw = 0;
  if (!Le(raw, 4)) return false;
  v = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
  return true;
}

bool MessageReader::String(std::string_view& s) {
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    std::uint8_t b = 0;
    // The fifth byte supplies bits 28 to 30, so a value above 7 would pass 2^31 - 1 or ask for a
    // sixth byte. As a normal case, AC 02 gives 0x2C + (2 << 7) = 300.
    if (!U8(b) || (i == 4 && b > 0x07)) return false;
    length |= std::uint32_t{b & 0x7fu} << (7 * i);
    if (!(b & 0x80)) break;
  }
  if (data_.size() - pos_ < length) return false;
  s = data_.substr(pos_, length);
  pos_ += length;
  return true;
}

bool MessageReader::Expect(std::string_view expected) {
  if (data_.size() - pos_ < expected.size() || std::memcmp(data_.data() + pos_, expected.data(), expected.size()) != 0)
    return false;
  pos_ += expected.size();
  return true;
}

bool MessageReader::Begin(std::uint8_t& recordType, std::int32_t& id) {
  std::uint8_t type = 0;
  std::int32_t headerId = 0, major = 0, minor = 0;
  if (!U8(type) || type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) return false;
  if (!I32(rootId_) || rootId_ == 0 || !I32(headerId) || !I32(major) || !I32(minor) || major != 1 || minor != 0)
    return false;
  // NewId also records the root as defined, so a later Reference to the root is refused and a
  // cyclic message is not taken here.
  return NextRecord(recordType) && NewId(id) && id == rootId_;
}

bool MessageReader::NextRecord(std::uint8_t& type) {
  for (;;) {
    if (!U8(type)) return false;
    if (type != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) return true;
    if (!Library()) return false;
  }
}

bool MessageReader::Library() {
  std::int32_t id = 0;
  std::string_view name;
  // The capacity test stands before the store below, which keeps the index inside the array.
  if (!I32(id) || id == 0 || !String(name) || name.empty() || LibraryKnown(id) || libraryCount_ == kMaxLibraries)
    return false;
  libraries_[libraryCount_++] = id;
  return true;
}

bool MessageReader::LibraryKnown(std::int32_t id) const {
  return std::find(libraries_.begin(), libraries_.begin() + libraryCount_, id) != libraries_.begin() + libraryCount_;
}

bool MessageReader::Defined(std::int32_t id) const {
  return std::find(ids_.begin(), ids_.begin() + idCount_, id) != ids_.begin() + idCount_;
}

bool MessageReader::NewId(std::int32_t& id) {
  if (!I32(id) || id == 0 || Defined(id) || idCount_ == kMaxObjects) return false;
  ids_[idCount_++] = id;
  return true;
}

bool MessageReader::ClassHead(std::uint8_t recordType, std::int32_t id, const ClassLayout& layout) {
  if (recordType == kClassWithTypes) {
    std::size_t from = 0;
    // Each library id is a hole of four bytes in the layout. With holes at 10 and 30, bytes 0 to 9
    // must match, an id is read, bytes 14 to 29 must match, another id is read, and the rest is
    // compared from 34 on. The id may differ from the layout's as long as its library record came
    // before.
    for (std::size_t at : layout.libraryIdAt) {
      std::int32_t library = 0;
      if (!Expect(std::string_view(layout.bytes).substr(from, at - from)) || !I32(library) || !LibraryKnown(library))
        return false;
      from = at + 4;
    }
    if (!Expect(std::string_view(layout.bytes).substr(from))) return false;
  } else if (recordType == kClassWithId) {
    std::int32_t metadataId = 0;
    if (!I32(metadataId)) return false;
    // Layouts are compared by address, so the earlier record must have been read with the same
    // ClassLayout object.
    auto earlier = std::find_if(classes_.begin(), classes_.begin() + classCount_,
                                [&](const ClassRead& c) { return c.id == metadataId && c.layout == &layout; });
    if (earlier == classes_.begin() + classCount_) return false;
  } else {
    return false;
  }
  if (classCount_ == kMaxClasses) return false;
  // A ClassWithId record is entered too, so a later one may name either id.
  classes_[classCount_++] = {id, &layout};
  return true;
}

bool MessageReader::StringValue(std::optional<std::string_view>& s) {
  std::uint8_t type = 0;
  if (!NextRecord(type)) return false;
  if (type == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
    s.reset();
    return true;
  }
  std::int32_t id = 0;
  std::string_view text;
  if (type != static_cast<std::uint8_t>(RecordType::BinaryObjectString) || !NewId(id) || !String(text)) return false;
  s = text;
  return true;
}

bool MessageReader::Reference(void* record, ReadNested read) {
  std::uint8_t type = 0;
  std::int32_t id = 0;
  // The target has to follow the reference, so an id already defined is refused.
  if (!NextRecord(type) || type != static_cast<std::uint8_t>(RecordType::MemberReference) || !I32(id) || id == 0 ||
      Defined(id) || pendingCount_ == kMaxPending)
    return false;
  auto end = pending_.begin() + pendingCount_;
  // Two references to one id would need one object read into two records, which this reader does
  // not do.
  if (std::find_if(pending_.begin(), end, [&](const Pending& p) { return p.id == id; }) != end) return false;
  pending_[pendingCount_++] = {id, record, read};
  return true;
}

bool MessageReader::Finish() {
  for (;;) {
    std::uint8_t type = 0;
    if (!NextRecord(type)) return false;
    // The message may end once no reference still waits for its class record.
    if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) return pendingCount_ == 0;
    std::int32_t id = 0;
    if ((type != kClassWithTypes && type != kClassWithId) || !NewId(id)) return false;
    auto end = pending_.begin() + pendingCount_;
    auto it = std::find_if(pending_.begin(), end, [&](const Pending& p) { return p.id == id; });
    if (it == end) return false;
    // Copied before the last entry overwrites its slot, because the read below may call Reference
    // and change pending_ again.
    const Pending nested = *it;
    *it = pending_[--pendingCount_];
    if (!nested.read(*this, type, id, nested.record)) return false;
  }
}

bool MessageReader::DateTimeValue(DateTime& out) {
  std::uint64_t raw = 0;
  if (!Le(raw, 8)) return false;
  // The top two bits hold the kind and the other 62 the ticks, so 0x4000000000000001 is kind 1
  // with 1 tick.
  auto kind = static_cast<int>(raw >> 62);
  auto ticks = static_cast<std::int64_t>(raw & ((std::uint64_t{1} << 62) - 1));
  if (kind == 3 || ticks > kMaxDateTimeTicks) return false;
  out = DateTime{ticks, static_cast<DateTimeKind>(kind)};
  return true;
}

}  // namespace engine::data
