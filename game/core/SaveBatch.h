#pragma once
// Saves that belong together (the player and the boards at the end of a turn, a purchase): every
// file of the batch is written or none, whatever the moment of a crash.
//
//   Common::SaveBatch batch;
//   batch.Add("PlayerData", playerData);
//   batch.Add(board.name + "Market", record);
//   batch.Commit();
//
// While a batch is open, every Utils::Save on this thread joins it (so code called meanwhile, a
// refill say, saves with the rest); a batch opened inside another adds to the outer one. A batch
// left without Commit commits when it goes, so no save is lost on an early return. Open batches
// must close in the reverse order of opening and never across a routine's wait.
#include <string>
#include <vector>

#include "engine/platform/FileTransaction.h"
#include "game/core/Utils.h"

namespace Common {

class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  // After Commit this is a save of its own.
  template <engine::data::Described T>
  void Add(const std::string& fileName, const T& data) {
    Utils::Save(fileName, data);
  }
  // Hands the files to the writer as one transaction (inside another batch: to that batch).
  void Commit();

  // The batch saves join now; none when no batch is open.
  static SaveBatch* Innermost();

 private:
  friend class Utils;
  void AddBytes(const std::string& path, const std::string& bytes);

  SaveBatch* outer_;
  bool open_ = true;
  std::vector<engine::files::FileWrite> files_;
};

}  // namespace Common
