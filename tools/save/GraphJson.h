#pragma once
// A Graph as JSON, for people: the root object inline, nested objects inline where first met
// (an object met again is {"ref": id}, and carries "id" where it is first printed).
//
//   {"class": "PlayerData", "library": "...", "members": [
//     {"name": "<coins>k__BackingField", "type": "Int32", "value": 5000},
//     {"name": "time", "type": "DateTime",
//      "value": {"iso": "2026-12-23T10:30:00", "kind": "Local", "ticks": 639025002000000000}}]}
//
// Types: a primitive's name ("Int32", "Boolean", "DateTime", ...), "String", "Object",
// "ObjectArray", "StringArray", {"primitiveArray": "Int32"}, {"systemClass": NAME},
// {"class": NAME, "library": LIBRARY}. Values: JSON numbers, booleans, strings and null; a
// TimeSpan is {"ticks": N}; a Char and a Decimal are strings; a non-finite float is "NaN",
// "Infinity" or "-Infinity"; a boxed primitive in an Object member is {"boxed": TYPE, "value": V};
// an array is {"array": RECORD, "elementType": TYPE, "lengths": [...], "elements": [...]} (with
// "shape" and "lowerBounds" for a BinaryArray); a system class has "system": true instead of a
// library.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/Graph.h"

namespace tools::save {

// Both return an error text (naming the place in the JSON), empty on success. Graphs nested
// deeper than 100 objects are refused.
[[nodiscard]] std::string ToJson(const engine::data::Graph& graph, nlohmann::json& json);
[[nodiscard]] std::string FromJson(const nlohmann::json& json, engine::data::Graph& graph);

}  // namespace tools::save
