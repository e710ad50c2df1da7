// quorvella-fairness: pools the JSON reports of `quorvella --simulate-throws` runs by pull and
// prints, per pull, one table per die and the pooled tests. Exits with 1 when a pooled report
// fails its limits, 2 when a file is not a report.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "game/play/ThrowReport.h"

namespace {

// Prints one row per die with its colour shares and two chi-square tests, then the tests between
// dice, then the shares over all dice. The report computes every statistic; this function only
// lays them out.
void PrintDice(const ThrowReport& report) {
  std::printf("  die  ");
  for (ColorType c : kAllColors) std::printf("%8s", std::string(ColorTypeName(c)).c_str());
  std::printf("   colour chi2      p   start chi2      p\n");
  for (std::size_t d = 0; d < report.dice.size(); ++d) {
    std::printf("  %3zu  ", d);
    // Shares are fractions, so a share of 0.1667 prints as 16.670%.
    for (ColorType c : kAllColors) std::printf("%7.3f%%", 100 * report.Share(d, c));
    const ChiSquareResult colour = report.ColorChiSquare(d), start = report.StartTopChiSquare(d);
    std::printf("  %11.2f %6.4f  %11.2f %6.4f\n", colour.statistic, colour.p, start.statistic, start.p);
  }
  // Starting j at i + 1 tests each unordered pair once and never a die against itself: three dice
  // give 0-1, 0-2 and 1-2.
  for (std::size_t i = 0; i < report.dice.size(); ++i)
    for (std::size_t j = i + 1; j < report.dice.size(); ++j) {
      const ChiSquareResult pair = report.PairChiSquare(i, j);
      std::printf("  dice %zu and %zu: independence chi2 %.2f on %d dof, p %.4f\n", i, j, pair.statistic,
                  pair.degreesOfFreedom, pair.p);
    }
  std::printf("  pooled shares, %.0f%% intervals:", 100 * ThrowLimits::kConfidence);
  for (ColorType c : kAllColors) {
    const ShareInterval s = report.PooledShare(c);
    std::printf(" %s %.2f%% [%.2f, %.2f]", std::string(ColorTypeName(c)).c_str(), 100 * s.share, 100 * s.low, 100 * s.high);
  }
  std::printf("\n");
}

// The verdicts come from the report's Limits() object, whose four flags are read as booleans. runs
// is passed in because it is counted by main.
void PrintSummary(const ThrowReport& report, int runs) {
  const nlohmann::json limits = report.Limits();
  // A report without throws prints 0% rather than dividing by zero; 3 unreadable of 1200 throws
  // print as 0.250%. The percentile argument is a fraction, so 1 asks for the longest rest time.
  std::printf("  unreadable throws %lld (%.3f%%), not at rest %lld, rest median %.2f s, p99 %.2f s, max %.2f s\n",
              report.unreadableThrows, report.throws ? 100.0 * double(report.unreadableThrows) / double(report.throws) : 0,
              report.notAtRest, report.RestPercentile(0.5), report.RestPercentile(0.99), report.RestPercentile(1));
  std::printf("  tests: %zu, each at p >= %.5f (family level %.2f); colours %s, start %s, pairs %s; limits %s\n",
              report.TestCount(), report.TestLevel(), ThrowLimits::kLevel,
              limits["colorChiSquare"].get<bool>() ? "pass" : "FAIL", limits["startTopContingency"].get<bool>() ? "pass" : "FAIL",
              limits["pairIndependence"].get<bool>() ? "pass" : "FAIL", limits["all"].get<bool>() ? "all pass" : "FAIL");
  // Without a recorded duration the rate is printed as 0, which avoids a division by zero.
  std::printf("  (%d runs, %.0f throws a second on one core)\n", runs,
              report.wallSeconds > 0 ? double(report.throws) / report.wallSeconds : 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: quorvella-fairness REPORT.json ...\n";
    return 2;
  }
  // Both maps are keyed by pull name and filled in the same loop. Being ordered, they print the
  // pulls by name, whatever the order of the arguments.
  std::map<std::string, ThrowReport> pooled;
  std::map<std::string, int> runs;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    // With exceptions turned off, a file that cannot be opened or parsed yields a discarded value
    // instead of a throw, and FromJson is left to judge it.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    const auto report = ThrowReport::FromJson(json);
    if (!report) {
      std::cerr << "quorvella-fairness: " << argv[i] << " is not a throw report\n";
      // Leaves before any table is printed, so one bad file never produces results pooled from
      // only some of the arguments.
      return 2;
    }
    const std::string pull(PullName(report->pull));
    // The first report of a pull creates an empty entry here, so the entry is given its pull
    // before the merge.
    pooled[pull].pull = report->pull;
    pooled[pull].Merge(*report);
    ++runs[pull];
  }
  bool all = true;
  for (const auto& [pull, report] : pooled) {
    std::printf("pull %s: %lld throws pooled\n", pull.c_str(), report.throws);
    PrintDice(report);
    PrintSummary(report, runs[pull]);
    // Printing comes before this test, so a failed pull does not hide the tables of the pulls
    // after it. One failure keeps the flag false to the end.
    all = all && report.Limits()["all"].get<bool>();
  }
  return all ? 0 : 1;
}
