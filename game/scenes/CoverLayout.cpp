#include "game/scenes/CoverLayout.h"

#include <memory>

#include "engine/render/AnimationClip.h"
#include "engine/ui/UIObject.h"
#include "game/core/UIHelper.h"
#include "game/scenes/UiKit.h"

namespace {
constexpr float kDrapeWidth = 1200;  // UI units of cloth beyond each half's outer edge, for wide screens
constexpr float kEdgePixels = 26;    // the gold edge where the halves meet
constexpr float kFringePixels = 56;  // the gold rail and tassels along the bottom

// Opening gathers the cloth a little towards its inner edge and lets it fall back.
engine::render::AnimationClip Sway(bool opening) {
  using engine::render::Keyframe;
  std::vector<Keyframe> keys = opening ? std::vector<Keyframe>{{0, {1, 1, 1}}, {0.25f, {0.94f, 1, 1}}, {0.6f, {1, 1, 1}}}
                                       : std::vector<Keyframe>{{0, {1, 1, 1}}};
  return {{engine::render::AnimationTrack::LocalScale(std::move(keys))}};
}

// The half's image, sliced so that the gold edge and the fringe keep their size as it stretches.
engine::render::SpritePtr Cloth(engine::Context& context, bool left) {
  engine::render::SpritePtr image = UiKit::Sprite(context, left ? "Sprites/Curtain/Left" : "Sprites/Curtain/Right");
  if (!image) return nullptr;
  auto cloth = std::make_shared<engine::render::Sprite>(*image);
  cloth->border = {left ? 0 : kEdgePixels, kFringePixels, left ? kEdgePixels : 0, 0};
  return cloth;
}

// The same cloth without its gold edge, to fill the screen beyond the half on wide screens.
engine::render::SpritePtr Drape(const engine::render::SpritePtr& cloth, bool left) {
  if (!cloth) return nullptr;
  auto drape = std::make_shared<engine::render::Sprite>(*cloth);
  drape->pixelRect.width -= kEdgePixels + 4;
  if (!left) drape->pixelRect.x += kEdgePixels + 4;
  drape->border = {0, kFringePixels, 0, 0};
  return drape;
}

engine::ui::RectTransform* BuildHalf(engine::SceneObject& cover, bool left, engine::render::Animator*& animator) {
  engine::Scene& scene = cover.GetScene();
  engine::SceneObject* half =
      engine::ui::CreateUIObject(scene, left ? "leftRectCover" : "rightRectCover", &cover);
  auto* rect = half->GetComponent<engine::ui::RectTransform>();
  rect->anchorMin = {0.5f, 0};
  rect->anchorMax = {0.5f, 1};
  rect->pivot = {left ? 1.0f : 0.0f, 0.5f};  // the halves meet at the centre when closed
  rect->sizeDelta = {UIHelper::coverWidth(), 0};
  rect->SetAnchoredPosition({0, 0});
  auto* image = half->AddComponent<engine::ui::Image>();
  image->sprite = Cloth(scene.GetContext(), left);
  animator = half->AddComponent<engine::render::Animator>();
  animator->AddState("Open", 1, Sway(true));
  animator->AddState("Open", 0, Sway(false));

  // Mirrored, so that its shaded side meets the half's shaded outer edge without a seam.
  engine::SceneObject* drape = engine::ui::CreateUIObject(scene, "Drape", half);
  auto* drapeRect = drape->GetComponent<engine::ui::RectTransform>();
  drapeRect->anchorMin = {left ? 0.0f : 1.0f, 0};
  drapeRect->anchorMax = {left ? 0.0f : 1.0f, 1};
  drapeRect->sizeDelta = {kDrapeWidth, 0};
  drapeRect->SetAnchoredPosition({left ? -kDrapeWidth / 2 : kDrapeWidth / 2, 0});
  drape->GetTransform().SetLocalScale({-1, 1, 1});
  drape->AddComponent<engine::ui::Image>()->sprite = Drape(image->sprite, left);
  return rect;
}
}  // namespace

CoverController* BuildCover(engine::SceneObject& canvas) {
  engine::SceneObject* cover = engine::ui::CreateUIObject(canvas.GetScene(), "Cover", &canvas);
  UiKit::Stretch(*cover);
  auto* controller = cover->AddComponent<CoverController>();
  controller->leftRectCover = BuildHalf(*cover, true, controller->leftAnimator);
  controller->rightRectCover = BuildHalf(*cover, false, controller->rightAnimator);
  return controller;
}
