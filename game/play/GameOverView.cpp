#include "game/play/GameOverView.h"

#include "engine/tween/Shortcuts.h"
#include "game/core/UIHelper.h"

void GameOverView::Init() {
  btnPlay = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_PLAY);
  btnMainMenu = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_MAINMENU);
  btnShare = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_STORE);
}

void GameOverView::ShowWinAnimation() {
  engine::Transform& flower = flowerRect->GetTransform();
  engine::tween::StopTweens(flower);
  flower.SetLocalEulerAngles({0, 0, 0});
  engine::tween::RotateLocal(flower, {0, 0, 180}, kFlowerTurnSeconds, engine::tween::RotateMode::Beyond360)
      .SetEase(engine::tween::Ease::Linear)
      .SetLoops(-1)
      .SetUnscaled();
}

void GameOverView::PlayParticle(bool win) {
  engine::render::ParticleSystem* particles = win ? winParticle : losePartcle;
  if (particles && !particles->IsPlaying()) particles->Play();
}
