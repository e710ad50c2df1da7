#pragma once
// Images loaded by resource path, without extension ("Boards/Bronze" is Boards/Bronze.png under
// the resources folder), each file read once. Missing files are not remembered, so a file that
// appears later is found. Pixels are decoded when first drawn (see Texture).
#include <string>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::render {

class TextureCache {
 public:
  explicit TextureCache(std::string resourcesRoot) : root_(std::move(resourcesRoot)) {}

  // Null when no image is found at the path.
  TexturePtr LoadTexture(const std::string& path);
  // The whole image as a sprite; null when no image is found.
  SpritePtr LoadSprite(const std::string& path, float pixelsPerUnit = 100);
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
  std::unordered_map<std::string, TexturePtr> textures_;
  std::unordered_map<std::string, SpritePtr> sprites_;
};

}  // namespace engine::render
