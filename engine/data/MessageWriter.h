#pragma once
// Writes described records straight into the bytes of one MS-NRBF message, laid out exactly as
// WriteMessage lays out the graph of the same record, without building that graph: the header,
// the library record, the root's class record, strings inline under ids given as they are met,
// nested records as references written after the root in the order met (a repeated class by
// ClassWithId), the message end. A value the general writer refuses marks the message failed;
// the caller then asks the general writer, which says what is wrong.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/ClassLayout.h"
#include "engine/data/Graph.h"

namespace engine::data {

class MessageWriter {
 public:
  using WriteNested = void (*)(const void* record, MessageWriter& writer, std::int32_t id);

  std::size_t Size() const { return out_.size(); }
  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void Le(std::uint64_t v, int size) {
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(v >> (8 * i));
    out_.append(bytes, static_cast<std::size_t>(size));
  }
  void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
  // LengthPrefixedString.
  void String(std::string_view s);

  // The header and the library record, with room for about `expectedBytes` more; the root's id.
  std::int32_t Begin(std::string_view library, std::size_t expectedBytes);
  // A class record up to its values: ClassWithId when a class of the same layout came before.
  void ClassHead(const ClassLayout& layout, std::int32_t id);
  // A string member: BinaryObjectString under the next id.
  void InlineString(std::string_view s);
  void Null();
  // A nested record: a reference now, its class record after those met before it.
  void Reference(const void* record, WriteNested write);

  template <class F>
  void Primitive(const F& v) {
    if constexpr (std::is_same_v<F, bool>) U8(v ? 1 : 0);
    else if constexpr (std::is_integral_v<F>) Le(static_cast<std::uint64_t>(v), sizeof(F));
    else if constexpr (std::is_same_v<F, float>) Le(std::bit_cast<std::uint32_t>(v), 4);
    else if constexpr (std::is_same_v<F, double>) Le(std::bit_cast<std::uint64_t>(v), 8);
    else if constexpr (std::is_same_v<F, TimeSpan>) Le(static_cast<std::uint64_t>(v.ticks), 8);
    else DateTimeValue(v);
  }

  void Fail() { failed_ = true; }
  // Writes the nested records and the message end; nullopt when something failed.
  std::optional<std::string> Finish();
  // The bytes so far, for a layout.
  std::string Take() { return std::move(out_); }

 private:
  void DateTimeValue(const DateTime& d);

  struct Nested {
    const void* record;
    WriteNested write;
    std::int32_t id;
  };
  struct Written {
    const ClassLayout* layout;
    std::int32_t id;
  };
  // Distinct classes a message holds before the general writer takes over; no allocation for them.
  static constexpr std::size_t kMaxClasses = 8;

  std::string out_;
  std::vector<Nested> queue_;
  std::array<Written, kMaxClasses> written_;  // the first writtenCount_ are set
  std::size_t writtenCount_ = 0;
  std::int32_t next_ = 1;
  bool failed_ = false;
};

}  // namespace engine::data
