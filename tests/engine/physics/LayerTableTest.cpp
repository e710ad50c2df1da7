/*
 * Checks the table that links layer numbers with names, and the helper that turns a layer number
 * into a mask bit. The table is fetched from a Context, and the first test names layers, looks
 * them up both ways and then clears one.
 */
#include "engine/physics/LayerTable.h"

#include <gtest/gtest.h>

#include "engine/core/Context.h"

namespace engine::physics {
namespace {

TEST(LayerTable, NamesLayersBothWaysAndMakesMasks) {
  Context context;
  LayerTable& layers = LayerTable::Of(context);
  EXPECT_EQ(&LayerTable::Of(context), &layers) << "one table per context";
  layers.SetName(8, "CubeBoard");
  layers.SetName(11, "CubeBoardSide");

  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("CubeBoard"), 8);
  EXPECT_EQ(layers.NameToLayer("CubeBoardSide"), 11);
  EXPECT_EQ(layers.NameToLayer("cubeboard"), -1) << "names are case-sensitive";
  EXPECT_EQ(layers.NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
  EXPECT_EQ(layers.LayerToName(11), "CubeBoardSide");
  EXPECT_EQ(layers.LayerToName(12), "");
  EXPECT_EQ(layers.LayerToName(-1), "");
  EXPECT_EQ(layers.LayerToName(32), "");

  EXPECT_EQ(layers.GetMask({"CubeBoard", "CubeBoardSide"}), (1u << 8) | (1u << 11));
  // A name that no layer has adds no bit, so the mask is layer 8 alone, 256.
  EXPECT_EQ(layers.GetMask({"CubeBoard", "Missing"}), 1u << 8);

  layers.SetName(8, "");
  EXPECT_EQ(layers.NameToLayer("CubeBoard"), -1);
  // Layers run from 0 to 31, so naming layer 40 has no effect.
  layers.SetName(40, "Nowhere");
  EXPECT_EQ(layers.NameToLayer("Nowhere"), -1);
}

TEST(LayerTable, LayersOutsideTheRangeCountAsTheDefaultLayer) {
  EXPECT_EQ(LayerBit(0), 1u);
  EXPECT_EQ(LayerBit(31), 1u << 31);
  EXPECT_EQ(LayerBit(32), 1u);
  EXPECT_EQ(LayerBit(-3), 1u);
}

}  // namespace
}  // namespace engine::physics
