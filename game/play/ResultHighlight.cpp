/*
 * Marks a throw's result on the table. Show reads each die's selectedType, turns a glow onto its
 * top face and lights or shades the six squares; Update then animates the alpha of the shared
 * materials until Hide, which also runs on the input controller's OnReset.
 */
#include "game/play/ResultHighlight.h"

#include <cmath>
#include <numbers>

#include "engine/core/Context.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "game/play/Cube.h"
#include "game/play/DieTopFace.h"
#include "game/play/InputController.h"

namespace {
void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The turn that takes +y onto `axis`, one of the six unit axes.
engine::Quat FromUpTo(engine::Vec3 axis) {
  // Straight up and down are handled apart, because their cross product with up is zero and gives
  // no axis to turn about.
  if (axis.y > 0) return engine::Quat(1, 0, 0, 0);
  if (axis.y < 0) return engine::AngleAxis(180, engine::kVecRight);
  return engine::AngleAxis(90, glm::cross(engine::kVecUp, axis));
}
}  // namespace

void ResultHighlight::Start() {
  if (inputController) inputController->OnReset.AddListener(this, &ResultHighlight::Hide);
  Hide();
}

void ResultHighlight::Show(const std::vector<Cube*>& dice) {
  std::array<bool, 6> up{};
  for (std::size_t i = 0; i < dice.size(); ++i) {
    const Cube* die = dice[i];
    engine::SceneObject* glow = i < topGlows.size() ? topGlows[i] : nullptr;
    const bool read = die && die->selectedType != ColorType::NONE;
    SetShown(glow, read);
    if (!read) continue;
    // Set before the glow check, so a die without a glow object still lights its square. Two dice
    // on one colour mark it once.
    up[std::size_t(die->selectedType)] = true;
    if (!glow) continue;
    // The glow's mesh faces +y: turn that onto the face that is up now.
    const engine::Vec3 axis = TopFaceAxis(die->GetTransform());
    glow->GetTransform().SetLocalRotation(FromUpTo(axis));
    // The glow is a child of the die, so this is in the die's own space: 0.4 / 2 + 0.004 puts it
    // 0.204 from the centre along the axis.
    glow->GetTransform().SetLocalPosition(axis * (dieSize / 2 + kFaceLift));
  }
  for (std::size_t c = 0; c < up.size(); ++c) {
    SetShown(tileGlows[c], up[c]);
    SetShown(tileShades[c], !up[c]);
  }
  shown_ = true;
  // Restarts the swell from nothing for each result shown.
  shownFor_ = 0;
}

void ResultHighlight::Hide() {
  for (engine::SceneObject* glow : topGlows) SetShown(glow, false);
  for (engine::SceneObject* glow : tileGlows) SetShown(glow, false);
  for (engine::SceneObject* shade : tileShades) SetShown(shade, false);
  shown_ = false;
}

bool ResultHighlight::Marks(ColorType colour) const {
  if (colour == ColorType::NONE) return false;
  const engine::SceneObject* glow = tileGlows[std::size_t(colour)];
  return glow && glow->ActiveSelf();
}

void ResultHighlight::Update() {
  if (!shown_) return;
  shownFor_ += GetContext().GetTime().DeltaTime();
  // Swells in from nothing, then breathes between full and two thirds.
  const float rise = std::fmin(1.0f, shownFor_ / 0.3f);
  // The cosine starts at its peak: breath is 1 at 0 s and 0 at 0.6 s, where the alpha is down to
  // 0.67.
  const float breath = 0.5f + 0.5f * std::cos(shownFor_ / kPulseSeconds * 2 * std::numbers::pi_v<float>);
  for (const engine::render::MaterialPtr& material : pulsing)
    if (material) material->color.a = rise * (0.67f + 0.33f * breath);
}
