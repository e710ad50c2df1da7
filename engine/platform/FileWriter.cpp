/*
 * Queues groups of files for one background thread that commits them, or commits on the caller's
 * thread in Immediate mode. The mutex guards the queue, the pending contents, the flags and the
 * figures, and is released while the disk is busy, so Write and Pending do not wait for a commit.
 * Pending contents stay readable until the commit that carries them returns.
 */
#include "engine/platform/FileWriter.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "engine/core/Log.h"

namespace engine::files {

FileWriter::FileWriter(std::string root, Mode mode) : root_(std::move(root)), mode_(mode) {
  if (mode_ == Mode::Background) thread_ = std::thread([this] { Run(); });
}

FileWriter::~FileWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that Run cannot miss the wake-up between testing its condition and
    // going to sleep.
    stopping_ = true;
  }
  work_.notify_one();
  thread_.join();
}

void FileWriter::Write(std::vector<FileWrite> files) {
  if (files.empty()) return;
  if (mode_ == Mode::Immediate) {
    CommitTimed(files);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    const std::uint64_t serial = ++serial_;
    // The bytes are copied here before the files are moved into the queue. The serial records
    // which write the content came from.
    for (const FileWrite& f : files) pending_[f.path] = {f.bytes, serial};
    queue_.push_back({std::move(files), serial});
  }
  work_.notify_one();
}

std::optional<std::string> FileWriter::Pending(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(path);
  if (it == pending_.end()) return std::nullopt;
  return it->second.bytes;
}

void FileWriter::Flush() {
  std::unique_lock lock(mutex_);
  // The queue is already empty while a commit runs, so busy_ has to be tested too.
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

FileWriter::Figures FileWriter::GetFigures() const {
  std::lock_guard lock(mutex_);
  return figures_;
}

void FileWriter::CommitTimed(const std::vector<FileWrite>& files) {
  const auto start = std::chrono::steady_clock::now();
  if (std::string error = Commit(root_, files); !error.empty()) LogError("files not saved: " + error);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Takes the lock itself, so callers must not hold it.
  std::lock_guard lock(mutex_);
  ++figures_.transactions;
  figures_.files += static_cast<long long>(files.size());
  figures_.busySeconds += seconds;
  figures_.longestSeconds = std::max(figures_.longestSeconds, seconds);
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to write
    // Everything waiting becomes one transaction; a later write of a file replaces an earlier one.
    std::vector<FileWrite> merged;
    std::map<std::string, std::size_t> slot;
    std::unordered_map<std::string, std::uint64_t> written;
    for (Queued& q : queue_) {
      for (FileWrite& f : q.files) {
        written[f.path] = q.serial;
        // For A, B and then A again, merged stays A, B, with A carrying the later bytes.
        auto [it, fresh] = slot.emplace(f.path, merged.size());
        if (fresh) merged.push_back(std::move(f));
        else merged[it->second].bytes = std::move(f.bytes);
      }
    }
    queue_.clear();
    busy_ = true;
    lock.unlock();
    CommitTimed(merged);
    lock.lock();
    busy_ = false;
    // A path written again during the commit has a higher serial by now: if 3 was written and 5 is
    // pending, the entry stays.
    for (const auto& [path, serial] : written)
      if (auto it = pending_.find(path); it != pending_.end() && it->second.serial == serial) pending_.erase(it);
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace engine::files
