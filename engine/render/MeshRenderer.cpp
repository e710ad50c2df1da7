/*
 * Keeps the renderer listed in its scene's RenderRegistry from OnEnable until OnDisable takes it
 * out.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

void MeshRenderer::OnEnable() { GetScene().System<RenderRegistry>().Add(this); }
void MeshRenderer::OnDisable() { GetScene().System<RenderRegistry>().Remove(this); }

}  // namespace engine::render
