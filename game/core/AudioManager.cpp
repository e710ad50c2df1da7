/*
 * Plays sound effects on a growing bank of sources and music on one separate source. The bank's
 * objects hang under a root object that outlives scene loads, as they do. An effect requested by
 * path goes through the clip cache, takes an idle source, is placed and then started. Music keeps
 * its track in bgm_playing, which play_bgm sets and stop_bgm clears, and the music switch relies
 * on that pair to restart the held clip.
 */
#include "game/core/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

// Needs a current context, which is dereferenced unchecked; the context holds the instance, so
// later calls find the same one.
AudioManager& AudioManager::Instance() {
  engine::Context& context = *engine::Context::Current();
  if (AudioManager* existing = context.Find<AudioManager>()) return *existing;
  return context.Provide(std::make_unique<AudioManager>(context));
}

AudioManager::AudioManager(engine::Context& context) : context_(context) {
  engine::Scene& scene = context.PersistentScene();
  root_ = scene.CreateObject("AudioManager");
  root_->DontDestroyOnLoad();
  root_->AddComponent<engine::audio::AudioListener>();
  // root_ must exist by now, because AddBankSource parents each source to it.
  for (int i = 1; i <= sfx_base_count; ++i) AddBankSource("sfx" + std::to_string(i));
}

engine::audio::AudioSource* AudioManager::AddBankSource(const std::string& name) {
  engine::SceneObject* object = context_.PersistentScene().CreateObject(name);
  auto* source = object->AddComponent<engine::audio::AudioSource>();
  object->DontDestroyOnLoad();
  object->GetTransform().SetParent(&root_->GetTransform(), false);
  object->GetTransform().SetLocalPosition({0, 0, 0});
  sfx_audiosouces.push_back(source);
  asrouce_transform[source] = {{0, 0, 0}, root_};
  return source;
}

// The music source sits on the root itself and bank sources on child objects, so this lookup does
// not pick up an effect's source.
engine::audio::AudioSource* AudioManager::get_bgm_ausource() {
  auto* source = root_->GetComponent<engine::audio::AudioSource>();
  return source ? source : root_->AddComponent<engine::audio::AudioSource>();
}

// Gives the placement recorded when the source was created, which play_sfx does not update; an
// unknown source gives a null parent.
AudioManager::Placement AudioManager::get_transform_from_asrouce(engine::audio::AudioSource* source) const {
  auto it = asrouce_transform.find(source);
  return it == asrouce_transform.end() ? Placement{} : it->second;
}

engine::audio::AudioSource* AudioManager::get_source_inbank() {
  engine::audio::AudioSource* free = nullptr;
  // The loop runs on, so the last idle source wins; one on an inactive object counts as idle. With
  // all busy, the bank grows by one.
  for (auto* source : sfx_audiosouces)
    if (!source->IsPlaying() || !source->GetObject().ActiveInHierarchy()) free = source;
  if (free) return free;
  return AddBankSource("sfx" + std::to_string(sfx_audiosouces.size()));
}

engine::audio::AudioClipPtr AudioManager::LoadClip(const std::string& path) const {
  auto* audio = context_.Find<engine::audio::AudioSystem>();
  return audio ? audio->LoadClip(path) : nullptr;
}

void AudioManager::play_sfx(const engine::audio::AudioClipPtr& clip) {
  if (!clip) return;
  engine::audio::AudioSource* source = get_source_inbank();
  source->GetTransform().SetParent(&root_->GetTransform(), false);
  source->GetTransform().SetLocalPosition({0, 0, 0});
  source->clip = clip;
  source->volume = sfx_volume;
  source->Play();
}

// Passes connected_listner as true, so p has no effect here.
void AudioManager::play_sfx(const std::string& path, engine::Vec3 p, float sb) {
  play_sfx(path, p, 1.0f, true, 1.0f, sb);
}

void AudioManager::play_sfx(const std::string& path, engine::Vec3 p, float rvol, bool connected_listner, float pitch,
                            float sb) {
  if (!sfxOn) return;
  engine::audio::AudioClipPtr clip;
  if (auto it = clip_bank.find(path); it != clip_bank.end()) {
    clip = it->second;
  } else if ((clip = LoadClip(path))) {
    // Only successful loads are cached, so a failing path is tried and logged again on each call.
    clip_bank[path] = clip;
  }
  if (!clip) {
    engine::LogError(path);
    return;
  }
  engine::audio::AudioSource* source = get_source_inbank();
  engine::Transform& t = source->GetTransform();
  if (connected_listner) {
    t.SetParent(&root_->GetTransform(), false);
    t.SetLocalPosition({0, 0, 0});
  } else {
    // Detached first, so that p is a world position; a later connected effect on this source
    // parents it to the root again.
    t.SetParent(nullptr, true);
    t.SetPosition(p);
  }
  source->pitch = pitch;
  source->clip = clip;
  source->spatialBlend = sb;
  // With sfx_volume 0.5 and rvol 0.5 the source plays at 0.25.
  source->volume = sfx_volume * rvol;
  source->Play();
}

void AudioManager::play_bgm(const std::optional<std::string>& path, bool isLoop) {
  if (!bgmOn) return;
  engine::audio::AudioSource* music = get_bgm_ausource();
  // Two absent paths compare equal, so after stop_bgm a call with std::nullopt replays the held
  // clip and ends at the next check.
  if (path == bgm_playing) {
    music->Play();  // from the start of the clip it holds, with its loop setting
  }
  if (!path) return;
  engine::audio::AudioClipPtr clip = path->empty() ? nullptr : LoadClip(*path);  // music is not cached
  // A failed load leaves the current music and bgm_playing untouched.
  if (!clip) return;
  music->clip = clip;
  music->loop = isLoop;
  music->volume = bgm_volume;
  music->Play();
  bgm_playing = path;
  bgm_playing_loop = isLoop;
}

void AudioManager::stop_bgm() {
  get_bgm_ausource()->Stop();
  bgm_playing = std::nullopt;
}

bool AudioManager::toggleBGM() {
  bool wasOn = bgmOn;
  // Flipped before play_bgm, which returns at once while bgmOn is false.
  bgmOn = !bgmOn;
  if (wasOn) stop_bgm();
  else play_bgm(bgm_playing, bgm_playing_loop);
  return bgmOn;
}

bool AudioManager::toggleSFX() {
  sfxOn = !sfxOn;
  return sfxOn;
}

void AudioManager::bgmon(bool ison) {
  bgmOn = ison;
  if (ison) play_bgm(bgm_playing, bgm_playing_loop);
  else stop_bgm();
}
