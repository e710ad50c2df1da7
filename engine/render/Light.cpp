/*
 * Lists the light in its scene's RenderRegistry while it is enabled and derives its direction from
 * the transform.
 */
#include "engine/render/Light.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

Vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

void Light::OnEnable() { GetScene().System<RenderRegistry>().Add(this); }
void Light::OnDisable() { GetScene().System<RenderRegistry>().Remove(this); }

}  // namespace engine::render
