#pragma once
// The engine's log: levels, a sink to standard error, and capture for tests. Secrets it has been
// told of are replaced by a mark in every entry, wherever the entry goes.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  void Write(LogLevel level, const std::string& message);
  void Info(const std::string& m) { Write(LogLevel::Info, m); }
  void Warning(const std::string& m) { Write(LogLevel::Warning, m); }
  void Error(const std::string& m) { Write(LogLevel::Error, m); }

  // Entries below this level are not printed to standard error (they are still captured).
  void SetPrintLevel(LogLevel level) { printLevel_ = level; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }

  // Capture keeps every entry in memory (tests assert on it).
  void StartCapture() { capturing_ = true; }
  const std::vector<LogEntry>& Captured() const { return captured_; }
  bool Contains(LogLevel level, const std::string& text) const;
  void ClearCaptured() { captured_.clear(); }

  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
  void AddSecret(const std::string& secret);

 private:
  LogLevel printLevel_ = LogLevel::Info;
  bool quiet_ = false;
  bool capturing_ = false;
  std::vector<LogEntry> captured_;
  std::vector<Sink> sinks_;
  std::vector<std::string> secrets_;
};

// Writes to the current context's log, or to standard error when no context runs.
void LogInfo(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);

}  // namespace engine
