// MP3 fixtures made on the spot with libmp3lame, and a file hook that serves them as if
// they were data files.
#pragma once

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/platform_internal.h"

namespace soundtest {

// A rising sweep, so that every stretch of the sound differs from every other.
inline std::vector<std::int16_t> Sweep(int rate, int channels, int frames, double amplitude = 12000) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * channels);
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    double freq = 200.0 + 1800.0 * i / frames;
    phase += 2 * M_PI * freq / rate;
    auto s = static_cast<std::int16_t>(amplitude * std::sin(phase));
    for (int c = 0; c < channels; ++c) pcm[static_cast<std::size_t>(i) * channels + c] = s;
  }
  return pcm;
}

// Encodes with an encoder tag, so that a gapless decoder gives back exactly `frames`
// (at 64 kbit/s and up: a smaller first frame has no room for the tag).
inline std::vector<std::uint8_t> EncodeMp3(const std::vector<std::int16_t>& pcm, int rate, int channels,
                                           int kbps = 128) {
  lame_t gf = lame_init();
  lame_set_in_samplerate(gf, rate);
  lame_set_out_samplerate(gf, rate);
  lame_set_num_channels(gf, channels);
  lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(gf, kbps);
  lame_set_quality(gf, 7);
  lame_set_bWriteVbrTag(gf, 1);
  lame_set_write_id3tag_automatic(gf, 0);
  lame_init_params(gf);
  int frames = static_cast<int>(pcm.size() / channels);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 16384);
  int n;
  if (channels == 2) {
    n = lame_encode_buffer_interleaved(gf, const_cast<short*>(pcm.data()), frames, out.data(),
                                       static_cast<int>(out.size()));
  } else {
    n = lame_encode_buffer(gf, pcm.data(), nullptr, frames, out.data(), static_cast<int>(out.size()));
  }
  int m = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
  out.resize(static_cast<std::size_t>(n + m));
  // The first frame was a placeholder for the tag that knows the final length.
  std::vector<std::uint8_t> tag(8192);
  std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
  if (tagSize > 0 && tagSize <= out.size()) std::copy(tag.begin(), tag.begin() + tagSize, out.begin());
  lame_close(gf);
  return out;
}

inline std::map<std::string, std::vector<std::uint8_t>>& Files() {
  static std::map<std::string, std::vector<std::uint8_t>> files;
  return files;
}

inline bool ServeFile(const char* path, std::vector<std::uint8_t>& out) {
  auto it = Files().find(path);
  if (it == Files().end()) return false;
  out = it->second;
  return true;
}

// Data files come from Files() from Serve() on until the guard goes (install it after
// any reset, which puts the game's own file layer back).
struct ServedFiles {
  void Serve() {
    Files().clear();
    plat::SetFileReadHook(ServeFile);
  }
  ~ServedFiles() {
    plat::SetFileReadHook(nullptr);
    Files().clear();
  }
};

}  // namespace soundtest
