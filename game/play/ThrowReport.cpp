#include "game/play/ThrowReport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

ColorType ColorAt(std::size_t i) { return static_cast<ColorType>(i); }

std::string Name(std::size_t color) { return std::string(ColorTypeName(ColorAt(color))); }

// To `digits` decimals, so that the JSON shows them and no more.
double Rounded(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}

nlohmann::json ChiSquareJson(const ChiSquareResult& chi) {
  return {{"chiSquare", Rounded(chi.statistic, 3)}, {"dof", chi.degreesOfFreedom}, {"p", Rounded(chi.p, 4)}};
}

}  // namespace

std::string_view PullName(PullKind pull) { return pull == PullKind::Instant ? "instant" : "drag"; }

std::optional<PullKind> PullFromName(std::string_view name) {
  if (name == "instant") return PullKind::Instant;
  if (name == "drag") return PullKind::Drag;
  return std::nullopt;
}

void DieTally::Add(ColorType start, ColorType end) {
  const auto s = static_cast<std::size_t>(start), e = static_cast<std::size_t>(end);
  if (s >= kColors || e >= kColors) return;
  ++counts[e];
  ++startTop[s][e];
}

double ThrowReport::Share(std::size_t die, ColorType color) const {
  const auto c = static_cast<std::size_t>(color);
  return throws > 0 && c < DieTally::kColors ? static_cast<double>(dice.at(die).counts[c]) / static_cast<double>(throws) : 0;
}

double ThrowReport::StartTopShare(std::size_t die) const {
  long long same = 0;
  for (std::size_t c = 0; c < kAllColors.size(); ++c) same += dice.at(die).startTop[c][c];
  return throws > 0 ? static_cast<double>(same) / static_cast<double>(throws) : 0;
}

ChiSquareResult ThrowReport::ColorChiSquare(std::size_t die) const {
  const auto& counts = dice.at(die).counts;
  return UniformChiSquare(std::vector<long long>(counts.begin(), counts.begin() + kAllColors.size()));
}

ChiSquareResult ThrowReport::StartTopChiSquare(std::size_t die) const {
  std::vector<std::vector<long long>> table;
  for (std::size_t s = 0; s < kAllColors.size(); ++s) {
    const auto& row = dice.at(die).startTop[s];
    table.emplace_back(row.begin(), row.begin() + kAllColors.size());
  }
  return ContingencyChiSquare(table);
}

double ThrowReport::RestPercentile(double q) const {
  if (restSeconds.empty()) return 0;
  std::vector<double> sorted = restSeconds;
  std::sort(sorted.begin(), sorted.end());
  const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

nlohmann::json ThrowReport::Limits() const {
  bool shares = true, chiSquare = true, startTop = true;
  for (std::size_t d = 0; d < dice.size(); ++d) {
    for (ColorType c : kAllColors) shares = shares && Share(d, c) >= ThrowLimits::kMinShare && Share(d, c) <= ThrowLimits::kMaxShare;
    chiSquare = chiSquare && ColorChiSquare(d).statistic < ThrowLimits::kMaxChiSquare;
    startTop = startTop && StartTopShare(d) >= ThrowLimits::kMinShare && StartTopShare(d) <= ThrowLimits::kMaxShare;
  }
  const double unreadable = throws > 0 ? static_cast<double>(unreadableThrows) / static_cast<double>(throws) : 0;
  nlohmann::json limits = {{"colorShares", shares},
                           {"chiSquare", chiSquare},
                           {"startTopShare", startTop},
                           {"unreadable", unreadable <= ThrowLimits::kMaxUnreadableShare},
                           {"restMedian", RestPercentile(0.5) <= ThrowLimits::kMaxMedianRestSeconds},
                           {"restP99", RestPercentile(0.99) <= ThrowLimits::kMaxP99RestSeconds},
                           {"allAtRest", notAtRest == 0}};
  bool all = true;
  for (const auto& item : limits) all = all && item.get<bool>();
  limits["all"] = all;
  return limits;
}

nlohmann::json ThrowReport::ToJson() const {
  nlohmann::json diceJson = nlohmann::json::array();
  for (std::size_t d = 0; d < dice.size(); ++d) {
    const DieTally& die = dice[d];
    nlohmann::json counts, shares, startTop = nlohmann::json::object();
    for (std::size_t c = 0; c < DieTally::kColors; ++c) {
      counts[Name(c)] = die.counts[c];
      shares[Name(c)] = Rounded(Share(d, ColorAt(c)), 5);
    }
    for (std::size_t s = 0; s < DieTally::kColors; ++s) {
      nlohmann::json row;
      long long total = 0;
      for (std::size_t e = 0; e < DieTally::kColors; ++e) {
        row[Name(e)] = die.startTop[s][e];
        total += die.startTop[s][e];
      }
      if (total > 0) startTop[Name(s)] = row;
    }
    diceJson.push_back({{"counts", counts},
                        {"startTop", startTop},
                        {"shares", shares},
                        {"colorChiSquare", ChiSquareJson(ColorChiSquare(d))},
                        {"startTopShare", Rounded(StartTopShare(d), 5)},
                        {"startTopContingency", ChiSquareJson(StartTopChiSquare(d))}});
  }
  const double perSecond = wallSeconds > 0 ? static_cast<double>(throws) / wallSeconds : 0;
  return {{"throws", throws},
          {"seed", seed},
          {"pull", std::string(PullName(pull))},
          {"dice", diceJson},
          {"unreadableThrows", unreadableThrows},
          {"notAtRest", notAtRest},
          {"restTime",
           {{"median", Rounded(RestPercentile(0.5), 3)},
            {"p99", Rounded(RestPercentile(0.99), 3)},
            {"max", Rounded(RestPercentile(1), 3)}}},
          {"wallSeconds", Rounded(wallSeconds, 3)},
          {"throwsPerSecond", Rounded(perSecond, 1)},
          {"limits", Limits()}};
}
