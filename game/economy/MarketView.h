#pragma once
// One board card of the board selection: the board's name, its pot money and its price, and the
// button to play it or the button to buy it (exactly one of the two is shown).
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ControlList.h"

class MarketView : public engine::Component {
 public:
  engine::ui::Text* txtBoardName = nullptr;
  engine::ui::Text* txtMoney = nullptr;
  engine::ui::Text* txtPrice = nullptr;
  engine::ui::Button* btnSelect = nullptr;
  engine::ui::Button* btnBuy = nullptr;

  // A locked board shows its buy button, an unlocked one its select button.
  void ShowButtonStatus(bool islocked);
  // The pot money, grouped, with one trailing space.
  void SetMoney(int money);
  // The pot that never limits a stake.
  void SetMoney();
  // "FREE" for 0, else the price grouped with one trailing space.
  void SetPrice(int price);
  void ListControls(ControlList& controls) const {
    controls.Add("txtBoardName", txtBoardName)
        .Add("txtMoney", txtMoney)
        .Add("txtPrice", txtPrice)
        .Add("btnSelect", btnSelect)
        .Add("btnBuy", btnBuy);
  }
};
