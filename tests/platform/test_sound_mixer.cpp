#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "core/game_reset.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sound_mixer.h"
#include "support/headless.h"
#include "test_sound_fixture.h"

namespace {

using soundtest::EncodeMp3;
using soundtest::Files;
using soundtest::Sweep;

struct SoundTest : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame();
    files.Serve();
  }
  void TearDown() override {
    ShutdownPlatform();
    plat::ResetSounds();
  }
  // Loads PCM through the whole path: MP3 bytes, the file hook, the decoder.
  int LoadTone(int rate, int channels, int frames) {
    Files()["img/se/tone.mp3"] = EncodeMp3(Sweep(rate, channels, frames), rate, channels);
    return LoadSoundFile("img/se/tone.mp3", 3, -1);
  }
  std::vector<std::int16_t> Mix(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    plat::MixAudio(out.data(), frames);
    return out;
  }
  soundtest::ServedFiles files;
};

TEST_F(SoundTest, DecodedLengthIsExactAndOncePlaysEndStopTheVoice) {
  int h = LoadTone(48000, 2, 48000);  // one second: 60 game frames
  ASSERT_GT(h, 0);
  EXPECT_EQ(plat::HandleTypeOf(h), static_cast<int>(plat::HandleType::Sound));
  EXPECT_EQ(IsSoundPlaying(h), 0);
  ASSERT_EQ(StartSound(h, PlayOnce, 1), 0);
  for (int f = 0; f < 59; ++f) PresentFrame();
  EXPECT_EQ(IsSoundPlaying(h), 1);
  EXPECT_EQ(plat::VoicePositionForTest(h, 0), 59 * 800);
  PresentFrame();
  EXPECT_EQ(IsSoundPlaying(h), 0);
}

TEST_F(SoundTest, OtherRatesAreResampledToTheirOwnDuration) {
  for (int rate : {44100, 22050, 8000}) {
    SCOPED_TRACE(rate);
    int h = LoadTone(rate, 1, rate);  // one second whatever the rate
    ASSERT_GT(h, 0);
    StartSound(h, PlayOnce, 1);
    plat::AdvanceVoices(48000 - 48);  // a millisecond short
    EXPECT_EQ(IsSoundPlaying(h), 1);
    plat::AdvanceVoices(96);
    EXPECT_EQ(IsSoundPlaying(h), 0);
  }
}

TEST_F(SoundTest, LoopStartReturnsToTheSameSample) {
  struct Case {
    int loopMs;
    int restartFrame;
  };
  // A start at or past the end loops from the beginning.
  const Case cases[] = {{-1, 0}, {0, 0}, {250, 12000}, {999, 47952}, {1000, 0}, {60000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loopMs);
    plat::ResetSounds();
    int h = LoadTone(48000, 2, 48000);
    ASSERT_GT(h, 0);
    if (c.loopMs >= 0) {
      ASSERT_EQ(SetSoundLoopStart(c.loopMs, h), 0);
    }
    ASSERT_EQ(StartSound(h, PlayLoop, 1), 0);
    auto out = Mix(48000 + 3000);
    int tail = std::min(3000, 48000 - c.restartFrame);
    for (int k = 0; k < tail * 2; ++k)
      ASSERT_EQ(out[2 * 48000 + k], out[2 * c.restartFrame + k]) << "sample " << k;
    EXPECT_EQ(IsSoundPlaying(h), 1);
    const long long expected = c.restartFrame + 3000 % (48000 - c.restartFrame);
    EXPECT_EQ(plat::VoicePositionForTest(h, 0), expected);
    // The headless advance lands on the same place as mixing does.
    StopSoundHandle(h);
    int h2 = LoadTone(48000, 2, 48000);
    if (c.loopMs >= 0) SetSoundLoopStart(c.loopMs, h2);
    StartSound(h2, PlayLoop, 1);
    plat::AdvanceVoices(48000 + 3000);
    EXPECT_EQ(plat::VoicePositionForTest(h2, 0), expected);
  }
}

TEST_F(SoundTest, VolumeIsAPowerRatioClampedTo0Through255) {
  auto pcm = std::make_shared<plat::SoundSamples>();
  pcm->channels = 1;
  pcm->rate = 48000;
  pcm->pcm.assign(4800, 20000);
  struct Case {
    int volume;
    double gain;
  };
  const Case cases[] = {{255, 1.0},
                        {128, std::sqrt(128 / 255.0)},
                        {64, std::sqrt(64 / 255.0)},
                        {17, std::sqrt(17 / 255.0)},
                        {1, std::sqrt(1 / 255.0)},
                        {0, 0.0},
                        {-40, 0.0},
                        {1000, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    plat::ResetSounds();
    int h = plat::CreateSoundFromSamples(pcm, 3);
    ASSERT_EQ(SetSoundHandleVolume(c.volume, h), 0);
    StartSound(h, PlayOnce, 1);
    auto out = Mix(4);
    EXPECT_NEAR(out[0], 20000 * c.gain, 1.0);
    EXPECT_EQ(out[0], out[1]);  // mono goes to both sides
  }
  // A new volume reaches a voice that is already playing.
  plat::ResetSounds();
  int h = plat::CreateSoundFromSamples(pcm, 3);
  StartSound(h, PlayLoop, 1);
  EXPECT_EQ(Mix(1)[0], 20000);
  SetSoundHandleVolume(0, h);
  EXPECT_EQ(Mix(1)[0], 0);
  EXPECT_EQ(IsSoundPlaying(h), 1);
}

TEST_F(SoundTest, ThreeVoicesOverlapAndTheFourthStartTakesTheFirst) {
  int h = LoadTone(48000, 2, 48000);
  ASSERT_GT(h, 0);
  StartSound(h, PlayOnce, 1);
  plat::AdvanceVoices(100);
  StartSound(h, PlayOnce, 1);
  plat::AdvanceVoices(100);
  StartSound(h, PlayOnce, 1);
  plat::AdvanceVoices(100);
  EXPECT_EQ(plat::VoicePositionForTest(h, 0), 300);
  EXPECT_EQ(plat::VoicePositionForTest(h, 1), 200);
  EXPECT_EQ(plat::VoicePositionForTest(h, 2), 100);
  StartSound(h, PlayOnce, 1);  // restarts voice 0 from the beginning; the others go on
  EXPECT_EQ(plat::VoicePositionForTest(h, 0), 0);
  EXPECT_EQ(plat::VoicePositionForTest(h, 1), 200);
  StartSound(h, PlayOnce, 1);
  EXPECT_EQ(plat::VoicePositionForTest(h, 1), 0);
  EXPECT_EQ(plat::VoicePositionForTest(h, 2), 100);
  ASSERT_EQ(StopSoundHandle(h), 0);
  EXPECT_EQ(IsSoundPlaying(h), 0);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(plat::VoicePositionForTest(h, v), -1);
}

TEST_F(SoundTest, LoudVoicesSaturateInsteadOfWrapping) {
  for (int level : {30000, -30000}) {
    auto pcm = std::make_shared<plat::SoundSamples>();
    pcm->channels = 2;
    pcm->rate = 48000;
    pcm->pcm.assign(2000, static_cast<std::int16_t>(level));
    plat::ResetSounds();
    int h = plat::CreateSoundFromSamples(pcm, 3);
    for (int i = 0; i < 3; ++i) StartSound(h, PlayOnce, 1);
    auto out = Mix(8);
    EXPECT_EQ(out[0], level > 0 ? 32767 : -32768);
    EXPECT_EQ(out[15], level > 0 ? 32767 : -32768);
  }
}

TEST_F(SoundTest, BadHandlesAreRefusedEverywhere) {
  int h = LoadTone(48000, 1, 4800);
  ASSERT_GT(h, 0);
  const int stale = h;
  plat::ResetSounds();
  const int bad[] = {0, -1, 12345, plat::MakeHandle(plat::HandleType::Image, 0, 1), stale};
  for (int b : bad) {
    SCOPED_TRACE(b);
    EXPECT_EQ(StartSound(b, PlayOnce, 1), -1);
    EXPECT_EQ(StopSoundHandle(b), -1);
    EXPECT_EQ(IsSoundPlaying(b), -1);
    EXPECT_EQ(SetSoundHandleVolume(128, b), -1);
    EXPECT_EQ(SetSoundLoopStart(10, b), -1);
  }
}

TEST_F(SoundTest, DamagedFilesGiveMinusOneAndNoCrash) {
  auto good = EncodeMp3(Sweep(44100, 2, 44100), 44100, 2);
  std::mt19937 rng(7);
  std::vector<std::uint8_t> noise(20000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  std::vector<std::uint8_t> id3Only = {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
  std::string text = "this is a text file, not a sound\n";
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"zeros", std::vector<std::uint8_t>(8192, 0)},
      {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
      {"noise", noise},
      {"id3 header only", id3Only},
      {"cut in half", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"first frame only", std::vector<std::uint8_t>(good.begin(), good.begin() + 400)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    Files()["img/se/bad.mp3"] = bytes;
    EXPECT_EQ(LoadSoundFile("img/se/bad.mp3", 3, -1), -1);
  }
  EXPECT_EQ(LoadSoundFile("img/se/missing.mp3", 3, -1), -1);
  EXPECT_EQ(LoadSoundFile(nullptr, 3, -1), -1);
  Files()["img/se/good.mp3"] = good;
  EXPECT_GT(LoadSoundFile("img/se/good.mp3", 3, -1), 0);
}

// Music streams: every frame a voice reads, in order or after a seek, is the frame a
// whole decode gives, for files with and without an encoder tag (32 kbit/s has no room
// for one). After a seek the decoder's filter bank may round its last bit the other
// way, so samples read after one may be a step or two off, never more.
constexpr int SeekRounding = 2;

TEST(StreamedSound, FramesMatchAWholeDecodeInOrderAndAfterSeeks) {
  struct Case {
    int rate, channels, frames, kbps;
  };
  const Case cases[] = {{48000, 2, 150000, 128}, {44100, 1, 90000, 64}, {22050, 2, 70000, 32},
                        {8000, 1, 30000, 8},     {22050, 1, 30000, 32}, {44100, 2, 100000, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.kbps << " kbit/s");
    const auto bytes = EncodeMp3(Sweep(c.rate, c.channels, c.frames), c.rate, c.channels, c.kbps);
    plat::SoundSamples whole;
    ASSERT_TRUE(plat::DecodeMp3(bytes, whole));
    auto mp3 = std::make_shared<plat::StreamedMp3>();
    ASSERT_TRUE(plat::ScanMp3(bytes, *mp3));
    EXPECT_EQ(mp3->frames, whole.frames());
    EXPECT_EQ(mp3->channels, whole.channels);
    EXPECT_EQ(mp3->rate, whole.rate);
    const int ch = whole.channels;
    plat::Mp3StreamReader reader(mp3);
    std::int16_t got[2];
    for (int pass = 0; pass < 2; ++pass) {  // the second pass starts with a seek back
      for (long long f = 0; f < whole.frames(); ++f) {
        ASSERT_TRUE(reader.Frame(f, got)) << f;
        for (int k = 0; k < ch; ++k) {
          if (pass == 0) {
            ASSERT_EQ(got[k], whole.pcm[f * ch + k]) << "frame " << f;
          } else {
            ASSERT_NEAR(got[k], whole.pcm[f * ch + k], SeekRounding) << "after a seek, frame " << f;
          }
        }
      }
    }
    EXPECT_FALSE(reader.Frame(whole.frames(), got));
    EXPECT_FALSE(reader.Frame(-1, got));
    // Back and forth: loop starts, restarts, jumps ahead.
    std::mt19937 rng(static_cast<unsigned>(c.rate + c.kbps));
    std::uniform_int_distribution<long long> any(0, whole.frames() - 1);
    for (int n = 0; n < 40; ++n) {
      const long long at = n == 0 ? 0 : n == 1 ? whole.frames() - 1 : any(rng);
      for (long long f = at; f < std::min(at + 3000, whole.frames()); f += 997) {
        ASSERT_TRUE(reader.Frame(f, got));
        for (int k = 0; k < ch; ++k)
          ASSERT_NEAR(got[k], whole.pcm[f * ch + k], SeekRounding) << "seek to " << at << ", frame " << f;
      }
    }
  }
}

// A stream that ends before the length its scan gave is silent for the missing end and
// plays again from the start once a loop seeks back.
TEST(StreamedSound, AStreamShorterThanItsScanIsSilentAtTheEndAndLoopsAgain) {
  const auto bytes = EncodeMp3(Sweep(44100, 2, 20000), 44100, 2);
  plat::SoundSamples whole;
  ASSERT_TRUE(plat::DecodeMp3(bytes, whole));
  auto mp3 = std::make_shared<plat::StreamedMp3>();
  ASSERT_TRUE(plat::ScanMp3(bytes, *mp3));
  mp3->frames += 3000;
  plat::Mp3StreamReader reader(mp3);
  std::int16_t got[2];
  for (long long f = 0; f < whole.frames(); ++f) ASSERT_TRUE(reader.Frame(f, got));
  for (long long f = whole.frames(); f < mp3->frames; f += 500) EXPECT_FALSE(reader.Frame(f, got));
  for (long long f : {0LL, 1LL, 5000LL}) {
    ASSERT_TRUE(reader.Frame(f, got));
    EXPECT_NEAR(got[0], whole.pcm[f * 2], SeekRounding);
  }
}

// What the device hears of a streamed sound is what it hears of the same file decoded
// whole (to the seek's rounding): once through, looped from a loop start (a seek back), at rates that
// resample, three voices at once; and headless runs move both alike.
TEST_F(SoundTest, StreamedMusicMixesLikeTheWholeDecode) {
  struct Case {
    int rate, channels, frames, loopMs, kbps;
  };
  const Case cases[] = {{48000, 2, 60000, 250, 128}, {44100, 2, 50000, 400, 32}, {22050, 1, 30000, 0, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    Files()["img/bgm/tune.mp3"] = EncodeMp3(Sweep(c.rate, c.channels, c.frames), c.rate, c.channels, c.kbps);
    std::vector<std::int16_t> heard[2];
    long long position[2] = {};
    for (int streamed = 0; streamed < 2; ++streamed) {
      plat::ResetSounds();
      SetLoadSoundsStreamed(streamed);
      const int h = LoadSoundFile("img/bgm/tune.mp3", 3, -1);
      SetLoadSoundsStreamed(0);
      ASSERT_GT(h, 0);
      SetSoundLoopStart(c.loopMs, h);
      SetSoundHandleVolume(200, h);
      StartSound(h, PlayLoop, 1);
      for (int block = 0; block < 160; ++block) {
        if (block == 40 || block == 90) StartSound(h, PlayLoop, 1);  // more voices, each from the start
        auto out = Mix(1024);
        heard[streamed].insert(heard[streamed].end(), out.begin(), out.end());
      }
      plat::AdvanceVoices(123457);
      position[streamed] = plat::VoicePositionForTest(h, 1);
    }
    ASSERT_EQ(heard[0].size(), heard[1].size());
    // Exact up to the first loop; then each of the three voices may be a rounding off.
    for (std::size_t i = 0; i < heard[0].size(); ++i)
      ASSERT_NEAR(heard[1][i], heard[0][i], 3 * SeekRounding) << "sample " << i;
    const std::size_t firstLoop = static_cast<std::size_t>(2.0 * c.frames * plat::MixRate / c.rate) - 4;
    for (std::size_t i = 0; i < firstLoop; ++i) ASSERT_EQ(heard[1][i], heard[0][i]) << "sample " << i;
    EXPECT_EQ(position[1], position[0]);
  }
}

TEST_F(SoundTest, StreamedFilesThatCannotPlayGiveMinusOne) {
  auto good = EncodeMp3(Sweep(44100, 2, 44100), 44100, 2);
  std::string text = "this is a text file, not a sound\n";
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"zeros", std::vector<std::uint8_t>(8192, 0)},
      {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
      {"cut in half", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"first frame only", std::vector<std::uint8_t>(good.begin(), good.begin() + 400)},
  };
  SetLoadSoundsStreamed(1);
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    Files()["img/bgm/bad.mp3"] = bytes;
    EXPECT_EQ(LoadSoundFile("img/bgm/bad.mp3", 3, -1), -1);
  }
  EXPECT_EQ(LoadSoundFile("img/bgm/missing.mp3", 3, -1), -1);
  Files()["img/bgm/good.mp3"] = good;
  EXPECT_GT(LoadSoundFile("img/bgm/good.mp3", 3, -1), 0);
  SetLoadSoundsStreamed(0);
}

// A stream damaged past its first frames still loads (only its headers were read);
// playing it gives what decodes and silence after, never a crash.
TEST_F(SoundTest, AStreamDamagedInTheMiddlePlaysWithoutCrashing) {
  auto bytes = EncodeMp3(Sweep(44100, 2, 88200), 44100, 2, 32);  // no tag to measure the damage by
  std::mt19937 rng(3);
  for (std::size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i)
    bytes[i] = static_cast<std::uint8_t>(rng());
  Files()["img/bgm/damaged.mp3"] = bytes;
  SetLoadSoundsStreamed(1);
  const int h = LoadSoundFile("img/bgm/damaged.mp3", 3, -1);
  SetLoadSoundsStreamed(0);
  ASSERT_GT(h, 0);
  SetSoundLoopStart(100, h);
  StartSound(h, PlayLoop, 1);
  for (int block = 0; block < 200; ++block) Mix(1024);
  EXPECT_EQ(IsSoundPlaying(h), 1);
}

}  // namespace
