// Sounds asked for before the device is open: the ones still playing when it opens start on it
// at their latest volume, the ones over or stopped do not, and a device that fails leaves the
// null backend with the failure reported once.
#include "engine/audio/DeferredAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "engine/audio/NullAudioBackend.h"

namespace engine::audio {
namespace {

AudioClipPtr Clip(const std::string& path, double seconds) {
  return std::make_shared<AudioClip>(path, "/nowhere/" + path + ".ogg", seconds, 44100, 2);
}

// The opener waits until the test lets it finish.
struct HeldDevice {
  std::promise<void> release;
  std::vector<std::string> failures;
  NullAudioBackend* device = nullptr;

  std::unique_ptr<DeferredAudioBackend> Make(bool opens) {
    auto released = release.get_future().share();
    return std::make_unique<DeferredAudioBackend>(
        [this, released, opens](std::string& error) -> std::unique_ptr<AudioBackend> {
          released.wait();
          if (!opens) {
            error = "no sound device";
            return nullptr;
          }
          auto null = std::make_unique<NullAudioBackend>();
          null->Record();
          device = null.get();
          return null;
        },
        [this](const std::string& error) { failures.push_back(error); });
  }
};

// Steps until the opener's result has been taken (bounded).
void UpdateUntilOpened(DeferredAudioBackend& sound) {
  auto start = std::chrono::steady_clock::now();
  while (!sound.Opened() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) sound.Update(0);
}

TEST(DeferredAudioBackendTest, VoicesStillPlayingWhenTheDeviceOpensStartOnIt) {
  HeldDevice held;
  auto sound = held.Make(true);
  VoiceId music = sound->Play({Clip("Music", 60), 0.5f, 1, true});
  VoiceId blip = sound->Play({Clip("Blip", 0.1), 1, 1, false});
  VoiceId ding = sound->Play({Clip("Ding", 2), 1, 1, false});
  VoiceId stopped = sound->Play({Clip("Stopped", 2), 1, 1, false});
  sound->Stop(stopped);
  sound->SetVolume(music, 0.25f, 0);
  sound->Update(0.5f);
  EXPECT_EQ(sound->Opened(), nullptr);
  EXPECT_TRUE(sound->IsPlaying(music));
  EXPECT_TRUE(sound->IsPlaying(ding));
  EXPECT_FALSE(sound->IsPlaying(blip)) << "over before the device opened";
  EXPECT_FALSE(sound->IsPlaying(stopped));

  held.release.set_value();
  UpdateUntilOpened(*sound);
  ASSERT_EQ(sound->Opened(), held.device);
  std::map<std::string, float> started;
  for (const PlayRecord& play : held.device->Plays()) started[play.path] = play.volume;
  EXPECT_EQ(started, (std::map<std::string, float>{{"Music", 0.25f}, {"Ding", 1.0f}}));
  EXPECT_TRUE(sound->IsPlaying(music));
  EXPECT_TRUE(sound->IsPlaying(ding));

  VoiceId later = sound->Play({Clip("Later", 1), 1, 1, false});
  EXPECT_TRUE(sound->IsPlaying(later));
  sound->SetVolume(later, 0.5f, 0);
  EXPECT_EQ(held.device->VolumeOf(held.device->Plays().back().voice), 0.5f);
  sound->Stop(music);
  EXPECT_FALSE(sound->IsPlaying(music));
  sound->Update(3);
  EXPECT_FALSE(sound->IsPlaying(ding)) << "the device's time runs on";
  EXPECT_TRUE(held.failures.empty());
}

TEST(DeferredAudioBackendTest, ADeviceThatFailsLeavesTheNullBackendAndSaysWhyOnce) {
  HeldDevice held;
  auto sound = held.Make(false);
  VoiceId music = sound->Play({Clip("Music", 60), 1, 1, true});
  held.release.set_value();
  UpdateUntilOpened(*sound);
  ASSERT_NE(dynamic_cast<NullAudioBackend*>(sound->Opened()), nullptr);
  EXPECT_TRUE(sound->IsPlaying(music)) << "played on, silently";
  sound->Update(1);
  EXPECT_EQ(held.failures, std::vector<std::string>{"no sound device"});
  EXPECT_EQ(sound->Play({nullptr}), 0u);
}

TEST(DeferredAudioBackendTest, ClosingBeforeTheDeviceOpensWaitsForTheOpener) {
  HeldDevice held;
  auto sound = held.Make(true);
  auto release = std::async(std::launch::async, [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    held.release.set_value();
  });
  sound.reset();  // must not return while the opener still writes into it
  release.wait();
  EXPECT_NE(held.device, nullptr);
}

}  // namespace
}  // namespace engine::audio
