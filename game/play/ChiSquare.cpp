/*
 * Turns tables of counts into a chi-square statistic, its degrees of freedom and a p-value. Both
 * tests sum squared deviations from the expected counts and hand the sum to ChiSquareUpperTail,
 * which evaluates the incomplete gamma function by a series or a continued fraction, whichever
 * converges well for the arguments. Input with too little to compare yields the default result,
 * with p = 1.
 */
#include "game/play/ChiSquare.h"

#include <cmath>
#include <numeric>

namespace {

// Regularised lower incomplete gamma P(a, x) by its series (for x < a + 1).
double LowerGammaSeries(double a, double x) {
  double term = 1 / a, sum = term;
  // Each term is the previous one times x / (a + n), a factor below 1 because x < a + 1, so the
  // terms shrink until they no longer change the sum.
  for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
    term *= x / (a + n);
    sum += term;
  }
  // The factor is built from logarithms because the power and the gamma function would overflow
  // separately for large a.
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Regularised upper incomplete gamma Q(a, x) by its continued fraction (for x >= a + 1), in
// Lentz's form.
double UpperGammaFraction(double a, double x) {
  constexpr double kTiny = 1e-300;
  double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
  for (int i = 1; i < 1000; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    // A zero here would be divided by below, so a tiny number takes its place.
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1) < 1e-15) break;
  }
  return h * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

}  // namespace

double ChiSquareUpperTail(double statistic, int degreesOfFreedom) {
  // Written as a negation so that a NaN statistic also returns 1.
  if (degreesOfFreedom <= 0 || !(statistic > 0)) return 1;
  const double a = degreesOfFreedom / 2.0, x = statistic / 2;
  // Statistic 2 with 2 degrees of freedom gives a = 1 and x = 1, takes the series and returns
  // exp(-1), about 0.368.
  return x < a + 1 ? 1 - LowerGammaSeries(a, x) : UpperGammaFraction(a, x);
}

ChiSquareResult UniformChiSquare(const std::vector<long long>& counts) {
  ChiSquareResult result;
  const double total = static_cast<double>(std::accumulate(counts.begin(), counts.end(), 0LL));
  if (counts.size() < 2 || total == 0) return result;
  const double expected = total / static_cast<double>(counts.size());
  // Counts 10, 20, 30 expect 20 each: (100 + 0 + 100) / 20 = 10, with 2 degrees of freedom and p
  // about 0.0067.
  for (long long n : counts) result.statistic += (n - expected) * (n - expected) / expected;
  result.degreesOfFreedom = static_cast<int>(counts.size()) - 1;
  result.p = ChiSquareUpperTail(result.statistic, result.degreesOfFreedom);
  return result;
}

ChiSquareResult ContingencyChiSquare(const std::vector<std::vector<long long>>& table) {
  ChiSquareResult result;
  // The first row sets the width, so every other row must be at least as long.
  const std::size_t columns = table.empty() ? 0 : table.front().size();
  std::vector<double> rowSums, columnSums(columns, 0);
  for (const auto& row : table) {
    double sum = 0;
    for (std::size_t j = 0; j < columns; ++j) {
      sum += static_cast<double>(row[j]);
      columnSums[j] += static_cast<double>(row[j]);
    }
    rowSums.push_back(sum);
  }
  const double total = std::accumulate(rowSums.begin(), rowSums.end(), 0.0);
  int usedRows = 0, usedColumns = 0;
  for (double s : rowSums) usedRows += s > 0;
  for (double s : columnSums) usedColumns += s > 0;
  if (usedRows < 2 || usedColumns < 2) return result;
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = 0; j < columns; ++j) {
      const double expected = rowSums[i] * columnSums[j] / total;
      // An empty row or column expects 0, and dividing by it would turn the whole statistic into
      // NaN.
      if (expected > 0) result.statistic += (table[i][j] - expected) * (table[i][j] - expected) / expected;
    }
  // Only rows and columns with counts add freedom: a 3 by 4 table with one empty column has 2 * 2
  // = 4.
  result.degreesOfFreedom = (usedRows - 1) * (usedColumns - 1);
  result.p = ChiSquareUpperTail(result.statistic, result.degreesOfFreedom);
  return result;
}
