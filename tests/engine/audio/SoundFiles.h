/*
 * Writes short sine tones to disk, so that the audio tests need no sound files of their own. The
 * WAV writer builds the whole file as a string of bytes, with Put16 and Put32 appending the
 * numbers, and writes it in one go. The Ogg writer runs the samples through the libvorbis encoder
 * and passes the packets to libogg, which groups them into pages for the file.
 */
#pragma once
// Small sound files made by the tests themselves: PCM WAV and Ogg Vorbis tones.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/WavFile.h"

namespace engine::audio::testing {

// Writes the low byte first, as WAV requires, whatever the byte order of the host. Negative
// samples come out in two's complement: -2 becomes fe ff.
inline void Put16(std::string& s, int v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 440 Hz sine tone; `extraChunk` puts a LIST chunk between the format and the samples.
inline void WriteWav(const std::string& path, double seconds, int rate = 22050, int channels = 1, int bits = 16,
                     bool extraChunk = false, double amplitude = 0.4) {
  auto frames = static_cast<std::uint32_t>(seconds * rate);
  int bytesPerSample = bits / 8;
  std::string data;
  for (std::uint32_t f = 0; f < frames; ++f) {
    double v = amplitude * std::sin(2 * 3.14159265358979 * 440 * f / rate);
    for (int c = 0; c < channels; ++c) {
      // WAV keeps 8-bit samples unsigned around 128 and 16-bit ones signed around 0. At amplitude
      // 0.4 that is 78 to 178, or -13106 to 13106.
      if (bits == 8) data.push_back(static_cast<char>(128 + static_cast<int>(v * 127)));
      else Put16(data, static_cast<int>(v * 32767));
    }
  }
  std::string out = "RIFF";
  // The body holds everything after the RIFF size field, so its length is the very number that
  // field needs.
  std::string body = "WAVEfmt ";
  Put32(body, 16);
  Put16(body, 1);
  Put16(body, channels);
  Put32(body, static_cast<std::uint32_t>(rate));
  // Bytes per second, followed by bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
  Put32(body, static_cast<std::uint32_t>(rate * channels * bytesPerSample));
  Put16(body, channels * bytesPerSample);
  Put16(body, bits);
  if (extraChunk) {
    body += "LIST";
    // The size counts the five bytes of content without the pad byte, so a reader has to skip six.
    Put32(body, 5);
    body += "abcde";
    body.push_back('\0');  // chunks are padded to even sizes
  }
  body += "data";
  Put32(body, static_cast<std::uint32_t>(data.size()));
  body += data;
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  std::ofstream(path, std::ios::binary) << out;
}

inline void WriteOgg(const std::string& path, double seconds, int rate = 44100) {
  std::ofstream out(path, std::ios::binary);
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, 1, rate, 0.2f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  ogg_packet header, comments, codebooks, packet;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  // The three header packets must come first and in this order. Flushing them out before any audio
  // makes the sound data begin on a new page, as Ogg Vorbis demands.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  auto writePage = [&] {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  while (ogg_stream_flush(&os, &page)) writePage();
  auto frames = static_cast<int>(seconds * rate);
  float** buffer = vorbis_analysis_buffer(&vd, frames);
  for (int f = 0; f < frames; ++f) buffer[0][f] = 0.3f * std::sin(2 * 3.14159265f * 330 * f / rate);
  vorbis_analysis_wrote(&vd, frames);
  // Submitting zero samples marks the end of the stream, which lets the encoder release its last
  // blocks.
  vorbis_analysis_wrote(&vd, 0);
  // Each block is analysed and handed to the bitrate manager, which gives back packets. Only full
  // pages are written inside the loop, and the flush after it writes the remainder.
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &packet)) {
      ogg_stream_packetin(&os, &packet);
      while (ogg_stream_pageout(&os, &page)) writePage();
    }
  }
  while (ogg_stream_flush(&os, &page)) writePage();
  // Cleared in the reverse order of set-up, since the block and the encoder state still refer to
  // the info structure, which goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
}

}  // namespace engine::audio::testing
