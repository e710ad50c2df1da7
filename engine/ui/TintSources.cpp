/*
 * Add and Remove maintain the list of selectables, and Refresh builds from it a table sorted by
 * graphic address, which For searches. A new selectable or target is found only after the next
 * Refresh. A removed selectable is gone from lookups at once.
 */
#include "engine/ui/TintSources.h"

#include <algorithm>
#include <memory>

#include "engine/ui/Selectable.h"

namespace engine::ui {

TintSources& TintSources::Of(Context& context) {
  if (auto* tints = context.Find<TintSources>()) return *tints;
  return context.Provide(std::make_unique<TintSources>());
}

void TintSources::Add(const Selectable& selectable) {
  if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end())
    selectables_.push_back(&selectable);
}

void TintSources::Remove(const Selectable& selectable) {
  std::erase(selectables_, &selectable);
  // The table holds raw pointers, so the entry cannot wait for the next Refresh. Erasing keeps the
  // rest sorted.
  std::erase_if(byGraphic_, [&selectable](const auto& entry) { return entry.second == &selectable; });
}

void TintSources::Refresh() {
  byGraphic_.clear();
  for (const Selectable* s : selectables_)
    if (const Graphic* g = s->TargetGraphic()) byGraphic_.emplace_back(g, s);
  // A stable sort would take a buffer from the heap; selectables sharing a graphic are no layout anyone uses.
  std::sort(byGraphic_.begin(), byGraphic_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const Selectable* TintSources::For(const Graphic& graphic) const {
  auto it = std::lower_bound(byGraphic_.begin(), byGraphic_.end(), &graphic,
                             [](const auto& entry, const Graphic* g) { return entry.first < g; });
  // lower_bound may stop at a different graphic or the end, hence the identity check.
  return it != byGraphic_.end() && it->first == &graphic ? it->second : nullptr;
}

}  // namespace engine::ui
