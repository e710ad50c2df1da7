/*
 * Answers are queued with Post and run from a hook in the Deliver phase, so no callback runs
 * inside the request that caused it. An advertisement waits in ads_ until it is shown, destroyed
 * or fails to load; a shown one moves to showing_, with its panel in panel_. Each poll first
 * notices a panel that has vanished, then delivers queued calls, then advances the countdown. The
 * mode is read when a request is made, so changing it leaves answers already queued as they were.
 */
#include "engine/ads/BuiltInAdsProvider.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine::ads {
namespace {
bool IsTestDeviceId(const std::string& id) {
  // The character is taken as unsigned because isxdigit is undefined for negative values.
  return id == kSimulatorDevice ||
         (id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); }));
}
}  // namespace

std::optional<AdsMode> ParseAdsMode(const std::string& text) {
  if (text == "fill") return AdsMode::Fill;
  if (text == "fail") return AdsMode::Fail;
  if (text == "never") return AdsMode::Never;
  return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
  switch (mode) {
    case AdsMode::Fail: return "fail";
    case AdsMode::Never: return "never";
    case AdsMode::Fill: break;
  }
  return "fill";
}

bool BuiltInAdsProvider::Owner::Gone() const {
  // A request without an owner has an empty life pointer, just like one whose owner's token has
  // expired; the flag tells them apart, so that ownerless requests still get their answer.
  if (!given) return false;
  auto alive = life.lock();
  return !alive || !*alive;
}

BuiltInAdsProvider::BuiltInAdsProvider(Context& context, AdsMode mode) : context_(context), mode_(mode) {
  hook_ = context_.AddHook(FramePhase::Deliver, [this] { Poll(); });
}

BuiltInAdsProvider::~BuiltInAdsProvider() {
  // The hook captures this, so it must not outlive the provider.
  context_.RemoveHook(hook_);
  if (AdPanel* panel = panel_.Get()) panel->GetScene().Destroy(&panel->GetObject());
}

BuiltInAdsProvider& BuiltInAdsProvider::Install(Context& context) {
  AdsMode mode = AdsMode::Fill;
  if (const auto* settings = context.Find<Settings>()) {
    const std::string& text = settings->Get("adsMode");
    if (auto parsed = ParseAdsMode(text)) mode = *parsed;
    else LogWarning("adsMode \"" + text + "\" is none of fill, fail, never; the ads provider fills");
  }
  auto provider = std::make_unique<BuiltInAdsProvider>(context, mode);
  // The reference is taken before the move empties the pointer; the object itself stays where it
  // is.
  BuiltInAdsProvider& installed = *provider;
  context.Provide<AdsService>(std::move(provider));
  return installed;
}

BuiltInAdsProvider* BuiltInAdsProvider::Of(Context& context) {
  // The cast gives null both for a missing service and for one of another type, and nothing is
  // installed.
  return dynamic_cast<BuiltInAdsProvider*>(context.Find<AdsService>());
}

BuiltInAdsProvider::PanelState BuiltInAdsProvider::Panel() const {
  if (!showing_) return {};
  return {true, showing_->kind, showing_->adUnit, showing_->secondsLeft, showing_->watched};
}

void BuiltInAdsProvider::Configure(const AdsConfiguration& configuration) {
  // An unrecognised id is only warned about; the whole configuration is kept as given.
  for (const std::string& id : configuration.testDeviceIds)
    if (!IsTestDeviceId(id)) LogWarning("test device \"" + id + "\" is neither SIMULATOR nor 32 hexadecimal digits");
  configuration_ = configuration;
}

void BuiltInAdsProvider::Initialize(InitializationCallback onComplete, const Object* owner) {
  if (mode_ == AdsMode::Never || !onComplete) return;
  std::optional<InitializationStatus> status;
  if (mode_ == AdsMode::Fill) status = InitializationStatus{adapters};
  Post(OwnerOf(owner), [onComplete = std::move(onComplete), status = std::move(status)] {
    // The status lives inside the queued closure, so the pointer is good only during the call; a
    // receiver that needs it longer must copy it.
    onComplete(status ? &*status : nullptr);
  });
}

AdId BuiltInAdsProvider::Load(AdKind kind, const std::string& adUnit, LoadCallback onLoaded, const Object* owner) {
  // Ids start at 1, which leaves 0 free for slots to mean no advertisement.
  const AdId id = ++nextId_;
  ads_[id] = {kind, adUnit, false};
  // The entry stays unloaded here, so a later Show of this id is refused.
  if (mode_ == AdsMode::Never) return id;
  std::string error;
  if (adUnit.empty()) error = "the request names no ad unit";
  else if (mode_ == AdsMode::Fail) error = "no advertisement to fill the request for " + adUnit;
  Post(OwnerOf(owner), [this, id, error, onLoaded = std::move(onLoaded)] {
    // The entry is looked up again by id because it may have been destroyed since the request. It
    // is marked or erased before the callback, which may therefore show the advertisement at once.
    auto it = ads_.find(id);
    if (it == ads_.end()) return;  // destroyed meanwhile
    if (error.empty()) it->second.loaded = true;
    else ads_.erase(it);
    if (onLoaded) onLoaded(error);
  });
  return id;
}

std::string BuiltInAdsProvider::Show(AdId ad, AdEvents events, const Object* owner) {
  auto it = ads_.find(ad);
  if (it == ads_.end() || !it->second.loaded) return "no loaded advertisement " + std::to_string(ad);
  if (showing_) return "another advertisement is on the screen";
  if (mode_ == AdsMode::Fail) return "the advertisement could not be shown";
  // Refusals return above this point, so they leave the entry loaded. The copy is needed because
  // the erase destroys what the iterator refers to.
  const Ad shown = it->second;
  ads_.erase(it);
  if (mode_ == AdsMode::Never) return "";
  showing_ = Showing{shown.kind, shown.adUnit, countdownSeconds, false, std::move(events), OwnerOf(owner)};
  panel_ = AdPanel::Open(context_.PersistentScene(), Title(), shown.adUnit);
  panel_->onCloseClicked.AddListener(panel_.Get(), [this] { Close(); });
  panel_->ShowCountdown(countdownSeconds, shown.kind == AdKind::Rewarded);
  return "";
}

void BuiltInAdsProvider::Destroy(AdId ad) { ads_.erase(ad); }

void BuiltInAdsProvider::Close() {
  if (!showing_) return;
  // The state is moved out and cleared first, so a second Close finds nothing to do. A reward
  // queued by Tick stays ahead of onClosed, as the queue keeps its order.
  Showing closed = std::move(*showing_);
  showing_.reset();
  if (AdPanel* panel = panel_.Get()) panel->GetScene().Destroy(&panel->GetObject());
  panel_.Reset();
  if (closed.events.onClosed) Post(closed.owner, std::move(closed.events.onClosed));
}

BuiltInAdsProvider::Owner BuiltInAdsProvider::OwnerOf(const Object* owner) {
  if (!owner) return {};
  return {owner->LifeToken(), true};
}

void BuiltInAdsProvider::Post(Owner owner, std::function<void()> run) {
  pending_.push_back({context_.GetTime().FrameCount(), std::move(owner), std::move(run)});
}

void BuiltInAdsProvider::Poll() {
  if (showing_ && !panel_) Close();  // the panel was taken down by someone else: it counts as closed
  Deliver();
  Tick(context_.GetTime().UnscaledDeltaTime());
}

void BuiltInAdsProvider::Deliver() {
  // Only what was posted in earlier frames; what the calls post waits for the next one.
  const int frame = context_.GetTime().FrameCount();
  // Calls are sorted out before any runs, because a call may Post and so grow pending_ during the
  // loop. One posted in frame 7 is kept back during frame 7 and runs in frame 8.
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (Pending& p : pending_) (p.frame < frame ? due : later).push_back(std::move(p));
  pending_ = std::move(later);
  // The owner is checked just before its own call, since an earlier call in this loop may have
  // destroyed it.
  for (Pending& p : due)
    if (!p.owner.Gone()) p.run();
}

void BuiltInAdsProvider::Tick(float seconds) {
  // Stopping once watched is set means the reward is queued a single time.
  if (!showing_ || showing_->watched) return;
  // With 0.25 s left and a 0.5 s frame this gives 0 rather than -0.25, and the advertisement
  // counts as watched.
  showing_->secondsLeft = std::max(0.0f, showing_->secondsLeft - seconds);
  const bool rewarded = showing_->kind == AdKind::Rewarded;
  if (showing_->secondsLeft > 0) {
    if (panel_) panel_->ShowCountdown(showing_->secondsLeft, rewarded);
    return;
  }
  showing_->watched = true;
  if (panel_) panel_->ShowWatched(rewarded);
  // Callback and owner are copied; Close still needs the owner for onClosed.
  if (rewarded && showing_->events.onEarnedReward) Post(showing_->owner, showing_->events.onEarnedReward);
}

std::string BuiltInAdsProvider::Title() const {
  const auto& devices = configuration_.testDeviceIds;
  const bool test = std::find(devices.begin(), devices.end(), kSimulatorDevice) != devices.end();
  return test ? "Test Ad" : "Advertisement";
}

}  // namespace engine::ads
