#pragma once
// Shows the player's coins on a label, kept current whatever changes them (a reward, a bonus,
// an advertisement), so a menu never shows a stale balance.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class CoinBalanceLabel : public engine::Component {
 public:
  engine::ui::Text* label = nullptr;

 protected:
  void LateUpdate() override;

 private:
  std::optional<std::int64_t> shown_;
};
