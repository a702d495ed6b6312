// Sound handles, their voices and the mixer. Loading decodes on the caller's thread; the
// audio device's callback only mixes what is already in memory, under the table's lock.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/handles.h"
#include "platform/library_lines.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/reference_seams.h"
#include "platform/request_record.h"
#include "platform/sound_mixer.h"

namespace plat {
namespace {

constexpr int FixedShift = 32;  // voice positions are 32.32 fixed point in source frames
constexpr std::uint64_t FixedOne = std::uint64_t{1} << FixedShift;

struct Voice {
  bool active = false;
  bool loop = false;
  std::uint64_t pos = 0;
};

struct SoundRecord {
  // Effects are decoded whole; music keeps its MP3 bytes and each voice decodes its own
  // way through them as it plays.
  std::shared_ptr<const SoundSamples> samples;
  std::shared_ptr<const StreamedMp3> stream;
  std::array<std::unique_ptr<Mp3StreamReader>, MaxVoicesPerSound> readers;
  int channels = 0;
  int rate = 0;
  long long length = 0;  // frames of the sound's own samples
  std::array<Voice, MaxVoicesPerSound> voices{};
  int voiceCount = MaxVoicesPerSound;
  int nextVoice = 0;
  float gain = 1.0f;
  int volume = 255;         // as the game asked, 0..255
  std::string path;         // what it was loaded from, to name it in the record of requests
  long long loopStart = 0;  // source frames
  std::uint64_t step = FixedOne;
};

std::mutex g_soundMutex;
HandleTable<SoundRecord> g_sounds(HandleType::Sound, SoundTableCapacity);
std::vector<float> g_mixBuffer;
SDL_AudioDeviceID g_device = 0;
bool g_loadStreamed = false;

// Where a loop goes back to: a start at or past the end would leave nothing to loop.
long long EffectiveLoopStart(const SoundRecord& r, long long length) {
  return r.loopStart < length ? r.loopStart : 0;
}

// A voice that has run past its end wraps into its loop or falls silent.
void WrapVoice(Voice& v, const SoundRecord& r, long long length) {
  const std::uint64_t end = static_cast<std::uint64_t>(length) << FixedShift;
  if (v.pos < end) return;
  if (!v.loop) {
    v.active = false;
    return;
  }
  const std::uint64_t start = static_cast<std::uint64_t>(EffectiveLoopStart(r, length)) << FixedShift;
  v.pos = start + (v.pos - start) % (end - start);
}

// Mixes one voice, reading the sound's frames through `fetch(frame, samples)`.
template <typename Fetch>
void MixVoiceFrom(Voice& v, const SoundRecord& r, float* acc, int frames, Fetch&& fetch) {
  const long long length = r.length;
  const int ch = r.channels;
  const long long loopStart = EffectiveLoopStart(r, length);
  constexpr float FracScale = 1.0f / static_cast<float>(FixedOne);
  for (int i = 0; i < frames && v.active; ++i) {
    const long long idx = static_cast<long long>(v.pos >> FixedShift);
    const long long next = idx + 1 < length ? idx + 1 : (v.loop ? loopStart : idx);
    const float frac = static_cast<float>(v.pos & (FixedOne - 1)) * FracScale;
    std::int16_t a[2];
    std::int16_t b[2];
    fetch(idx, a);
    fetch(next, b);
    const float left = a[0] + (b[0] - a[0]) * frac;
    const float right = ch == 2 ? a[1] + (b[1] - a[1]) * frac : left;
    acc[2 * i] += left * r.gain;
    acc[2 * i + 1] += right * r.gain;
    v.pos += r.step;
    WrapVoice(v, r, length);
  }
}

void MixVoice(SoundRecord& r, int voice, float* acc, int frames) {
  Voice& v = r.voices[voice];
  const int ch = r.channels;
  if (r.samples) {
    const std::int16_t* pcm = r.samples->pcm.data();
    MixVoiceFrom(v, r, acc, frames, [&](long long f, std::int16_t* out) {
      out[0] = pcm[f * ch];
      out[1] = ch == 2 ? pcm[f * ch + 1] : out[0];
    });
    return;
  }
  auto& reader = r.readers[voice];
  if (!reader) reader = std::make_unique<Mp3StreamReader>(r.stream);
  // Each frame is asked for twice in a row (as the next, then as the current one), and
  // at a loop's end the loop start comes between: two remembered frames spare the
  // decoder any going back and forth.
  std::array<long long, 2> cachedAt{-1, -1};
  std::array<std::array<std::int16_t, 2>, 2> cached{};
  int oldest = 0;
  MixVoiceFrom(v, r, acc, frames, [&](long long f, std::int16_t* out) {
    for (int k = 0; k < 2; ++k) {
      if (cachedAt[k] == f) {
        out[0] = cached[k][0];
        out[1] = cached[k][1];
        return;
      }
    }
    std::array<std::int16_t, 2> got{0, 0};  // a damaged stream goes silent
    reader->Frame(f, got.data());
    if (ch == 1) got[1] = got[0];
    cachedAt[oldest] = f;
    cached[oldest] = got;
    oldest ^= 1;
    out[0] = got[0];
    out[1] = got[1];
  });
}

// The rest of a new record, once its samples or its stream are in place.
int AddSound(SoundRecord&& filled, int voices) {
  std::lock_guard lock(g_soundMutex);
  int handle = g_sounds.Create();
  SoundRecord* r = g_sounds.Get(handle);
  if (!r) return -1;
  *r = std::move(filled);
  r->voiceCount = std::clamp(voices, 1, MaxVoicesPerSound);
  r->step = (static_cast<std::uint64_t>(r->rate) << FixedShift) / MixRate;
  return handle;
}

SoundRecord* FindSound(int sound) { return g_sounds.Get(sound); }

bool AnyVoicePlays(const SoundRecord& r) {
  for (const Voice& v : r.voices)
    if (v.active) return true;
  return false;
}

// What a change to a sound asked, for the record of requests.
void RecordSoundRequest(RequestKind kind, const SoundRecord& r, bool looping) {
  if (!RecordingRequests()) return;
  PlatformRequest q;
  q.kind = kind;
  q.sound = r.path;
  q.music = r.stream != nullptr;
  q.looping = looping;
  q.volume = r.volume;
  RecordRequest(std::move(q));
}

void AudioCallback(void*, Uint8* stream, int bytes) {
  MixAudio(reinterpret_cast<std::int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

}  // namespace

int CreateSoundFromSamples(std::shared_ptr<const SoundSamples> samples, int voices) {
  if (!samples || samples->frames() <= 0 || samples->rate <= 0) return -1;
  if (samples->channels != 1 && samples->channels != 2) return -1;
  SoundRecord r;
  r.channels = samples->channels;
  r.rate = samples->rate;
  r.length = samples->frames();
  r.samples = std::move(samples);
  return AddSound(std::move(r), voices);
}

int CreateStreamedSound(std::shared_ptr<const StreamedMp3> mp3, int voices) {
  if (!mp3 || mp3->frames <= 0 || mp3->rate <= 0 || (mp3->channels != 1 && mp3->channels != 2)) return -1;
  SoundRecord r;
  r.channels = mp3->channels;
  r.rate = mp3->rate;
  r.length = mp3->frames;
  r.stream = std::move(mp3);
  return AddSound(std::move(r), voices);
}

void MixAudio(std::int16_t* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard lock(g_soundMutex);
  g_mixBuffer.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  g_sounds.ForEach([&](int, SoundRecord& r) {
    for (int i = 0; i < r.voiceCount; ++i)
      if (r.voices[i].active) MixVoice(r, i, g_mixBuffer.data(), frames);
  });
  for (std::size_t i = 0; i < g_mixBuffer.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(std::lrint(g_mixBuffer[i]), -32768L, 32767L));
}

void AdvanceVoices(int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(g_soundMutex);
  g_sounds.ForEach([&](int, SoundRecord& r) {
    for (int i = 0; i < r.voiceCount; ++i) {
      Voice& v = r.voices[i];
      if (!v.active) continue;
      v.pos += r.step * static_cast<std::uint64_t>(frames);
      WrapVoice(v, r, r.length);
    }
  });
}

long long VoicePositionForTest(int sound, int voice) {
  std::lock_guard lock(g_soundMutex);
  SoundRecord* r = FindSound(sound);
  if (!r || voice < 0 || voice >= r->voiceCount || !r->voices[voice].active) return -1;
  return static_cast<long long>(r->voices[voice].pos >> FixedShift);
}

bool ReadMixedSound(int sound, MixedSound& out) {
  MixedSound got;
  std::shared_ptr<const StreamedMp3> stream;
  {
    std::lock_guard lock(g_soundMutex);
    SoundRecord* r = FindSound(sound);
    if (!r) return false;
    got.channels = r->channels;
    got.rate = r->rate;
    got.askedLoopStart = r->loopStart;
    got.loopStart = EffectiveLoopStart(*r, r->length);
    got.gain = r->gain;
    got.streamed = r->stream != nullptr;
    if (r->samples) got.pcm = r->samples->pcm;
    stream = r->stream;
    if (stream)
      got.pcm.assign(static_cast<std::size_t>(r->length) * static_cast<std::size_t>(r->channels), 0);
  }
  // Through a reader of its own, as a voice decodes it (outside the lock: the device may mix).
  if (stream) {
    Mp3StreamReader reader(stream);
    const long long frames = got.frames();
    for (long long f = 0; f < frames; ++f)
      if (!reader.Frame(f, got.pcm.data() + f * got.channels)) break;
  }
  out = std::move(got);
  return true;
}

void ResetSounds() {
  std::lock_guard lock(g_soundMutex);
  g_sounds.Clear();
  g_loadStreamed = false;
}

void AdvanceAudioOneFrame() {
  // A real device moves the voices itself, in its own time.
  if (g_device == 0) AdvanceVoices(MixFramesPerGameFrame);
}

// The sound library's own complaints (on a machine with no sound card, dozens of lines of
// its configuration search at every start, and on some the same again every few seconds
// while SDL looks for devices) belong with the rest of what the device did, in Log.txt,
// not on the player's terminal, where they read like the game's own failure. Its first
// line names the cause; the rest are counted and told now and then (library_lines.h).
namespace {

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);
using AlsaErrorText = const char* (*)(int);
AlsaErrorText g_alsaErrorText = nullptr;
// The library speaks from SDL's device-scanning and audio threads too.
std::mutex g_alsaMutex;
LibraryLines g_alsaLines;

long long MillisecondsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void AlsaLineToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
  char message[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(message, sizeof message, format ? format : "", ap);
  va_end(ap);
  // Where in the library it was said is what kind of complaint it is.
  const std::string kind =
      std::string(file ? file : "?") + ":" + std::to_string(line) + ":(" + (function ? function : "?") + ")";
  std::string text = "ALSA lib " + kind + " " + message;
  if (err != 0 && g_alsaErrorText) text += std::string(": ") + g_alsaErrorText(err);
  std::lock_guard lock(g_alsaMutex);
  if (const std::optional<std::string> told = g_alsaLines.Hear(kind, std::move(text), MillisecondsNow()))
    WriteLogLine(told->c_str());
}

// SDL opens the sound library by the same name, so the handler set here is the one its
// calls meet. Without the library (or without an ALSA driver in SDL) this does nothing.
void RouteAlsaMessagesToLog() {
  static bool routed = false;
  if (routed) return;
  routed = true;
  // Kept open for the whole run: the handler must outlive every call into the library.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  const auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  g_alsaErrorText = reinterpret_cast<AlsaErrorText>(dlsym(alsa, "snd_strerror"));
  if (set) set(&AlsaLineToLog);
}

}  // namespace

void ForgetSoundLibraryLines() {
  std::lock_guard lock(g_alsaMutex);
  g_alsaLines.Forget();
}

namespace {

// What the library said since its last line in the log, once nothing of SDL's is left to
// make it speak.
void LogUntoldAlsaLines() {
  std::lock_guard lock(g_alsaMutex);
  if (const std::optional<std::string> told = g_alsaLines.Summary()) WriteLogLine(told->c_str());
}

bool OpenAudioDeviceQuietly(std::string* description) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (description) *description = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = MixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_device == 0) {
    if (description) *description = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if (description) {
    const char* driver = SDL_GetCurrentAudioDriver();
    *description = "audio device opened (" + std::string(driver ? driver : "?") + ", " +
                   std::to_string(MixRate) + " Hz, 2 channels)";
  }
  SDL_PauseAudioDevice(g_device, 0);
  return true;
}

}  // namespace

bool OpenAudioDevice(std::string* description) {
  if (g_device != 0) return true;
  RouteAlsaMessagesToLog();
  return OpenAudioDeviceQuietly(description);
}

void CloseAudioDevice() {
  if (g_device != 0) {
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  LogUntoldAlsaLines();
}

}  // namespace plat

using namespace plat;

void SetLoadSoundsStreamed(int streamed) { g_loadStreamed = streamed != 0; }

namespace {
int LoadSoundBytes(std::vector<std::uint8_t> bytes, int voices) {
  if (g_loadStreamed) {
    auto mp3 = std::make_shared<StreamedMp3>();
    if (!ScanMp3(std::move(bytes), *mp3)) return -1;
    return CreateStreamedSound(std::move(mp3), voices);
  }
  auto samples = std::make_shared<SoundSamples>();
  if (!DecodeMp3(bytes, *samples)) return -1;
  return CreateSoundFromSamples(std::move(samples), voices);
}
}  // namespace

int LoadSoundFile(const char* path, int voices, int) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeDataFile(path, bytes)) return -1;
  const int handle = LoadSoundBytes(std::move(bytes), voices);
  std::lock_guard lock(g_soundMutex);
  if (SoundRecord* r = FindSound(handle)) r->path = path;
  return handle;
}

int StartSound(int sound, int playType, int) {
  std::lock_guard lock(g_soundMutex);
  SoundRecord* r = FindSound(sound);
  if (!r) return -1;
  // Always from the beginning, on the next voice in turn, whatever that voice was doing.
  Voice& v = r->voices[r->nextVoice];
  v.active = true;
  v.loop = playType == PlayLoop;
  v.pos = 0;
  r->nextVoice = (r->nextVoice + 1) % r->voiceCount;
  RecordSoundRequest(RequestKind::SoundStarted, *r, v.loop);
  return 0;
}

int StopSoundHandle(int sound) {
  std::lock_guard lock(g_soundMutex);
  SoundRecord* r = FindSound(sound);
  if (!r) return -1;
  if (AnyVoicePlays(*r)) RecordSoundRequest(RequestKind::SoundStopped, *r, false);
  for (Voice& v : r->voices) v.active = false;
  return 0;
}

int IsSoundPlaying(int sound) {
  std::lock_guard lock(g_soundMutex);
  SoundRecord* r = FindSound(sound);
  if (!r) return -1;
  return AnyVoicePlays(*r) ? 1 : 0;
}

int SetSoundHandleVolume(int volume, int sound) {
  std::lock_guard lock(g_soundMutex);
  SoundRecord* r = FindSound(sound);
  if (!r) return -1;
  // 10*log10(v/255) dB is a power ratio of v/255: amplitude times its square root.
  int v = std::clamp(volume, 0, 255);
  r->gain = static_cast<float>(std::sqrt(v / 255.0));
  const bool changed = v != r->volume;
  r->volume = v;
  if (changed && AnyVoicePlays(*r)) RecordSoundRequest(RequestKind::SoundVolume, *r, false);
  return 0;
}

int SetSoundLoopStart(int milliseconds, int sound) {
  std::lock_guard lock(g_soundMutex);
  SoundRecord* r = FindSound(sound);
  if (!r) return -1;
  long long ms = std::max(milliseconds, 0);
  r->loopStart = ms * r->rate / 1000;
  return 0;
}
