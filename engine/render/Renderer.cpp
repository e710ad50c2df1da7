/*
 * Collects what the cameras of the active and persistent scenes see into frame_ and gives it to
 * the backend. Render and Capture both run BuildFrame, which adds one pass per camera and then the
 * interface lists, and then Draw. With Redraw::WhenChanged, Draw also keeps a copy of the frame,
 * and the next Render compares against it to decide whether to skip. The interface lists in frame_
 * are borrowed pointers, so their sources must keep them alive while the frame is used.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render {
namespace {
// The range test comes first because shifting by a negative count is undefined. Layer 3 with mask
// 8 gives (8 >> 3) & 1 = 1, so it is seen.
bool Sees(const Camera& camera, const Component& c) {
  int layer = c.GetObject().Layer();
  return layer >= 0 && layer < 32 && ((camera.cullingMask >> layer) & 1u);
}

// Blended draws go from far to near inside each sorting order.
struct Blended {
  int order;
  float distance;
  MeshDraw draw;
};

// Column 3 of the model matrix is its translation, so this is the camera-space z of the object's
// origin. AddPass treats larger values as farther.
float ViewDepth(const Mat4& view, const Mat4& model) { return (view * model[3]).z; }

// Needs a non-null sprite, which AddPass checks first. A flip is a negative scale, mirroring the
// quad.
MeshDraw SpriteDraw(const SpriteRenderer& s, const MeshPtr& quad) {
  Vec2 size = s.Size();
  Vec3 scale{s.flipX ? -size.x : size.x, s.flipY ? -size.y : size.y, 1};
  MeshDraw d{quad, glm::scale(s.GetTransform().LocalToWorldMatrix(), scale), s.color, s.sprite->texture};
  // Without a texture size to divide by, the full 0..1 region stays. Otherwise a region 64 pixels
  // wide at x 64 of a 256 pixel texture becomes x 0.25, width 0.25.
  if (const Texture* t = s.sprite->texture.get(); t && t->Width() > 0 && t->Height() > 0) {
    const Rect& px = s.sprite->pixelRect;
    auto w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    d.uvRect = {px.x / w, px.y / h, px.width / w, px.height / h};
  }
  d.lit = false;
  d.transparent = true;
  return d;
}

// The active scene comes first, which gives its light precedence in FindLight and its cameras
// precedence at equal depth.
std::vector<RenderRegistry*> Registries(Context& ctx) {
  std::vector<RenderRegistry*> out;
  if (Scene* active = ctx.ActiveScene())
    if (auto* r = active->FindSystem<RenderRegistry>()) out.push_back(r);
  if (auto* r = ctx.PersistentScene().FindSystem<RenderRegistry>()) out.push_back(r);
  return out;
}

// The first light of the first registry that has one lights the whole pass; with no light only the
// ambient colour is set.
LightSetup FindLight(const std::vector<RenderRegistry*>& registries, Color ambient) {
  LightSetup setup;
  setup.ambient = ambient;
  for (RenderRegistry* r : registries) {
    if (r->Lights().empty()) continue;
    const Light& light = *r->Lights().front();
    setup.enabled = true;
    setup.direction = light.Direction();
    setup.color = {light.color.r * light.intensity, light.color.g * light.intensity, light.color.b * light.intensity, 1};
    break;
  }
  return setup;
}
}  // namespace

Renderer::Renderer(Context& ctx, std::unique_ptr<RenderBackend> backend)
    : ctx_(ctx), backend_(std::move(backend)), quad_(Mesh::Quad({1, 1})) {
  hook_ = ctx_.AddHook(FramePhase::Render, [this] { Render(); });
}

// The hook captured this, so it must be removed before the renderer is gone.
Renderer::~Renderer() { ctx_.RemoveHook(hook_); }

// Ids count up from 1 and are not reused after a removal. Sources must not add or remove sources
// while being called, since BuildFrame is iterating the list.
int Renderer::AddUiSource(UiSource source) {
  uiSources_.emplace_back(++nextUiSource_, std::move(source));
  return nextUiSource_;
}

void Renderer::RemoveUiSource(int id) {
  std::erase_if(uiSources_, [id](const auto& s) { return s.first == id; });
}

void Renderer::AddPass(Camera& camera) {
  auto registries = Registries(ctx_);
  CameraPass& pass = frame_.passes.emplace_back();
  pass.view = camera.WorldToCameraMatrix();
  pass.projection = camera.ProjectionMatrix();
  pass.viewport = camera.PixelRect();
  pass.clear = camera.clearFlags;
  pass.background = camera.backgroundColor;
  pass.light = FindLight(registries, ambientLight);
  std::vector<Blended> blended;
  for (RenderRegistry* r : registries) {
    for (MeshRenderer* m : r->MeshRenderers()) {
      if (!m->mesh || !Sees(camera, *m)) continue;
      Material plain;
      const Material& mat = m->material ? *m->material : plain;
      MeshDraw d{m->mesh, m->GetTransform().LocalToWorldMatrix(), mat.color, mat.mainTexture};
      d.lit = mat.lit;
      d.transparent = mat.transparent;
      // Braced initialisers run left to right, so the depth is read from d.model before d is moved
      // away.
      if (d.transparent) blended.push_back({0, ViewDepth(pass.view, d.model), std::move(d)});
      else pass.draws.push_back(std::move(d));
    }
    for (SpriteRenderer* s : r->SpriteRenderers()) {
      if (!s->sprite || !Sees(camera, *s)) continue;
      MeshDraw d = SpriteDraw(*s, quad_);
      blended.push_back({s->sortingOrder, ViewDepth(pass.view, d.model), std::move(d)});
    }
    // Giving each square the camera's own rotation keeps it parallel to the view plane.
    Mat4 facing = glm::mat4_cast(camera.GetTransform().Rotation());
    for (ParticleSystem* p : r->ParticleSystems()) {
      if (!Sees(camera, *p)) continue;
      for (const auto& particle : p->Particles()) {
        float size = p->SizeOf(particle);
        Mat4 model = glm::translate(Mat4(1.0f), particle.position) * facing * glm::scale(Mat4(1.0f), Vec3(size));
        MeshDraw d{quad_, model, p->ColorOf(particle), p->texture};
        d.lit = false;
        d.transparent = true;
        blended.push_back({0, ViewDepth(pass.view, model), std::move(d)});
      }
    }
  }
  // Order outranks distance: order 0 at 9, order 0 at 4 and order 1 at 20 draw in that sequence.
  // Meshes and particles use order 0, so a sprite with a negative order goes beneath blended ones.
  // Ties keep the order they were gathered in.
  std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
    return a.order != b.order ? a.order < b.order : a.distance > b.distance;
  });
  for (Blended& b : blended) pass.draws.push_back(std::move(b.draw));
}

void Renderer::BuildFrame() {
  frame_.width = ctx_.GetScreen().width;
  frame_.height = ctx_.GetScreen().height;
  frame_.originY = ctx_.GetScreen().originY;
  frame_.passes.clear();
  frame_.ui.clear();
  std::vector<Camera*> cameras;
  for (RenderRegistry* r : Registries(ctx_))
    cameras.insert(cameras.end(), r->Cameras().begin(), r->Cameras().end());
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) AddPass(*camera);
  // Null lists are dropped here, so later code dereferences the entries of frame_.ui unchecked.
  for (auto& [id, source] : uiSources_)
    if (const DrawList2D* list = source()) frame_.ui.push_back(list);
}

namespace {
// A version mismatch reveals contents edited behind an unchanged pointer. A null texture has
// nothing to upload.
bool Uploaded(const TexturePtr& texture) { return !texture || texture->backendVersion == texture->Version(); }

bool Uploaded(const MeshPtr& mesh) { return !mesh || mesh->backendVersion == mesh->Version(); }

bool SameDraws(const RenderFrame& frame, const RenderFrame& shown, const std::vector<DrawList2D>& shownUi) {
  if (frame.width != shown.width || frame.height != shown.height || frame.passes != shown.passes) return false;
  // The sizes must match before the loop, which indexes both lists by the length of shownUi.
  if (frame.ui.size() != shownUi.size()) return false;
  for (std::size_t i = 0; i < shownUi.size(); ++i)
    if (!(*frame.ui[i] == shownUi[i])) return false;
  return true;
}

bool AllUploaded(const RenderFrame& frame) {
  for (const CameraPass& pass : frame.passes)
    for (const MeshDraw& draw : pass.draws)
      if (!Uploaded(draw.mesh) || !Uploaded(draw.texture)) return false;
  for (const DrawList2D* list : frame.ui)
    for (const DrawItem2D& item : list->items)
      if (item.kind == DrawItem2D::Kind::Quad && !Uploaded(item.quad.texture)) return false;
  return true;
}
}  // namespace

bool Renderer::SameAsShown() const { return shownValid_ && SameDraws(frame_, shown_, shownUi_) && AllUploaded(frame_); }

// Lists are copied by value because a source may refill the same list object; comparing its
// pointer would then show no change.
void Renderer::RememberShown() {
  shown_ = frame_;
  shown_.ui.clear();
  shownUi_.clear();
  for (const DrawList2D* list : frame_.ui) shownUi_.push_back(*list);
  shownValid_ = true;
}

void Renderer::Draw() {
  backend_->Draw(frame_);
  drew_ = true;
  if (redraw == Redraw::WhenChanged) RememberShown();
}

void Renderer::Render() {
  // Cleared first so that both early returns leave Drew() false.
  drew_ = false;
  if (!backend_->WantsFrames()) return;
  BuildFrame();
  if (redraw == Redraw::WhenChanged && SameAsShown()) return;
  Draw();
}

// Skips the unchanged-frame test, so the pixels read back come from a frame drawn just now.
TexturePtr Renderer::Capture() {
  drew_ = false;
  if (backend_->WantsFrames()) {
    BuildFrame();
    Draw();
  }
  return backend_->ReadPixels();
}

std::string Renderer::SaveScreenshot(const std::string& path) {
  TexturePtr pixels = Capture();
  if (!pixels) return "screenshots need a window (this run draws nothing)";
  return WritePngFile(path, *pixels);
}

}  // namespace engine::render
