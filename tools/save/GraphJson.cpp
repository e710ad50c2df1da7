/*
 * Turns a data graph into nested JSON, and such JSON back into a graph. Printer counts how often
 * objects are referenced, then walks depth-first from the root, writing an object in full where it
 * is first met and as a "ref" after that. Builder walks the JSON the same way, handing out fresh
 * graph ids and pairing "id" with "ref" through a table, so references may point forwards or form
 * cycles. Problems on either side are thrown as a Refusal, which ToJson and FromJson turn into the
 * returned text. A change to what one side writes needs its counterpart in the other.
 */
#include "tools/save/GraphJson.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace tools::save {
namespace {
using nlohmann::json;
namespace d = engine::data;

// Thrown from deep inside the recursion and caught in ToJson and FromJson, so the steps between
// need no error returns. It does not derive from std::exception, so a handler for that type would
// miss it.
struct Refusal {
  std::string message;
};

// Objects inside objects that the JSON form shows; deeper graphs are refused, not overflowed.
constexpr int kMaxDepth = 100;

// These spellings must stay the ones DateTimeValue accepts, or a dumped date could not be read
// back.
const char* KindName(engine::DateTimeKind k) {
  switch (k) {
    case engine::DateTimeKind::Utc: return "Utc";
    case engine::DateTimeKind::Local: return "Local";
    default: return "Unspecified";
  }
}

// ---- Graph to JSON ----

class Printer {
 public:
  // The counting has to finish before printing starts: "id" is written where an object is first
  // met, when later references to it have not been seen yet.
  explicit Printer(const d::Graph& graph) : graph_(graph) {
    for (const auto& [id, object] : graph_.objects) Count(object);
    // The root counts as referenced once from outside, so a single back reference brings it to 2
    // and Print gives it the "id" which that "ref" needs.
    ++references_[graph_.rootId];
  }

  // Good for one call per Printer: a second would find the root in printed_ and return just its
  // "ref".
  json Root() { return Reference(graph_.rootId); }

 private:
  void CountValue(const d::Value& v) {
    if (const auto* r = std::get_if<d::ObjectRef>(&v)) ++references_[r->id];
  }
  void Count(const d::Object& o) {
    if (const auto* c = std::get_if<d::ClassObject>(&o))
      for (const d::Member& m : c->members) CountValue(m.value);
    if (const auto* a = std::get_if<d::ArrayObject>(&o))
      for (const d::Value& v : a->elements) CountValue(v);
  }

  json Reference(std::int32_t id) {
    const d::Object& o = graph_.objects.at(id);
    // Strings are printed as plain text wherever they are met, without "id" or depth count. One
    // shared by two members comes out twice, and Builder then makes two objects of it.
    if (const auto* s = std::get_if<std::string>(&o)) return *s;
    // Marked before Print descends, so that a cycle ends here: in A -> B -> A the second A becomes
    // a "ref". Marked afterwards, the cycle would run on into the depth limit.
    if (!printed_.insert(id).second) return json{{"ref", id}};
    // depth_ counts the objects open at this moment: the root is 1, level 100 still passes and
    // level 101 is refused. A chain of 101 objects is refused too, since they print one inside the
    // other.
    if (++depth_ > kMaxDepth) throw Refusal{"objects nest deeper than " + std::to_string(kMaxDepth) + " levels"};
    json out = Print(id, o);
    --depth_;
    return out;
  }

  json Print(std::int32_t id, const d::Object& o) {
    json out = json::object();
    // With a single reference nothing else points here, so the id is left out.
    if (references_[id] > 1) out["id"] = id;
    if (const auto* c = std::get_if<d::ClassObject>(&o)) {
      out["class"] = c->name;
      // Builder asks for "library" unless "system" is true, so one of the two has to be written.
      if (c->systemClass) out["system"] = true;
      else out["library"] = c->library;
      json members = json::array();
      for (const d::Member& m : c->members)
        members.push_back({{"name", m.name}, {"type", Type(m.type)}, {"value", Value(m.type, m.value)}});
      out["members"] = std::move(members);
      return out;
    }
    // Reference has returned the strings and the branch above the classes, so an array is what
    // remains; std::get would throw on another alternative.
    const auto& a = std::get<d::ArrayObject>(o);
    out["array"] = std::string(d::Name(a.record));
    if (a.record == d::RecordType::BinaryArray) out["shape"] = std::string(d::Name(a.shape));
    out["elementType"] = Type(a.elementType);
    out["lengths"] = a.lengths;
    if (!a.lowerBounds.empty()) out["lowerBounds"] = a.lowerBounds;
    json elements = json::array();
    for (const d::Value& v : a.elements) elements.push_back(Value(a.elementType, v));
    out["elements"] = std::move(elements);
    return out;
  }

  static json Type(const d::MemberType& t) {
    switch (t.binary) {
      case d::BinaryType::Primitive: return std::string(d::Name(t.primitive));
      case d::BinaryType::PrimitiveArray: return {{"primitiveArray", std::string(d::Name(t.primitive))}};
      case d::BinaryType::SystemClass: return {{"systemClass", t.className}};
      case d::BinaryType::Class: return {{"class", t.className}, {"library", t.library}};
      default: return std::string(d::Name(t.binary));
    }
  }

  // The declared type decides the form. An Int32 member holding 5 prints 5, while an Object member
  // holding the same value prints {"boxed": "Int32", "value": 5}, because a bare 5 would not tell
  // Int32 from Byte or Int64. Null and references are handled first, as PrimitiveOf is
  // dereferenced and needs a primitive.
  json Value(const d::MemberType& type, const d::Value& v) {
    if (std::holds_alternative<d::Null>(v)) return nullptr;
    if (const auto* r = std::get_if<d::ObjectRef>(&v)) return Reference(r->id);
    json plain = Primitive(v);
    if (type.binary == d::BinaryType::Primitive) return plain;
    return {{"boxed", std::string(d::Name(*d::PrimitiveOf(v)))}, {"value", plain}};
  }

  template <class F>
  static json Float(F f) {
    // JSON has no notation for NaN and the infinities, and the library would write them as null. A
    // finite float is widened to double, so 0.1f prints as 0.10000000149011612 and narrows back to
    // the same float.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return f;
  }

  // The alternative held in the variant picks the branch. The last one is left for Null and
  // ObjectRef, which Value handles before it calls here; a new non-integral alternative without a
  // branch would print as null.
  static json Primitive(const d::Value& v) {
    return std::visit(
        [](const auto& x) -> json {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, bool>) return x;
          else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return Float(x);
          else if constexpr (std::is_integral_v<T>) return x;
          else if constexpr (std::is_same_v<T, d::Char>) return x.utf8;
          else if constexpr (std::is_same_v<T, d::Decimal>) return x.text;
          else if constexpr (std::is_same_v<T, d::TimeSpan>) return {{"ticks", x.ticks}};
          else if constexpr (std::is_same_v<T, engine::DateTime>) return {{"iso", x.ToIso()}, {"kind", KindName(x.kind)}, {"ticks", x.ticks}};
          else return nullptr;
        },
        v);
  }

  // A reference, so the graph must outlive the Printer and keep its contents while printing.
  const d::Graph& graph_;
  std::map<std::int32_t, int> references_;
  std::set<std::int32_t> printed_;
  int depth_ = 0;
};

// ---- JSON to Graph ----

std::optional<engine::DateTime> ParseIso(const std::string& text, engine::DateTimeKind kind) {
  int y, mo, da, h, mi, s, used = 0;
  // %n stores the number of characters read without adding to the 6 conversions, so `used` marks
  // where the fraction starts: 19 for "2026-12-23T10:30:00.25".
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &da, &h, &mi, &s, &used) != 6) return std::nullopt;
  if (mo < 1 || mo > 12 || da < 1 || da > 31 || h > 23 || mi > 59 || s > 59 || y < 1) return std::nullopt;
  std::int64_t fraction = 0;
  std::string rest = text.substr(static_cast<std::size_t>(used));
  if (!rest.empty()) {
    // What may follow the seconds is a dot with one to seven digits. A trailing "Z" is refused;
    // the kind comes from its own field.
    if (rest[0] != '.' || rest.size() < 2 || rest.size() > 8) return std::nullopt;
    std::string digits = rest.substr(1);
    for (char c : digits)
      if (c < '0' || c > '9') return std::nullopt;
    // Padded on the right because a tick is 100 ns, seven decimal places: ".25" becomes 2500000
    // ticks, a quarter of a second. Unpadded it would count as 25 ticks.
    digits.resize(7, '0');
    fraction = std::stoll(digits);
  }
  engine::DateTime t = engine::DateTime::FromCivil(y, mo, da, h, mi, s, kind);
  if (t.Day() != da) return std::nullopt;  // 31 February and the like
  t.ticks += fraction;
  return t;
}

// Fills the given graph while descending, so a Refusal leaves that graph half built; FromJson
// therefore passes a scratch one.
class Builder {
 public:
  explicit Builder(d::Graph& graph) : graph_(graph) {}

  void Root(const json& j) {
    if (!j.is_object() || !(j.contains("class") || j.contains("array")))
      throw Refusal{"the top level must be an object with \"class\" (or \"array\")"};
    graph_.rootId = Object(j, "record");
    // Has to wait until the whole tree is read, as a "ref" may come before its "id". ids_ collects
    // numbers from both, defined_ from "id" alone, so a number missing in defined_ was referred to
    // but not defined.
    for (const auto& [jsonId, graphId] : ids_)
      if (!defined_.count(jsonId)) throw Refusal{"\"ref\": " + std::to_string(jsonId) + " names no object with that \"id\""};
  }

 private:
  // Whichever comes first, "ref" or "id", reserves the graph id and the other finds it. With next_
  // at 3, {"ref": 7} maps 7 to 3 and moves next_ to 4; a later "id": 7 gets 3 as well.
  std::int32_t IdFor(std::int64_t jsonId) {
    auto [it, inserted] = ids_.emplace(jsonId, next_);
    if (inserted) ++next_;
    return it->second;
  }

  // `at` is the path shown in the message, such as record.members[2].value; callers extend it on
  // the way down. The result points into `j`.
  static const json& Field(const json& j, const char* key, const std::string& at) {
    if (!j.contains(key)) throw Refusal{at + ": \"" + key + "\" is missing"};
    return j.at(key);
  }
  static std::string Text(const json& j, const char* key, const std::string& at) {
    const json& v = Field(j, key, at);
    if (!v.is_string()) throw Refusal{at + "." + key + ": expected a string"};
    return v.get<std::string>();
  }
  // An optional field: `fallback` when it is missing, a refusal when it has the wrong type.
  static std::string TextOr(const json& j, const char* key, const std::string& fallback, const std::string& at) {
    return j.contains(key) ? Text(j, key, at) : fallback;
  }
  static bool FlagOr(const json& j, const char* key, bool fallback, const std::string& at) {
    if (!j.contains(key)) return fallback;
    if (!j.at(key).is_boolean()) throw Refusal{at + "." + key + ": expected true or false"};
    return j.at(key).get<bool>();
  }

  // Adds an object (class or array) and returns its graph id.
  std::int32_t Object(const json& j, const std::string& at) {
    if (++depth_ > kMaxDepth) throw Refusal{at + ": objects nest deeper than " + std::to_string(kMaxDepth) + " levels"};
    std::int32_t id;
    if (j.contains("id")) {
      if (!j["id"].is_number_integer()) throw Refusal{at + ".id: expected an integer"};
      std::int64_t jsonId = j["id"].get<std::int64_t>();
      if (!defined_.insert(jsonId).second) throw Refusal{at + ".id: " + std::to_string(jsonId) + " is used twice"};
      id = IdFor(jsonId);
    } else {
      // Drawn from the same counter as IdFor, so it cannot collide with a mapped id.
      id = next_++;
    }
    // The id is settled before the contents are built, so a child can refer to a parent still
    // under construction. If both keys are present "class" wins; if neither is, Array reports
    // "array" as missing.
    graph_.objects[id] = j.contains("class") ? d::Object{Class(j, at)} : d::Object{Array(j, at)};
    --depth_;
    return id;
  }

  d::ClassObject Class(const json& j, const std::string& at) {
    d::ClassObject c;
    c.name = Text(j, "class", at);
    c.systemClass = FlagOr(j, "system", false, at);
    if (!c.systemClass) c.library = Text(j, "library", at);
    const json& members = Field(j, "members", at);
    if (!members.is_array()) throw Refusal{at + ".members: expected an array"};
    for (std::size_t i = 0; i < members.size(); ++i) {
      const std::string here = at + ".members[" + std::to_string(i) + "]";
      const json& m = members[i];
      if (!m.is_object()) throw Refusal{here + ": expected an object"};
      // Read before the value, because Value needs the type to tell a plain primitive from a boxed
      // one and a Char from a string object.
      d::MemberType type = Type(Field(m, "type", here), here + ".type");
      c.members.push_back({Text(m, "name", here), type, Value(type, Field(m, "value", here), here + ".value")});
    }
    return c;
  }

  d::ArrayObject Array(const json& j, const std::string& at) {
    d::ArrayObject a;
    const std::string record = Text(j, "array", at);
    bool known = false;
    for (auto r : {d::RecordType::ArraySinglePrimitive, d::RecordType::ArraySingleObject, d::RecordType::ArraySingleString,
                   d::RecordType::BinaryArray})
      if (d::Name(r) == record) {
        a.record = r;
        known = true;
      }
    if (!known) throw Refusal{at + ".array: \"" + record + "\" is not an array record"};
    if (a.record == d::RecordType::BinaryArray) {
      auto shape = d::BinaryArrayTypeFromName(Text(j, "shape", at));
      if (!shape) throw Refusal{at + ".shape: unknown array shape"};
      a.shape = *shape;
    }
    a.elementType = Type(Field(j, "elementType", at), at + ".elementType");
    a.lengths = Integers(Field(j, "lengths", at), at + ".lengths");
    if (j.contains("lowerBounds")) a.lowerBounds = Integers(j["lowerBounds"], at + ".lowerBounds");
    const json& elements = Field(j, "elements", at);
    if (!elements.is_array()) throw Refusal{at + ".elements: expected an array"};
    for (std::size_t i = 0; i < elements.size(); ++i)
      a.elements.push_back(Value(a.elementType, elements[i], at + ".elements[" + std::to_string(i) + "]"));
    return a;
  }

  static std::vector<std::int32_t> Integers(const json& j, const std::string& at) {
    if (!j.is_array()) throw Refusal{at + ": expected an array of integers"};
    std::vector<std::int32_t> out;
    // Integer has checked the 32-bit bounds, so the cast loses nothing.
    for (const json& v : j) out.push_back(static_cast<std::int32_t>(Integer(v, INT32_MIN, INT32_MAX, at)));
    return out;
  }

  static d::PrimitiveType Primitive(const std::string& name, const std::string& at) {
    auto p = d::PrimitiveFromName(name);
    if (!p) throw Refusal{at + ": \"" + name + "\" is not a primitive type"};
    return *p;
  }

  static d::MemberType Type(const json& j, const std::string& at) {
    if (j.is_string()) {
      const std::string name = j.get<std::string>();
      // Tried before the primitives, so a name found in both lists would mean the binary type.
      for (auto b : {d::BinaryType::String, d::BinaryType::Object, d::BinaryType::ObjectArray, d::BinaryType::StringArray})
        if (d::Name(b) == name) return d::MemberType::Of(b);
      return d::MemberType::Of(Primitive(name, at));
    }
    if (j.is_object() && j.contains("primitiveArray"))
      return {d::BinaryType::PrimitiveArray, Primitive(Text(j, "primitiveArray", at), at), {}, {}};
    if (j.is_object() && j.contains("systemClass")) return {d::BinaryType::SystemClass, d::PrimitiveType::Null, Text(j, "systemClass", at), {}};
    if (j.is_object() && j.contains("class"))
      return {d::BinaryType::Class, d::PrimitiveType::Null, Text(j, "class", at), Text(j, "library", at)};
    throw Refusal{at + ": not a member type"};
  }

  d::Value Value(const d::MemberType& type, const json& j, const std::string& at) {
    // Must precede the tests below: null for an Int32 has to be refused, and "A" for a Char is a
    // value, not a new string object.
    if (type.binary == d::BinaryType::Primitive) return PrimitiveValue(type.primitive, j, at);
    if (j.is_null()) return d::Null{};
    if (j.is_string()) {
      const std::int32_t id = next_++;
      graph_.objects[id] = j.get<std::string>();
      return d::ObjectRef{id};
    }
    if (!j.is_object()) throw Refusal{at + ": expected null, a string or an object"};
    if (j.contains("ref")) return d::ObjectRef{IdFor(Integer(j["ref"], INT64_MIN, INT64_MAX, at + ".ref"))};
    if (j.contains("boxed")) return PrimitiveValue(Primitive(Text(j, "boxed", at), at + ".boxed"), Field(j, "value", at), at + ".value");
    return d::ObjectRef{Object(j, at)};
  }

  static std::int64_t Integer(const json& j, std::int64_t lo, std::int64_t hi, const std::string& at) {
    if (!j.is_number_integer()) throw Refusal{at + ": expected an integer"};
    // Caught before the signed conversion, which would turn 18446744073709551615 into -1 and let
    // it pass as an Int64.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      throw Refusal{at + ": " + j.dump() + " is out of range"};
    std::int64_t v = j.get<std::int64_t>();
    if (v < lo || v > hi) throw Refusal{at + ": " + j.dump() + " is out of range"};
    return v;
  }

  template <class F>
  static F FloatValue(const json& j, const std::string& at) {
    if (j.is_number()) return j.get<F>();
    if (j == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (j == "Infinity") return std::numeric_limits<F>::infinity();
    if (j == "-Infinity") return -std::numeric_limits<F>::infinity();
    throw Refusal{at + ": expected a number"};
  }

  // The casts choose the variant's alternative, and that is how a value carries its primitive
  // type; without one, a Byte would be stored as a 64-bit integer.
  static d::Value PrimitiveValue(d::PrimitiveType p, const json& j, const std::string& at) {
    using P = d::PrimitiveType;
    switch (p) {
      case P::Boolean:
        if (!j.is_boolean()) throw Refusal{at + ": expected true or false"};
        return j.get<bool>();
      case P::Byte: return static_cast<std::uint8_t>(Integer(j, 0, UINT8_MAX, at));
      case P::SByte: return static_cast<std::int8_t>(Integer(j, INT8_MIN, INT8_MAX, at));
      case P::Int16: return static_cast<std::int16_t>(Integer(j, INT16_MIN, INT16_MAX, at));
      case P::UInt16: return static_cast<std::uint16_t>(Integer(j, 0, UINT16_MAX, at));
      case P::Int32: return static_cast<std::int32_t>(Integer(j, INT32_MIN, INT32_MAX, at));
      case P::UInt32: return static_cast<std::uint32_t>(Integer(j, 0, UINT32_MAX, at));
      case P::Int64: return Integer(j, INT64_MIN, INT64_MAX, at);
      case P::UInt64:
        // Integer stops at 9223372036854775807, half the range needed here. The second test admits
        // non-negative numbers that the JSON value holds as signed.
        if (!j.is_number_unsigned() && !(j.is_number_integer() && j.get<std::int64_t>() >= 0))
          throw Refusal{at + ": expected a whole number of 0 or more"};
        return j.get<std::uint64_t>();
      case P::Single: return FloatValue<float>(j, at);
      case P::Double: return FloatValue<double>(j, at);
      case P::Char:
        if (!j.is_string()) throw Refusal{at + ": expected a one-character string"};
        return d::Char{j.get<std::string>()};
      case P::Decimal:
        if (!j.is_string()) throw Refusal{at + ": expected the decimal number as a string"};
        // Kept as text, since passing through a double could lose digits.
        return d::Decimal{j.get<std::string>()};
      case P::TimeSpan:
        if (!j.is_object()) throw Refusal{at + ": expected {\"ticks\": N}"};
        return d::TimeSpan{Integer(Field(j, "ticks", at), INT64_MIN, INT64_MAX, at + ".ticks")};
      case P::DateTime: return DateTimeValue(j, at);
      default: break;
    }
    throw Refusal{at + ": no value has primitive type " + std::string(d::Name(p))};
  }

  static engine::DateTime DateTimeValue(const json& j, const std::string& at) {
    if (!j.is_object()) throw Refusal{at + ": expected {\"iso\": ..., \"kind\": ..., \"ticks\": ...}"};
    const std::string kindName = TextOr(j, "kind", "Unspecified", at);
    engine::DateTimeKind kind = engine::DateTimeKind::Unspecified;
    if (kindName == "Utc") kind = engine::DateTimeKind::Utc;
    else if (kindName == "Local") kind = engine::DateTimeKind::Local;
    else if (kindName != "Unspecified") throw Refusal{at + ".kind: expected Unspecified, Utc or Local"};
    std::optional<engine::DateTime> fromIso;
    if (j.contains("iso")) {
      fromIso = ParseIso(Text(j, "iso", at), kind);
      if (!fromIso) throw Refusal{at + ".iso: expected YYYY-MM-DDTHH:MM:SS[.fffffff]"};
    }
    if (!j.contains("ticks")) {
      if (!fromIso) throw Refusal{at + ": give \"iso\" or \"ticks\""};
      return *fromIso;
    }
    engine::DateTime t{Integer(j["ticks"], 0, INT64_MAX, at + ".ticks"), kind};
    // Dumped dates carry both fields, so whoever edits one by hand must remove or match the other;
    // a difference of one tick is refused.
    if (fromIso && fromIso->ticks != t.ticks) throw Refusal{at + ": \"iso\" and \"ticks\" disagree (give one of them)"};
    return t;
  }

  d::Graph& graph_;
  std::map<std::int64_t, std::int32_t> ids_;  // JSON id -> graph id
  std::set<std::int64_t> defined_;
  std::int32_t next_ = 1;
  int depth_ = 0;
};

}  // namespace

std::string ToJson(const engine::data::Graph& graph, nlohmann::json& json) {
  try {
    // Assigned after Root returns, so a refusal leaves the caller's `json` as it was.
    json = Printer(graph).Root();
  } catch (const Refusal& r) {
    return r.message;
  }
  return {};
}

std::string FromJson(const nlohmann::json& json, engine::data::Graph& graph) {
  engine::data::Graph built;
  try {
    Builder(built).Root(json);
  } catch (const Refusal& r) {
    return r.message;
  }
  // Reached on success alone; after a refusal the caller's graph is unchanged.
  graph = std::move(built);
  return {};
}

}  // namespace tools::save
