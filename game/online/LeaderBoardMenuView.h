#pragma once
// The leaderboard screen's panel: three tier tabs over a scrolling list of rows, a status line,
// the player's coins and the editable name. Its controls are set when the scene is built.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BasicView.h"

class LeaderBoardMenuView : public BasicView {
 public:
  void ShowStatus(bool show, const std::string& status);
  void SetCoin(int coins);
  void SetInputFieldName(const std::string& name);
  // True: the name is not being edited (field read-only, Edit shown); false: it is (Done shown).
  void EnableEdit(bool enable);
  void SetContentSize(int count);
  // Draws the tab of `index` (0 Alipin, 1 Middle Class, 2 Millionaires) as the chosen one.
  void SelectTab(int index);
  void ListControls(ControlList& controls) const override;

  engine::ui::Button* btnBack = nullptr;
  engine::ui::Button* btnAlipinClub = nullptr;
  engine::ui::Button* btnMiddleClassClub = nullptr;
  engine::ui::Button* btnMillionairesClub = nullptr;
  engine::ui::RectTransform* content = nullptr;
  engine::ui::Text* txtCoins = nullptr;
  engine::ui::Text* txtStatus = nullptr;
  engine::ui::InputField* inputFieldName = nullptr;
  engine::ui::Button* btnEdit = nullptr;
  engine::ui::Button* btnDone = nullptr;
  float menuSize = 100;  // UI units: one row's height
  float spacing = 5;     // between rows
  float padding = 40;    // added to the list's height
  engine::render::SpritePtr tabSprite;
  engine::render::SpritePtr tabSelectedSprite;
  engine::Color labelColor{1, 1, 1, 1};
  engine::Color selectedLabelColor{0, 0, 0, 1};
};
