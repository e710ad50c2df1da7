/*
 * Picks outcomes by comparing a whole-number draw with a threshold or with running sums. The two
 * table methods rebuild their member vector on each call, then let IndexOfDraw search it, so a
 * vector holds only the latest table.
 */
#include "game/rewards/ProbabilitiesController.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"

// Range leaves out its upper bound, hence the + 1.
int ProbabilitiesController::Draw(int max) { return GetContext().GetRandom().Range(1, max + 1); }

bool ProbabilitiesController::ProbabilityCheck(int itemProbability) { return Draw(100) <= itemProbability; }

int ProbabilitiesController::IndexOfDraw(const std::vector<float>& cumulative, int draw) {
  const auto r = static_cast<float>(draw);
  // With sums of 20, 50 and 60, a draw of 20 gives index 0, 21 gives 1, and 61 or more gives -1. A
  // zero weight adds no band and is never picked.
  for (std::size_t i = 0; i < cumulative.size(); ++i)
    if (cumulative[i] >= r) return static_cast<int>(i);
  return -1;
}

int ProbabilitiesController::GetItemByProbability(const std::vector<float>& probability) {
  if (!MakeCumulativeProbability(probability)) return -1;
  return IndexOfDraw(cumulativeProbability, Draw(100));
}

bool ProbabilitiesController::MakeCumulativeProbability(const std::vector<float>& probability) {
  cumulativeProbability.clear();
  float sum = 0;
  for (float weight : probability) {
    sum += weight;
    cumulativeProbability.push_back(sum);
    if (sum > 100) {
      engine::LogError("Probabilities exceed 100%");
      // The sums so far, including the one past 100, stay in the vector.
      return false;
    }
  }
  return true;
}

int ProbabilitiesController::GetItemByProbabilityRarity(const std::vector<float>& probabilityRarity) {
  MakeCumulativeByProbabilityRarity(probabilityRarity);
  return IndexOfDraw(cumulativeByRarity, Draw(100));
}

void ProbabilitiesController::MakeCumulativeByProbabilityRarity(const std::vector<float>& probabilityRarity) {
  cumulativeByRarity.clear();
  const float modifier = GetprobabilityByRarityModifer(probabilityRarity);
  float sum = 0;
  for (float weight : probabilityRarity) {
    sum += modifier * weight;
    cumulativeByRarity.push_back(sum);
  }
}

float ProbabilitiesController::GetprobabilityByRarityModifer(const std::vector<float>& probabilityRarity) const {
  float sum = 0;
  for (float weight : probabilityRarity) sum += weight;
  // Weights 1 and 3 give a factor of 25, so the running sums become 25 and 100.
  return sum > 0 ? 100 / sum : 0;
}

bool ProbabilitiesController::OneInProbability(int In) { return In >= 1 && Draw(In) < 2; }

// A chance of In or more always succeeds, and one of 0 or less never does.
bool ProbabilitiesController::ChanceInProbability(int In, int chance) { return In >= 1 && Draw(In) <= chance; }
