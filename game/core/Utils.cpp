/*
 * Moves records between memory and the data directory, and starts small delayed jobs on a host
 * component. A save goes from SaveBytes into the innermost open batch, or straight to the
 * context's writer; reads ask that writer for pending bytes before they look at the disk.
 * Unreadable files are renamed, not deleted.
 */
#include "game/core/Utils.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Context.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileTransaction.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/time/Routine.h"
#include "game/core/GameManager.h"
#include "game/core/SaveBatch.h"

namespace Common {
namespace {

// Fixed-width fields from year down to second, so that the names sort by time.
std::string Stamp(const engine::DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
  return buf;
}

engine::Routine InternetCheck(std::function<void(bool)> callback, std::string url, engine::Component* host) {
  // Shared with the request, which may outlive this routine.
  auto answer = std::make_shared<std::optional<bool>>();
  // Without an address the answer is false at once, and the callback still runs.
  if (url.empty()) {
    *answer = false;
  } else {
    engine::net::HttpClient::In(host->GetContext())
        .Get(url, [answer](const engine::net::HttpResult& r) { *answer = r.Succeeded(); }, host);
  }
  // GCC 12 releases the captures of a lambda written inside a co_await expression one time too many
  // (a captured shared_ptr frees its object early): capture only a plain pointer there.
  const std::optional<bool>* seen = answer.get();
  // The plain pointer stays valid because the routine's own `answer` holds the value throughout
  // the wait.
  co_await engine::WaitUntil{[seen] { return seen->has_value(); }};
  if (callback) callback(**answer);
}

engine::Routine Delay(std::function<void()> callback, float delay) {
  co_await engine::WaitForSeconds{delay};
  if (callback) callback();
}

}  // namespace

// Empty when there is no base path; callers test for that before they touch the disk.
std::string Utils::dataPath() {
  const std::string base = GameConstants::DATA_PATH();
  return base.empty() ? std::string() : base + GameConstants::DATA_DIRECTORY;
}

std::string Utils::FilePath(const std::string& fileName) { return dataPath() + fileName + FILE_EXTENSION; }

bool Utils::IsFileExisting(const std::string& fileName) {
  if (dataPath().empty()) return false;
  const std::string path = FilePath(fileName);
  // A file still queued in the writer counts as existing.
  return Writer().Pending(path).has_value() || engine::files::Exists(path);
}

bool Utils::HasDataDirectory() {
  const std::string dir = dataPath();
  return !dir.empty() && engine::files::DirectoryExists(dir);
}

// Flushes the previous writer, recovers interrupted transactions, then installs the new writer.
// Recovery must come before the first new write and after the flush, or it would meet files still
// in use.
engine::files::FileWriter& Utils::OpenDataDirectory(engine::files::FileWriter::Mode mode) {
  engine::Context& context = *engine::Context::Current();
  const std::string root = GameConstants::DATA_PATH();
  if (auto* old = context.Find<engine::files::FileWriter>()) old->Flush();  // its files are not leftovers
  if (!root.empty()) engine::files::Recover(root, {dataPath()}, {FILE_EXTENSION, ".json"});
  return context.Provide(std::make_unique<engine::files::FileWriter>(root, mode));
}

engine::files::FileWriter& Utils::Writer() {
  engine::Context* context = engine::Context::Current();
  engine::files::FileWriter* writer = context ? context->Find<engine::files::FileWriter>() : nullptr;
  // A writer opened for another root is not reused: when the data path changes, the directory is
  // opened anew in immediate mode.
  if (writer && writer->Root() == GameConstants::DATA_PATH()) return *writer;
  if (context) return OpenDataDirectory(engine::files::FileWriter::Mode::Immediate);
  // No application runs: write at once, with nothing to recover.
  static engine::files::FileWriter immediate("", engine::files::FileWriter::Mode::Immediate);
  return immediate;
}

// Looks the writer up directly, so a flush never opens a directory or starts a recovery.
void Utils::FlushSaves() {
  engine::Context* context = engine::Context::Current();
  if (auto* writer = context ? context->Find<engine::files::FileWriter>() : nullptr) writer->Flush();
}

// Directory checks happen here, at the time of the save, even when a batch writes the bytes later.
// Each failure is logged and drops this save only.
void Utils::SaveBytes(const std::string& fileName, const std::string& bytes) {
  const std::string dir = dataPath();
  if (dir.empty()) {
    engine::LogError("InValideDirectory");
    return;
  }
  if (!engine::files::CreateDirectories(dir)) {
    engine::LogError("cannot create the data directory " + dir);
    return;
  }
  const std::string path = FilePath(fileName);
  // Nothing could ever be saved over a directory.
  if (engine::files::DirectoryExists(path) && !SetAside(fileName, "a directory stands in its place")) return;
  if (SaveBatch* batch = SaveBatch::Innermost()) batch->AddBytes(path, bytes);
  else WriteFiles({{path, bytes}});
}

void Utils::WriteFiles(std::vector<engine::files::FileWrite> files) { Writer().Write(std::move(files)); }

// Returns the reason a file could not be read, or whatever `decode` returns for its bytes.
std::string Utils::ReadRecord(const std::string& fileName, const std::function<std::string(const std::string&)>& decode) {
  const std::string path = FilePath(fileName);
  // Queued bytes are newer than those on disk, so they win.
  std::optional<std::string> bytes = Writer().Pending(path);
  if (!bytes) bytes = engine::files::Read(path);
  if (!bytes) return engine::files::DirectoryExists(path) ? "a directory stands in its place" : "it cannot be opened";
  return decode(*bytes);
}

// Renames the file beside itself and logs the reason. False means that it still stands in its
// place, so SaveBytes gives up instead of writing there.
bool Utils::SetAside(const std::string& fileName, const std::string& reason) {
  namespace fs = std::filesystem;
  const std::string path = FilePath(fileName);
  engine::Context* context = engine::Context::Current();
  const std::string base = path + ".damaged-" + (context ? Stamp(context->GetClock().Now()) : std::string("unknown"));
  // Two failures within a second must not overwrite each other's copy.
  std::string aside = base;
  std::error_code ec;
  // The first copy takes the plain stamp, the next ones of that second get -1, -2 and so on.
  for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    engine::LogError("data file " + path + " cannot be read (" + reason + ") nor moved aside (" + ec.message() +
                     "); it is left as it is");
    return false;
  }
  engine::LogError("data file " + path + " cannot be read (" + reason + "); moved to " + aside);
  return true;
}

// Falls back to the game manager. With neither, the callers start nothing and their callback is
// never called.
engine::Component* Utils::HostOr(engine::Component* host, const char* operation) {
  if (!host) host = GameManager::instance();
  if (!host) engine::LogError(std::string(operation) + ": no host to run on");
  return host;
}

void Utils::CheckInternetConnection(std::function<void(bool)> callback, engine::Component* host) {
  host = HostOr(host, "CheckInternetConnection");
  if (!host) return;
  const auto* settings = host->GetContext().Find<engine::Settings>();
  if (!settings) engine::LogError("CheckInternetConnection: no settings, so no check address");
  // Missing settings give an empty address, which InternetCheck answers with false.
  host->StartRoutine(InternetCheck(std::move(callback), settings ? settings->Get("internetCheckUrl") : "", host));
}

void Utils::CallNextMethodOnDelay(std::function<void()> callback, float delay, engine::Component* host) {
  host = HostOr(host, "CallNextMethodOnDelay");
  if (host) host->StartRoutine(Delay(std::move(callback), delay));
}

// Cubic Bezier: p0 at t = 0, p3 at t = 1, with p1 and p2 pulling the curve between them. At t =
// 0.5 the weights are 0.125, 0.375, 0.375 and 0.125, which add up to 1. t is not clamped, so
// values outside 0 to 1 run past the ends.
engine::Vec3 Utils::ApplyBezierCurve(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t) {
  const float u = 1.0f - t;
  const float a = u * (u * u);
  const float b = ((u * u) * t) * 3.0f;
  const float c = ((u * t) * t) * 3.0f;
  const float d = (t * t) * t;
  return ((p0 * a + p1 * b) + p2 * c) + p3 * d;
}

}  // namespace Common
