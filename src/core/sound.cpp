/*
 * Loads the 15 music tracks and 64 sound effects into handle arrays, plays and stops them, scales
 * volume settings onto them, and draws the full-screen fade. LoadBgm and LoadSoundEffects fill
 * BgmHandles and SoundEffectHandles, and every later play, stop or volume call reads those
 * handles. The fade is driven by the Fade words: StartFade or a scene writes them, and
 * UpdateScreenFade draws a box each frame, with alpha FadeStep times FadeFrame, then moves the
 * fade on. ResetSoundState zeroes every handle and fade word.
 */
#include "core/sound.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/game_hooks.h"
#include "core/loading_steps.h"
#include "core/main_loop.h"
#include "core/saturating.h"
#include "core/save_files.h"
#include "platform/platform.h"

std::array<std::int32_t, BgmCount> BgmHandles{};
std::array<std::int32_t, SoundEffectCount> SoundEffectHandles{};

std::int32_t FadeState = 0;
std::int32_t FadeFrame = 0;
std::int32_t FadeStep = 0;
std::int32_t FadeLevel = 0;
std::int32_t FadeColour = 0;
std::int32_t FadeAutoIn = 0;

// For example, a setting of 50 gives 12750 / 100 = 127.
int VolumeFromSetting(int percent) {
  // The whole part of percent x 0.01 x 255, in integers: the same for every setting 0..100,
  // and no rounding question for values a damaged settings file might hold.
  long long v = static_cast<long long>(percent) * 255 / 100;
  return ClampToInt(v);
}

void SetBgmVolume(int percent) {
  for (std::int32_t h : BgmHandles) SetSoundHandleVolume(VolumeFromSetting(percent), h);
}

void SetSoundEffectVolume(int percent) {
  for (std::int32_t h : SoundEffectHandles) SetSoundHandleVolume(VolumeFromSetting(percent), h);
}

void PlaySoundEffect(int n) {
  if (n < 0 || n >= SoundEffectCount) return;
  StartSound(SoundEffectHandles[n], PlayOnce, 1);
}

void PlayBgm(int n) {
  if (BgmEnabled != 1 || n < 0 || n >= BgmCount) return;
  if (IsSoundPlaying(BgmHandles[n]) != 0) return;  // playing, or a track that never loaded
  // Stopping every track first leaves at most one track playing at a time.
  StopAllBgm();
  StartSound(BgmHandles[n], PlayLoop, 1);
}

void StopAllBgm() {
  for (std::int32_t h : BgmHandles) StopSoundHandle(h);
}

void LoadBgm() {
  // Music is long: it stays compressed and decodes as it plays.
  SetLoadSoundsStreamed(1);
  char path[64];
  for (int i = 0; i < BgmCount; ++i) {
    std::snprintf(path, sizeof path, "img/bgm/%02d.mp3", i);
    BgmHandles[i] = LoadSoundFile(path, 3, -1);
    SetSoundHandleVolume(VolumeFromSetting(CommonData.musicVolume), BgmHandles[i]);
    // Track 14 loops back to Bgm14LoopStartMs, not to its start.
    if (i == 14) SetSoundLoopStart(Bgm14LoopStartMs, BgmHandles[i]);
    DrawLoadingScreen();
  }
  // Switched off again so that later loads are not streamed.
  SetLoadSoundsStreamed(0);
}

void LoadSoundEffects() {
  // With effects disabled the handles keep their current values, 0 after a reset.
  if (SoundEffectsEnabled != 1) return;
  char path[64];
  for (int i = 0; i < SoundEffectCount; ++i) {
    std::snprintf(path, sizeof path, "img/se/se%02d.mp3", i);
    SoundEffectHandles[i] = LoadSoundFile(path, 3, -1);
    // The failed handle keeps its -1, and later handles are left as they were.
    if (SoundEffectHandles[i] == -1) break;
    SetSoundHandleVolume(VolumeFromSetting(CommonData.soundVolume), SoundEffectHandles[i]);
  }
}

// Auto fade-in and colour are cleared here, so a scene that wants either writes them after this
// call.
void StartFade(int state, int step) {
  FadeState = state;
  FadeStep = step;
  FadeColour = 0;
  FadeAutoIn = 0;
  FadeFrame = 0;
}

void UpdateScreenFade() {
  if (FadeState == FadeNone) return;
  // In 64 bits: a fade held black for weeks must not wrap round to a negative level.
  const long long raised = static_cast<long long>(FadeStep) * FadeFrame;
  // With step 8, frame 32 gives 256, which is held at 255; a fade-in at the same frame gives
  // max(0, -1) = 0.
  if (FadeState == FadeOut) FadeLevel = static_cast<std::int32_t>(std::min(255LL, raised));
  if (FadeState == FadeIn) FadeLevel = static_cast<std::int32_t>(std::max(0LL, 255 - raised));
  SelectBlendMode(1, FadeLevel);
  DrawRect(0, 0, 1280, 720, static_cast<unsigned>(FadeColour), 1);
  SelectBlendMode(0, 255);
  // The frame count stops at the int maximum instead of wrapping round.
  if (FadeFrame < std::numeric_limits<std::int32_t>::max()) FadeFrame += 1;
  // A fade-out without auto fade-in stays at 255 and is drawn every frame until a scene changes
  // the state.
  if (FadeAutoIn == 1 && FadeState == FadeOut) {
    if (FadeLevel == 255) {
      FadeAutoIn = 0;
      FadeFrame = 0;
      FadeState = FadeIn;
    }
  } else if (FadeState == FadeIn && FadeLevel == 0) {
    FadeState = FadeNone;
    FadeFrame = 0;
  }
}

void ResetSoundState() {
  BgmHandles.fill(0);
  SoundEffectHandles.fill(0);
  FadeState = FadeFrame = FadeStep = FadeLevel = FadeColour = FadeAutoIn = 0;
}
