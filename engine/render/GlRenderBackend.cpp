/*
 * Draws a frame through OpenGL: the camera passes' meshes first, then the interface's quads and
 * text, batched. Draw sweeps dead GPU copies, uploads new images, tests whether the interface
 * hides the passes, and then issues the draws. Textures and meshes carry their GL name and
 * uploaded version, which TextureName and MeshArray compare to decide on an upload. Colour is
 * premultiplied by alpha from texels through shaders to blending, and the three must change
 * together. Construction, drawing and destruction need a current GL context.
 */
#include "engine/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/BlockImage.h"
#include "engine/render/ImageLevels.h"
#include "engine/render/KtxFile.h"
#include "engine/render/ScreenCover.h"
#include "engine/render/TextLayout.h"

namespace engine::render {
namespace {

// uUvRect picks part of an image, xy being the offset and zw the scale: with (0.5, 0, 0.5, 1) a
// mesh u of 0 reads at 0.5 and 1 at 1.
constexpr const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = uUvRect.xy + aUv * uUvRect.zw;
}
)";

// Texels arrive premultiplied, so only the tint's colour still needs its alpha. A half-opaque red
// tint on a white texel gives (0.5, 0, 0, 0.5), ready for the blend set in Draw. Light leaves
// alpha alone.
constexpr const char* kMeshFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 tint = vColor * uTint;
  vec4 texel = texture(uTexture, vUv);
  vec3 rgb = texel.rgb * tint.rgb * tint.a;
  if (uLit != 0) {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    rgb *= uAmbient + uLightColor * diffuse;
  }
  fragColor = vec4(rgb, texel.a * tint.a);
}
)";

// Maps frame pixels to clip space with y up: on a frame 800 wide, x = 0 gives -1, 400 gives 0 and
// 800 gives 1.
constexpr const char* kUiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

constexpr const char* kUiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = vec4(texel.rgb * vColor.rgb * vColor.a, texel.a * vColor.a);
}
)";

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("shader program does not link");
  return program;
}

// One corner as the UI shader reads it: position at byte 0, uv at 8, colour at 16. Init's
// attribute offsets must follow any change here.
struct UiVertex {
  float x, y, u, v, r, g, b, a;
};

// The record of one uploaded texture. The weak owner lets the image die while its GL copy is still
// listed; Sweep then finds the expired entry and deletes the copy.
struct GpuTexture {
  std::weak_ptr<Texture> owner;
  bool mipmapped = false;
  bool opaque = false;  // every texel
};

struct GpuMesh {
  std::weak_ptr<Mesh> owner;
  GLuint vbo = 0, ibo = 0;
  GLsizei count = 0;
};

// `r` in the frame's pixels, `originY` the letterbox bar below the frame.
void SetScissor(const Rect& r, int originY) {
  // glScissor refuses negative sizes, so an inverted clip becomes an empty one that draws nothing.
  glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)) + originY,
            static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))),
            static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
}

void SetSampling(GLint minFilter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Glyphs are drawn at the size they were rasterised at: one level, the coverage read as
// premultiplied white.
void UploadCoverage(const Texture& texture) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               texture.Pixels().data());
  // One stored byte fills all four channels: a coverage of 128 reads as about 0.5 in each, so the
  // UI shader tints glyphs just as it does images.
  const GLint red[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, red);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  SetSampling(GL_LINEAR);
}

// An image drawn smaller than half its size gets every level down to 1 x 1, halved here, which
// on a software rasteriser costs a fraction of the driver's own mipmap pass; one drawn larger
// needs its full size alone, and the levels would be a third more memory for nothing.
// Returns whether every texel is opaque.
bool UploadImage(Texture& texture, bool mipmapped) {
  std::vector<std::uint8_t> level = texture.TakePixels(), next;
  // Done before any halving: averaging premultiplied colours weights each texel by its alpha, so
  // colours hidden in transparent texels do not bleed into smaller levels.
  const bool opaque = Premultiply(level);
  int width = texture.Width(), height = texture.Height();
  for (GLint n = 0;; ++n) {
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    if (!mipmapped || (width == 1 && height == 1)) {
      // A 5 x 3 image gives levels of 5 x 3, 2 x 1 and 1 x 1, so n ends at 2. Each upload sets the
      // bound anew, because a texture that began with one level may gain more.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
      break;
    }
    HalveInto(level, width, height, next);
    level.swap(next);
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  SetSampling(mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  return opaque;
}

// The image's block file uploaded as blocks when the driver samples them (else decoded here),
// with its levels when `mipmapped`. False, having said why, when the file does not read as this
// image's blocks: the caller uploads the pixels.
bool UploadBlocks(Texture& texture, bool mipmapped, bool driverDecodes, bool& opaque) {
  BlockImage image;
  std::string error = ReadKtxFile(texture.BlockFile(), image);
  if (error.empty() && (image.width != texture.Width() || image.height != texture.Height()))
    error = texture.BlockFile() + ": not the size of " + texture.Name();
  if (!error.empty()) {
    LogWarning(error + "; drawing the PNG instead");
    texture.DropBlockFile();
    return false;
  }
  // Nothing here multiplies by alpha, while the shaders expect it done, so a block file must hold
  // premultiplied colour.
  const GLenum format = image.format == BlockFormat::Bc1 ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  const GLint levels = mipmapped ? GLint(image.levels.size()) : 1;
  for (GLint n = 0; n < levels; ++n) {
    const int width = LevelSide(image.width, n), height = LevelSide(image.height, n);
    const std::vector<std::uint8_t>& blocks = image.levels[std::size_t(n)];
    if (driverDecodes) {
      glCompressedTexImage2D(GL_TEXTURE_2D, n, format, width, height, 0, GLsizei(blocks.size()), blocks.data());
    } else {
      const std::vector<std::uint8_t> rgba = DecodeBlocks(image.format, width, height, blocks.data());
      glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
  }
  // The file's levels may stop short of 1 x 1; without this bound a mipmapped filter would treat
  // the texture as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  SetSampling(levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  // Bc1 goes up as an RGB format, which samples with alpha 1. The other format can carry alpha, so
  // it does not count as opaque.
  opaque = image.format == BlockFormat::Bc1;
  return true;
}

// Drawn at under half a pixel per texel along either side.
bool DrawnSmallerThanHalf(const DrawQuad2D& q) {
  if (!q.texture) return false;
  // Corner 0 is bottom left, 1 top left and 3 bottom right, so the lengths hold for rotated quads
  // too. A whole image 256 texels wide counts when drawn 100 pixels wide (256 > 200) but not at
  // 128 (256 > 256 is false).
  const float across = glm::length(q.corners[3] - q.corners[0]), up = glm::length(q.corners[1] - q.corners[0]);
  return std::abs(q.uv.width) * float(q.texture->Width()) > 2 * across ||
         std::abs(q.uv.height) * float(q.texture->Height()) > 2 * up;
}

// The screen rect of an upright quad drawn at full opacity, within its clip; none otherwise.
std::optional<Rect> UprightOpaqueRect(const DrawQuad2D& q) {
  const Vec2* c = q.corners;
  // Exact comparison turns away tilted quads and quarter turns; leaving one out only costs drawing
  // passes that were hidden. PassesHidden checks the image's own opacity.
  if (q.color.a < 1 || c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return std::nullopt;
  float x0 = std::min(c[0].x, c[3].x), x1 = std::max(c[0].x, c[3].x);
  float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
  // A quad from 0 to 100 with a clip at 20, 50 wide, leaves 20 to 70.
  if (q.clipped) {
    x0 = std::max(x0, q.clip.x), x1 = std::min(x1, q.clip.x + q.clip.width);
    y0 = std::max(y0, q.clip.y), y1 = std::min(y1, q.clip.y + q.clip.height);
  }
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// An image a frame draws, and whether it is drawn smaller than half its size anywhere in it.
struct TextureUse {
  TexturePtr texture;
  bool drawnSmaller = false;
};

void NoteUse(std::vector<TextureUse>& uses, const TexturePtr& texture, bool drawnSmaller) {
  if (!texture || texture->backendVersion == texture->Version()) return;
  auto it = std::find_if(uses.begin(), uses.end(), [&](const TextureUse& u) { return u.texture == texture; });
  // Uses are merged per image: one drawn large here and small there uploads once with its levels,
  // instead of a second time when the small use comes.
  if (it == uses.end()) uses.push_back({texture, drawnSmaller});
  else it->drawnSmaller = it->drawnSmaller || drawnSmaller;
}

// The frame's images not uploaded as they are now: the interface's first, then the passes'.
std::vector<TextureUse> NewUiTextures(const RenderFrame& frame) {
  std::vector<TextureUse> uses;
  for (const DrawList2D* list : frame.ui)
    for (const DrawItem2D& item : list->items)
      if (item.kind == DrawItem2D::Kind::Quad) NoteUse(uses, item.quad.texture, DrawnSmallerThanHalf(item.quad));
  return uses;
}

// Asks for levels on each use, as DrawMesh does through TextureName; if the two disagreed, an
// image could be uploaded twice in a frame.
std::vector<TextureUse> NewPassTextures(const RenderFrame& frame) {
  std::vector<TextureUse> uses;
  for (const CameraPass& pass : frame.passes)
    for (const MeshDraw& draw : pass.draws) NoteUse(uses, draw.texture, true);  // a mesh may be seen from afar
  return uses;
}

}  // namespace

// The GL objects and frame state behind the backend. Vertices waiting in the batch share one
// texture and one clip.
struct GlRenderBackend::Impl {
  std::unique_ptr<FontLibrary> fonts;
  GLuint meshProgram = 0, uiProgram = 0;
  GLuint uiVao = 0, uiVbo = 0;
  // Opaque 1 x 1 texture bound when a draw has no image, so it comes out in its plain colour.
  GLuint white = 0;
  std::unordered_map<GLuint, GpuTexture> textures;  // by texture name
  std::unordered_map<GLuint, GpuMesh> meshes;       // by vertex array name
  std::vector<UiVertex> batch;
  // Compared by address in AddQuad. batchTextureOwner keeps the object alive, so the address
  // cannot pass to another texture while quads wait, even if FontLibrary drops the atlas they came
  // from.
  const Texture* batchTexture = nullptr;
  TexturePtr batchTextureOwner;
  bool batchClipped = false;
  Rect batchClip;
  bool batchShrunk = false;
  std::vector<DrawQuad2D> glyphQuads;
  // Size of the last drawn frame, used by ReadPixels; 0 before the first Draw.
  int width = 0, height = 0;
  int originY = 0;  // the letterbox bar below the frame
  bool driverBlocks = false;  // block files uploaded as they are, not decoded

  // Field order must match the list in Init: all are GLint, so a swapped pair would compile and
  // set the wrong uniforms.
  struct MeshUniforms {
    GLint mvp, normalMatrix, uvRect, tint, lit, texture, lightDirection, lightColor, ambient;
  } mu{};
  struct UiUniforms {
    GLint texture, screen;
  } uu{};

  void Init();
  void Release();
  void Sweep();
  // Images to upload are decoded side by side, then uploaded, each freeing its pixels.
  void UploadNew(const std::vector<TextureUse>& uses);
  // Whether opaque, upright quads of the interface cover the whole frame.
  bool PassesHidden(const RenderFrame& frame);
  GLuint TextureName(const TexturePtr& texture, bool drawnSmaller);
  GLuint MeshArray(const MeshPtr& mesh);
  void Upload(Texture& texture, GpuTexture& gpu, bool mipmapped);
  void Upload(const Mesh& mesh, GpuMesh& gpu, GLuint vao);
  void DrawPass(const CameraPass& pass);
  void DrawMesh(const MeshDraw& draw, const Mat4& viewProjection);
  void DrawUi(const DrawList2D& list);
  void AddQuad(const DrawQuad2D& quad);
  void Flush();
};

void GlRenderBackend::Impl::Init() {
  meshProgram = Link(kMeshVertexShader, kMeshFragmentShader);
  uiProgram = Link(kUiVertexShader, kUiFragmentShader);
  auto mesh = [this](const char* name) { return glGetUniformLocation(meshProgram, name); };
  mu = {mesh("uMvp"),     mesh("uNormalMatrix"),   mesh("uUvRect"),     mesh("uTint"),   mesh("uLit"),
        mesh("uTexture"), mesh("uLightDirection"), mesh("uLightColor"), mesh("uAmbient")};
  uu = {glGetUniformLocation(uiProgram, "uTexture"), glGetUniformLocation(uiProgram, "uScreen")};
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  const std::uint8_t opaqueWhite[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, opaqueWhite);
  // The default minifying filter needs mipmaps, and this texture, having none, would be incomplete
  // under it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Rows are tightly packed. With the default alignment of 4, a coverage image 5 bytes wide would
  // be read in steps of 8, skewing the glyphs and running past the end of the pixels.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void GlRenderBackend::Impl::Release() {
  // Live textures and meshes may be drawn by a later backend: forget their names here.
  for (auto& [name, gpu] : textures) {
    if (auto owner = gpu.owner.lock()) owner->backendId = owner->backendVersion = 0;
    glDeleteTextures(1, &name);
  }
  for (auto& [vao, gpu] : meshes) {
    if (auto owner = gpu.owner.lock()) owner->backendId = owner->backendVersion = 0;
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    glDeleteVertexArrays(1, &vao);
  }
  textures.clear();
  meshes.clear();
  glDeleteTextures(1, &white);
  glDeleteBuffers(1, &uiVbo);
  glDeleteVertexArrays(1, &uiVao);
  glDeleteProgram(meshProgram);
  glDeleteProgram(uiProgram);
}

// Runs at the start of Draw, so dead copies are freed before new images take memory. Object and
// entry go together, since GL may hand a deleted name out again.
void GlRenderBackend::Impl::Sweep() {
  std::erase_if(textures, [](auto& entry) {
    if (!entry.second.owner.expired()) return false;
    glDeleteTextures(1, &entry.first);
    return true;
  });
  std::erase_if(meshes, [](auto& entry) {
    if (!entry.second.owner.expired()) return false;
    glDeleteBuffers(1, &entry.second.vbo);
    glDeleteBuffers(1, &entry.second.ibo);
    glDeleteVertexArrays(1, &entry.first);
    return true;
  });
}

void GlRenderBackend::Impl::Upload(Texture& texture, GpuTexture& gpu, bool mipmapped) {
  glBindTexture(GL_TEXTURE_2D, texture.backendId);
  if (texture.Format() == PixelFormat::Coverage8) {
    UploadCoverage(texture);
  } else {
    if (texture.BlockFile().empty() || !UploadBlocks(texture, mipmapped, driverBlocks, gpu.opaque))
      gpu.opaque = UploadImage(texture, mipmapped);
    // Records the request, not the levels sent: a block file with a single level would otherwise
    // seem to lack them and upload again at each TextureName call.
    gpu.mipmapped = mipmapped;
  }
  texture.backendVersion = texture.Version();
  // The driver keeps its own copy; an image file can give the pixels again if asked.
  texture.ReleasePixels();
}

void GlRenderBackend::Impl::UploadNew(const std::vector<TextureUse>& uses) {
  std::vector<const Texture*> fresh;
  // Images with block files are left out, as their pixels are needed only if the blocks do not
  // read. NoteUse has merged duplicates, so no image is listed twice.
  for (const TextureUse& use : uses)
    if (!use.texture->PixelsLoaded() && use.texture->BlockFile().empty()) fresh.push_back(use.texture.get());
  if (fresh.size() > 1) LoadPixels(fresh);
  for (const TextureUse& use : uses) TextureName(use.texture, use.drawnSmaller);
}

bool GlRenderBackend::Impl::PassesHidden(const RenderFrame& frame) {
  if (frame.passes.empty()) return false;
  std::vector<Rect> covers;
  for (const DrawList2D* list : frame.ui)
    for (const DrawItem2D& item : list->items) {
      // The interface is drawn over the passes, so order within it does not matter: an opaque quad
      // hides them even beneath a translucent one. Quads without an image are not counted.
      if (item.kind != DrawItem2D::Kind::Quad || !item.quad.texture) continue;
      auto it = textures.find(item.quad.texture->backendId);
      if (it == textures.end() || !it->second.opaque) continue;
      if (std::optional<Rect> rect = UprightOpaqueRect(item.quad)) covers.push_back(*rect);
    }
  return !covers.empty() && RectsCover(covers, {0, 0, float(frame.width), float(frame.height)});
}

GLuint GlRenderBackend::Impl::TextureName(const TexturePtr& texture, bool drawnSmaller) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white;
  auto it = textures.find(texture->backendId);
  // The id alone proves nothing, as another backend may have set it and the same number may name a
  // different image here; the owner must match too.
  bool ours = it != textures.end() && it->second.owner.lock() == texture;
  if (!ours) {
    GLuint name = 0;
    glGenTextures(1, &name);
    it = textures.insert_or_assign(name, GpuTexture{texture}).first;
    texture->backendId = name;
    // Version 0 marks a copy not yet filled and forces the upload below, which relies on Version()
    // not being 0.
    texture->backendVersion = 0;
  }
  GpuTexture& gpu = it->second;
  // Levels once needed stay; an image first drawn large gets them when first drawn small.
  const bool mipmapped = gpu.mipmapped || (drawnSmaller && texture->Format() == PixelFormat::Rgba8);
  if (texture->backendVersion != texture->Version() || mipmapped != gpu.mipmapped) Upload(*texture, gpu, mipmapped);
  return texture->backendId;
}

void GlRenderBackend::Impl::Upload(const Mesh& mesh, GpuMesh& gpu, GLuint vao) {
  // Bound first because a vertex array stores its index buffer and attribute sources; set while
  // another array is bound, they would change that mesh instead.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  gpu.count = static_cast<GLsizei>(mesh.Indices().size());
}

GLuint GlRenderBackend::Impl::MeshArray(const MeshPtr& mesh) {
  auto it = meshes.find(mesh->backendId);
  bool ours = it != meshes.end() && it->second.owner.lock() == mesh;
  if (!ours) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    GpuMesh gpu{mesh};
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    it = meshes.insert_or_assign(vao, gpu).first;
    mesh->backendId = vao;
    mesh->backendVersion = 0;
  }
  if (mesh->backendVersion != mesh->Version()) {
    Upload(*mesh, it->second, mesh->backendId);
    mesh->backendVersion = mesh->Version();
  }
  return mesh->backendId;
}

void GlRenderBackend::Impl::DrawMesh(const MeshDraw& draw, const Mat4& viewProjection) {
  GLuint vao = MeshArray(draw.mesh);
  Mat4 mvp = viewProjection * draw.model;
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
  // multiplies a normal's x by 0.5. The shader restores unit length.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
  glUniformMatrix4fv(mu.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4f(mu.uvRect, draw.uvRect.x, draw.uvRect.y, draw.uvRect.width, draw.uvRect.height);
  glUniform4f(mu.tint, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
  glUniform1i(mu.lit, draw.lit ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  // TextureName may bind and upload on its own, but it runs before this bind, so the right texture
  // ends up bound.
  glBindTexture(GL_TEXTURE_2D, TextureName(draw.texture, true));
  // Transparent meshes are still hidden by nearer solid ones drawn before them, but do not block
  // later draws. They blend in the order of pass.draws.
  glDepthMask(draw.transparent ? GL_FALSE : GL_TRUE);
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, meshes[vao].count, GL_UNSIGNED_INT, nullptr);
}

void GlRenderBackend::Impl::DrawPass(const CameraPass& pass) {
  glViewport(static_cast<GLint>(pass.viewport.x), static_cast<GLint>(pass.viewport.y) + originY,
             static_cast<GLsizei>(pass.viewport.width), static_cast<GLsizei>(pass.viewport.height));
  // glClear ignores the viewport but obeys the scissor, so without it one camera's clear would
  // wipe the whole window. Depth writes must be on too, or depth would not clear.
  glEnable(GL_SCISSOR_TEST);
  SetScissor(pass.viewport, originY);
  glDepthMask(GL_TRUE);
  if (pass.clear == CameraClear::SolidColor) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClear::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glUseProgram(meshProgram);
  glUniform1i(mu.texture, 0);
  const LightSetup& light = pass.light;
  Vec3 lightColor = light.enabled ? Vec3(light.color.r, light.color.g, light.color.b) : Vec3(0);
  // The direction runs from the light towards the scene, as the shader negates it. It must have
  // unit length: the shader normalises only the normal.
  glUniform3f(mu.lightDirection, light.direction.x, light.direction.y, light.direction.z);
  glUniform3f(mu.lightColor, lightColor.x, lightColor.y, lightColor.z);
  glUniform3f(mu.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
  Mat4 viewProjection = pass.projection * pass.view;
  for (const MeshDraw& draw : pass.draws)
    if (draw.mesh && !draw.mesh->Indices().empty()) DrawMesh(draw, viewProjection);
  glDepthMask(GL_TRUE);
}

void GlRenderBackend::Impl::Flush() {
  if (batch.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  // Uploading waits until the batch is drawn, so a texture whose version changed while quads were
  // gathering goes up as it now stands.
  glBindTexture(GL_TEXTURE_2D, TextureName(batchTextureOwner, batchShrunk));
  if (batchClipped) {
    glEnable(GL_SCISSOR_TEST);
    SetScissor(batchClip, originY);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(UiVertex)), batch.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
  batch.clear();
  batchShrunk = false;
}

void GlRenderBackend::Impl::AddQuad(const DrawQuad2D& q) {
  if (q.color.a <= 0) return;
  // The clip rect counts only when clipping is on, so leftover values in unclipped quads do not
  // split a batch.
  bool sameState = q.texture.get() == batchTexture && q.clipped == batchClipped && (!q.clipped || q.clip == batchClip);
  if (!sameState) {
    // Must come before the new state is stored, because the waiting vertices still need the old
    // texture and clip.
    Flush();
    batchTexture = q.texture.get();
    batchTextureOwner = q.texture;
    batchClipped = q.clipped;
    batchClip = q.clip;
  }
  batchShrunk = batchShrunk || DrawnSmallerThanHalf(q);
  float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
  const Color& c = q.color;
  // Images hold their top row first, so v grows downwards while y grows upwards: bottom corners
  // take v1, top ones v0.
  UiVertex bl{q.corners[0].x, q.corners[0].y, u0, v1, c.r, c.g, c.b, c.a};
  UiVertex tl{q.corners[1].x, q.corners[1].y, u0, v0, c.r, c.g, c.b, c.a};
  UiVertex tr{q.corners[2].x, q.corners[2].y, u1, v0, c.r, c.g, c.b, c.a};
  UiVertex br{q.corners[3].x, q.corners[3].y, u1, v1, c.r, c.g, c.b, c.a};
  batch.insert(batch.end(), {bl, tl, tr, bl, tr, br});
}

// Quads and glyphs share one batch in list order, which keeps overlaps right and lets neighbours
// with equal texture and clip share a draw call. Leftovers wait for the next list or Draw's last
// Flush.
void GlRenderBackend::Impl::DrawUi(const DrawList2D& list) {
  for (const DrawItem2D& item : list.items) {
    if (item.kind == DrawItem2D::Kind::Quad) {
      AddQuad(item.quad);
      continue;
    }
    if (!fonts) continue;
    glyphQuads.clear();
    LayoutText(item.text, *fonts, glyphQuads);
    for (const DrawQuad2D& q : glyphQuads) AddQuad(q);
  }
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<FontLibrary> fonts, bool driverBlocks)
    : impl_(std::make_unique<Impl>()) {
  impl_->fonts = std::move(fonts);
  impl_->Init();
  // Blocks go up undecoded only when both asked for and supported; otherwise UploadBlocks decodes
  // them on the CPU.
  impl_->driverBlocks = driverBlocks && epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
}

GlRenderBackend::~GlRenderBackend() { impl_->Release(); }

void GlRenderBackend::Draw(const RenderFrame& frame) {
  Impl& m = *impl_;
  m.Sweep();
  // The interface's images first: whether they hide the passes is known once they are uploaded.
  // The passes' images load now even when hidden, while the frame holds little else.
  m.UploadNew(NewUiTextures(frame));
  const bool passesHidden = m.PassesHidden(frame);
  m.UploadNew(NewPassTextures(frame));
  m.width = frame.width;
  m.height = frame.height;
  // Bars of this height lie below and above the frame: a frame of 800 x 450 in a window of 800 x
  // 600 has originY 75, as 450 + 2 * 75 = 600.
  m.originY = frame.originY;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Premultiplied sources are added as they are and the background is scaled by one minus alpha:
  // (0.5, 0, 0, 0.5) over white gives (1, 0.5, 0.5).
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The whole window: the bars stay black.
  glViewport(0, 0, frame.width, frame.height + 2 * frame.originY);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!passesHidden)
    for (const CameraPass& pass : frame.passes) m.DrawPass(pass);

  // The passes moved the viewport, and interface coordinates start at the frame's lower left
  // corner, above the bar.
  glViewport(0, frame.originY, frame.width, frame.height);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(m.uiProgram);
  glUniform1i(m.uu.texture, 0);
  glUniform2f(m.uu.screen, static_cast<float>(frame.width), static_cast<float>(frame.height));
  for (const DrawList2D* list : frame.ui) m.DrawUi(*list);
  m.Flush();
  // Dropping the owner lets an image that nobody else holds expire, so the next Sweep can free its
  // copy.
  m.batchTexture = nullptr;
  m.batchTextureOwner.reset();
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  // Errors stay pending until read, so this one may come from any earlier GL call, uploads
  // included.
  if (GLenum error = glGetError(); error != GL_NO_ERROR) LogError("OpenGL error " + std::to_string(error));
}

// The whole window, bars included.
TexturePtr GlRenderBackend::ReadPixels() {
  int w = impl_->width, h = impl_->height + 2 * impl_->originY;
  if (w <= 0 || h <= 0) return nullptr;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  auto row = static_cast<std::size_t>(w) * 4;
  // GL gives the bottom row first and the result holds the top row first: with h = 4, row 0 goes
  // to row 3.
  for (int y = 0; y < h; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                topDown.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row));
  // The window's alpha is no part of the picture, so the copy is made opaque.
  for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
  return std::make_shared<Texture>(w, h, std::move(topDown), "frame");
}

// Leaves out the white texture, and still counts copies whose owner has died until the next Draw
// sweeps them.
std::size_t GlRenderBackend::TextureCount() const { return impl_->textures.size(); }
std::size_t GlRenderBackend::MeshCount() const { return impl_->meshes.size(); }
FontLibrary* GlRenderBackend::Fonts() const { return impl_->fonts.get(); }

}  // namespace engine::render
