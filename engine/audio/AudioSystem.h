#pragma once
// The sound service of a context: the backend, the clips by resource path, the enabled sources
// and listener. Each frame, in the Render phase, it tells the backend how much real time passed
// and brings the playing sources' volume and pan up to date (a source's volume may change while
// it plays; spatial sources follow their distance and side from the listener).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Context.h"

namespace engine::audio {

class AudioSource;
class AudioListener;

class AudioSystem {
 public:
  AudioSystem(Context& ctx, std::unique_ptr<AudioBackend> backend, std::string resourcesRoot);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // "Audio/SFX/Ding" is Audio/SFX/Ding.wav or .ogg under the resources folder. Found clips are
  // kept; a missing one is null and is looked for again next time.
  AudioClipPtr LoadClip(const std::string& path);

  AudioBackend& Backend() { return *backend_; }
  // At most `voices` sources play the clip at `path` at once (a burst of collisions should not
  // stack up into noise): a further one takes the place of the quietest when it is louder, and
  // is not heard otherwise. 0 lifts the limit.
  void SetVoiceLimit(const std::string& path, int voices);
  // Starts `source` with `request` within its clip's voice limit; 0 when it is not heard.
  VoiceId Start(AudioSource& source, const PlayRequest& request);
  // The volume and pan a source plays at, after its spatial blend.
  void Mix(const AudioSource& source, float& volume, float& pan) const;

  void Add(AudioSource* source) { sources_.push_back(source); }
  void Remove(AudioSource* source);
  void Add(AudioListener* listener) { listeners_.push_back(listener); }
  void Remove(AudioListener* listener);
  AudioListener* Listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

  void Update();

 private:
  Context& ctx_;
  std::unique_ptr<AudioBackend> backend_;
  std::string root_;
  HookId hook_;
  std::unordered_map<std::string, AudioClipPtr> clips_;
  std::unordered_map<std::string, int> voiceLimits_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
};

}  // namespace engine::audio
