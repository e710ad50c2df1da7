/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers questions about its display.
 * Open acquires the subsystems, the window and the context in that order; a failing step releases
 * what came before it, and the destructor releases all three in reverse.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::app {

WindowSize FitWindowSize(WindowSize wanted, WindowSize usable) {
  // A size that is not positive cannot be scaled, so the wanted one is returned as it is.
  if (wanted.width <= 0 || wanted.height <= 0 || usable.width <= 0 || usable.height <= 0) return wanted;
  // The smaller ratio keeps the shape, and 1.0 prevents enlarging: 1000 x 500 in 500 x 400 has
  // ratios 0.5 and 0.8, giving 500 x 250.
  double scale = std::min({1.0, static_cast<double>(usable.width) / wanted.width,
                           static_cast<double>(usable.height) / wanted.height});
  return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
          std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

std::unique_ptr<Window> Window::Open(const std::string& title, WindowSize size, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // Only the default size is fitted to the display; a size given by the caller is used unchanged.
  if (size.width <= 0 || size.height <= 0) {
    SDL_Rect usable{};
    size = kDefaultSize;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = FitWindowSize(size, {usable.w, usable.h});
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                        size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

WindowSize Window::DrawableSize() const {
  WindowSize s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

float Window::Dpi() const {
  float dpi = 96;
  int display = SDL_GetWindowDisplayIndex(window_);
  // The fallback is set again because a failed query need not leave dpi untouched.
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 96;
  return dpi;
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  // SDL reports a rate of 0 when it is unknown, so that also falls back to 60.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

// The interval applies to the current OpenGL context; false means it was not accepted.
bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine::app
