/*
 * Writes one board card's amounts as grouped text and swaps its two buttons; a price of 0 reads
 * "FREE", while money of 0 stays a number.
 */
#include "game/economy/MarketView.h"

#include "engine/core/SceneObject.h"
#include "game/core/NumberFormat.h"

void MarketView::ShowButtonStatus(bool islocked) {
  btnBuy->GetObject().SetActive(islocked);
  btnSelect->GetObject().SetActive(!islocked);
}

void MarketView::SetMoney(int money) { txtMoney->text = FormatN0(money) + " "; }

void MarketView::SetMoney() { txtMoney->text = "UNLIMITED"; }

void MarketView::SetPrice(int price) { txtPrice->text = price == 0 ? "FREE" : FormatN0(price) + " "; }
