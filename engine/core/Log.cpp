/*
 * Passes each entry through Redact once, then hands the same text to the capture, the sinks and
 * standard error. The free functions find the log through the current context of the calling
 * thread.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Context.h"
#include "engine/core/Redact.h"

namespace engine {
namespace {
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
  const std::string message = Redact(text, secrets_);
  // Capture and sinks take entries of every level; quiet_ and printLevel_ hold back only the print
  // to standard error.
  if (capturing_) captured_.push_back({level, message});
  for (auto& sink : sinks_) sink({level, message});
  if (!quiet_ && level >= printLevel_) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

// Works for entries written from now on; those already captured keep their text.
void Log::AddSecret(const std::string& secret) {
  if (secret.empty()) return;
  for (const std::string& known : secrets_)
    if (known == secret) return;
  secrets_.push_back(secret);
}

// Matches any part of a message, at exactly this level, in the text as it stands after redaction.
bool Log::Contains(LogLevel level, const std::string& text) const {
  for (const auto& e : captured_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

static void WriteCurrent(LogLevel level, const std::string& message) {
  if (Context* ctx = Context::Current()) {
    ctx->GetLog().Write(level, message);
  } else {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
  }
}

void LogInfo(const std::string& message) { WriteCurrent(LogLevel::Info, message); }
void LogWarning(const std::string& message) { WriteCurrent(LogLevel::Warning, message); }
void LogError(const std::string& message) { WriteCurrent(LogLevel::Error, message); }

}  // namespace engine
