#pragma once
// A data directory of its own for each test, provided to the context as its Paths, with helpers
// that read and write data files without going through the code under test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Context.h"
#include "engine/data/RecordCodec.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace testing_data {

class TempDataDirectory {
 public:
  explicit TempDataDirectory(engine::Context& ctx) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvella-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    engine::Paths paths;
    paths.dataDirectory = root_.string();
    paths.assetsDirectory = QUORVELLA_ASSETS_DIR;
    ctx.Provide(std::make_unique<engine::Paths>(paths));
  }
  ~TempDataDirectory() { std::filesystem::remove_all(root_); }
  TempDataDirectory(const TempDataDirectory&) = delete;
  TempDataDirectory& operator=(const TempDataDirectory&) = delete;

  std::filesystem::path File(const std::string& name) const { return root_ / "Data" / (name + ".dat"); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

  // The record a data file holds; none when it is missing or unreadable.
  template <class T>
  std::optional<T> Read(const std::string& name) const {
    std::optional<std::string> bytes = engine::files::Read(File(name).string());
    if (!bytes) return std::nullopt;
    T record{};
    if (!engine::data::Deserialize(*bytes, record).empty()) return std::nullopt;
    return record;
  }
  template <class T>
  void Write(const std::string& name, const T& record) const {
    WriteBytes(name, engine::data::Serialize(record, "Tests").bytes);
  }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(root_ / "Data");
    ASSERT_EQ(engine::files::WriteAtomically(File(name).string(), bytes), "");
  }
  std::size_t FileCount() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(root_ / "Data")) ++n;
    return n;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace testing_data
