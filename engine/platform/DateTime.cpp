/*
 * Turns calendar fields into a single tick count and back. Two private helpers do the calendar
 * arithmetic on whole days; the factories scale days and seconds up to ticks, and the accessors
 * work their field out of the ticks again on each call. The kind is carried along unchanged and no
 * time zone conversion takes place.
 */
#include "engine/platform/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {
// Days since 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm, shifted).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // therefore belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to land in the era below.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: for 1 January the month index is 10, and (1530 + 2) / 5 gives 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
  return daysSince1970 + 719162;  // 0001-01-01 lies 719162 days before 1970-01-01
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

Civil CivilFromDays(std::int64_t days) {
  std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era: for doe 146096 the sum is 145999, which gives year 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March as 0, so 10 and 11 are January and February of the following calendar
  // year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

constexpr std::int64_t kUnixEpochTicks = 719162LL * DateTime::kTicksPerDay;
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  // Nothing is range-checked here: a day past the end of its month runs on, so 31 April becomes 1
  // May. FromIso relies on that.
  std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  std::int64_t t = days * kTicksPerDay + (std::int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
  return {t, kind};
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
  return {kUnixEpochTicks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)), kind};
}

double DateTime::ToUnixSeconds() const { return double(ticks - kUnixEpochTicks) / kTicksPerSecond; }

int DateTime::Year() const { return static_cast<int>(CivilFromDays(ticks / kTicksPerDay).year); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(ticks / kTicksPerDay).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(ticks / kTicksPerDay).day); }
// The clock fields expect ticks of zero or more, because the remainder of a negative count is
// negative.
int DateTime::Hour() const { return static_cast<int>((ticks % kTicksPerDay) / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>((ticks % (3600 * kTicksPerSecond)) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>((ticks % (60 * kTicksPerSecond)) / kTicksPerSecond); }

DateTime DateTime::AddSeconds(double seconds) const {
  return {ticks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)), kind};
}

double DateTime::SecondsSince(const DateTime& earlier) const { return double(ticks - earlier.ticks) / kTicksPerSecond; }

std::string DateTime::ToIso() const {
  char buf[64];
  // The rest is in ticks, hence seven digits: half a second prints as .5000000.
  std::int64_t fraction = ticks % kTicksPerSecond;
  if (fraction == 0) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  } else {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", Year(), Month(), Day(), Hour(), Minute(),
                  Second(), static_cast<long long>(fraction));
  }
  return buf;
}

std::optional<DateTime> DateTime::FromIso(const std::string& text, DateTimeKind kind) {
  const std::string shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != shape.size()) return std::nullopt;
  // The shape is checked before sscanf because %d would also take signs and leading blanks.
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) != 6)
    return std::nullopt;
  if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  DateTime t = FromCivil(year, month, day, hour, minute, second, kind);
  if (t.Day() != day) return std::nullopt;  // the 31st of a 30-day month, the 29th of February
  return t;
}

}  // namespace engine
