#pragma once
// The game's window with its OpenGL 3.3 core context (SDL2), current from opening to closing.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::app {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// `wanted` scaled down, keeping its shape, to fit inside `usable` (never scaled up).
WindowSize FitWindowSize(WindowSize wanted, WindowSize usable);

class Window {
 public:
  static constexpr WindowSize kDefaultSize{1920, 1080};

  // A size of 0 x 0 opens the default size fitted to the desktop. Null, with `error`, when no
  // window or no OpenGL 3.3 context can be had.
  [[nodiscard]] static std::unique_ptr<Window> Open(const std::string& title, WindowSize size, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowSize DrawableSize() const;
  float Dpi() const;
  int RefreshRate() const;  // of the window's display, Hz (60 when it is not known)
  // True when the driver accepted the change.
  [[nodiscard]] bool SetVsync(bool on);
  void Swap();
  SDL_Window* Handle() const { return window_; }

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
  SDL_Window* window_;
  void* context_;
};

}  // namespace engine::app
