/*
 * Turns a Graph into message bytes breadth first: the root is queued, and each object taken from
 * the queue writes its record and queues the objects it refers to. Ids are handed out on first
 * sight, so a reference can be written before its target's record and cycles end. Strings bypass
 * the queue and are written where first met. Anything that cannot be written throws a Refusal,
 * which WriteMessage turns into the error text. Library records must come out before the record
 * that names them, so they are written before a class or array starts.
 */
#include "engine/data/NrbfWriter.h"

#include <bit>
#include <deque>

namespace engine::data {
namespace {

struct Refusal {
  std::string message;
};

// Good for one Run, which moves the output out and leaves the id tables filled.
class Emitter {
 public:
  explicit Emitter(const Graph& graph) : graph_(graph) {}

  std::string Run() {
    if (!graph_.Find(graph_.rootId)) throw Refusal{"the root object " + std::to_string(graph_.rootId) + " does not exist"};
    U8(0);
    // The root id is known before any id is assigned: the first Enqueue below takes next_ at its
    // starting value, 1.
    I32(1);
    I32(-1);
    I32(1);
    I32(0);
    Enqueue(graph_.rootId);
    // WriteObject may append to the queue while it drains; an object enters at most once, so the
    // loop ends even on a cyclic graph.
    while (!queue_.empty()) {
      std::int32_t id = queue_.front();
      queue_.pop_front();
      WriteObject(id);
    }
    U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return std::move(out_);
  }

 private:
  void U8(std::uint8_t v) { out_ += static_cast<char>(v); }
  // Lowest byte first, whatever the host's byte order: 1 in four bytes gives 01 00 00 00.
  void Le(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) out_ += static_cast<char>((v >> (8 * i)) & 0xff);
  }
  void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
  void Record(RecordType t) { U8(static_cast<std::uint8_t>(t)); }
  void String(const std::string& s) {
    if (s.size() > INT32_MAX) throw Refusal{"a string longer than 2^31 - 1 bytes"};
    // The length goes out seven bits at a time, low bits first, with the top bit set while more
    // follow: 300 becomes AC 02. The do loop makes an empty string still write one zero byte.
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t b = n & 0x7f;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    out_ += s;
  }

  // Returns the existing id when there is one, so repeated calls use up no numbers.
  std::int32_t Assign(std::int32_t graphId) {
    auto [it, inserted] = ids_.emplace(graphId, next_);
    if (inserted) ++next_;
    return it->second;
  }
  void Enqueue(std::int32_t graphId) {
    // Having an id means the object is already queued or written, or is a string already placed
    // inline.
    if (ids_.count(graphId)) return;
    Assign(graphId);
    queue_.push_back(graphId);
  }

  // The string branch serves only a root that is itself a string; other strings are written by
  // WriteValue and never queued.
  void WriteObject(std::int32_t graphId) {
    const Object& object = *graph_.Find(graphId);
    const std::int32_t id = ids_.at(graphId);
    if (auto* c = std::get_if<ClassObject>(&object)) WriteClass(*c, id);
    else if (auto* s = std::get_if<std::string>(&object)) WriteString(*s, id);
    else WriteArray(std::get<ArrayObject>(object), id);
  }

  void WriteString(const std::string& s, std::int32_t id) {
    Record(RecordType::BinaryObjectString);
    I32(id);
    String(s);
  }

  // Writes a record on first use of a name, so it must not be called once a class or array record
  // has begun. Later calls only look up the id.
  std::int32_t Library(const std::string& name) {
    if (name.empty()) throw Refusal{"a class type without a library"};
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    std::int32_t id = next_++;
    libraries_.emplace(name, id);
    Record(RecordType::BinaryLibrary);
    I32(id);
    String(name);
    return id;
  }

  // Member order counts, since a class record that reuses earlier metadata carries just its
  // values, in that order.
  static bool SameMetadata(const ClassObject& a, const ClassObject& b) {
    if (a.name != b.name || a.library != b.library || a.systemClass != b.systemClass) return false;
    if (a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i)
      if (a.members[i].name != b.members[i].name || a.members[i].type != b.members[i].type) return false;
    return true;
  }

  void WriteClass(const ClassObject& c, std::int32_t id) {
    if (c.name.empty()) throw Refusal{"a class without a name"};
    if (c.systemClass != c.library.empty())
      throw Refusal{"class " + c.name + ": a system class has no library, any other class has one"};
    // Both the class's own library and those of its member types are needed here; the lookups
    // further down use at() and rely on these entries.
    if (!c.systemClass) Library(c.library);
    for (const Member& m : c.members)
      if (m.type.binary == BinaryType::Class) Library(m.type.library);
    // A linear search over the distinct layouts so far. The second instance of a class writes its
    // own id, the first instance's id and then the values, with no names or types.
    for (const auto& [earlier, earlierId] : written_) {
      if (!SameMetadata(*earlier, c)) continue;
      Record(RecordType::ClassWithId);
      I32(id);
      I32(earlierId);
      WriteMembers(c);
      return;
    }
    written_.emplace_back(&c, id);
    Record(c.systemClass ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    I32(id);
    String(c.name);
    I32(static_cast<std::int32_t>(c.members.size()));
    for (const Member& m : c.members) String(m.name);
    // Names, then all type bytes, then all extra type information: three separate passes, because
    // the format groups them rather than interleaving by member.
    for (const Member& m : c.members) U8(static_cast<std::uint8_t>(m.type.binary));
    for (const Member& m : c.members) WriteTypeInfo(m.type);
    if (!c.systemClass) I32(libraries_.at(c.library));
    WriteMembers(c);
  }

  // Only these kinds carry extra information; for the others the type byte says everything. A
  // Class type needs its library written beforehand.
  void WriteTypeInfo(const MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: CheckPrimitive(t.primitive); U8(static_cast<std::uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: String(t.className); break;
      case BinaryType::Class:
        String(t.className);
        I32(libraries_.at(t.library));
        break;
      default: break;
    }
  }

  static void CheckPrimitive(PrimitiveType p) {
    if (!ToValuePrimitiveType(static_cast<std::uint8_t>(p)))
      throw Refusal{"primitive type " + std::to_string(static_cast<int>(p)) + " names no value type"};
  }

  void WriteMembers(const ClassObject& c) {
    for (const Member& m : c.members) {
      try {
        WriteValue(m.type, m.value);
      } catch (Refusal& r) {
        // Changes the exception in place and rethrows it, so the text gains the member and class.
        // Referenced classes are queued, not nested, so only one such prefix is added.
        r.message = "member " + m.name + " of " + c.name + ": " + r.message;
        throw;
      }
    }
  }

  void WriteValue(const MemberType& type, const Value& value) {
    auto primitive = PrimitiveOf(value);
    if (type.binary == BinaryType::Primitive) {
      // An empty optional compares unequal to any type, so a null or a reference in a primitive
      // member is refused here too.
      if (primitive != type.primitive)
        throw Refusal{"the value does not have the member's primitive type " + std::string(Name(type.primitive))};
      WriteRaw(value);
      return;
    }
    if (std::holds_alternative<Null>(value)) {
      Record(RecordType::ObjectNull);
      return;
    }
    // The declared type does not tell a reader which primitive sits in an Object member, so the
    // value carries its own type byte.
    if (primitive) {
      if (type.binary != BinaryType::Object) throw Refusal{"a primitive value where a " + std::string(Name(type.binary)) + " is declared"};
      Record(RecordType::MemberPrimitiveTyped);
      U8(static_cast<std::uint8_t>(*primitive));
      WriteRaw(value);
      return;
    }
    const std::int32_t target = std::get<ObjectRef>(value).id;
    const Object* object = graph_.Find(target);
    if (!object) throw Refusal{"reference to object " + std::to_string(target) + ", which the graph lacks"};
    const auto* s = std::get_if<std::string>(object);
    ObjectKind kind = s ? ObjectKind::String
                        : std::holds_alternative<ClassObject>(*object) ? ObjectKind::Class : ObjectKind::Array;
    if (!Admits(type.binary, kind))
      throw Refusal{"object " + std::to_string(target) + " cannot stand for a " + std::string(Name(type.binary))};
    // First meeting: the id is assigned and the text written in place. Later meetings find the id
    // and fall through to a reference, as does a string root.
    if (s && !ids_.count(target)) {
      WriteString(*s, Assign(target));
      return;
    }
    Enqueue(target);
    Record(RecordType::MemberReference);
    I32(ids_.at(target));
  }

  // Writes no type or record byte; callers have already settled the type. Negative integers are
  // sign-extended and then cut to size, so a 16-bit -2 gives FE FF.
  void WriteRaw(const Value& value) {
    std::visit(
        [this](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) U8(v ? 1 : 0);
          else if constexpr (std::is_integral_v<T>) Le(static_cast<std::uint64_t>(v), sizeof(T));
          else if constexpr (std::is_same_v<T, float>) Le(std::bit_cast<std::uint32_t>(v), 4);
          else if constexpr (std::is_same_v<T, double>) Le(std::bit_cast<std::uint64_t>(v), 8);
          else if constexpr (std::is_same_v<T, TimeSpan>) Le(static_cast<std::uint64_t>(v.ticks), 8);
          else if constexpr (std::is_same_v<T, DateTime>) WriteDateTime(v);
          else if constexpr (std::is_same_v<T, Char>) WriteChar(v);
          else if constexpr (std::is_same_v<T, Decimal>) String(v.text);
        },
        value);
  }

  void WriteDateTime(const DateTime& d) {
    auto kind = static_cast<int>(d.kind);
    if (d.ticks < 0 || d.ticks > kMaxDateTimeTicks || kind < 0 || kind > 2)
      throw Refusal{"a DateTime outside 0001-01-01 .. 9999-12-31 or of an unknown kind"};
    // The kind takes the top two bits and the ticks the lower 62: kind 1 with 0 ticks is
    // 0x4000000000000000. The range check above keeps ticks out of the kind bits.
    Le((static_cast<std::uint64_t>(kind) << 62) | static_cast<std::uint64_t>(d.ticks), 8);
  }

  void WriteChar(const Char& c) {
    if (c.utf8.empty() || c.utf8.size() > 3) throw Refusal{"a Char must be one UTF-8 character of 1 to 3 bytes"};
    // No length prefix: the first UTF-8 byte tells a reader how many follow.
    out_ += c.utf8;
  }

  void WriteArray(const ArrayObject& a, std::int32_t id) {
    std::uint64_t count = 1;
    for (std::int32_t n : a.lengths) {
      if (n < 0) throw Refusal{"array " + std::to_string(id) + " has a negative length"};
      // Checked after each factor, so the product stays below 2^31 and the next multiplication
      // cannot overflow 64 bits. Lengths 2 and 3 require exactly 6 elements.
      count *= static_cast<std::uint64_t>(n);
      if (count > INT32_MAX) throw Refusal{"array " + std::to_string(id) + " is too large"};
    }
    if (a.lengths.empty() || count != a.elements.size())
      throw Refusal{"array " + std::to_string(id) + ": its lengths do not match its elements"};
    if (a.elementType.binary == BinaryType::Class) Library(a.elementType.library);
    Record(a.record);
    I32(id);
    switch (a.record) {
      case RecordType::ArraySinglePrimitive:
        if (a.elementType.binary != BinaryType::Primitive) throw Refusal{"a primitive array of non-primitive elements"};
        CheckSingle(a);
        I32(a.lengths[0]);
        CheckPrimitive(a.elementType.primitive);
        U8(static_cast<std::uint8_t>(a.elementType.primitive));
        break;
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        CheckSingle(a);
        I32(a.lengths[0]);
        break;
      case RecordType::BinaryArray: WriteBinaryArrayHeader(a); break;
      default: throw Refusal{"record " + std::string(Name(a.record)) + " is not an array record"};
    }
    // String and object array records write no element type, so the record itself decides how
    // their elements are checked and written.
    const MemberType element = a.record == RecordType::ArraySingleString ? MemberType::Of(BinaryType::String)
                               : a.record == RecordType::ArraySingleObject ? MemberType::Of(BinaryType::Object)
                                                                           : a.elementType;
    WriteElements(a, element);
  }

  static void CheckSingle(const ArrayObject& a) {
    if (a.lengths.size() != 1) throw Refusal{"a single array with more than one rank"};
  }

  void WriteBinaryArrayHeader(const ArrayObject& a) {
    const bool offsets = a.shape == BinaryArrayType::SingleOffset || a.shape == BinaryArrayType::JaggedOffset ||
                         a.shape == BinaryArrayType::RectangularOffset;
    // Lower bounds must be present exactly when the shape has offsets, one for each length; a
    // reader learns from the shape alone whether to expect them.
    if (offsets != !a.lowerBounds.empty() || (offsets && a.lowerBounds.size() != a.lengths.size()))
      throw Refusal{"array lower bounds do not match its shape"};
    U8(static_cast<std::uint8_t>(a.shape));
    I32(static_cast<std::int32_t>(a.lengths.size()));
    for (std::int32_t n : a.lengths) I32(n);
    for (std::int32_t b : a.lowerBounds) I32(b);
    U8(static_cast<std::uint8_t>(a.elementType.binary));
    WriteTypeInfo(a.elementType);
  }

  // Elements one by one, a run of nulls as one record.
  void WriteElements(const ArrayObject& a, const MemberType& element) {
    for (std::size_t i = 0; i < a.elements.size();) {
      std::size_t run = 0;
      // Primitive elements have no null form, so they skip the count and WriteValue refuses a null
      // among them.
      if (element.binary != BinaryType::Primitive)
        while (i + run < a.elements.size() && std::holds_alternative<Null>(a.elements[i + run])) ++run;
      // A single null goes through WriteValue as a plain null record. Runs of 2 to 255 fit a
      // one-byte count; 256 and up take four bytes.
      if (run > 1) {
        if (run < 256) {
          Record(RecordType::ObjectNullMultiple256);
          U8(static_cast<std::uint8_t>(run));
        } else {
          Record(RecordType::ObjectNullMultiple);
          I32(static_cast<std::int32_t>(run));
        }
        i += run;
        continue;
      }
      WriteValue(element, a.elements[i]);
      ++i;
    }
  }

  const Graph& graph_;
  std::string out_;
  std::map<std::int32_t, std::int32_t> ids_;  // graph id -> message id
  // Graph ids that have a message id but no record yet.
  std::deque<std::int32_t> queue_;
  std::map<std::string, std::int32_t> libraries_;
  // The first instance of each distinct class layout, with its message id. The pointers lead into
  // graph_, which must outlive the emitter.
  std::vector<std::pair<const ClassObject*, std::int32_t>> written_;
  // Objects and libraries draw from this one counter, so their ids never collide.
  std::int32_t next_ = 1;
};

}  // namespace

// On a refusal the partial output is dropped with the emitter and bytes stays empty. Other
// exceptions, such as running out of memory, pass through to the caller.
WriteResult WriteMessage(const Graph& graph) {
  WriteResult result;
  try {
    result.bytes = Emitter(graph).Run();
  } catch (const Refusal& r) {
    result.error = r.message;
  }
  return result;
}

}  // namespace engine::data
