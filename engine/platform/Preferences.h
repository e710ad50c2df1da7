#pragma once
// Key-value preferences (integers, floats, strings) kept in one JSON file, rewritten atomically
// on every change. A missing or unreadable file starts empty; an unreadable one (or a directory
// in its place) is moved aside with a time stamp, and the log says where.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
 public:
  // Writes the file's new content; by default at once, atomically.
  using Writer = std::function<void(const std::string& path, const std::string& bytes)>;

  // An empty path keeps the values in memory only.
  explicit Preferences(std::string path = "", Writer writer = {});

  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Whether the file was there but could not be read, so what it held is lost.
  bool WasDamaged() const { return damaged_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Store();
  void SetAside(const std::string& reason);
  std::string path_;
  Writer writer_;
  bool damaged_ = false;
  std::map<std::string, Value> values_;
};

}  // namespace engine
