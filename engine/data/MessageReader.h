#pragma once
// Reads the layout the direct writer gives (and .NET's serialiser gives too) straight into
// described records, without building a graph. It takes that layout only, with every check the
// general reader makes on it; on anything else (members in another order, shared strings, runs of
// nulls, a damaged message) it gives up, and the caller reads the message with the general reader,
// which takes every layout and says what is wrong with a damaged one. It never allocates.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/data/ClassLayout.h"
#include "engine/data/Graph.h"

namespace engine::data {

class MessageReader {
 public:
  // Reads the class record of a nested record whose type byte and object id are read.
  using ReadNested = bool (*)(MessageReader& reader, std::uint8_t recordType, std::int32_t id, void* record);

  explicit MessageReader(std::string_view bytes) : data_(bytes) {}

  bool U8(std::uint8_t& v);
  bool Le(std::uint64_t& v, int size);
  bool I32(std::int32_t& v);
  // LengthPrefixedString, as a view into the message.
  bool String(std::string_view& s);

  // The header and the record type and id of the root's class record.
  bool Begin(std::uint8_t& recordType, std::int32_t& id);
  // A class record up to its values, whose type byte and id are read: the layout itself, or a
  // ClassWithId naming an earlier record of that layout.
  bool ClassHead(std::uint8_t recordType, std::int32_t id, const ClassLayout& layout);
  // A string member: a BinaryObjectString, or null.
  bool StringValue(std::optional<std::string_view>& s);
  // A nested record: a reference to a class record that follows the root, read into `record`.
  bool Reference(void* record, ReadNested read);
  // The nested records and the message end.
  bool Finish();

  template <class F>
  bool Primitive(F& out) {
    if constexpr (std::is_same_v<F, bool>) {
      std::uint8_t b = 0;
      if (!U8(b) || b > 1) return false;
      out = b == 1;
      return true;
    } else if constexpr (std::is_same_v<F, DateTime>) {
      return DateTimeValue(out);
    } else {
      std::uint64_t raw = 0;
      if constexpr (std::is_same_v<F, TimeSpan>) {
        if (!Le(raw, 8)) return false;
        out.ticks = static_cast<std::int64_t>(raw);
      } else {
        if (!Le(raw, sizeof(F))) return false;
        if constexpr (std::is_same_v<F, float>) out = std::bit_cast<float>(static_cast<std::uint32_t>(raw));
        else if constexpr (std::is_same_v<F, double>) out = std::bit_cast<double>(raw);
        else out = static_cast<F>(raw);
      }
      return true;
    }
  }

 private:
  // The next record's type, after any library records.
  bool NextRecord(std::uint8_t& type);
  bool Library();
  bool LibraryKnown(std::int32_t id) const;
  // A new object id: not 0, not defined before.
  bool NewId(std::int32_t& id);
  bool Defined(std::int32_t id) const;
  // The next bytes are `expected`.
  bool Expect(std::string_view expected);
  bool DateTimeValue(DateTime& out);

  struct ClassRead {
    std::int32_t id;
    const ClassLayout* layout;
  };
  struct Pending {
    std::int32_t id;
    void* record;
    ReadNested read;
  };
  // What a message holds before the general reader takes over.
  static constexpr std::size_t kMaxObjects = 32, kMaxLibraries = 4, kMaxClasses = 8, kMaxPending = 8;

  std::string_view data_;
  std::size_t pos_ = 0;
  std::int32_t rootId_ = 0;
  std::array<std::int32_t, kMaxObjects> ids_;  // the first idCount_ hold ids; the rest is never read
  std::size_t idCount_ = 0;
  std::array<std::int32_t, kMaxLibraries> libraries_;
  std::size_t libraryCount_ = 0;
  std::array<ClassRead, kMaxClasses> classes_;
  std::size_t classCount_ = 0;
  std::array<Pending, kMaxPending> pending_;
  std::size_t pendingCount_ = 0;
};

}  // namespace engine::data
