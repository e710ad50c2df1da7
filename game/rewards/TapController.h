#pragma once
// The gold-mining screen: each tap on the mining scene digs (soil mostly, now and then a nugget of
// 1, 5 or 10 g) or, on a nugget, sends it to the gold counter; the gold rate drifts every 10 s of
// game time between 10 and 70 coins a gram while the screen is shown; SELL turns all the gold into
// coins at the rate after a confirmation.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/BasicController.h"

class TapView;

class TapController : public BasicController {
 public:
  static constexpr int kMinRate = 10;  // coins a gram
  static constexpr int kMaxRate = 70;
  static constexpr int kMinStep = -10;  // a drift's step, drawn from [kMinStep, kMaxStep)
  static constexpr int kMaxStep = 10;
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kNuggetScalePerIndex = 0.2f;
  // The gold counter's icon, where nuggets fly: fractions of the screen's width and height.
  static constexpr engine::Vec2 kGoldIconPlace{0.3875f, 0.8854f};

  TapView* tapView = nullptr;
  // The dig table: percent weights of the result indexes 0 (soil) to 10.
  std::vector<float> tapProbability{89, 5, 2, 1, 0.5f, 0.2f, 0.1f, 0.08f, 0.05f, 0.02f, 0.01f};
  int goldRate = 30;
  float goldRateTimeChange = 10;  // seconds of game time between drifts
  float timeCounter = 0;          // game time of the last drift
  bool startRateChange = false;   // while the screen is shown

  void OnEnter() override;
  void OnExit() override;
  void Initialize() override;
  void ChangeRate();
  // A press at a screen point (pixels).
  void OnTapScreen(engine::Vec3 position);
  void OnCoinCollected(int gold);
  void OnClickSell();
  void OnClickHome();
  // The flight's target, in screen pixels.
  engine::Vec3 GetGoldIconPosition() const;

  // The rate after one drift of `step`, kept within kMinRate..kMaxRate.
  static int DriftedRate(int rate, int step);
  // The confirmation's message for selling `grams` at `rate`.
  static std::string SellMessage(int grams, int rate);

  void OnApplicationQuit() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void AddListener();
  void Dig(engine::Vec3 world);
  void Sell(int grams, int total);

  bool goldSinceSave_ = false;  // gold landed after the screen was left, not saved yet
};
