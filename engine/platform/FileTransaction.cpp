/*
 * Replaces a group of files as a unit with the help of a journal. The new contents are first
 * written beside their targets, then the journal is put in place; from that moment the change goes
 * forward, and Commit only renames, flushes the directories and removes the journal. Recover takes
 * up whatever an interrupted run left, finishing the renames or dropping the new files, and then
 * sweeps stray temporaries. A root has a single journal name, so transactions under one root must
 * not overlap, and recovery has to run before a new one starts.
 */
#include "engine/platform/FileTransaction.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine::files {
namespace fs = std::filesystem;

namespace {
constexpr const char* kHeader = "quorvella-journal 1";

// One journal line. Digest and size describe the new content, so recovery can tell an intact
// temporary from a torn one.
struct Entry {
  std::string temporary;  // relative to the root
  std::string target;     // relative to the root
  std::uint64_t digest = 0;
  std::size_t size = 0;
};

std::string JournalPath(const std::string& root) { return (fs::path(root) / kJournalName).string(); }

// A path under the root as the journal names it; none when it lies elsewhere.
std::optional<std::string> Relative(const std::string& root, const std::string& path) {
  // Works on the text of the paths alone, without asking the disk. Under /data, /data/a/../b
  // becomes b, while /other becomes ../other and is refused.
  const fs::path rel = fs::path(path).lexically_normal().lexically_relative(fs::path(root).lexically_normal());
  const std::string text = rel.string();
  // The empty test has to come first, since the first part of an empty path cannot be
  // dereferenced.
  if (text.empty() || text == "." || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
  // Tab and newline separate the journal's fields and lines and are not escaped, so a name holding
  // one could not be read back.
  if (text.find_first_of("\t\n") != std::string::npos) return std::nullopt;
  return text;
}

// A name read back from a journal: it must stay under the root.
bool IsSafe(const std::string& rel) {
  // Only a part that is exactly two dots is refused; a name such as a..b passes.
  const fs::path p(rel);
  if (rel.empty() || p.is_absolute()) return false;
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

std::string Format(const std::vector<Entry>& entries) {
  std::ostringstream out;
  out << kHeader << "\n";
  // The stream stays in hex until told otherwise, and Parse reads the size as decimal. Digest 255
  // and size 10 are written as ff and 10.
  for (const Entry& e : entries) out << std::hex << e.digest << std::dec << "\t" << e.size << "\t" << e.temporary << "\t" << e.target << "\n";
  out << "end " << entries.size() << "\n";
  return out.str();
}

// The entries of a journal, and whether it is whole (its end line counts them all).
std::vector<Entry> Parse(const std::string& text, bool& whole) {
  // Stays false on each early return. The entries read up to the damage are still handed back, so
  // that Recover can remove their temporaries.
  whole = false;
  std::vector<Entry> entries;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return entries;
  while (std::getline(in, line)) {
    if (line.rfind("end ", 0) == 0) {
      // Two entries need exactly "end 2", a newline and nothing after it. getline also accepts a
      // last line without its newline, so a journal cut off just there is caught by looking at the
      // final character.
      whole = line == "end " + std::to_string(entries.size()) && in.peek() == EOF && text.back() == '\n';
      return entries;
    }
    std::istringstream fields(line);
    Entry e;
    std::string digest, size;
    if (!std::getline(fields, digest, '\t') || !std::getline(fields, size, '\t') ||
        !std::getline(fields, e.temporary, '\t') || !std::getline(fields, e.target))
      return entries;
    if (!IsSafe(e.temporary) || !IsSafe(e.target)) return entries;
    // stoull throws on text that is no number and on one too large; either counts as damage.
    try {
      e.digest = std::stoull(digest, nullptr, 16);
      e.size = std::stoull(size);
    } catch (const std::exception&) {
      return entries;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

bool Holds(const std::string& path, const Entry& e) {
  // A missing file does not hold the content. The size is compared first, which spares the digest
  // when the length is already wrong.
  std::optional<std::string> bytes = Read(path);
  return bytes && bytes->size() == e.size && Digest(*bytes) == e.digest;
}

void RemoveTemporaries(const std::string& root, const std::vector<Entry>& entries) {
  // Results are ignored because a temporary may already be gone.
  for (const Entry& e : entries) ::unlink((fs::path(root) / e.temporary).c_str());
}

void SyncDirectoriesOf(const std::string& root, const std::vector<Entry>& entries) {
  // The set flushes each directory once. The root is included for the journal; temporaries lie
  // beside their targets, so their removal is covered too.
  std::set<std::string> dirs{root};
  for (const Entry& e : entries) dirs.insert(ParentDirectory((fs::path(root) / e.target).string()));
  for (const std::string& d : dirs) SyncDirectory(d);
}

// Renames every waiting file of a whole journal; returns the targets it put in place.
std::vector<std::string> Complete(const std::string& root, const std::vector<Entry>& entries) {
  std::vector<std::string> done;
  for (const Entry& e : entries) {
    const std::string temp = (fs::path(root) / e.temporary).string(), target = (fs::path(root) / e.target).string();
    // The content is checked before the rename, so a torn copy does not replace an intact old
    // file.
    if (Holds(temp, e)) {
      if (std::rename(temp.c_str(), target.c_str()) == 0) done.push_back(target);
      else LogError("cannot complete the save of " + target + ": " + std::strerror(errno));
    } else if (Exists(temp)) {
      LogError("the new copy of " + target + " is damaged (" + temp + "); the file keeps its old content");
      ::unlink(temp.c_str());
    }
    // Neither waiting nor damaged: renamed before the crash.
  }
  return done;
}

// Extensions are compared as plain suffixes, dot included: ".json" accepts save.json but not a
// file named just .json. The journal is accepted whatever the list says, as its own atomic write
// can leave a temporary behind.
bool OurExtension(const std::string& target, const std::vector<std::string>& extensions) {
  if (target == kJournalName) return true;
  return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& ext) {
    return target.size() > ext.size() && target.compare(target.size() - ext.size(), ext.size(), ext) == 0;
  });
}
// The new files beside their targets, then the journal naming them.
std::string StageEntries(const std::string& root, const std::vector<FileWrite>& writes, std::vector<Entry>& entries) {
  // Undoes the files written so far; a WriteTemporary that fails has already removed its own.
  // Targets are untouched at this stage.
  auto abandon = [&](std::string error) {
    RemoveTemporaries(root, entries);
    entries.clear();
    return error;
  };
  for (const FileWrite& w : writes) {
    std::optional<std::string> target = Relative(root, w.path);
    if (!target) return abandon(w.path + " is not under " + root);
    // Checked up front because a rename onto a directory would fail only later, when the journal
    // is already in place.
    if (DirectoryExists(w.path)) return abandon("a directory stands where " + w.path + " should be");
    std::string temp;
    if (std::string err = WriteTemporary(w.path, w.bytes, temp); !err.empty()) return abandon(err);
    // The temporary lies in the target's directory and its name adds only a dot and a suffix, so
    // Relative accepts it as it did the target.
    entries.push_back({*Relative(root, temp), *target, Digest(w.bytes), w.bytes.size()});
  }
  // Must come after all the temporaries are flushed, since a whole journal tells recovery to go
  // forward with them.
  if (std::string err = WriteAtomically(JournalPath(root), Format(entries)); !err.empty())
    return abandon("cannot write the journal: " + err);
  return {};
}
}  // namespace

std::string Stage(const std::string& root, const std::vector<FileWrite>& writes) {
  std::vector<Entry> entries;
  return StageEntries(root, writes, entries);
}

std::string Commit(const std::string& root, const std::vector<FileWrite>& writes) {
  if (writes.empty()) return {};
  // A single file needs no journal: one rename is already all or nothing.
  if (writes.size() == 1) return WriteAtomically(writes[0].path, writes[0].bytes);
  std::vector<Entry> entries;
  if (std::string err = StageEntries(root, writes, entries); !err.empty()) return err;
  // From here the change is made: a crash is completed at the next start.
  std::string error;
  for (const Entry& e : entries) {
    const fs::path temp = fs::path(root) / e.temporary, target = fs::path(root) / e.target;
    if (std::rename(temp.c_str(), target.c_str()) == 0) continue;
    // The first failure is the one reported; the remaining renames are still tried.
    if (error.empty()) error = "cannot replace " + target.string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
  }
  // The renames must reach the disk before the journal goes, or a crash could lose them with
  // nothing left to finish them. Should the journal's removal be lost instead, the next Recover
  // finds its temporaries gone and has nothing to rename.
  SyncDirectoriesOf(root, entries);
  ::unlink(JournalPath(root).c_str());
  return error;
}

Recovery Recover(const std::string& root, const std::vector<std::string>& directories,
                 const std::vector<std::string>& extensions) {
  Recovery result;
  const std::string journal = JournalPath(root);
  if (std::optional<std::string> text = DirectoryExists(journal) ? std::nullopt : Read(journal)) {
    bool whole = false;
    const std::vector<Entry> entries = Parse(*text, whole);
    // A new file torn before any rename (the disk lost what it said was flushed): keep the old set.
    const bool torn = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
      return !Holds((fs::path(root) / e.temporary).string(), e);
    });
    // A missing temporary means the renames had begun, so the others must follow. With two
    // entries, both present and one torn rolls back; one gone and the other waiting completes.
    const bool untouched = std::all_of(entries.begin(), entries.end(), [&](const Entry& e) {
      return Exists((fs::path(root) / e.temporary).string());
    });
    if (whole && !(torn && untouched)) {
      result.journal = Recovery::Journal::Completed;
      result.completed = Complete(root, entries);
      LogWarning("a save interrupted by a crash was completed (" + std::to_string(entries.size()) + " files, " +
                 std::to_string(result.completed.size()) + " still waiting)");
    } else {
      result.journal = Recovery::Journal::RolledBack;
      RemoveTemporaries(root, entries);
      LogWarning("a save interrupted by a crash was rolled back: its files keep their previous content");
    }
    SyncDirectoriesOf(root, entries);
    ::unlink(journal.c_str());
    // Makes the removal of the journal durable, so a later start does not meet it again.
    SyncDirectory(root);
  }
  std::vector<std::string> searched{root};
  searched.insert(searched.end(), directories.begin(), directories.end());
  std::error_code ec;
  for (const std::string& dir : searched) {
    // Looks at the directory itself, not below it. One that cannot be opened yields no items and
    // is passed over.
    for (const fs::directory_entry& item : fs::directory_iterator(dir, ec)) {
      std::string target;
      const std::string name = item.path().filename().string();
      // With ".json" listed, .save.json.a1B2c3 is removed because its target is save.json. This
      // catches files from a crash before the journal was written.
      if (!item.is_regular_file(ec) || !IsTemporaryName(name, &target) || !OurExtension(target, extensions)) continue;
      if (::unlink(item.path().c_str()) == 0) result.removed.push_back(item.path().string());
    }
  }
  if (!result.removed.empty())
    LogInfo("removed " + std::to_string(result.removed.size()) + " temporary files a crash left behind");
  return result;
}

}  // namespace engine::files
