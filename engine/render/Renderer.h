#pragma once
// The drawing service of a context. Each frame, in the Render phase, it gathers the enabled
// cameras of the active and the persistent scene, sorted by depth, with what each sees (meshes,
// sprites, particles on layers in its culling mask), then the user interface lists from the
// registered sources, and hands the frame to its backend. A backend that wants no frames gets
// none, and none is built. In a window the renderer may skip a frame that is the same as the one
// on screen (same draws, no texture or mesh still to upload): nothing redraws while nothing
// changes, and the first frame that differs is drawn at once.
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

  enum class Redraw { EveryFrame, WhenChanged };

  Color ambientLight{0.4f, 0.4f, 0.4f, 1};
  Redraw redraw = Redraw::EveryFrame;

  // Sources draw in the order added, later over earlier.
  int AddUiSource(UiSource source);
  void RemoveUiSource(int id);

  // Builds this frame and draws it (the Render hook calls it).
  void Render();
  // Whether the last Render drew: false when it skipped an unchanged frame or built none.
  bool Drew() const { return drew_; }
  // The next frame is drawn even if unchanged (the window's contents were lost, say).
  void Invalidate() { shownValid_ = false; }
  // Draws the scene as it stands now and reads it back; null when the backend draws no pixels.
  TexturePtr Capture();
  // Writes Capture() as a PNG file; returns an error text, empty on success.
  [[nodiscard]] std::string SaveScreenshot(const std::string& path);

  const RenderFrame& Frame() const { return frame_; }
  RenderBackend& Backend() { return *backend_; }

 private:
  void BuildFrame();
  void AddPass(Camera& camera);
  void Draw();
  bool SameAsShown() const;
  void RememberShown();

  Context& ctx_;
  std::unique_ptr<RenderBackend> backend_;
  HookId hook_;
  std::vector<std::pair<int, UiSource>> uiSources_;
  int nextUiSource_ = 0;
  MeshPtr quad_;
  RenderFrame frame_;
  bool drew_ = false;
  // A copy of the frame last drawn, its interface lists included, to tell an unchanged frame.
  RenderFrame shown_;
  std::vector<DrawList2D> shownUi_;
  bool shownValid_ = false;
};

}  // namespace engine::render
