/*
 * Puts a context behind a real window and drives it frame by frame. Open makes the window before
 * it touches the context; the constructor then fits the screen to it and provides the texture
 * cache, renderer and audio system. Run repeats Step, where the order counts: vsync, events, the
 * frame, the screenshot, the swap, then the sleep. The renderer is looked up in the context at
 * each use, so a frame without one still runs.
 */
#include "engine/app/WindowRunner.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/app/Letterbox.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/DrawListBuilder.h"

namespace engine::app {
namespace {
// The counter has an arbitrary origin, so a single result means nothing; differences between two
// results are real seconds.
double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A due time already past returns at once. The clock is read again after each sleep, so waking
// early leads to another, shorter sleep.
void SleepUntil(double due) {
  // nanosleep wakes within tens of microseconds; spinning out the last millisecond instead would
  // cost an idle window a tenth of a core.
  for (double now = Seconds(); now < due; now = Seconds())
    std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
}

// The device opens while the first frames are made; until then sounds wait for it.
std::unique_ptr<audio::AudioBackend> OpenSound(Context& ctx, const std::string& mixFile) {
  // The opener runs on another thread, so it owns a copy of mixFile and leaves the context alone.
  // The failure handler may use ctx because it is called from the backend's Update, on the frame's
  // thread.
  return std::make_unique<audio::DeferredAudioBackend>(
      [mixFile](std::string& error) -> std::unique_ptr<audio::AudioBackend> {
        return audio::MixerAudioBackend::Open(error, mixFile);
      },
      [&ctx](const std::string& error) { ctx.GetLog().Warning(error + "; playing without sound"); });
}
}  // namespace

std::unique_ptr<WindowRunner> WindowRunner::Open(Context& ctx, WindowOptions options, std::string& error) {
  auto window = Window::Open(options.title, options.size, error);
  if (!window) return nullptr;
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<WindowRunner>(new WindowRunner(ctx, std::move(options), std::move(window)));
}

WindowRunner::WindowRunner(Context& ctx, WindowOptions options, std::unique_ptr<Window> window)
    : ctx_(ctx), options_(std::move(options)), window_(std::move(window)) {
  auto sound = OpenSound(ctx_, options_.mixFile);  // first: it opens while the rest is made
  WindowSize size = window_->DrawableSize();
  // Fitted to the drawable size, which is in pixels and can be larger than the window's size on a
  // high-density display.
  FitScreenToWindow(ctx_.GetScreen(), size.width, size.height);
  ctx_.GetScreen().dpi = window_->Dpi();
  auto fonts = render::FontLibrary::LoadDefault();
  if (!fonts) ctx_.GetLog().Error(std::string("no font at ") + render::kDefaultFontFile + "; texts are not drawn");
  ctx_.Provide(std::make_unique<render::TextureCache>(options_.resourcesRoot));
  auto& renderer =
      ctx_.Provide(std::make_unique<render::Renderer>(ctx_, std::make_unique<render::GlRenderBackend>(std::move(fonts))));
  // Step depends on this mode: it asks Drew() whether there is a new picture to swap in.
  renderer.redraw = render::Renderer::Redraw::WhenChanged;
  // The lambda holds `this` and hands out a pointer to interface_, so this renderer must not
  // outlive the runner. Clearing first keeps the last frame's canvases from piling up.
  renderer.AddUiSource([this] {
    interface_.Clear();
    ui::BuildDrawList(ctx_, interface_);
    return &interface_;
  });
  ctx_.Provide(std::make_unique<audio::AudioSystem>(ctx_, std::move(sound), options_.resourcesRoot));
  // Set last, so the first delta does not include the time spent on setting up.
  startTime_ = lastTime_ = Seconds();
}

WindowRunner::~WindowRunner() {
  // The OpenGL objects and the sound device go while the window and SDL are still there.
  ctx_.Provide(std::make_unique<render::Renderer>(ctx_, std::make_unique<render::NullRenderBackend>()));
  // The deferred backend's destructor waits for its opener, so closing straight after opening can
  // pause here until the device attempt ends.
  ctx_.Provide(std::make_unique<audio::AudioSystem>(ctx_, std::make_unique<audio::NullAudioBackend>(),
                                                    options_.resourcesRoot));
}

void WindowRunner::Handle(const SDL_Event& event) {
  if (eventHandler_) eventHandler_(event);
  if (event.type == SDL_QUIT) {
    ctx_.Quit();
  } else if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: ctx_.SetFocus(true); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: ctx_.SetFocus(false); break;
      case SDL_WINDOWEVENT_EXPOSED:
        // The system has lost part of the picture. Without this an unchanged frame would be
        // skipped and the damage would stay on screen.
        if (auto* renderer = ctx_.Find<render::Renderer>()) renderer->Invalidate();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // Asked of the window, since the event carries window coordinates rather than pixels.
        WindowSize size = window_->DrawableSize();
        FitScreenToWindow(ctx_.GetScreen(), size.width, size.height);
        break;
      }
      default: break;
    }
  }
}

// Empties the queue before the frame starts, so the frame sees the input that has arrived by then.
void WindowRunner::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void WindowRunner::ApplyFrameRate() {
  int target = ctx_.GetTime().TargetFrameRate();
  if (target == vsyncFor_) return;
  // Remembered before the attempt, so a driver that refuses is warned about once per change of
  // target and not on each frame. A target of 60 turns vsync off and leaves pacing to SleepUntil;
  // 0 or less turns it on.
  vsyncFor_ = target;
  // Without vsync the pacer still keeps the frame rate.
  if (!window_->SetVsync(target <= 0)) ctx_.GetLog().Warning("the window cannot switch its vsync");
}

void WindowRunner::TakeScreenshot() {
  if (options_.screenshotPath.empty() || screenshotTaken_) return;
  if (Seconds() - startTime_ < options_.screenshotAtSeconds) return;
  // Set before saving, so a failed screenshot is logged once and not tried again on the next
  // frame.
  screenshotTaken_ = true;
  auto* renderer = ctx_.Find<render::Renderer>();
  std::string error = renderer ? renderer->SaveScreenshot(options_.screenshotPath) : "no renderer";
  if (error.empty()) ctx_.GetLog().Info("screenshot written to " + options_.screenshotPath);
  else ctx_.GetLog().Error("screenshot: " + error);
}

void WindowRunner::Step() {
  ApplyFrameRate();
  PollEvents();
  double now = Seconds();
  // Measured from the same point of the previous step, so the delta takes in that step's frame,
  // swap and sleep.
  auto delta = static_cast<float>(now - lastTime_);
  lastTime_ = now;
  ctx_.Frame(delta);
  TakeScreenshot();
  // An unchanged frame was not drawn: the one on screen stays.
  if (auto* renderer = ctx_.Find<render::Renderer>(); !renderer || renderer->Drew()) window_->Swap();
  // The clock is read afresh because the frame and the swap have used up part of the interval.
  SleepUntil(pacer_.NextFrame(Seconds(), ctx_.GetTime().TargetFrameRate(), window_->RefreshRate()));
}

// A quit asked for during a step lets that step finish. With `frames` of 0 nothing is stepped, yet
// the context still quits.
void WindowRunner::Run(std::optional<long long> frames) {
  for (long long n = 0; !ctx_.QuitRequested() && (!frames || n < *frames); ++n) Step();
  ctx_.Quit();  // as the application leaves: quit notifications run once
}

}  // namespace engine::app
