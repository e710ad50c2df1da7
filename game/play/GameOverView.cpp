/*
 * Hands the result screen's controls to a list under their member names and runs its two effects,
 * the turning flower and the win or lose particles.
 */
#include "game/play/GameOverView.h"

#include "engine/tween/Shortcuts.h"
#include "game/play/GameOverHistoryView.h"

void GameOverView::ListControls(ControlList& controls) const {
  controls.Add("btnPlay", btnPlay)
      .Add("btnMainMenu", btnMainMenu)
      .Add("btnShare", btnShare)
      .Add("btnPlayAgain", btnPlayAgain)
      .Add("rectYouWinPanel", rectYouWinPanel)
      .Add("rectYouLosePanel", rectYouLosePanel)
      .Add("txtPrize", txtPrize)
      .Add("txtPrizeTaken", txtPrizeTaken)
      .AddPart("gameOverHistoryView", gameOverHistoryView)
      .Add("flowerRect", flowerRect)
      .Add("winParticle", winParticle)
      .Add("losePartcle", losePartcle);
}

void GameOverView::ShowWinAnimation() {
  engine::Transform& flower = flowerRect->GetTransform();
  // An endless spin from an earlier win may still be running; it is stopped first, or two tweens
  // would turn the same transform.
  engine::tween::StopTweens(flower);
  flower.SetLocalEulerAngles({0, 0, 0});
  // Unscaled, so the flower turns even while game time is stopped.
  engine::tween::RotateLocal(flower, {0, 0, 180}, kFlowerTurnSeconds, engine::tween::RotateMode::Beyond360)
      .SetEase(engine::tween::Ease::Linear)
      .SetLoops(-1)
      .SetUnscaled();
}

void GameOverView::PlayParticle(bool win) {
  engine::render::ParticleSystem* particles = win ? winParticle : losePartcle;
  if (particles && !particles->IsPlaying()) particles->Play();
}
