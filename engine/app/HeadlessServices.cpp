/*
 * Fills a context with texture, render and audio services that need no window or sound device.
 */
#include "engine/app/HeadlessServices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixdownAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine::app {

std::string ProvideHeadlessServices(Context& ctx, const std::string& resourcesRoot, const std::string& mixFile) {
  ctx.Provide(std::make_unique<render::TextureCache>(resourcesRoot));
  ctx.Provide(std::make_unique<render::Renderer>(
      ctx, std::make_unique<render::NullRenderBackend>(render::NullRenderBackend::Frames::Discard)));
  // The null backend is the fallback: if the mix file cannot be created it stays in place, so the
  // audio system is provided either way and the returned error is the only sign.
  std::unique_ptr<audio::AudioBackend> sound = std::make_unique<audio::NullAudioBackend>();
  std::string error;
  if (!mixFile.empty())
    if (auto mixdown = audio::MixdownAudioBackend::Create(mixFile, error)) sound = std::move(mixdown);
  ctx.Provide(std::make_unique<audio::AudioSystem>(ctx, std::move(sound), resourcesRoot));
  return error;
}

}  // namespace engine::app
