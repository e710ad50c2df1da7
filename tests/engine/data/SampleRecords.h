/*
 * Records that describe themselves: a static Description() gives the stored class name and a list
 * of fields, each tying a stored name to a member pointer. The codec's tests and fuzz targets read
 * and write the records through these lists, whose order is the order of members in the message.
 * Defaulted equality compares whole records, and Extremes() and FullNest() supply filled ones.
 */
#pragma once
// Described records for the codec's tests: one member of every field type, records nested in
// records, and one of the shape of the game's player file.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/data/RecordDescription.h"

namespace testing_nrbf {

using engine::data::Field;
using engine::data::RecordDescription;

// The smallest nested record. Its stored name has the form .NET uses for a class declared inside
// another, outer and inner name joined by a plus sign.
struct Inner {
  std::int32_t a = 0;
  std::string s;
  bool operator==(const Inner&) const = default;
  static const RecordDescription<Inner>& Description() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The other records here do the same.
    static const RecordDescription<Inner> d{"Outer+Inner", {Field("a", &Inner::a), Field("s", &Inner::s)}};
    return d;
  }
};

// The tests index the members of the graph by their place in the field list below, such as 5 for
// i32 and 15 for inner. Add a field at the end, or adjust those indices; the test that counts 16
// members changes either way.
struct Sample {
  bool b = false;
  std::uint8_t u8 = 0;
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  engine::DateTime when;
  engine::data::TimeSpan span;
  std::string text;
  // Unlike text, this can tell a null string from an empty one.
  std::optional<std::string> maybe;
  Inner inner;
  bool operator==(const Sample&) const = default;
  static const RecordDescription<Sample>& Description() {
    // A stored name need not be the C++ one: text is stored under the name that C# gives to the
    // field behind a property.
    static const RecordDescription<Sample> d{
        "Sample",
        {Field("b", &Sample::b), Field("u8", &Sample::u8), Field("i8", &Sample::i8), Field("i16", &Sample::i16),
         Field("u16", &Sample::u16), Field("i32", &Sample::i32), Field("u32", &Sample::u32), Field("i64", &Sample::i64),
         Field("u64", &Sample::u64), Field("f", &Sample::f), Field("d", &Sample::d), Field("when", &Sample::when),
         Field("span", &Sample::span), Field("<text>k__BackingField", &Sample::text), Field("maybe", &Sample::maybe),
         Field("inner", &Sample::inner)}};
    return d;
  }
};

inline Sample Extremes() {
  Sample s;
  s.b = true;
  s.u8 = 255;
  s.i8 = -128;
  s.i16 = -32768;
  s.u16 = 65535;
  s.i32 = std::numeric_limits<std::int32_t>::min();
  s.u32 = std::numeric_limits<std::uint32_t>::max();
  s.i64 = std::numeric_limits<std::int64_t>::min();
  s.u64 = std::numeric_limits<std::uint64_t>::max();
  s.f = -0.1f;
  // Below the smallest normal double, about 2.2e-308, so a conversion that flushes such values to
  // zero would be noticed.
  s.d = 1e-310;
  // The last whole second of year 9999, close to the upper end of what a DateTime can hold.
  s.when = engine::DateTime::FromCivil(9999, 12, 31, 23, 59, 59, engine::DateTimeKind::Local);
  // Minus one day: 86400 seconds of 10,000,000 ticks each.
  s.span = engine::data::TimeSpan{-864000000000LL};
  // The length is given because a plain literal would end at the NUL after 7 characters; all 11
  // have to survive.
  s.text = std::string("tab\tnul\0end", 11);
  // Present but empty, which must not come back as absent.
  s.maybe = "";
  s.inner = {42, "ünïcödé"};
  return s;
}

// A record holding another that holds one more.
struct Chain {
  // Comes before inner, so the label is written ahead of the reference to the nested record.
  std::optional<std::string> label;
  Inner inner;
  bool operator==(const Chain&) const = default;
  static const RecordDescription<Chain>& Description() {
    static const RecordDescription<Chain> d{"Chain", {Field("label", &Chain::label), Field("inner", &Chain::inner)}};
    return d;
  }
};

// Nested records of one class met more than once, and one met only after its container.
struct Nest {
  // Inner is met here, again inside chain, and a third time in second, so its layout is needed by
  // records of two different containers.
  Inner first;
  std::string between;
  Chain chain;
  Inner second;
  bool operator==(const Nest&) const = default;
  static const RecordDescription<Nest>& Description() {
    static const RecordDescription<Nest> d{
        "Nest", {Field("first", &Nest::first), Field("between", &Nest::between), Field("chain", &Nest::chain),
                 Field("second", &Nest::second)}};
    return d;
  }
};

// The numbers 1, 2 and 3 mark first, second and the Inner inside chain, in that order; the empty
// string sits in the last field.
inline Nest FullNest() { return {{1, "one"}, "between", {"chain", {3, "three"}}, {2, ""}}; }

// The shape of the player file that tests/fixtures/nrbf/PlayerData.dat holds.
struct Player {
  // Order, names and types have to follow the fixture, because a test demands that the direct
  // reader accept that file as it is.
  std::int32_t coins = 0;
  bool isBGMOn = false;
  bool isSFXOn = false;
  bool isLoggedInToFB = false;
  // Optional because the name may be null, as in the second call with a Player in RecordCodecTest.
  std::optional<std::string> playerName;
  std::int32_t gold = 0;
  bool operator==(const Player&) const = default;
  static const RecordDescription<Player>& Description() {
    static const RecordDescription<Player> d{
        "PlayerData",
        {Field("<coins>k__BackingField", &Player::coins), Field("<isBGMOn>k__BackingField", &Player::isBGMOn),
         Field("<isSFXOn>k__BackingField", &Player::isSFXOn),
         Field("<isLoggedInToFB>k__BackingField", &Player::isLoggedInToFB),
         Field("<playerName>k__BackingField", &Player::playerName), Field("<gold>k__BackingField", &Player::gold)}};
    return d;
  }
};

}  // namespace testing_nrbf
