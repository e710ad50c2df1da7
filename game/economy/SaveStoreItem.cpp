#include "game/economy/SaveStoreItem.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"

namespace {
std::optional<std::int32_t> ParsePiece(const std::string& piece) {
  std::int32_t value = 0;
  const char* end = piece.data() + piece.size();
  auto [stop, error] = std::from_chars(piece.data(), end, value);
  if (piece.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}
}  // namespace

void SaveStoreItem::LoadIndex() {
  SaveItem record;
  if (!Common::Utils::IsFileExisting(STORE_DATA)) {
    saveIndexes.clear();
    Common::Utils::Save(STORE_DATA, record);
    return;
  }
  Common::Utils::Load(STORE_DATA, record);
  saveIndexes.clear();
  AppendParsed(record.indexes);
}

// Every piece that is a number is kept, a last one without its comma too, and the text rebuilt
// from them: a later purchase must not run its index into an unterminated last piece.
void SaveStoreItem::AppendParsed(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string piece = text.substr(start, comma - start);
    start = comma + 1;
    if (std::optional<std::int32_t> value = ParsePiece(piece)) {
      indexes.push_back(*value);
      saveIndexes += std::to_string(*value) + ",";
    } else {
      engine::LogWarning("data file " + STORE_DATA + ": \"" + piece + "\" is not an item index; it is skipped");
    }
  }
}

void SaveStoreItem::SaveIndex(int index) {
  saveIndexes += std::to_string(index) + ",";
  indexes.push_back(index);
  Common::Utils::Save(STORE_DATA, SaveItem{saveIndexes});
}

bool SaveStoreItem::IsOwned(int index) const {
  return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
}
