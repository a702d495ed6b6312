// The sound table and its mixer, shared by the loader, the audio device, the tests and
// the benchmark. The game itself sees sounds only through platform.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Every voice is mixed at this rate; a sound of another rate is resampled as it plays.
constexpr int MixRate = 48000;
constexpr int MixFramesPerGameFrame = MixRate / 60;
constexpr int MaxVoicesPerSound = 3;
constexpr int SoundTableCapacity = 4096;

// Decoded samples, 16-bit interleaved, never changed once loaded.
struct SoundSamples {
  std::vector<std::int16_t> pcm;
  int channels = 0;  // 1 or 2
  int rate = 0;
  long long frames() const { return channels > 0 ? static_cast<long long>(pcm.size()) / channels : 0; }
};

// MP3 bytes in memory to samples; false (out untouched) on anything that is not a whole,
// readable MP3 stream.
bool DecodeMp3(const std::vector<std::uint8_t>& bytes, SoundSamples& out);

// Music kept as MP3 bytes and decoded while it plays: what a scan of its frame headers
// tells without decoding a sample.
struct StreamedMp3 {
  std::vector<std::uint8_t> bytes;
  int channels = 0;  // 1 or 2
  int rate = 0;
  long long frames = 0;  // the exact length a whole decode gives
};

// Checks that the bytes are an MP3 stream of one format and not cut short of the length
// its tag announces, and keeps them; false (out untouched) otherwise.
bool ScanMp3(std::vector<std::uint8_t> bytes, StreamedMp3& out);

// One voice's way through a streamed sound: the samples of any frame, decoded in
// windows on the way forward and reached by a seek otherwise. Frames are what a whole
// decode gives, sample for sample. Not shared between threads.
class Mp3StreamReader {
 public:
  explicit Mp3StreamReader(std::shared_ptr<const StreamedMp3> mp3);
  ~Mp3StreamReader();
  Mp3StreamReader(const Mp3StreamReader&) = delete;
  Mp3StreamReader& operator=(const Mp3StreamReader&) = delete;
  // Writes the frame's `channels` samples; false outside the sound, past where the
  // stream really ends, or once it has proved damaged (silence from then on).
  bool Frame(long long frame, std::int16_t* out);

 private:
  static constexpr int WindowFrames = 4096;
  struct Decoder;
  bool Start();
  std::shared_ptr<const StreamedMp3> mp3_;
  std::unique_ptr<Decoder> decoder_;
  std::vector<std::int16_t> window_;
  long long windowStart_ = 0;
  long long windowFrames_ = 0;
  long long next_ = 0;  // the frame the decoder gives next
  bool failed_ = false;
};

// A new handle over a streamed sound; -1 when it is empty or the table is full.
int CreateStreamedSound(std::shared_ptr<const StreamedMp3> mp3, int voices);

// A new handle over decoded samples (what LoadSoundFile does after decoding); -1 when
// the samples are empty or the table is full.
int CreateSoundFromSamples(std::shared_ptr<const SoundSamples> samples, int voices);

// Mixes the playing voices into `frames` stereo frames at MixRate (overwriting out) and
// moves them on; what the audio device's callback calls.
void MixAudio(std::int16_t* out, int frames);
// Moves every voice on by `frames` output frames without producing sound.
void AdvanceVoices(int frames);

// Where voice `voice` of a sound stands, in frames of the sound's own samples; -1 when it
// is silent or the handle is invalid.
long long VoicePositionForTest(int sound, int voice);

// The audio device of the real backend. Without one, voices advance one game frame's
// worth on every presented frame, exactly as in headless runs.
bool OpenAudioDevice(std::string* description);
void CloseAudioDevice();

}  // namespace plat
