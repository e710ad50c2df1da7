#pragma once
// The drawing service of a context. Each frame, in the Render phase, it gathers the enabled
// cameras of the active and the persistent scene, sorted by depth, with what each sees (meshes,
// sprites, particles on layers in its culling mask), then the user interface lists from the
// registered sources, and hands the frame to its backend.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine::render {

class Renderer {
 public:
  // A source gives the list to draw this frame (null: nothing); called once per frame.
  using UiSource = std::function<const DrawList2D*()>;

  Renderer(Context& ctx, std::unique_ptr<RenderBackend> backend);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Color ambientLight{0.4f, 0.4f, 0.4f, 1};

  // Sources draw in the order added, later over earlier.
  int AddUiSource(UiSource source);
  void RemoveUiSource(int id);

  // Builds this frame and draws it (the Render hook calls it).
  void Render();
  // Draws the scene as it stands now and reads it back; null when the backend draws no pixels.
  TexturePtr Capture();
  // Writes Capture() as a PNG file; returns an error text, empty on success.
  [[nodiscard]] std::string SaveScreenshot(const std::string& path);

  const RenderFrame& Frame() const { return frame_; }
  RenderBackend& Backend() { return *backend_; }

 private:
  void BuildFrame();
  void AddPass(Camera& camera);

  Context& ctx_;
  std::unique_ptr<RenderBackend> backend_;
  HookId hook_;
  std::vector<std::pair<int, UiSource>> uiSources_;
  int nextUiSource_ = 0;
  MeshPtr quad_;
  RenderFrame frame_;
};

}  // namespace engine::render
