#pragma once
// Files that belong together are replaced together: every one or none, whenever a crash comes.
//
// Commit writes each new file beside its target, flushed; then a journal under `root` naming
// them (written atomically); then renames each over its target; then removes the journal. At
// start, Recover completes a whole journal (renaming what is still waiting) or, if the journal is
// not whole, removes the new files it names, before anything is read; then it removes temporary
// files a crash left behind. A directory without a journal reads as before.
#include <string>
#include <vector>

namespace engine::files {

struct FileWrite {
  std::string path;  // under the transaction's root
  std::string bytes;
};

inline constexpr const char* kJournalName = "transaction.journal";

// Returns an error text, empty on success. On failure before the journal nothing has changed.
std::string Commit(const std::string& root, const std::vector<FileWrite>& writes);
// The first half of a commit: the new files and the journal, no rename. What a crash right after
// the journal leaves; the next Recover completes it.
std::string Stage(const std::string& root, const std::vector<FileWrite>& writes);

struct Recovery {
  enum class Journal { None, Completed, RolledBack };
  Journal journal = Journal::None;
  std::vector<std::string> completed;  // targets renamed into place by the recovery
  std::vector<std::string> removed;    // temporary files removed
};

// `directories` are where temporary files are looked for (the root is always searched); only
// those of targets with one of `extensions` (and of the journal) are removed.
Recovery Recover(const std::string& root, const std::vector<std::string>& directories,
                 const std::vector<std::string>& extensions);

}  // namespace engine::files
