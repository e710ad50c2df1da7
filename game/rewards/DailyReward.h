#pragma once
// The day logic of the daily reward and its "DailyRewardTime" file: a streak of rewards, one per
// 24-hour mark, days 0 to maxDays. A reward not claimed before the next mark is lost and the
// streak starts again. Every reading of the time comes from the given clock (the device's local
// time).
//
// Elapsed time is whole seconds in 64 bits, never negative (a clock that went back counts as
// no time elapsed, and the last mark moves back with it) and at most a century, so a record
// from far in the past or the future cannot overflow anything. A file that cannot be read, or
// holds a day out of the streak, starts the streak as on a first start.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"
#include "game/core/Records.h"

class DailyReward {
 public:
  static constexpr int TOTAL_SECONDS_OF_DAY = 86400;

  using Clock = std::function<engine::DateTime()>;

  DailyReward(std::string filename, int maxDays, Clock clock);

  // The per-frame step: counts down, or at a mark makes the next reward available or resets.
  void UpdateDailyReward();
  // Restarts the streak: nothing pending, reward 0 at the next mark.
  void ResetDaily();
  void ClaimDailyReward(int day);
  void SaveDailyData();

  template <class C>
  void AddCallBack(C* object, void (C::*member)(int)) {
    OnDailyReward.AddListener(object, member);
  }
  template <class C>
  void RemoveCallBack(C* object, void (C::*member)(int)) {
    OnDailyReward.RemoveListener(object, member);
  }

  // The day that became available, or -1 on a reset.
  engine::Event<int> OnDailyReward;
  // Every countdown step: indexDays and the countdown text.
  engine::Event<int, const std::string&> OnUpdateTime;

  const SaveDaily& saveDailyData() const { return _saveDailyData; }
  int indexDays() const { return _indexDays; }
  bool hasPendingDailyReward() const { return _hasPendingDailyReward; }
  int maxIndexDays() const { return _maxIndexDays; }
  int remainingSeconds() const { return _remainingSeconds; }
  const std::string& remainingTime() const { return _remainingTime; }
  engine::DateTime lastTime() const { return _lastTime; }
  int adjustedTime() const { return _adjustedTime; }  // seconds

  // "{0:0} : {1:00} : {2:00}": hours, minutes, seconds.
  static std::string CountdownText(std::int64_t remainingSeconds);

  bool forceReward = false;  // the first reward at once: set only on a first start

 private:
  engine::DateTime Now() const;
  // Whole seconds since the last mark, 0 when the clock went back (the mark then moves to now).
  std::int64_t ElapsedSeconds();
  bool IsSound(const SaveDaily& record) const;
  void StartFirstStreak();
  void MakeAvailable();

  Clock _clock;
  SaveDaily _saveDailyData;
  int _indexDays = 0;
  engine::DateTime _lastTime;
  int _maxIndexDays = 1;
  std::string _fileName;
  int _maxSecondsOfDay = TOTAL_SECONDS_OF_DAY;
  int _claimedDay = -1;
  int _remainingSeconds = 0;
  std::string _remainingTime;
  bool _hasPendingDailyReward = false;
  int _adjustedTime = 0;  // seconds added to a day for the current wait
};
