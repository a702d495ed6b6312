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
