/*
 * Fills the history panel by index: a sprite for each die, then each colour's image together with
 * the text found below it. A colour image that has no text still takes its sprite, and the text
 * steps are skipped.
 */
#include "game/play/GameOverHistoryView.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace {
engine::ui::Text* ComputationOf(engine::ui::Image& image) {
  // The first text below the image (the image itself carries none).
  return image.GetObject().GetComponentInChildren<engine::ui::Text>(true);
}
}  // namespace

void GameOverHistoryView::Show(bool show) { rectHistoryPanel->GetObject().SetActive(show); }

void GameOverHistoryView::SetDrawnColorSprite(int index, engine::render::SpritePtr sprite) {
  // `at` throws on an index outside the list, so the scene must have filled the list first.
  imgDrawnColor.at(std::size_t(index))->sprite = std::move(sprite);
}

void GameOverHistoryView::SetColorSprite(int index, const std::string& computation, engine::render::SpritePtr sprite) {
  engine::ui::Image& image = *imgColor.at(std::size_t(index));
  image.sprite = std::move(sprite);
  if (engine::ui::Text* text = ComputationOf(image)) text->text = computation;
}

void GameOverHistoryView::SetTextColor(int index, engine::Color color, bool largeScale) {
  engine::ui::Text* text = ComputationOf(*imgColor.at(std::size_t(index)));
  if (!text) return;
  text->color = color;
  float scale = largeScale ? kLargeScale : 1.0f;
  // The scale is set outright, not multiplied, so a line enlarged for an earlier win returns to 1
  // when `largeScale` is false.
  text->GetTransform().SetLocalScale({scale, scale, scale});
}

void GameOverHistoryView::ListControls(ControlList& controls) const {
  controls.Add("rectHistoryPanel", rectHistoryPanel)
      .Add("btnCloseButton", btnCloseButton)
      .Add("btnStatistics", btnStatistics)
      .AddEach("imgDrawnColor", imgDrawnColor)
      .AddEach("imgColor", imgColor);
}
