#pragma once
// The statistics screen's panel: per colour its token, count, share and a bar against the sixth
// of a fair die; the verdict of the test; the coins staked, won and lost against the
// expectation; the biggest win; the last throws as rows of three tokens. Its controls are set
// when the scene is built.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BasicView.h"

class StatisticsView : public BasicView {
 public:
  static constexpr float kShareBarWidth = 240;  // UI units: a share of a third; a sixth is the middle

  void ListControls(ControlList& controls) const override;

  engine::ui::Button* btnBack = nullptr;
  engine::ui::Text* txtThrows = nullptr;
  std::vector<engine::ui::Image*> imgColor;             // by ColorType value
  std::vector<engine::ui::Text*> txtColorCount;         // by ColorType value
  std::vector<engine::ui::RectTransform*> rectShareBar; // by ColorType value; full width is a third
  engine::ui::Text* txtVerdict = nullptr;
  engine::ui::Text* txtStaked = nullptr;
  engine::ui::Text* txtWon = nullptr;
  engine::ui::Text* txtLost = nullptr;
  engine::ui::Text* txtNet = nullptr;
  engine::ui::Text* txtExpectedNet = nullptr;
  engine::ui::Text* txtBiggestWin = nullptr;
  std::vector<engine::ui::Image*> imgLastThrow;  // three per throw, oldest throw first
};
