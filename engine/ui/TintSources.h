#pragma once
// The enabled selectables of a context, each of which tints its target graphic by its state.
// Selectables join while active and enabled; the drawing asks which one tints a graphic.
#include <utility>
#include <vector>

#include "engine/core/Context.h"

namespace engine::ui {

class Graphic;
class Selectable;

class TintSources {
 public:
  // The context's own, made on first use.
  static TintSources& Of(Context& context);

  void Add(const Selectable& selectable);
  void Remove(const Selectable& selectable);

  // Takes each selectable's target graphic as it is now; lookups until the next call see those.
  void Refresh();
  // The selectable that tints `graphic`, or none.
  const Selectable* For(const Graphic& graphic) const;

 private:
  std::vector<const Selectable*> selectables_;
  std::vector<std::pair<const Graphic*, const Selectable*>> byGraphic_;  // sorted by graphic
};

}  // namespace engine::ui
