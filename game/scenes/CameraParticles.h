#pragma once
// Bursts of particles hung in front of the main camera, so that they play over the interface:
// a golden sparkle for a win, a grey puff for a loss.
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

// None when the scene has no main camera.
engine::render::ParticleSystem* BuildCameraParticles(engine::Scene& scene, const char* name, bool win);
