/*
 * Reads and writes S3TC block images as KTX 1.1 files. ReadKtxFile loads the whole file and lets
 * Parse walk it: the identifier, the header that CheckHeader vets, the skipped key and value data,
 * then the levels with their sizes in front. Bounds are checked before bytes are read, and the
 * first mismatch ends the walk with an error text. WriteKtxFile builds the same layout in memory,
 * in this machine's byte order, and writes it in one go.
 */
#include "engine/render/KtxFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::render {

namespace {

constexpr std::uint8_t kIdentifier[12] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
// Stored as a native integer, so a file from a machine of the opposite byte order reads back as
// 0x01020304 and is refused.
constexpr std::uint32_t kEndianness = 0x04030201;
constexpr std::uint32_t kBc1 = 0x83F0;  // GL_COMPRESSED_RGB_S3TC_DXT1_EXT
constexpr std::uint32_t kBc3 = 0x83F3;  // GL_COMPRESSED_RGBA_S3TC_DXT5_EXT
constexpr std::uint32_t kRgb = 0x1907, kRgba = 0x1908;
constexpr std::size_t kHeaderBytes = sizeof kIdentifier + 13 * 4;
// Rows run down from the top, as the PNG files beside these hold them.
constexpr char kOrientation[] = "KTXorientation\0S=r,T=d";

// Mirrors the 13 words after the identifier in file order, since Parse copies the bytes straight
// over it; moving a field would misread files.
struct Header {
  std::uint32_t endianness, glType, glTypeSize, glFormat, glInternalFormat, glBaseInternalFormat, pixelWidth,
      pixelHeight, pixelDepth, arrayElements, faces, levels, keyValueBytes;
};

// Copies the bytes because `p` may not be aligned for a 32-bit read.
std::uint32_t Read32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
  out.insert(out.end(), p, p + 4);
}

std::string CheckHeader(const Header& h, BlockFormat& format) {
  if (h.endianness != kEndianness) return "byte order not this machine's";
  if (h.glType != 0 || h.glFormat != 0) return "not a compressed image";
  if (h.glInternalFormat == kBc1) format = BlockFormat::Bc1;
  else if (h.glInternalFormat == kBc3) format = BlockFormat::Bc3;
  else return "blocks neither DXT1 nor DXT5";
  // Bounding the sides first keeps the casts to int for FullLevelCount from overflowing.
  if (h.pixelWidth == 0 || h.pixelHeight == 0 || h.pixelWidth > 16384 || h.pixelHeight > 16384)
    return "size " + std::to_string(h.pixelWidth) + " x " + std::to_string(h.pixelHeight) + " out of range";
  if (h.pixelDepth != 0 || h.arrayElements != 0 || h.faces != 1) return "not a flat 2D image";
  const std::uint32_t full = std::uint32_t(FullLevelCount(int(h.pixelWidth), int(h.pixelHeight)));
  if (h.levels == 0 || h.levels > full) return std::to_string(h.levels) + " levels for this size";
  return "";
}

std::string Parse(const std::vector<std::uint8_t>& bytes, BlockImage& image) {
  if (bytes.size() < kHeaderBytes) return "truncated header";
  if (std::memcmp(bytes.data(), kIdentifier, sizeof kIdentifier) != 0) return "not a KTX 1.1 file";
  Header h;
  static_assert(sizeof h == 13 * 4);
  std::memcpy(&h, bytes.data() + sizeof kIdentifier, sizeof h);
  BlockFormat format{};
  if (std::string error = CheckHeader(h, format); !error.empty()) return error;
  // The key and value data is stepped over unread, so an orientation stored there has no effect.
  std::size_t at = kHeaderBytes + std::size_t(h.keyValueBytes);
  if (at > bytes.size()) return "truncated key and value data";
  image = {format, int(h.pixelWidth), int(h.pixelHeight), {}};
  for (std::uint32_t n = 0; n < h.levels; ++n) {
    const std::size_t expected = LevelBytes(format, LevelSide(image.width, int(n)), LevelSide(image.height, int(n)));
    if (bytes.size() - at < 4) return "truncated before level " + std::to_string(n);
    const std::uint32_t size = Read32(&bytes[at]);
    at += 4;
    if (size != expected)
      return "level " + std::to_string(n) + " holds " + std::to_string(size) + " bytes, not " + std::to_string(expected);
    // Comparing with what is left, rather than adding to `at`, keeps a huge size from wrapping the
    // sum.
    if (bytes.size() - at < size) return "truncated in level " + std::to_string(n);
    image.levels.emplace_back(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size));
    // Levels are padded to four bytes in the file; S3TC blocks take 8 or 16 bytes, so whole blocks
    // need no padding.
    at += (size + 3) / 4 * 4;
  }
  return "";
}

}  // namespace

std::string ReadKtxFile(const std::string& file, BlockImage& image) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return file + ": cannot open: " + std::strerror(errno);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) return file + ": cannot read";
  std::string error = Parse(bytes, image);
  if (!error.empty()) {
    // Parse may have filled some levels before it failed, so the partial image is dropped. When
    // the file can't be opened or read, `image` keeps what it held.
    image = {};
    return file + ": " + error;
  }
  return "";
}

std::string WriteKtxFile(const std::string& file, const BlockImage& image) {
  std::vector<std::uint8_t> out(kIdentifier, kIdentifier + sizeof kIdentifier);
  const bool bc1 = image.format == BlockFormat::Bc1;
  const std::uint32_t keyValue = sizeof kOrientation;  // with its closing zero
  // Four bytes for the length word plus 23 of text make 27, padded to 28.
  const std::uint32_t keyValuePadded = (4 + keyValue + 3) / 4 * 4;
  // Follows the field order of Header: type and format are 0 for compressed data, the type size is
  // 1, depth and array are 0, and there is one face.
  for (std::uint32_t v : {kEndianness, 0u, 1u, 0u, bc1 ? kBc1 : kBc3, bc1 ? kRgb : kRgba, std::uint32_t(image.width),
                          std::uint32_t(image.height), 0u, 0u, 1u, std::uint32_t(image.levels.size()), keyValuePadded})
    Append32(out, v);
  Append32(out, keyValue);
  out.insert(out.end(), kOrientation, kOrientation + keyValue);
  out.resize(kHeaderBytes + keyValuePadded, 0);
  for (const auto& level : image.levels) {
    Append32(out, std::uint32_t(level.size()));
    out.insert(out.end(), level.begin(), level.end());
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  std::ofstream f(file, std::ios::binary);
  // The flush brings out errors that buffering would otherwise leave to the destructor, which
  // reports none.
  if (!f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size())) || !f.flush())
    return "cannot write " + file + ": " + std::strerror(errno);
  return "";
}

}  // namespace engine::render
