// The audio callback's cost: sixteen voices mixed at the device rate, looping sounds of
// a rate that needs resampling. The share of one core is the time to mix one second of
// sound divided by one second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench_demo_data.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sound_mixer.h"

namespace {

std::shared_ptr<plat::SoundSamples> Tone(int rate, int channels, double freq) {
  auto s = std::make_shared<plat::SoundSamples>();
  s->rate = rate;
  s->channels = channels;
  const int frames = rate * 2;
  s->pcm.resize(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s->pcm[static_cast<std::size_t>(i) * channels + c] =
          static_cast<std::int16_t>(3000 * std::sin(2 * M_PI * freq * i / rate));
  return s;
}

void BM_MixSixteenVoices(benchmark::State& state) {
  plat::ResetSounds();
  // Music-like stereo at 44.1 kHz and effect-like mono at 22.05 kHz, eight of each.
  for (int i = 0; i < 8; ++i) {
    int music = plat::CreateSoundFromSamples(Tone(44100, 2, 220.0 + 20 * i), 3);
    int effect = plat::CreateSoundFromSamples(Tone(22050, 1, 660.0 + 30 * i), 3);
    SetSoundHandleVolume(200, music);
    SetSoundHandleVolume(128, effect);
    StartSound(music, PlayLoop, 1);
    StartSound(effect, PlayLoop, 1);
  }
  constexpr int Block = 1024;  // the device's callback size
  std::vector<std::int16_t> out(Block * 2);
  for (auto _ : state) {
    plat::MixAudio(out.data(), Block);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * Block);  // stereo frames at MixRate
  // Seconds of sound mixed per second of CPU: 100 over this is the share of one core
  // that playing takes.
  state.counters["sound_s_per_cpu_s"] = benchmark::Counter(static_cast<double>(Block) / plat::MixRate,
                                                           benchmark::Counter::kIsIterationInvariantRate);
  plat::ResetSounds();
}
BENCHMARK(BM_MixSixteenVoices)->Unit(benchmark::kMicrosecond);

// What the device's callback costs with the game's own sounds: two music tracks streamed
// from their MP3 bytes (one past its loop start, so it seeks back as it loops) under
// eight looping effects.
void BM_MixStreamedMusic(benchmark::State& state) {
  if (!LoadDemoData()) {
    state.SkipWithError("no demo archive in the build folder");
    return;
  }
  StartSound(BgmHandles[1], PlayLoop, 1);
  StartSound(BgmHandles[14], PlayLoop, 1);
  for (int i = 0; i < 8; ++i) StartSound(SoundEffectHandles[i], PlayLoop, 1);
  if (IsSoundPlaying(BgmHandles[1]) != 1 || IsSoundPlaying(BgmHandles[14]) != 1) {
    state.SkipWithError("the music did not start");
    return;
  }
  constexpr int Block = 1024;
  std::vector<std::int16_t> out(Block * 2);
  for (auto _ : state) {
    plat::MixAudio(out.data(), Block);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * Block);
  state.counters["sound_s_per_cpu_s"] = benchmark::Counter(static_cast<double>(Block) / plat::MixRate,
                                                           benchmark::Counter::kIsIterationInvariantRate);
  for (int h : BgmHandles) StopSoundHandle(h);
  for (int h : SoundEffectHandles) StopSoundHandle(h);
}
BENCHMARK(BM_MixStreamedMusic)->Unit(benchmark::kMicrosecond);

}  // namespace
