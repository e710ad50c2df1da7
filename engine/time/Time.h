#pragma once
// Game time and real time of the running context.
//
// Game time advances by the real frame time, capped at MaximumDeltaTime(), times the time scale;
// a time scale of 0 stops it (and the physics, which spends game time in fixed steps). Real
// ("unscaled") time advances by the real frame time.
namespace engine {

class Time {
 public:
  // Seconds of game time of this frame (FixedDeltaTime() during a fixed step).
  float DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  // Real seconds of this frame.
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Seconds of game time since the context started.
  double Now() const { return now_; }
  // Real seconds since the context started.
  double UnscaledNow() const { return unscaledNow_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  int FrameCount() const { return frameCount_; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static constexpr float kFixedDeltaTime = 0.02f;      // seconds of game time per physics step
  static constexpr float kMaximumDeltaTime = 0.3333f;  // real seconds a frame may count at most
  float FixedDeltaTime() const { return kFixedDeltaTime; }
  bool InFixedStep() const { return inFixedStep_; }

  // Driven by the context's frame.
  void BeginFrame(float realDeltaSeconds);
  // Number of fixed steps this frame owes; consumes them from the accumulator.
  int TakeFixedSteps();
  void SetInFixedStep(bool inside) { inFixedStep_ = inside; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double now_ = 0;
  double unscaledNow_ = 0;
  double fixedAccumulator_ = 0;
  float timeScale_ = 1;
  int frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inFixedStep_ = false;
};

}  // namespace engine
