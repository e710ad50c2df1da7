/*
 * Appends fields to a string in call order, integers with the low byte first; each append returns
 * the object, so a message can be one chained expression. Ids, counts and lengths are not checked
 * against anything, which lets the tests build malformed messages too.
 */
#pragma once
// Builds MS-NRBF messages byte by byte for the tests, and reads the fixture files.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace testing_nrbf {

class Bytes {
 public:
  Bytes& U8(int v) {
    s_ += static_cast<char>(v & 0xff);
    return *this;
  }
  Bytes& Le(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) s_ += static_cast<char>((v >> (8 * i)) & 0xff);
    return *this;
  }
  Bytes& I32(std::int32_t v) { return Le(static_cast<std::uint32_t>(v), 4); }
  Bytes& I64(std::int64_t v) { return Le(static_cast<std::uint64_t>(v), 8); }
  Bytes& Raw(std::string_view raw) {
    s_ += raw;
    return *this;
  }
  // LengthPrefixedString.
  Bytes& Str(std::string_view text) {
    auto n = static_cast<std::uint32_t>(text.size());
    // Seven bits a byte, low group first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. The loop runs once for an empty text, which still needs its 0 byte.
    do {
      std::uint8_t b = n & 0x7f;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    return Raw(text);
  }
  // 17 bytes: the root id stands at byte 1 and the major version at byte 9.
  Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Bytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  Bytes& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
  Bytes& End() { return U8(11); }

  std::size_t Size() const { return s_.size(); }
  const std::string& str() const { return s_; }
  operator std::string_view() const { return s_; }

 private:
  std::string s_;
};

inline std::string FixturePath(const std::string& name) {
  return std::string(QUORVELLA_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name;
}

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline const std::string kFixtureLibrary = "gen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace testing_nrbf
