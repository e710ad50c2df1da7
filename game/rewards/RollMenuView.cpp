/*
 * Draws the roll screen's coin label, win effect and guide panel. The guide opens with its
 * backdrop at once, but closes in two chained steps.
 */
#include "game/rewards/RollMenuView.h"

#include "engine/tween/Shortcuts.h"
#include "game/core/AudioManager.h"
#include "game/core/NumberFormat.h"

void RollMenuView::SetTextPrice(int coins) {
  if (txtPrice) txtPrice->text = FormatN0(coins);
}

void RollMenuView::ShowGuidLine(bool show) {
  if (!imgGuidePanel || !rectGuideFrame) return;
  engine::ui::Image* backdrop = imgGuidePanel;
  engine::Transform& frame = rectGuideFrame->GetObject().GetTransform();
  if (show) {
    AudioManager::Instance().play_sfx("Audio/SFX/Popup");
    backdrop->GetObject().SetActive(true);
    // A duration of 0 makes the backdrop opaque immediately, while the frame still grows over
    // kGuideSeconds.
    engine::tween::Fade(*backdrop, 1, 0);
    engine::tween::Scale(frame, 1, kGuideSeconds);
    return;
  }
  AudioManager::Instance().play_sfx("Audio/SFX/Close");
  engine::Ref<engine::ui::Image> alive(backdrop);
  // The frame shrinks for 0.2 s, then the backdrop fades for 0.2 s, and only then is it switched
  // off; doing that earlier would cut the animation short. Each step checks that the image still
  // exists.
  engine::tween::Scale(frame, 0, kGuideSeconds).OnComplete([alive] {
    if (!alive) return;
    engine::tween::Fade(*alive, 0, kGuideSeconds).OnComplete([alive] {
      if (alive) alive->GetObject().SetActive(false);
    });
  });
}

void RollMenuView::PlayParticle(bool play) {
  if (!winParticle) return;
  if (play) winParticle->Play();
  else if (winParticle->IsPlaying()) winParticle->Stop();
}
