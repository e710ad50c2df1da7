#pragma once
// Draws random outcomes from the context's random source: a percentage check, an item from a
// table of percent weights or of relative (rarity) weights, and one-in-N and k-in-N checks. Every
// draw is a whole number from an integer range; sums and the scaling are single precision, taken
// in list order, so that a table's bands are the same on every machine.
#include <vector>

#include "engine/core/Component.h"

class ProbabilitiesController : public engine::Component {
 public:
  // Running sums of the table last given to MakeCumulativeProbability.
  std::vector<float> cumulativeProbability;
  // Running sums of the scaled weights last given to MakeCumulativeByProbabilityRarity.
  std::vector<float> cumulativeByRarity;

  // A draw of 1..100 is at most `itemProbability` (percent).
  bool ProbabilityCheck(int itemProbability);
  // The index whose band a draw of 1..100 falls in, or -1 (also for a table over 100%, which is
  // refused without a draw).
  int GetItemByProbability(const std::vector<float>& probability);
  // Rebuilds cumulativeProbability; false (with an error) once a running sum passes 100.
  bool MakeCumulativeProbability(const std::vector<float>& probability);
  // As GetItemByProbability with the weights scaled to a total of 100; -1 for a table whose
  // weights add up to 0 or less.
  int GetItemByProbabilityRarity(const std::vector<float>& probabilityRarity);
  void MakeCumulativeByProbabilityRarity(const std::vector<float>& probabilityRarity);
  // 100 divided by the weights' sum; 0 for a sum of 0 or less, which no draw can then reach.
  float GetprobabilityByRarityModifer(const std::vector<float>& probabilityRarity) const;
  // A draw of 1..In is 1. With no outcome to draw (In below 1) it is false, and nothing is drawn.
  bool OneInProbability(int In);
  // A draw of 1..In is at most `chance`; false without a draw when In is below 1.
  bool ChanceInProbability(int In, int chance);

  // The first index whose running sum reaches `draw`, or -1.
  static int IndexOfDraw(const std::vector<float>& cumulative, int draw);

 private:
  // A whole number from 1 to `max`.
  int Draw(int max);
};
