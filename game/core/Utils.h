#pragma once
// Operations the whole game shares: data files, the internet check, delayed calls, the cubic
// Bezier point.
//
// A data file holds one record as an MS-NRBF message at dataPath() + name + ".dat". Saves are
// handed to the data directory's writer (engine::files::FileWriter), which writes a temporary
// file beside the old one and renames it over it, so a crash leaves the old record or the new
// one; saves made while a SaveBatch is open are written together or not at all. A load sees a
// save still waiting to be written. A file that cannot be read as the expected record, holds
// values the game never writes, or is a directory, is moved aside
// (name + ".damaged-<local time>"), logged as an error, and then treated as missing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/RecordCodec.h"
#include "engine/platform/FileWriter.h"
#include "game/core/GameConstants.h"

namespace Common {

class Utils {
 public:
  // The library record written into data files (readers accept any).
  static inline const std::string LIBRARY_NAME = "Quorvella, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  static inline const std::string& FILE_EXTENSION = GameConstants::DATA_EXTENSION;

  // DATA_PATH + DATA_DIRECTORY (ending in "/"); empty when the application has no data directory.
  static std::string dataPath();
  static std::string FilePath(const std::string& fileName);

  template <engine::data::Described T>
  static void Save(const std::string& fileName, const T& data) {
    engine::data::WriteResult written = engine::data::Serialize(data, LIBRARY_NAME);
    if (!written.Ok()) {
      engine::LogError("data file " + fileName + " not saved: " + written.error);
      return;
    }
    SaveBytes(fileName, written.bytes);
  }

  // True when the file held a record, now in `data`. False when there was none (or it was
  // damaged and moved aside): `data` is then written, unchanged, as the new file.
  template <engine::data::Described T>
  static bool Load(const std::string& fileName, T& data) {
    if (!IsFileExisting(fileName)) {
      Save(fileName, data);
      return false;
    }
    std::string error = ReadRecord(fileName, [&](const std::string& bytes) {
      T decoded = data;
      std::string problem = engine::data::Deserialize(bytes, decoded);
      if (problem.empty()) problem = Implausible(decoded);
      if (problem.empty()) data = std::move(decoded);
      return problem;
    });
    if (error.empty()) return true;
    if (SetAside(fileName, error)) Save(fileName, data);
    return false;
  }

  static bool IsFileExisting(const std::string& fileName);
  static bool HasDataDirectory();

  // Completes or rolls back a save a crash interrupted and removes the temporary files it left,
  // then gives the running context the writer of its data files. The first data-file operation
  // of a context does this (with a writer that writes at once) when the application has not.
  static engine::files::FileWriter& OpenDataDirectory(engine::files::FileWriter::Mode mode);
  // Returns once every save handed over is on disk (quitting, losing the focus).
  static void FlushSaves();

  // Starts one GET of the "internetCheckUrl" setting as a routine on `host`; calls back once, in a
  // later frame, with whether it succeeded. Without a host, the default host runs it.
  static void CheckInternetConnection(std::function<void(bool isConnected)> callback, engine::Component* host = nullptr);
  // Calls back once after `delay` seconds of game time (suspended while the time scale is 0), from
  // a routine on `host` (the game manager without one): it never calls if the host goes first.
  static void CallNextMethodOnDelay(std::function<void()> callback, float delay, engine::Component* host = nullptr);

  // Cubic Bezier point in single precision; t is not clamped.
  static engine::Vec3 ApplyBezierCurve(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);

 private:
  friend class SaveBatch;
  static engine::files::FileWriter& Writer();
  static void SaveBytes(const std::string& fileName, const std::string& bytes);
  static void WriteFiles(std::vector<engine::files::FileWrite> files);
  // Why a decoded record cannot be one the game wrote; empty when it can.
  template <class T>
  static std::string Implausible(const T& record) {
    if constexpr (requires { record.Implausible(); }) return record.Implausible();
    else return {};
  }
  // Reads the file and decodes it with `decode`; an error text, empty on success.
  [[nodiscard]] static std::string ReadRecord(const std::string& fileName, const std::function<std::string(const std::string&)>& decode);
  // Moves a damaged file aside and logs why; false when it could not be moved (it is then left
  // alone, and not overwritten).
  [[nodiscard]] static bool SetAside(const std::string& fileName, const std::string& reason);
  static engine::Component* HostOr(engine::Component* host, const char* operation);
};

}  // namespace Common
