#include "engine/app/HeadlessServices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine::app {

void ProvideHeadlessServices(Context& ctx, const std::string& resourcesRoot) {
  ctx.Provide(std::make_unique<render::TextureCache>(resourcesRoot));
  ctx.Provide(std::make_unique<render::Renderer>(ctx, std::make_unique<render::NullRenderBackend>(render::NullRenderBackend::Frames::Discard)));
  ctx.Provide(
      std::make_unique<audio::AudioSystem>(ctx, std::make_unique<audio::NullAudioBackend>(), resourcesRoot));
}

}  // namespace engine::app
