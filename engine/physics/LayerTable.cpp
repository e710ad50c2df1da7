/*
 * Translates between layer numbers, names and mask bits, with one table per context, made on first
 * request. Numbers out of range are tolerated throughout.
 */
#include "engine/physics/LayerTable.h"

#include <memory>

#include "engine/core/Context.h"

namespace engine::physics {
namespace {
bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

// Falling back to layer 0 keeps array indices and the shift in LayerBit within range.
int LayerIndex(int layer) { return InRange(layer) ? layer : 0; }

LayerMask LayerBit(int layer) { return LayerMask{1} << LayerIndex(layer); }

LayerTable::LayerTable() { names_[0] = "Default"; }

LayerTable& LayerTable::Of(Context& context) {
  if (LayerTable* table = context.Find<LayerTable>()) return *table;
  return context.Provide(std::make_unique<LayerTable>());
}

void LayerTable::SetName(int layer, std::string name) {
  if (InRange(layer)) names_[layer] = std::move(name);
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Unnamed layers hold an empty string, so an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (names_[layer] == name) return layer;
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  // The result is a reference, so the fallback has to outlive the call.
  static const std::string kNone;
  return InRange(layer) ? names_[layer] : kNone;
}

LayerMask LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= LayerBit(layer);
  return mask;
}

}  // namespace engine::physics
