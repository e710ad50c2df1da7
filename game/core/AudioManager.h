#pragma once
// Plays the game's sound effects (a bank of sources, so several sound at once) and its music.
// One per run of the application: made on first use, its objects survive scene loads.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Context;
}

class AudioManager {
 public:
  // The instance of the running context, built on first use.
  static AudioManager& Instance();

  explicit AudioManager(engine::Context& context);
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  engine::SceneObject* g_instance_parent() const { return root_; }
  engine::audio::AudioSource* get_bgm_ausource();

  struct Placement {
    engine::Vec3 localPosition{0, 0, 0};
    engine::SceneObject* parent = nullptr;
  };
  Placement get_transform_from_asrouce(engine::audio::AudioSource* source) const;
  engine::audio::AudioSource* get_source_inbank();

  // An already loaded clip on a free source at the listener, at sfx_volume; ignores the switch.
  void play_sfx(const engine::audio::AudioClipPtr& clip);
  void play_sfx(const std::string& path, engine::Vec3 p, float sb);
  void play_sfx(const std::string& path, engine::Vec3 p, float rvol, bool connected_listner, float pitch, float sb);
  // A 2D effect at the listener: the usual call.
  void play_sfx(const std::string& path) { play_sfx(path, {0, 0, 0}, 0.0f); }
  // An absent path (std::nullopt) is the one remembered after stop_bgm.
  void play_bgm(const std::optional<std::string>& path, bool isLoop);
  void stop_bgm();

  bool isBGMOn() const { return bgmOn; }
  bool isSFXOn() const { return sfxOn; }
  bool toggleBGM();
  bool toggleSFX();
  void bgmon(bool ison);
  void sfxon(bool ison) { sfxOn = ison; }

  float bgm_volume = 0.2f;
  float sfx_volume = 0.5f;
  std::vector<engine::audio::AudioSource*> sfx_audiosouces;
  int sfx_base_count = 10;
  std::optional<std::string> bgm_playing = std::string();  // empty at first; none after stop_bgm
  bool bgm_playing_loop = false;
  std::map<std::string, engine::audio::AudioClipPtr> clip_bank;
  std::map<engine::audio::AudioSource*, Placement> asrouce_transform;
  bool bgmOn = true;
  bool sfxOn = true;

 private:
  engine::audio::AudioSource* AddBankSource(const std::string& name);
  engine::audio::AudioClipPtr LoadClip(const std::string& path) const;

  engine::Context& context_;
  engine::SceneObject* root_ = nullptr;
};
