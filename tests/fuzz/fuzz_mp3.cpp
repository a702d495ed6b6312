// libFuzzer target: any bytes as a sound file, loaded as the game loads its sound effects
// and as it streams its music, then played from the start and looped for a few frames of
// mixing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "platform/sound_mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartGame(fuzz::Scope::Platform);
  fuzz::ServeFile("img/sound/a.mp3", data, size);
  // Decoded whole as effects are, then streamed as music is.
  for (int streamed = 0; streamed < 2; ++streamed) {
    SetLoadSoundsStreamed(streamed);
    const int sound = LoadSoundFile("img/sound/a.mp3", 2, 0);
    SetLoadSoundsStreamed(0);
    if (sound == -1) continue;
    SetSoundLoopStart(10, sound);
    SetSoundHandleVolume(200, sound);
    StartSound(sound, 1, 1);
    StartSound(sound, 0, 1);
    std::vector<std::int16_t> out(2 * plat::MixFramesPerGameFrame);
    for (int frame = 0; frame < 6; ++frame) plat::MixAudio(out.data(), plat::MixFramesPerGameFrame);
    StopSoundHandle(sound);
  }
  fuzz::EndGame();
  return 0;
}
