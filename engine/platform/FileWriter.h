#pragma once
// Writes transactions of files (FileTransaction) off the main thread, one after another in the
// order they were handed over, so no frame waits on the disk. What waits is merged into one
// transaction, which keeps every transaction whole: a crash leaves the files as before all of
// them or after all of them. A read of a file with a write still waiting gets the new content.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/FileTransaction.h"

namespace engine::files {

class FileWriter {
 public:
  enum class Mode { Background, Immediate };  // Immediate writes within Write, on the caller's thread

  // Transactions are journalled under `root`.
  explicit FileWriter(std::string root, Mode mode = Mode::Background);
  ~FileWriter();  // writes everything still waiting
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  const std::string& Root() const { return root_; }
  void Write(std::vector<FileWrite> files);
  // The newest content handed over for `path` and not yet on disk.
  std::optional<std::string> Pending(const std::string& path) const;
  // Returns once everything handed over so far is on disk.
  void Flush();

  struct Figures {
    long long transactions = 0;  // commits made (merged ones count once)
    long long files = 0;
    double busySeconds = 0;      // spent writing
    double longestSeconds = 0;   // the longest commit
  };
  Figures GetFigures() const;

 private:
  struct Queued {
    std::vector<FileWrite> files;
    std::uint64_t serial;
  };
  void Run();
  void CommitTimed(const std::vector<FileWrite>& files);

  std::string root_;
  Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable work_, idle_;
  std::deque<Queued> queue_;
  struct PendingFile {
    std::string bytes;
    std::uint64_t serial;
  };
  std::unordered_map<std::string, PendingFile> pending_;
  std::uint64_t serial_ = 0;
  bool busy_ = false, stopping_ = false;
  Figures figures_;
  std::thread thread_;
};

}  // namespace engine::files
