#pragma once
// A game scene under the built-in ads provider: a 1920 x 1080 screen, an event system, the
// provider installed (fill, 3 s countdown), the log captured, and an automation server to click
// through, as a driver of the game would.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ads/BuiltInAdsProvider.h"
#include "engine/automation/Server.h"
#include "engine/core/Context.h"
#include "engine/ui/EventSystem.h"

namespace engine::ads::testing {

struct AdsScene {
  Context ctx;
  Scene& scene;
  BuiltInAdsProvider& ads;
  automation::Server automation;

  AdsScene()
      : scene(ctx.CreateEmptyScene("Game")),
        ads(BuiltInAdsProvider::Install(ctx)),
        automation(ctx, [this] { Frame(); }) {
    ctx.GetLog().StartCapture();
    ctx.GetLog().SetQuiet(true);
    ads.countdownSeconds = 3;
    scene.CreateObject("EventSystem")->AddComponent<ui::EventSystem>();
  }

  void Frame() { ctx.Frame(1.0f / 60); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames of 1/60 s for `seconds` of real time.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

  automation::Json Click(const std::string& name) {
    return automation.HandleRequest({{"cmd", "click"}, {"name", name}});
  }
  bool HasObject(const std::string& name) {
    return ctx.PersistentScene().FindObject(name) || scene.FindObject(name);
  }
};

}  // namespace engine::ads::testing
