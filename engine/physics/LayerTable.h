#pragma once
// Names of the 32 layers a scene object can be on (SceneObject::Layer()). The table belongs to the
// application context, so every scene and both physics worlds read the same names. Layer 0 is
// "Default"; the game names the others it uses. Names carry no behaviour of their own.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class Context;
}

namespace engine::physics {

using LayerMask = std::uint32_t;  // bit n stands for layer n
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

// A layer outside 0..31 counts as layer 0.
int LayerIndex(int layer);
LayerMask LayerBit(int layer);

class LayerTable {
 public:
  LayerTable();

  // The context's table, made on first use.
  static LayerTable& Of(Context& context);

  // Names a layer; an empty name clears it. Out-of-range layers are ignored.
  void SetName(int layer, std::string name);
  // The lowest layer with that name, or -1.
  int NameToLayer(std::string_view name) const;
  // The layer's name, or "" when it has none or is out of range.
  const std::string& LayerToName(int layer) const;
  // The mask of the named layers; unknown names add nothing.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kLayerCount> names_;
};

}  // namespace engine::physics
