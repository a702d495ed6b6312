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
constexpr int SeekPreframes = 16;

struct OpenedStream {
  std::unique_ptr<mpg123_handle, HandleCloser> mh;  // null: not a stream that starts
  long rate = 0;
  int channels = 0;
};

// A decoder over bytes in memory, set to give the stream's own rate and channels as
// signed 16-bit samples; null on a stream it cannot start.
std::unique_ptr<mpg123_handle, HandleCloser> OpenDecoder(MemoryReader& reader, long& rate, int& channels) {
  static std::once_flag initOnce;
  std::call_once(initOnce, [] { mpg123_init(); });
  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleCloser> mh(mpg123_new(nullptr, &err));
  if (!mh || err != MPG123_OK) return nullptr;
  mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
  mpg123_param(mh.get(), MPG123_RESYNC_LIMIT, 1024, 0.0);
  // Frames decoded ahead of a seek's target, enough to rebuild the bit reservoir (up to
  // 511 bytes back, many frames at low bit rates) and the filter bank, so that a seek
  // lands on the very samples a straight decode gives.
  mpg123_param(mh.get(), MPG123_PREFRAMES, SeekPreframes, 0.0);
  mpg123_format_none(mh.get());
  const long* rates = nullptr;
  std::size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (std::size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_replace_reader_handle(mh.get(), ReadMemory, SeekMemory, nullptr) != MPG123_OK) return nullptr;
  if (mpg123_open_handle(mh.get(), &reader) != MPG123_OK) return nullptr;
  int encoding = 0;
  if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK) return nullptr;
  if (rate <= 0 || (channels != 1 && channels != 2) || encoding != MPG123_ENC_SIGNED_16) return nullptr;
  return mh;
}

// Whether a format change the decoder reports keeps the sound's own format (signed
// 16-bit samples are all it is ever set to give).
bool FormatStays(mpg123_handle* mh, long rate, int channels) {
  long r2 = 0;
  int c2 = 0, e2 = 0;
  mpg123_getformat(mh, &r2, &c2, &e2);
  return r2 == rate && c2 == channels && e2 == MPG123_ENC_SIGNED_16;
}

// The length an encoder's tag announces (exact), or -1 when there is none (a guess from
// the file size is not a length).
long long AnnouncedLength(mpg123_handle* mh) {
  long encoderDelay = -1;
  double unusedFloat = 0;
  mpg123_getstate(mh, MPG123_ENC_DELAY, &encoderDelay, &unusedFloat);
  return encoderDelay >= 0 ? static_cast<long long>(mpg123_length(mh)) : -1;
}

OpenedStream OpenStream(MemoryReader& reader) {
  OpenedStream o;
  if (reader.bytes->empty()) return o;
  o.mh = OpenDecoder(reader, o.rate, o.channels);
  return o;
}

}  // namespace

bool DecodeMp3(const std::vector<std::uint8_t>& bytes, SoundSamples& out) {
  MemoryReader reader{&bytes, 0};
  auto [mh, rate, channels] = OpenStream(reader);
  if (!mh) return false;
  const long long announced = AnnouncedLength(mh.get());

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
      if (!FormatStays(mh.get(), rate, channels)) return false;  // one format per sound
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

bool ScanMp3(std::vector<std::uint8_t> bytes, StreamedMp3& out) {
  MemoryReader reader{&bytes, 0};
  auto [mh, rate, channels] = OpenStream(reader);
  if (!mh) return false;
  const long long announced = AnnouncedLength(mh.get());
  // Reads every frame header, decoding nothing: the frame count and the seek index.
  if (mpg123_scan(mh.get()) != MPG123_OK) return false;
  const long long frames = static_cast<long long>(mpg123_length(mh.get()));
  if (frames <= 0) return false;
  const long long headerSamples = static_cast<long long>(mpg123_framelength(mh.get())) * mpg123_spf(mh.get());
  if (announced > 0 && headerSamples + TruncationSlack < announced) return false;
  out.bytes = std::move(bytes);
  out.channels = channels;
  out.rate = static_cast<int>(rate);
  out.frames = frames;
  return true;
}

struct Mp3StreamReader::Decoder {
  MemoryReader reader;
  std::unique_ptr<mpg123_handle, HandleCloser> mh;
};

Mp3StreamReader::Mp3StreamReader(std::shared_ptr<const StreamedMp3> mp3) : mp3_(std::move(mp3)) {}
Mp3StreamReader::~Mp3StreamReader() = default;

bool Mp3StreamReader::Start() {
  if (failed_) return false;
  if (decoder_) return true;
  decoder_ = std::make_unique<Decoder>();
  decoder_->reader = MemoryReader{&mp3_->bytes, 0};
  long rate = 0;
  int channels = 0;
  decoder_->mh = OpenDecoder(decoder_->reader, rate, channels);
  if (!decoder_->mh || rate != mp3_->rate || channels != mp3_->channels) {
    failed_ = true;
    return false;
  }
  window_.resize(static_cast<std::size_t>(WindowFrames) * mp3_->channels);
  return true;
}

bool Mp3StreamReader::Frame(long long frame, std::int16_t* out) {
  if (frame < 0 || frame >= mp3_->frames || !Start()) return false;
  const int ch = mp3_->channels;
  // A target behind the window, or far ahead of it, is a seek; a little ahead is
  // reached by decoding on, which is what playing does.
  if (frame < windowStart_ || frame >= next_ + WindowFrames) {
    const off_t landed = mpg123_seek(decoder_->mh.get(), static_cast<off_t>(frame), SEEK_SET);
    if (landed < 0) {
      failed_ = true;
      return false;
    }
    windowStart_ = next_ = landed;
    windowFrames_ = 0;
  }
  int emptyReads = 0;
  while (frame >= windowStart_ + windowFrames_) {
    std::size_t got = 0;
    const int rc = mpg123_read(decoder_->mh.get(), reinterpret_cast<unsigned char*>(window_.data()),
                               window_.size() * sizeof(std::int16_t), &got);
    const long long gotFrames = static_cast<long long>(got / sizeof(std::int16_t)) / ch;
    windowStart_ = next_;
    windowFrames_ = gotFrames;
    next_ += gotFrames;
    if (gotFrames > 0) {
      emptyReads = 0;
      continue;
    }
    // A stream that ends short of the length the scan found gives silence for the rest,
    // and plays again from a seek back. The format may not change (the scan's format is
    // the sound's), and the decoder may not stall.
    if (rc == MPG123_DONE) return false;
    if (rc == MPG123_NEW_FORMAT) {
      if (FormatStays(decoder_->mh.get(), mp3_->rate, ch) && ++emptyReads <= MaxEmptyReads) continue;
    } else if (rc == MPG123_OK && ++emptyReads <= MaxEmptyReads) {
      continue;
    }
    failed_ = true;
    return false;
  }
  if (frame < windowStart_) return false;
  const std::int16_t* at = window_.data() + (frame - windowStart_) * ch;
  for (int c = 0; c < ch; ++c) out[c] = at[c];
  return true;
}

}  // namespace plat
