#pragma once
// The ads service of this build: a simulated advertisement panel drawn over the game (AdPanel)
// with a countdown of real seconds, then a close button. A rewarded advertisement pays its reward
// when the countdown has run out; skipping it earlier pays nothing. Configuration is kept and
// the panel is marked "Test Ad" when the test devices include the simulator marker (which this
// desktop is); the game does not pause below the panel, which catches every touch instead.
//
// Its mode says how it answers each request made while the mode is set:
//   fill   initialisation reports the adapters, loads succeed, shows put up the panel;
//   fail   initialisation reports no status, loads fail, shows are refused with an error;
//   never  nothing is ever answered (a show uses the advertisement up and puts up nothing).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdPanel.h"
#include "engine/ads/AdsService.h"

namespace engine::ads {

enum class AdsMode { Fill, Fail, Never };

// "fill", "fail" or "never" (the "adsMode" setting), else none.
std::optional<AdsMode> ParseAdsMode(const std::string& text);
const char* AdsModeName(AdsMode mode);

class BuiltInAdsProvider : public AdsService {
 public:
  // The advertisement on the screen, for tests and the automation state.
  struct PanelState {
    bool shown = false;
    AdKind kind = AdKind::Rewarded;
    std::string adUnit;
    float secondsLeft = 0;  // real seconds of countdown still to run
    bool watched = false;   // the countdown has run out (the close button is up)
  };

  explicit BuiltInAdsProvider(Context& context, AdsMode mode = AdsMode::Fill);
  ~BuiltInAdsProvider() override;
  BuiltInAdsProvider(const BuiltInAdsProvider&) = delete;
  BuiltInAdsProvider& operator=(const BuiltInAdsProvider&) = delete;

  // Provides a new provider as the context's ads service, in the mode of the "adsMode" setting
  // (fill when there are no settings or the value is unknown, with a warning).
  static BuiltInAdsProvider& Install(Context& context);
  // The context's ads service when it is this provider, else none.
  static BuiltInAdsProvider* Of(Context& context);

  float countdownSeconds = 5;  // real seconds before an advertisement can be closed with its reward
  // What a successful initialisation reports.
  std::vector<AdapterStatus> adapters{{"BuiltIn", AdapterState::Ready, "simulated advertisements"}};

  AdsMode Mode() const { return mode_; }
  void SetMode(AdsMode mode) { mode_ = mode; }
  const AdsConfiguration& Configuration() const { return configuration_; }
  PanelState Panel() const;
  // Closes the advertisement on the screen as its buttons do (without the reward while the
  // countdown runs).
  void Close();

  void Configure(const AdsConfiguration& configuration) override;
  void Initialize(InitializationCallback onComplete, const Object* owner = nullptr) override;
  AdId Load(AdKind kind, const std::string& adUnit, LoadCallback onLoaded, const Object* owner = nullptr) override;
  [[nodiscard]] std::string Show(AdId ad, AdEvents events, const Object* owner = nullptr) override;
  void Destroy(AdId ad) override;

 private:
  struct Owner {
    std::weak_ptr<const bool> life;
    bool given = false;
    bool Gone() const;
  };
  struct Ad {
    AdKind kind;
    std::string adUnit;
    bool loaded = false;
  };
  struct Pending {
    int frame;  // frame in which it was posted
    Owner owner;
    std::function<void()> run;
  };
  struct Showing {
    AdKind kind;
    std::string adUnit;
    float secondsLeft;
    bool watched = false;
    AdEvents events;
    Owner owner;
  };

  static Owner OwnerOf(const Object* owner);
  void Post(Owner owner, std::function<void()> run);
  void Poll();
  void Deliver();
  void Tick(float seconds);
  std::string Title() const;

  Context& context_;
  HookId hook_;
  AdsMode mode_;
  AdsConfiguration configuration_;
  AdId nextId_ = 0;
  std::map<AdId, Ad> ads_;
  std::vector<Pending> pending_;
  std::optional<Showing> showing_;
  Ref<AdPanel> panel_;
};

}  // namespace engine::ads
