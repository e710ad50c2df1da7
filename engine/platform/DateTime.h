#pragma once
// A calendar date and time as .NET counts it: ticks of 100 ns since 0001-01-01 00:00, and a kind.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  // Seconds since 1970-01-01 00:00 of the same clock.
  static DateTime FromUnixSeconds(double seconds, DateTimeKind kind);
  double ToUnixSeconds() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  DateTime AddSeconds(double seconds) const;
  double SecondsSince(const DateTime& earlier) const;
  // "2026-12-23T10:30:00" (fractions of a second when there are any).
  std::string ToIso() const;
  // Reads "YYYY-MM-DDTHH:MM:SS" (years 1..9999, a real calendar date); none otherwise.
  static std::optional<DateTime> FromIso(const std::string& text, DateTimeKind kind);

  bool operator==(const DateTime&) const = default;
  auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

}  // namespace engine
