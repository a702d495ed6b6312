/*
 * Drives the game's screen fade and its sound front end (loading effects and music, playing them,
 * volume) against the platform mixer in headless mode. Fade tests call UpdateScreenFade once per
 * simulated frame and check the level and state it leaves. Sound tests use GameSoundTest, which
 * starts a headless game, serves generated MP3s through the file hook and switches music and
 * effects on. Its TearDown shuts the platform down and clears every sound, so no handle reaches
 * the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sound_mixer.h"
#include "support/headless.h"
#include "test_sound_fixture.h"

namespace {

using soundtest::EncodeMp3;
using soundtest::Files;
using soundtest::Sweep;

struct GameSoundTest : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame();
    // Serve comes after StartHeadlessGame because a reset puts the game's own file layer back.
    files.Serve();
    BgmEnabled = 1;
    SoundEffectsEnabled = 1;
  }
  void TearDown() override {
    ShutdownPlatform();
    plat::ResetSounds();
  }
  // A quarter second of mono at 48 kHz, encoded at 64 kbit/s, the lowest rate whose first frame
  // holds the length tag.
  static std::vector<std::uint8_t> ShortTone() { return EncodeMp3(Sweep(48000, 1, 12000), 48000, 1, 64); }
  soundtest::ServedFiles files;
};

TEST(ScreenFade, OutThenInWithStep30FrameByFrame) {
  ResetGameState();
  StartFade(FadeOut, 30);
  // The level rises by 30 per update from 0 and stops at 255: the ninth update gives 240, the
  // tenth 255.
  const int outLevels[] = {0, 30, 60, 90, 120, 150, 180, 210, 240, 255, 255, 255};
  for (int f = 0; f < 12; ++f) {
    UpdateScreenFade();
    EXPECT_EQ(FadeLevel, outLevels[f]) << "frame " << f;
    EXPECT_EQ(FadeState, FadeOut);  // held black until a scene starts the fade-in
  }
  EXPECT_EQ(plat::Framebuffer()[640 * 1280 / 2], 0u);  // covered in black
  StartFade(FadeIn, 30);
  // The first update leaves 255, then 30 comes off each time; the tenth update would give -15, so
  // it stops at 0 and the fade ends.
  const int inLevels[] = {255, 225, 195, 165, 135, 105, 75, 45, 15, 0};
  for (int f = 0; f < 10; ++f) {
    EXPECT_EQ(FadeState, FadeIn) << "frame " << f;
    UpdateScreenFade();
    EXPECT_EQ(FadeLevel, inLevels[f]) << "frame " << f;
  }
  EXPECT_EQ(FadeState, FadeNone);
  EXPECT_EQ(FadeFrame, 0);
  EXPECT_EQ(plat::CurrentDrawState().blendMode, 0);
}

TEST(ScreenFade, SceneSeesFullBlackTenFramesAfterStartingAFadeOut) {
  ResetGameState();
  int switchedAt = -1;
  // The scene checks before UpdateScreenFade runs, as in the main loop; the update at frame 9
  // reaches 255, so the scene first sees black at frame 10.
  for (int frame = 0; frame < 20 && switchedAt < 0; ++frame) {
    if (frame == 0)
      StartFade(FadeOut, 30);  // the scene
    else if (FadeState == FadeOut && FadeLevel == 255)
      switchedAt = frame;  // its hand-over test
    UpdateScreenFade();    // the loop, after it
  }
  EXPECT_EQ(switchedAt, 10);
}

TEST(ScreenFade, AutoInTurnsAFinishedFadeOutAround) {
  ResetGameState();
  StartFade(FadeOut, 100);
  FadeAutoIn = 1;
  // At step 100 the update that reaches 255 also turns the state to FadeIn; one more update holds
  // 255, then 155, 55 and 0.
  const int levels[] = {0, 100, 200, 255, 255, 155, 55, 0};
  const int states[] = {FadeOut, FadeOut, FadeOut, FadeIn, FadeIn, FadeIn, FadeIn, FadeNone};
  for (int f = 0; f < 8; ++f) {
    UpdateScreenFade();
    EXPECT_EQ(FadeLevel, levels[f]) << "frame " << f;
    EXPECT_EQ(FadeState, states[f]) << "frame " << f;
  }
  EXPECT_EQ(FadeAutoIn, 0);
}

TEST(ScreenFade, AFadeHeldBlackForMonthsStaysBlack) {
  ResetGameState();
  StartFade(FadeOut, 30);
  // Updates stop the frame count at the int32 maximum instead of letting it wrap, and the level
  // stays black.
  FadeFrame = std::numeric_limits<std::int32_t>::max() - 1;
  for (int f = 0; f < 3; ++f) {
    UpdateScreenFade();
    EXPECT_EQ(FadeLevel, 255);
  }
  EXPECT_EQ(FadeFrame, std::numeric_limits<std::int32_t>::max());
  StartFade(FadeIn, 30);
  FadeFrame = std::numeric_limits<std::int32_t>::max();
  UpdateScreenFade();
  EXPECT_EQ(FadeLevel, 0);
  EXPECT_EQ(FadeState, FadeNone);
}

TEST(SoundVolume, SettingsInPercentBecomeHandleVolumes) {
  // Volume is 255 * percent / 100, cut toward zero: 7 gives 17.85, so 17; -4 gives -10. The last
  // case stops at the int maximum.
  const std::pair<int, int> cases[] = {{0, 0},    {7, 17},   {20, 51},   {40, 102}, {50, 127},
                                       {60, 153}, {80, 204}, {100, 255}, {-4, -10}, {2000000000, 2147483647}};
  for (auto [percent, volume] : cases) EXPECT_EQ(VolumeFromSetting(percent), volume) << percent;
}

TEST_F(GameSoundTest, SoundEffectsStopLoadingAtTheFirstMissingFile) {
  for (int i = 0; i < 5; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "img/se/se%02d.mp3", i);
    Files()[path] = ShortTone();
  }
  Files()["img/se/se06.mp3"] = ShortTone();  // after the gap: never loaded
  // With a saved volume of 0, every effect is created silent.
  CommonData.soundVolume = 0;
  LoadSoundEffects();
  for (int i = 0; i < 5; ++i) EXPECT_GT(SoundEffectHandles[i], 0) << i;
  EXPECT_EQ(SoundEffectHandles[5], -1);
  // Loading stops at the missing se05, which is marked -1, and later slots stay 0 even though se06
  // exists.
  for (int i = 6; i < 64; ++i) EXPECT_EQ(SoundEffectHandles[i], 0) << i;

  PlaySoundEffect(3);
  EXPECT_EQ(IsSoundPlaying(SoundEffectHandles[3]), 1);
  // The saved volume reached the handles: nothing is heard at 0 %; the volume screen's
  // setting of 100 % reaches all of them at once.
  auto loudest = [] {
    std::vector<std::int16_t> out(2 * 2000);
    plat::MixAudio(out.data(), 2000);
    int peak = 0;
    for (std::int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  };
  EXPECT_EQ(loudest(), 0);
  SetSoundEffectVolume(100);
  EXPECT_GT(loudest(), 1000);
  // Slots 5 and 6 hold no sound, and -1 and 64 and up are outside the 64 slots.
  for (int n : {-1, 5, 6, 63, 64, 1000000}) PlaySoundEffect(n);  // nothing, and no crash
}

TEST_F(GameSoundTest, SoundEffectsAreNotLoadedWhenSwitchedOff) {
  Files()["img/se/se00.mp3"] = ShortTone();
  SoundEffectsEnabled = 0;
  LoadSoundEffects();
  EXPECT_EQ(SoundEffectHandles[0], 0);
}

TEST_F(GameSoundTest, MusicLoadsEveryTrackAndTrack14LoopsFromItsLoopStart) {
  for (int i = 0; i < 14; ++i) {
    // Track 06 is missing, so its handle must come out -1.
    if (i == 6) continue;  // a missing track
    char path[32];
    std::snprintf(path, sizeof path, "img/bgm/%02d.mp3", i);
    Files()[path] = ShortTone();
  }
  Files()["img/bgm/14.mp3"] = EncodeMp3(Sweep(48000, 1, 28 * 48000), 48000, 1, 64);
  LoadBgm();
  for (int i = 0; i < 15; ++i) {
    if (i == 6)
      EXPECT_EQ(BgmHandles[i], -1);
    else
      EXPECT_GT(BgmHandles[i], 0) << i;
  }
  PlayBgm(14);
  // 28 s of sound, looping back to 27.777 s = sample 1333296 of 1344000.
  plat::AdvanceVoices(28 * 48000 - 10);
  EXPECT_EQ(plat::VoicePositionForTest(BgmHandles[14], 0), 28 * 48000 - 10);
  // The play point ends up 100 frames past the end, so it wraps to the loop start plus 100, and a
  // looping track keeps playing.
  plat::AdvanceVoices(110);
  EXPECT_EQ(IsSoundPlaying(BgmHandles[14]), 1);
  EXPECT_EQ(plat::VoicePositionForTest(BgmHandles[14], 0), 1333296 + 100);
}

TEST_F(GameSoundTest, PlayBgmKeepsTheTrackThatPlaysAndCutsAnyOther) {
  for (int i = 0; i < 3; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "img/bgm/%02d.mp3", i);
    Files()[path] = ShortTone();
  }
  LoadBgm();
  PlayBgm(1);
  plat::AdvanceVoices(1000);
  PlayBgm(1);  // no restart
  EXPECT_EQ(plat::VoicePositionForTest(BgmHandles[1], 0), 1000);
  // Asking for another track stops the one playing and starts the new one from frame 0.
  PlayBgm(2);
  EXPECT_EQ(IsSoundPlaying(BgmHandles[1]), 0);
  EXPECT_EQ(plat::VoicePositionForTest(BgmHandles[2], 0), 0);
  // Tracks that failed to load, or numbers outside the 15, change nothing.
  for (int n : {5, -1, 15, 99}) PlayBgm(n);
  EXPECT_EQ(IsSoundPlaying(BgmHandles[2]), 1);
  BgmEnabled = 0;
  // With music switched off, PlayBgm starts nothing.
  PlayBgm(0);
  EXPECT_EQ(IsSoundPlaying(BgmHandles[0]), 0);
  StopAllBgm();
  EXPECT_EQ(IsSoundPlaying(BgmHandles[2]), 0);
}

}  // namespace
