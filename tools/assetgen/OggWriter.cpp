/*
 * Feeds interleaved samples through the Vorbis encoder and writes the resulting Ogg pages to a
 * file. Data moves in one direction: samples to analysis blocks, blocks to packets, packets to
 * pages. The three header packets must go in before the audio, and the library states are cleared
 * at the end.
 */
#include "tools/assetgen/OggWriter.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace assetgen {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

void WritePage(std::FILE* out, const ogg_page& page) {
  std::fwrite(page.header, 1, page.header_len, out);
  std::fwrite(page.body, 1, page.body_len, out);
}

}  // namespace

void WriteOgg(const std::string& path, const Sound& sound, float quality) {
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
  if (!out) throw std::runtime_error("cannot write " + path);

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, quality) != 0) {
    throw std::runtime_error("vorbis encoder refused the settings for " + path);
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "quorvella-assetgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x51u);  // fixed serial: the same input gives the same file

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flush here, because Vorbis requires the audio to begin on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(out.get(), page);

  const std::size_t frames = sound.Frames(), chunk = 1024;
  // 2500 frames go in as 1024, 1024 and 452; a fourth round with n = 0 marks the end. An empty
  // sound goes straight to that round.
  for (std::size_t start = 0, n = 0;; start += n) {
    n = std::min(chunk, frames - start);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (std::size_t f = 0; f < n; ++f) {
        // Vorbis wants one array per channel, so the interleaved frames are split here.
        for (int c = 0; c < sound.channels; ++c) buffer[c][f] = sound.samples[(start + f) * sound.channels + c];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) WritePage(out.get(), page);
      }
    }
    // Leave only after the drain above, since the end mark itself releases the last blocks.
    if (n == 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(out.get(), page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  // The info goes last because the encoder state refers to it.
  vorbis_info_clear(&info);
}

}  // namespace assetgen
