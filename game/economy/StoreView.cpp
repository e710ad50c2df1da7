#include "game/economy/StoreView.h"

#include "game/core/NumberFormat.h"
#include "game/core/UIHelper.h"

void StoreView::Init() { btnBack = UIHelper::FindObject<engine::ui::Button>(GetObject(), BUTTON_BACK); }

void StoreView::SetTextCoin(int coin) { txtCoin->text = FormatN0(coin); }

void StoreView::SetContentHeight(float height) { content->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height); }
