/*
 * Stands in for a backend that is still opening, then forwards to it. Callers get ids from next_,
 * shared by waiting_ and voices_, so an id stays good across the switch. Update is where the
 * switch happens, through TakeOpened.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include <limits>

#include "engine/audio/NullAudioBackend.h"

namespace engine::audio {

DeferredAudioBackend::DeferredAudioBackend(Opener open, FailureHandler onFailure)
    : onFailure_(std::move(onFailure)) {
  // The opener's thread writes error_; it is read after opening_.get(), which orders the two
  // accesses.
  opening_ = std::async(std::launch::async, [this, open = std::move(open)] { return open(error_); });
}

DeferredAudioBackend::~DeferredAudioBackend() {
  // error_ is destroyed before opening_, so without this wait the opener could write to a dead
  // string. After get() the future is no longer valid and there is nothing to wait for.
  if (opening_.valid()) opening_.wait();
}

VoiceId DeferredAudioBackend::Play(const PlayRequest& request) {
  if (!request.clip) return 0;
  if (backend_) {
    VoiceId inner = backend_->Play(request);
    if (inner == 0) return 0;
    voices_[++next_] = inner;
    return next_;
  }
  const double speed = request.pitch > 0 ? request.pitch : 1;
  // At now_ = 2, a 3 second clip at pitch 1.5 ends at 4. A loop never ends by itself.
  const double end = request.loop ? std::numeric_limits<double>::infinity() : now_ + request.clip->Length() / speed;
  waiting_[++next_] = {request, end};
  return next_;
}

void DeferredAudioBackend::Stop(VoiceId voice) {
  waiting_.erase(voice);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  backend_->Stop(it->second);
  voices_.erase(it);
}

bool DeferredAudioBackend::IsPlaying(VoiceId voice) const {
  if (auto w = waiting_.find(voice); w != waiting_.end()) return now_ < w->second.end;
  auto it = voices_.find(voice);
  return it != voices_.end() && backend_->IsPlaying(it->second);
}

void DeferredAudioBackend::SetVolume(VoiceId voice, float volume, float pan) {
  if (auto w = waiting_.find(voice); w != waiting_.end()) {
    w->second.request.volume = volume;
    w->second.request.pan = pan;
  } else if (auto it = voices_.find(voice); it != voices_.end()) {
    backend_->SetVolume(it->second, volume, pan);
  }
}

void DeferredAudioBackend::TakeOpened() {
  // get() may be called once; from here on backend_ is set, and Update no longer looks at the
  // future.
  backend_ = opening_.get();
  if (!backend_) {
    if (onFailure_) onFailure_(error_);
    backend_ = std::make_unique<NullAudioBackend>();
  }
  for (auto& [voice, w] : waiting_) {
    if (now_ >= w.end) continue;
    // Starts from the clip's beginning. A request the backend refuses gets no entry, so its id
    // reads as not playing.
    if (VoiceId inner = backend_->Play(w.request)) voices_[voice] = inner;
  }
  waiting_.clear();
}

void DeferredAudioBackend::Update(float realSeconds) {
  now_ += realSeconds;
  // A wait of zero polls without holding up the frame.
  if (!backend_ && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeOpened();
  if (!backend_) {
    std::erase_if(waiting_, [this](const auto& w) { return w.second.end <= now_; });
    return;
  }
  backend_->Update(realSeconds);
  // Forgets finished voices, so the map does not grow with each sound played.
  std::erase_if(voices_, [this](const auto& v) { return !backend_->IsPlaying(v.second); });
}

}  // namespace engine::audio
