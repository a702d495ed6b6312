// MP3 decoding with libmpg123, from bytes already in memory: the file layer is only ever
// used by the thread that loads, never by the audio thread.
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/sound_mixer.h"

namespace plat {
namespace {

struct MemoryReader {
  const std::vector<std::uint8_t>* bytes = nullptr;
  std::size_t pos = 0;
};

ssize_t ReadMemory(void* handle, void* buffer, size_t count) {
  auto* r = static_cast<MemoryReader*>(handle);
  std::size_t left = r->bytes->size() - r->pos;
  std::size_t n = std::min(count, left);
  if (n > 0) std::memcpy(buffer, r->bytes->data() + r->pos, n);
  r->pos += n;
  return static_cast<ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(handle);
  long long base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<long long>(r->pos)
                   : whence == SEEK_END ? static_cast<long long>(r->bytes->size())
                                        : -1;
  if (base < 0) return -1;
  long long target = base + offset;
  if (target < 0 || target > static_cast<long long>(r->bytes->size())) return -1;
  r->pos = static_cast<std::size_t>(target);
  return static_cast<off_t>(target);
}

struct HandleCloser {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

// A decoder that keeps handing back nothing without reaching the end is stuck.
constexpr int MaxEmptyReads = 64;
// Samples a stream may fall short of the length its header announces before it counts
// as cut off (two MPEG frames: decoders differ at the very end).
constexpr long long TruncationSlack = 2 * 1152;

}  // namespace

bool DecodeMp3(const std::vector<std::uint8_t>& bytes, SoundSamples& out) {
  if (bytes.empty()) return false;
  static std::once_flag initOnce;
  std::call_once(initOnce, [] { mpg123_init(); });

  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleCloser> mh(mpg123_new(nullptr, &err));
  if (!mh || err != MPG123_OK) return false;
  mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
  mpg123_param(mh.get(), MPG123_RESYNC_LIMIT, 1024, 0.0);
  // Keep the stream's own rate and channels, always as signed 16-bit samples.
  mpg123_format_none(mh.get());
  const long* rates = nullptr;
  std::size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (std::size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

  MemoryReader reader{&bytes, 0};
  if (mpg123_replace_reader_handle(mh.get(), ReadMemory, SeekMemory, nullptr) != MPG123_OK) return false;
  if (mpg123_open_handle(mh.get(), &reader) != MPG123_OK) return false;

  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK) return false;
  if (rate <= 0 || (channels != 1 && channels != 2) || encoding != MPG123_ENC_SIGNED_16) return false;

  // A length announced by an encoder's tag is exact; a guess from the file size is not.
  long encoderDelay = -1;
  double unusedFloat = 0;
  mpg123_getstate(mh.get(), MPG123_ENC_DELAY, &encoderDelay, &unusedFloat);
  long long announced = encoderDelay >= 0 ? static_cast<long long>(mpg123_length(mh.get())) : -1;

  SoundSamples decoded;
  decoded.channels = channels;
  decoded.rate = static_cast<int>(rate);
  std::vector<unsigned char> chunk(65536);
  int emptyReads = 0;
  for (;;) {
    std::size_t got = 0;
    int rc = mpg123_read(mh.get(), chunk.data(), chunk.size(), &got);
    if (got > 0) {
      const auto* s = reinterpret_cast<const std::int16_t*>(chunk.data());
      decoded.pcm.insert(decoded.pcm.end(), s, s + got / sizeof(std::int16_t));
      emptyReads = 0;
    } else if (++emptyReads > MaxEmptyReads) {
      return false;
    }
    if (rc == MPG123_DONE) break;
    if (rc == MPG123_NEW_FORMAT) {
      long r2 = 0;
      int c2 = 0, e2 = 0;
      mpg123_getformat(mh.get(), &r2, &c2, &e2);
      if (r2 != rate || c2 != channels || e2 != encoding) return false;  // one format per sound
      continue;
    }
    if (rc != MPG123_OK) return false;
  }
  // Whole frames only: a stream cut inside a sample frame drops the partial one.
  decoded.pcm.resize(decoded.pcm.size() - decoded.pcm.size() % static_cast<std::size_t>(channels));
  if (decoded.frames() == 0) return false;
  if (announced > 0 && decoded.frames() + TruncationSlack < announced) return false;
  out = std::move(decoded);
  return true;
}

}  // namespace plat
