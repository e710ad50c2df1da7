#pragma once
// The list of owned store items, kept in the data file "StoreData" as one text: the owned-indexes
// in order of purchase, each followed by a comma ("3,12,5,"). The store and the property
// showcase each keep one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SaveStoreItem {
 public:
  static inline const std::string STORE_DATA = "StoreData";

  std::string saveIndexes;
  // Parsed from saveIndexes; only membership matters, so repeats do no harm.
  std::vector<std::int32_t> indexes;

  // Reads the owned list; a missing file is created holding an empty list. A piece of the text
  // that is not a whole 32-bit number is skipped with a warning, and the list is written back
  // without it by the next purchase.
  void LoadIndex();
  // Records a purchase: the index is added to the list and the file written, also when the
  // file has gone missing since it was read.
  void SaveIndex(int index);
  [[nodiscard]] bool IsOwned(int index) const;

 private:
  void AppendParsed(const std::string& text);
};
