/*
 * Steps a streak of rewards against the clock and keeps a saved record in line with the working
 * fields. The constructor takes over a sound record or starts a first streak; after that, repeated
 * calls of UpdateDailyReward count down to the next mark and there branch to MakeAvailable or
 * ResetDaily. ClaimDailyReward has to come before the next mark: it sets _claimedDay to the day
 * after the one claimed, and the mark compares that with _indexDays.
 */
#include "game/rewards/DailyReward.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/core/SaturatingMath.h"
#include "game/core/Utils.h"

namespace {
// The product is 3,162,240,000 seconds, more than a 32-bit int holds, hence the 64-bit constant
// and the clamp where _adjustedTime is set.
constexpr std::int64_t kMostElapsedSeconds = 100LL * 366 * DailyReward::TOTAL_SECONDS_OF_DAY;
}  // namespace

DailyReward::DailyReward(std::string filename, int maxDays, Clock clock)
    : _clock(std::move(clock)), _lastTime(Now()), _maxIndexDays(maxDays), _fileName(std::move(filename)) {
  SaveDaily record;
  if (!Common::Utils::IsFileExisting(_fileName) || !Common::Utils::Load(_fileName, record) || !IsSound(record)) {
    StartFirstStreak();
    return;
  }
  _saveDailyData = record;
  _indexDays = record.days;
  _lastTime = record.time;
  _claimedDay = record.claimedDays;
  _hasPendingDailyReward = record.hasPendingDaliyReward;
  // After more than a day away the carried correction is dropped, so the first update measures
  // against a plain 86400 seconds. _lastTime must already hold the record's time here.
  if (ElapsedSeconds() > TOTAL_SECONDS_OF_DAY) {
    _adjustedTime = 0;
    _saveDailyData.adjustedTime = 0;
  } else if (record.adjustedTime != 0) {
    _adjustedTime = record.adjustedTime;
  }
}

bool DailyReward::IsSound(const SaveDaily& record) const {
  // A wait is never longer than two days: adjustedTime is a day less the time past a mark.
  return record.days >= 0 && record.days <= _maxIndexDays && record.claimedDays >= 0 &&
         record.claimedDays <= _maxIndexDays + 1 && record.adjustedTime <= TOTAL_SECONDS_OF_DAY;
}

void DailyReward::StartFirstStreak() {
  _lastTime = Now();
  _indexDays = 0;
  // The record gets 0 instead, because IsSound refuses a negative claimedDays; forceReward skips
  // the comparison that -1 would fail.
  _claimedDay = -1;
  _hasPendingDailyReward = false;
  _adjustedTime = 0;
  forceReward = true;
  _saveDailyData = SaveDaily{_lastTime, 0, 0, false, 0};
  SaveDailyData();
}

engine::DateTime DailyReward::Now() const {
  engine::DateTime now = _clock();
  now.kind = engine::DateTimeKind::Local;
  return now;
}

std::int64_t DailyReward::ElapsedSeconds() {
  const engine::DateTime now = Now();
  if (now < _lastTime) {
    _lastTime = now;
    _saveDailyData.time = now;
  }
  const std::int64_t whole = (now.ticks - _lastTime.ticks) / engine::DateTime::kTicksPerSecond;
  return std::min(whole, kMostElapsedSeconds);
}

std::string DailyReward::CountdownText(std::int64_t remaining) {
  // For example, 3661 seconds give "1 : 01 : 01"; hours are not wrapped at 24.
  char text[64];
  std::snprintf(text, sizeof text, "%lld : %02lld : %02lld", static_cast<long long>(remaining / 3600),
                static_cast<long long>(remaining % 3600 / 60), static_cast<long long>(remaining % 60));
  return text;
}

void DailyReward::UpdateDailyReward() {
  const std::int64_t wait = std::int64_t(_maxSecondsOfDay) + _adjustedTime;
  const std::int64_t elapsed = ElapsedSeconds();
  // Whole seconds are enough: a mark falls on a whole second after the last one.
  if (elapsed < wait && !forceReward) {
    const std::int64_t remaining = wait - elapsed;
    _remainingSeconds = static_cast<int>(remaining);
    _remainingTime = CountdownText(remaining);
    OnUpdateTime.Invoke(_indexDays, _remainingTime);
    return;
  }
  if (!forceReward) {
    // Offering day 2 moves _indexDays to 3 and claiming it sets _claimedDay to 3, so the streak
    // goes on; left unclaimed, the two differ.
    if (_indexDays != _claimedDay) {
      ResetDaily();  // the unclaimed reward is lost
      return;
    }
    // The next wait is a day less the time this mark came late, so marks stay a day apart.
    _adjustedTime = ClampToInt32(wait - elapsed);
  }
  MakeAvailable();
}

void DailyReward::MakeAvailable() {
  _lastTime = Now();
  // Listeners that run within this call still see the old index, pending flag and record; only the
  // argument names the new day.
  OnDailyReward.Invoke(_indexDays);
  _indexDays = _indexDays == _maxIndexDays ? 0 : _indexDays + 1;
  _hasPendingDailyReward = true;
  _saveDailyData.days = _indexDays;
  _saveDailyData.time = _lastTime;
  _saveDailyData.hasPendingDaliyReward = true;
  _saveDailyData.adjustedTime = _adjustedTime;
  SaveDailyData();
  forceReward = false;
}

void DailyReward::ResetDaily() {
  _adjustedTime = 0;
  _indexDays = -1;
  _lastTime = Now();
  // Equals the _indexDays of 0 set below, so the next mark offers day 0 instead of resetting
  // again.
  _claimedDay = 0;
  _hasPendingDailyReward = false;
  _saveDailyData.claimedDays = 0;
  _saveDailyData.adjustedTime = 0;
  OnDailyReward.Invoke(-1);
  _indexDays = 0;
  _saveDailyData.days = 0;
  _saveDailyData.time = _lastTime;
  _saveDailyData.hasPendingDaliyReward = false;
  SaveDailyData();
}

void DailyReward::ClaimDailyReward(int day) {
  _claimedDay = day + 1;
  _saveDailyData.claimedDays = day + 1;
  _hasPendingDailyReward = false;
  _saveDailyData.hasPendingDaliyReward = false;
  SaveDailyData();
}

// Writes the record, not the working fields, so a changed field must be copied into _saveDailyData
// first.
void DailyReward::SaveDailyData() { Common::Utils::Save(_fileName, _saveDailyData); }
