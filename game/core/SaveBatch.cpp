/*
 * Links a thread's open batches through outer_, from innermost outwards; files move out one level
 * at each Commit until the outermost batch writes them.
 */
#include "game/core/SaveBatch.h"

#include <algorithm>

namespace Common {
namespace {
thread_local SaveBatch* innermost = nullptr;
}

SaveBatch::SaveBatch() : outer_(innermost) { innermost = this; }

SaveBatch::~SaveBatch() {
  if (open_) Commit();
}

SaveBatch* SaveBatch::Innermost() { return innermost; }

void SaveBatch::AddBytes(const std::string& path, const std::string& bytes) {
  auto same = std::find_if(files_.begin(), files_.end(), [&](const engine::files::FileWrite& f) { return f.path == path; });
  // The later bytes replace the earlier ones, so a path occurs once in the transaction.
  if (same != files_.end()) same->bytes = bytes;
  else files_.push_back({path, bytes});
}

void SaveBatch::Commit() {
  if (!open_) return;
  // Makes the destructor's Commit do nothing after an explicit one.
  open_ = false;
  if (innermost == this) innermost = outer_;
  else engine::LogError("SaveBatch: batches closed out of order");
  if (outer_) {
    for (engine::files::FileWrite& f : files_) outer_->AddBytes(f.path, f.bytes);
  } else {
    Utils::WriteFiles(std::move(files_));
  }
  files_.clear();
}

}  // namespace Common
