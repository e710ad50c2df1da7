#pragma once
// Opening an address with the desktop's default handler. The address is passed to xdg-open as
// one argument (no shell), so nothing in it can run a command.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  [[nodiscard]] virtual bool Open(const std::string& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  [[nodiscard]] bool Open(const std::string& url) override;
};

// Headless runs and tests: remembers the addresses instead of opening them.
class RecordingUrlOpener final : public UrlOpener {
 public:
  [[nodiscard]] bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace engine
