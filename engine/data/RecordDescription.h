#pragma once
// A plain struct described as a class of the format: its class name and, in order, its members
// with their names in the file and the fields that hold them. The C++ type of a field gives the
// member type:
//   bool, the sized integers, float, double   the primitive of that size (int is Int32)
//   engine::DateTime, engine::data::TimeSpan   DateTime, TimeSpan
//   std::string                                String (a null reads as "")
//   std::optional<std::string>                 String (a null reads as nullopt)
//   another described struct                   a nested class of the same library
//
//   struct SaveItem {
//     std::string indexes;
//     static const engine::data::RecordDescription<SaveItem>& Description() {
//       static const engine::data::RecordDescription<SaveItem> d{
//           "SaveItem", {engine::data::Field("indexes", &SaveItem::indexes)}};
//       return d;
//     }
//   };
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/ClassLayout.h"
#include "engine/data/Graph.h"
#include "engine/data/MessageReader.h"
#include "engine/data/MessageWriter.h"

namespace engine::data {

template <class T>
concept Described = requires { T::Description(); };

// Where encoded objects go, and the library their classes belong to.
struct EncodeTarget {
  Graph& graph;
  const std::string& library;
};

// How a C++ type maps to a member: its type, its value, and back (an error text, empty when the
// value fits).
template <class F>
struct FieldCodec;

template <class F>
concept HasFieldCodec = requires { FieldCodec<F>::Type(std::string{}); };

template <class T>
class RecordDescription {
 public:
  struct Binding {
    std::string name;
    std::function<MemberType(const std::string& library)> type;
    std::function<Value(const T&, EncodeTarget&)> encode;
    std::function<std::string(const Value&, const Graph&, T&)> decode;
    std::function<void(const T&, MessageWriter&)> write;
    std::function<bool(MessageReader&, T&)> read;
  };

  RecordDescription(std::string className, std::vector<Binding> bindings)
      : className_(std::move(className)), bindings_(std::move(bindings)) {
    std::vector<LaidOutMember> members;
    members.reserve(bindings_.size());
    for (const Binding& b : bindings_) members.push_back({b.name, b.type({})});
    layout_ = LayOutClass(className_, members);
  }

  const std::string& ClassName() const { return className_; }
  const std::vector<Binding>& Bindings() const { return bindings_; }
  const ClassLayout& Layout() const { return layout_; }

  // Writes the record's class record (and queues what it holds) under `id`.
  void Write(const T& record, MessageWriter& writer, std::int32_t id) const {
    if (className_.empty()) writer.Fail();
    writer.ClassHead(layout_, id);
    for (const Binding& b : bindings_) b.write(record, writer);
  }

  // Reads the class record whose type byte and id are read into the described fields of `out`;
  // false where the general reader must take over.
  bool Read(MessageReader& reader, std::uint8_t recordType, std::int32_t id, T& out) const {
    if (className_.empty() || !reader.ClassHead(recordType, id, layout_)) return false;
    for (const Binding& b : bindings_)
      if (!b.read(reader, out)) return false;
    return true;
  }

  // Adds the record (and what it holds) to the graph.
  ObjectRef Encode(const T& record, EncodeTarget& target) const {
    ClassObject object{className_, target.library, false, {}};
    object.members.reserve(bindings_.size());
    for (const Binding& b : bindings_) object.members.push_back({b.name, b.type(target.library), b.encode(record, target)});
    return target.graph.Add(std::move(object));
  }

  // Fills the described fields of `out` from the object; stops at the first fault.
  std::string Decode(const ClassObject& object, const Graph& graph, T& out) const {
    if (object.name != className_) return "the record is a " + object.name + ", not a " + className_;
    for (const Binding& b : bindings_) {
      const Member* m = object.Find(b.name);
      if (!m) return className_ + " has no member " + b.name;
      if (std::string error = b.decode(m->value, graph, out); !error.empty())
        return "member " + b.name + " of " + className_ + ": " + error;
    }
    return {};
  }

 private:
  std::string className_;
  std::vector<Binding> bindings_;
  ClassLayout layout_;
};

// One member of a description: its name in the file and the field that holds it.
template <class T, class F>
  requires HasFieldCodec<F>
typename RecordDescription<T>::Binding Field(std::string name, F T::*field) {
  return {std::move(name), [](const std::string& library) { return FieldCodec<F>::Type(library); },
          [field](const T& record, EncodeTarget& target) { return FieldCodec<F>::Encode(record.*field, target); },
          [field](const Value& value, const Graph& graph, T& record) {
            return FieldCodec<F>::Decode(value, graph, record.*field);
          },
          [field](const T& record, MessageWriter& writer) { FieldCodec<F>::Write(record.*field, writer); },
          [field](MessageReader& reader, T& record) { return FieldCodec<F>::Read(reader, record.*field); }};
}

// A short account of what a value holds, for errors.
std::string DescribeValue(const Value& value, const Graph& graph);

template <class F>
concept PrimitiveField = requires { Value{std::in_place_type<F>}; } && !std::is_same_v<F, ObjectRef> &&
                         !std::is_same_v<F, Null> && !std::is_same_v<F, Char> && !std::is_same_v<F, Decimal>;

template <PrimitiveField F>
struct FieldCodec<F> {
  static PrimitiveType Primitive() { return *PrimitiveOf(Value{std::in_place_type<F>}); }
  static MemberType Type(const std::string&) { return MemberType::Of(Primitive()); }
  static Value Encode(const F& v, EncodeTarget&) { return Value{std::in_place_type<F>, v}; }
  static void Write(const F& v, MessageWriter& writer) { writer.Primitive(v); }
  static bool Read(MessageReader& reader, F& out) { return reader.Primitive(out); }
  [[nodiscard]] static std::string Decode(const Value& v, const Graph& graph, F& out) {
    if (const F* p = std::get_if<F>(&v)) {
      out = *p;
      return {};
    }
    return "holds " + DescribeValue(v, graph) + ", not a " + std::string(Name(Primitive()));
  }
};

template <>
struct FieldCodec<std::optional<std::string>> {
  static MemberType Type(const std::string&) { return MemberType::Of(BinaryType::String); }
  static Value Encode(const std::optional<std::string>& v, EncodeTarget& target) {
    if (!v) return Null{};
    return target.graph.Add(*v);
  }
  static void Write(const std::optional<std::string>& v, MessageWriter& writer) {
    if (v) writer.InlineString(*v);
    else writer.Null();
  }
  static bool Read(MessageReader& reader, std::optional<std::string>& out) {
    std::optional<std::string_view> s;
    if (!reader.StringValue(s)) return false;
    if (!s) out.reset();
    else if (out) out->assign(*s);
    else out.emplace(*s);
    return true;
  }
  [[nodiscard]] static std::string Decode(const Value& v, const Graph& graph, std::optional<std::string>& out) {
    if (std::holds_alternative<Null>(v)) {
      out.reset();
      return {};
    }
    if (const auto* ref = std::get_if<ObjectRef>(&v))
      if (const std::string* s = graph.FindString(ref->id)) {
        out = *s;
        return {};
      }
    return "holds " + DescribeValue(v, graph) + ", not a String";
  }
};

template <>
struct FieldCodec<std::string> {
  static MemberType Type(const std::string& library) { return FieldCodec<std::optional<std::string>>::Type(library); }
  static Value Encode(const std::string& v, EncodeTarget& target) { return target.graph.Add(v); }
  static void Write(const std::string& v, MessageWriter& writer) { writer.InlineString(v); }
  static bool Read(MessageReader& reader, std::string& out) {
    std::optional<std::string_view> s;
    if (!reader.StringValue(s)) return false;
    out.assign(s.value_or(std::string_view{}));
    return true;
  }
  [[nodiscard]] static std::string Decode(const Value& v, const Graph& graph, std::string& out) {
    std::optional<std::string> s;
    std::string error = FieldCodec<std::optional<std::string>>::Decode(v, graph, s);
    if (error.empty()) out = s.value_or("");
    return error;
  }
};

template <Described F>
struct FieldCodec<F> {
  static MemberType Type(const std::string& library) {
    return {BinaryType::Class, PrimitiveType::Null, F::Description().ClassName(), library};
  }
  static Value Encode(const F& v, EncodeTarget& target) { return F::Description().Encode(v, target); }
  static void Write(const F& v, MessageWriter& writer) {
    writer.Reference(&v, [](const void* record, MessageWriter& w, std::int32_t id) {
      F::Description().Write(*static_cast<const F*>(record), w, id);
    });
  }
  static bool Read(MessageReader& reader, F& out) {
    return reader.Reference(&out, [](MessageReader& r, std::uint8_t recordType, std::int32_t id, void* record) {
      return F::Description().Read(r, recordType, id, *static_cast<F*>(record));
    });
  }
  [[nodiscard]] static std::string Decode(const Value& v, const Graph& graph, F& out) {
    if (const auto* ref = std::get_if<ObjectRef>(&v))
      if (const ClassObject* c = graph.FindClass(ref->id)) return F::Description().Decode(*c, graph, out);
    return "holds " + DescribeValue(v, graph) + ", not a " + F::Description().ClassName();
  }
};

}  // namespace engine::data
