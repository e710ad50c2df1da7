/*
 * Counts end colours per die, per start colour and per pair of dice, and turns the counts into
 * chi-square tests, shares and rest-time percentiles. SetDice has to size the tallies before
 * AddThrow fills them, while Merge sizes an empty report by itself. Derived figures are worked out
 * from the tallies at each call and not stored. ToJson writes both, but FromJson reads back the
 * tallies alone, so a reloaded or merged report is judged anew. NONE holds the last of the seven
 * indices: it is counted, but cut off before the tests.
 */
#include "game/play/ThrowReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

constexpr double kRestResolution = 60;  // rest times are kept to a frame of 1/60 s

ColorType ColorAt(std::size_t i) { return static_cast<ColorType>(i); }

std::string Name(std::size_t color) { return std::string(ColorTypeName(ColorAt(color))); }

// The inverse of Name, NONE included; a name that matches no colour gives nullopt, which ReadTable
// takes as a malformed table.
std::optional<std::size_t> ColorIndex(const std::string& name) {
  for (std::size_t c = 0; c < kTallyColors; ++c)
    if (Name(c) == name) return c;
  return std::nullopt;
}

// To `digits` decimals, so that the JSON shows them and no more.
double Rounded(double value, int digits) {
  // With 5 digits the scale is 100000, so 0.123456 becomes 12345.6, rounds to 12346 and comes back
  // as 0.12346.
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}

nlohmann::json ChiSquareJson(const ChiSquareResult& chi, double level) {
  // A p below 0.0001 is written unrounded, since four decimals would turn 0.00003 into a plain 0.
  // The pass compares the unrounded p with the level, so rounding can't tip a verdict.
  return {{"chiSquare", Rounded(chi.statistic, 3)},
          {"dof", chi.degreesOfFreedom},
          {"p", chi.p < 1e-4 ? chi.p : Rounded(chi.p, 4)},
          {"pass", chi.p >= level}};
}

// The six colours of a table (NONE left out): an unreadable die says nothing of fairness.
std::vector<std::vector<long long>> SixBySix(const ColorTable& table) {
  std::vector<std::vector<long long>> rows;
  // Taking the first six rows and columns works only while the real colours are the values 0 to 5
  // and NONE comes after them.
  for (std::size_t r = 0; r < kAllColors.size(); ++r)
    rows.emplace_back(table[r].begin(), table[r].begin() + kAllColors.size());
  return rows;
}

nlohmann::json TableJson(const ColorTable& table) {
  nlohmann::json json = nlohmann::json::object();
  for (std::size_t r = 0; r < kTallyColors; ++r) {
    nlohmann::json row;
    long long total = 0;
    for (std::size_t c = 0; c < kTallyColors; ++c) {
      row[Name(c)] = table[r][c];
      total += table[r][c];
    }
    // A start colour that never occurred gets no row, which keeps the JSON short. ReadTable leaves
    // the cells of such a row as they were, so it must be given a zeroed table.
    if (total > 0) json[Name(r)] = row;
  }
  return json;
}

// Fails on an unknown colour, a row that is no object, or a count that is negative or not an
// integer. Cells read before the failure stay written, so the caller has to drop the table.
bool ReadTable(const nlohmann::json& json, ColorTable& table) {
  if (!json.is_object()) return false;
  for (const auto& [rowName, row] : json.items()) {
    const auto r = ColorIndex(rowName);
    if (!r || !row.is_object()) return false;
    for (const auto& [columnName, count] : row.items()) {
      const auto c = ColorIndex(columnName);
      if (!c || !count.is_number_integer() || count.get<long long>() < 0) return false;
      table[*r][*c] = count.get<long long>();
    }
  }
  return true;
}

// Wilson's score interval: honest near 0 and 1 and for small counts, unlike the plain normal one.
ShareInterval Wilson(double successes, double trials) {
  // Without trials there is no share to estimate, and all three figures are 0; this also keeps the
  // divisions below from dividing by zero.
  if (trials <= 0) return {};
  const double z = 2.5758293035489;  // two-sided 99%
  const double p = successes / trials, z2n = z * z / trials;
  // For 0 hits in 100 trials z2n is about 0.0664, and centre and half both come to about 0.0311:
  // the interval is 0 to 0.062, where the plain normal one would shrink to a single point. The
  // clamps below keep rounding from pushing an end outside 0 to 1.
  const double centre = (p + z2n / 2) / (1 + z2n);
  const double half = z * std::sqrt(p * (1 - p) / trials + z2n / (4 * trials)) / (1 + z2n);
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace

std::string_view PullName(PullKind pull) { return pull == PullKind::Instant ? "instant" : "drag"; }

// Accepts exactly the words PullName writes; a new kind of pull needs its word in both.
std::optional<PullKind> PullFromName(std::string_view name) {
  if (name == "instant") return PullKind::Instant;
  if (name == "drag") return PullKind::Drag;
  return std::nullopt;
}

void DieTally::Add(ColorType start, ColorType end) {
  const auto s = static_cast<std::size_t>(start), e = static_cast<std::size_t>(end);
  // A negative value turns into a huge one in the cast, so this one comparison guards both ends of
  // the arrays.
  if (s >= kTallyColors || e >= kTallyColors) return;
  ++counts[e];
  // Raised together with counts, so counts[e] stays the sum of column e of startTop.
  ++startTop[s][e];
}

// Replaces the tallies with zeroed ones but leaves throws, rest times and the other totals alone.
// Three dice get 3 * 2 / 2 = 3 pair tables, and none or one get no table.
void ThrowReport::SetDice(std::size_t count) {
  dice.assign(count, DieTally{});
  pairs.assign(count * (count - (count > 0)) / 2, ColorTable{});
}

std::size_t ThrowReport::PairIndex(std::size_t i, std::size_t j, std::size_t n) {
  // The two dice must differ and lie below n. Either order finds the same table, whose rows always
  // belong to the die with the lower index.
  if (i > j) std::swap(i, j);
  // The first part counts the pairs whose lower die comes before i, the second steps along i's
  // own. With n = 4, the pair (1,3) gives 4 - 1 + 1 = 4, after (0,1), (0,2), (0,3) and (1,2).
  return i * n - i * (i + 1) / 2 + (j - i - 1);  // pairs in the order (0,1), (0,2), ..., (1,2), ...
}

void ThrowReport::AddThrow(const std::vector<ColorType>& start, const std::vector<ColorType>& end) {
  const std::size_t n = dice.size();
  // Dice without an entry in both lists are passed over, though the throw itself still counts
  // below.
  for (std::size_t i = 0; i < n && i < start.size() && i < end.size(); ++i) dice[i].Add(start[i], end[i]);
  for (std::size_t i = 0; i < n && i < end.size(); ++i)
    for (std::size_t j = i + 1; j < n && j < end.size(); ++j) {
      const auto a = static_cast<std::size_t>(end[i]), b = static_cast<std::size_t>(end[j]);
      if (a < kTallyColors && b < kTallyColors) ++pairs[PairIndex(i, j, n)][a][b];
    }
  ++throws;
  // The bool adds 0 or 1, so a throw with two unread dice counts once.
  unreadableThrows += std::any_of(end.begin(), end.end(), [](ColorType c) { return c == ColorType::NONE; });
}

void ThrowReport::Merge(const ThrowReport& other) {
  // Lets an empty report serve as the start of a sum. Otherwise both runs need the same number of
  // dice, because a pair's index depends on it: index 2 is (1,2) among three dice but (0,3) among
  // four. The seed and pull of this report are kept.
  if (dice.empty()) SetDice(other.dice.size());
  const std::size_t n = std::min(dice.size(), other.dice.size());
  for (std::size_t d = 0; d < n; ++d)
    for (std::size_t a = 0; a < kTallyColors; ++a) {
      dice[d].counts[a] += other.dice[d].counts[a];
      for (std::size_t b = 0; b < kTallyColors; ++b) dice[d].startTop[a][b] += other.dice[d].startTop[a][b];
    }
  for (std::size_t p = 0; p < std::min(pairs.size(), other.pairs.size()); ++p)
    for (std::size_t a = 0; a < kTallyColors; ++a)
      for (std::size_t b = 0; b < kTallyColors; ++b) pairs[p][a][b] += other.pairs[p][a][b];
  throws += other.throws;
  unreadableThrows += other.unreadableThrows;
  notAtRest += other.notAtRest;
  restSeconds.insert(restSeconds.end(), other.restSeconds.begin(), other.restSeconds.end());
  // Times add up as well, so the throws per second of a merged report is the average over the
  // runs' summed time.
  wallSeconds += other.wallSeconds;
}

double ThrowReport::Share(std::size_t die, ColorType color) const {
  const auto c = static_cast<std::size_t>(color);
  // Divides by all throws, those where the die read NONE included, so the six colours sum to less
  // than 1 when some were unread.
  return throws > 0 && c < kTallyColors ? static_cast<double>(dice.at(die).counts[c]) / static_cast<double>(throws) : 0;
}

double ThrowReport::StartTopShare(std::size_t die) const {
  long long same = 0;
  // The diagonal holds the throws that ended on the colour they started with; an even die that
  // forgets its start lands there about one time in six.
  for (std::size_t c = 0; c < kAllColors.size(); ++c) same += dice.at(die).startTop[c][c];
  return throws > 0 ? static_cast<double>(same) / static_cast<double>(throws) : 0;
}

ShareInterval ThrowReport::PooledShare(ColorType color) const {
  double hits = 0, readable = 0;
  for (const DieTally& die : dice)
    for (std::size_t c = 0; c < kAllColors.size(); ++c) {
      // Only readable dice count as trials here, unlike in Share: 1000 throws of three dice with 2
      // dice unread give 2998 trials. Asking for NONE finds no hits.
      readable += static_cast<double>(die.counts[c]);
      if (ColorAt(c) == color) hits += static_cast<double>(die.counts[c]);
    }
  return Wilson(hits, readable);
}

ChiSquareResult ThrowReport::ColorChiSquare(std::size_t die) const {
  const auto& counts = dice.at(die).counts;
  // The NONE count is left off the end, so the six real colours are tested against each other
  // alone.
  return UniformChiSquare(std::vector<long long>(counts.begin(), counts.begin() + kAllColors.size()));
}

ChiSquareResult ThrowReport::StartTopChiSquare(std::size_t die) const {
  return ContingencyChiSquare(SixBySix(dice.at(die).startTop));
}

ChiSquareResult ThrowReport::PairChiSquare(std::size_t i, std::size_t j) const {
  return ContingencyChiSquare(SixBySix(pairs.at(PairIndex(i, j, dice.size()))));
}

// Two tests per die, colours and start against end, and one per pair: three dice make 6 + 3 = 9,
// each held to 0.01 / 9, about 0.0011. A test added to Limits must be counted here, or the
// family's level no longer holds.
std::size_t ThrowReport::TestCount() const { return 2 * dice.size() + pairs.size(); }

double ThrowReport::TestLevel() const {
  return TestCount() > 0 ? ThrowLimits::kLevel / static_cast<double>(TestCount()) : ThrowLimits::kLevel;
}

double ThrowReport::RestPercentile(double q) const {
  if (restSeconds.empty()) return 0;
  // Sorts a copy, since the method is const and the stored times keep the order of the throws.
  std::vector<double> sorted = restSeconds;
  std::sort(sorted.begin(), sorted.end());
  // For the times 1, 2, 4 and 8 s and q = 0.5 this is 0.5 * 3 = 1.5, halfway between 2 and 4, so
  // the result is 3 s. At q = 1 `above` is held at the last entry.
  const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

nlohmann::json ThrowReport::Limits() const {
  const double level = TestLevel();
  bool colors = true, startTop = true, pairsIndependent = true;
  for (std::size_t d = 0; d < dice.size(); ++d) {
    colors = colors && ColorChiSquare(d).p >= level;
    startTop = startTop && StartTopChiSquare(d).p >= level;
    for (std::size_t e = d + 1; e < dice.size(); ++e) pairsIndependent = pairsIndependent && PairChiSquare(d, e).p >= level;
  }
  const double unreadable = throws > 0 ? static_cast<double>(unreadableThrows) / static_cast<double>(throws) : 0;
  nlohmann::json limits = {{"colorChiSquare", colors},
                           {"startTopContingency", startTop},
                           {"pairIndependence", pairsIndependent},
                           {"unreadable", unreadable <= ThrowLimits::kMaxUnreadableShare},
                           {"restMedian", RestPercentile(0.5) <= ThrowLimits::kMaxMedianRestSeconds},
                           {"restP99", RestPercentile(0.99) <= ThrowLimits::kMaxP99RestSeconds},
                           {"allAtRest", notAtRest == 0}};
  bool all = true;
  // Has to run while limits holds nothing but bools: get<bool> throws on the numbers and the text
  // added below.
  for (const auto& item : limits) all = all && item.get<bool>();
  limits["all"] = all;
  limits["level"] = ThrowLimits::kLevel;
  limits["tests"] = TestCount();
  limits["testLevel"] = level;
  limits["meaning"] = "a fair throw passes every test together with probability at least " +
                      std::to_string(int(std::lround((1 - ThrowLimits::kLevel) * 100))) + "%";
  return limits;
}

nlohmann::json ThrowReport::ToJson() const {
  const double level = TestLevel();
  nlohmann::json diceJson = nlohmann::json::array();
  for (std::size_t d = 0; d < dice.size(); ++d) {
    const DieTally& die = dice[d];
    nlohmann::json counts, shares;
    for (std::size_t c = 0; c < kTallyColors; ++c) {
      counts[Name(c)] = die.counts[c];
      shares[Name(c)] = Rounded(Share(d, ColorAt(c)), 5);
    }
    diceJson.push_back({{"counts", counts},
                        {"startTop", TableJson(die.startTop)},
                        {"shares", shares},
                        {"colorChiSquare", ChiSquareJson(ColorChiSquare(d), level)},
                        {"startTopShare", Rounded(StartTopShare(d), 5)},
                        {"startTopContingency", ChiSquareJson(StartTopChiSquare(d), level)}});
  }
  nlohmann::json pairsJson = nlohmann::json::array();
  for (std::size_t i = 0; i < dice.size(); ++i)
    for (std::size_t j = i + 1; j < dice.size(); ++j)
      pairsJson.push_back({{"dice", {i, j}},
                           {"table", TableJson(pairs[PairIndex(i, j, dice.size())])},
                           {"independence", ChiSquareJson(PairChiSquare(i, j), level)}});
  nlohmann::json pooled;
  for (ColorType c : kAllColors) {
    const ShareInterval s = PooledShare(c);
    pooled[std::string(ColorTypeName(c))] = {{"share", Rounded(s.share, 5)}, {"low", Rounded(s.low, 5)}, {"high", Rounded(s.high, 5)}};
  }
  std::map<long long, long long> histogram;
  // Times are binned by whole frames: 1.26 s is 75.6 frames and counts under 76. FromJson can
  // restore no finer time than this.
  for (double s : restSeconds) ++histogram[std::llround(s * kRestResolution)];
  nlohmann::json restHistogram = nlohmann::json::object();
  for (const auto& [frames, count] : histogram) restHistogram[std::to_string(frames)] = count;

  const double perSecond = wallSeconds > 0 ? static_cast<double>(throws) / wallSeconds : 0;
  return {{"throws", throws},
          {"seed", seed},
          {"pull", std::string(PullName(pull))},
          {"dice", diceJson},
          {"pairs", pairsJson},
          {"pooledShares", {{"confidence", ThrowLimits::kConfidence}, {"shares", pooled}}},
          {"unreadableThrows", unreadableThrows},
          {"notAtRest", notAtRest},
          {"restTime",
           {{"median", Rounded(RestPercentile(0.5), 3)},
            {"p99", Rounded(RestPercentile(0.99), 3)},
            {"max", Rounded(RestPercentile(1), 3)},
            {"histogram", restHistogram}}},
          {"wallSeconds", Rounded(wallSeconds, 3)},
          {"throwsPerSecond", Rounded(perSecond, 1)},
          {"limits", Limits()}};
}

std::optional<ThrowReport> ThrowReport::FromJson(const nlohmann::json& json) {
  try {
    ThrowReport report;
    const auto& diceJson = json.at("dice");
    // Zeroes every table first, which the rows and pairs read below rely on.
    report.SetDice(diceJson.size());
    for (std::size_t d = 0; d < diceJson.size(); ++d) {
      ColorTable start{};
      // The strict table read comes before the counts; a missing key further on throws instead and
      // ends in the catch below.
      if (!ReadTable(diceJson[d].at("startTop"), start)) return std::nullopt;
      report.dice[d].startTop = start;
      for (std::size_t c = 0; c < kTallyColors; ++c) report.dice[d].counts[c] = diceJson[d].at("counts").at(Name(c)).get<long long>();
    }
    const auto& pairsJson = json.at("pairs");
    // The pair count follows from the number of dice, so a file where the two disagree is refused.
    if (pairsJson.size() != report.pairs.size()) return std::nullopt;
    for (const auto& pair : pairsJson) {
      const std::size_t i = pair.at("dice").at(0), j = pair.at("dice").at(1);
      // Refuses a die paired with itself or out of range before PairIndex turns the two into a
      // subscript.
      if (i >= j || j >= report.dice.size()) return std::nullopt;
      if (!ReadTable(pair.at("table"), report.pairs[PairIndex(i, j, report.dice.size())])) return std::nullopt;
    }
    report.throws = json.at("throws");
    report.seed = json.value("seed", std::uint64_t{0});
    // An unknown word for the pull falls back to Instant and doesn't reject the report; a missing
    // one does.
    report.pull = PullFromName(json.at("pull").get<std::string>()).value_or(PullKind::Instant);
    report.unreadableThrows = json.at("unreadableThrows");
    report.notAtRest = json.at("notAtRest");
    report.wallSeconds = json.value("wallSeconds", 0.0);
    // Each bin becomes that many equal times: "75" with a count of 3 adds 1.25 s three times. The
    // percentiles of a reloaded report may thus differ slightly from the written ones.
    for (const auto& [frames, count] : json.at("restTime").at("histogram").items())
      report.restSeconds.insert(report.restSeconds.end(), count.get<std::size_t>(), std::stod(frames) / kRestResolution);
    return report;
  } catch (const nlohmann::json::exception&) {
    // Missing keys and wrong types end here; the handler below takes the rest, such as std::stod
    // failing on a bin name that is no number.
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
