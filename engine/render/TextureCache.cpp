/*
 * Resolves resource paths to shared textures and wraps whole textures in sprites, keeping both in
 * maps keyed by path.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/ResourceFile.h"
#include "engine/render/ImageFile.h"

namespace engine::render {

TexturePtr TextureCache::LoadTexture(const std::string& path) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  auto file = FindResourceFile(root_, path, {".png"});
  TexturePtr texture = file ? OpenImageFile(*file) : nullptr;
  if (texture) textures_.emplace(path, texture);
  return texture;
}

SpritePtr TextureCache::LoadSprite(const std::string& path, float pixelsPerUnit) {
  // One sprite is kept per path: asking at 100, 50 and 100 again builds three sprites, each
  // replacing the last in the map, all on the same cached texture.
  if (auto it = sprites_.find(path); it != sprites_.end() && it->second->pixelsPerUnit == pixelsPerUnit)
    return it->second;
  TexturePtr texture = LoadTexture(path);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = texture;
  sprite->pixelRect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprites_[path] = sprite;
  return sprite;
}

}  // namespace engine::render
