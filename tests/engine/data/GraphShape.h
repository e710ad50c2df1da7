/*
 * Walks two graphs in step from their roots and tells whether they match once ids are ignored.
 * SameValue resolves a pair of references and passes the objects to SameClass or SameArray, which
 * call it again for what those objects hold. Objects the root does not reach are not compared. The
 * pairs met so far are kept for the life of the comparer, so build a new one for each comparison.
 */
#pragma once
// Whether two graphs hold the same objects and values, whatever their ids. Strings compare by
// text (they cannot change, so sharing one is no difference); classes and arrays by identity.
#include <bit>
#include <map>

#include "engine/data/Graph.h"

namespace testing_nrbf {

class GraphShape {
 public:
  GraphShape(const engine::data::Graph& a, const engine::data::Graph& b) : a_(a), b_(b) {}

  bool Same() { return SameValue(engine::data::ObjectRef{a_.rootId}, engine::data::ObjectRef{b_.rootId}); }

 private:
  bool SameValue(const engine::data::Value& x, const engine::data::Value& y) {
    const auto* rx = std::get_if<engine::data::ObjectRef>(&x);
    const auto* ry = std::get_if<engine::data::ObjectRef>(&y);
    if (!rx || !ry) return SamePlain(x, y);
    const auto* sx = a_.FindString(rx->id);
    const auto* sy = b_.FindString(ry->id);
    // A string on one side only is a difference.
    if (sx || sy) return sx && sy && *sx == *sy;
    // The pair is recorded before its contents are compared, so a cycle meets a known id and ends
    // instead of recursing forever. If 3 was paired with 8, a later 3 against 8 is accepted and 3
    // against 9 is a difference.
    auto [it, first] = seen_.emplace(rx->id, ry->id);
    if (!first) return it->second == ry->id;
    const engine::data::Object* ox = a_.Find(rx->id);
    const engine::data::Object* oy = b_.Find(ry->id);
    // Equal variant indexes let the std::get calls below take the same alternative from the other
    // object without throwing.
    if (!ox || !oy || ox->index() != oy->index()) return false;
    if (const auto* c = std::get_if<engine::data::ClassObject>(ox)) return SameClass(*c, std::get<engine::data::ClassObject>(*oy));
    return SameArray(std::get<engine::data::ArrayObject>(*ox), std::get<engine::data::ArrayObject>(*oy));
  }
  // Floats by their bits, so that a NaN equals itself.
  static bool SamePlain(const engine::data::Value& x, const engine::data::Value& y) {
    // Bits also tell 0.0 from -0.0, which == calls equal.
    if (const auto* f = std::get_if<float>(&x))
      return std::holds_alternative<float>(y) && std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(y));
    if (const auto* d = std::get_if<double>(&x))
      return std::holds_alternative<double>(y) && std::bit_cast<std::uint64_t>(*d) == std::bit_cast<std::uint64_t>(std::get<double>(y));
    return x == y;
  }
  bool SameClass(const engine::data::ClassObject& x, const engine::data::ClassObject& y) {
    if (x.name != y.name || x.library != y.library || x.systemClass != y.systemClass) return false;
    if (x.members.size() != y.members.size()) return false;
    for (std::size_t i = 0; i < x.members.size(); ++i)
      if (x.members[i].name != y.members[i].name || x.members[i].type != y.members[i].type ||
          !SameValue(x.members[i].value, y.members[i].value))
        return false;
    return true;
  }
  bool SameArray(const engine::data::ArrayObject& x, const engine::data::ArrayObject& y) {
    if (x.record != y.record || x.shape != y.shape || x.elementType != y.elementType || x.lengths != y.lengths ||
        x.lowerBounds != y.lowerBounds || x.elements.size() != y.elements.size())
      return false;
    for (std::size_t i = 0; i < x.elements.size(); ++i)
      if (!SameValue(x.elements[i], y.elements[i])) return false;
    return true;
  }

  const engine::data::Graph& a_;
  const engine::data::Graph& b_;
  std::map<std::int32_t, std::int32_t> seen_;
};

}  // namespace testing_nrbf
