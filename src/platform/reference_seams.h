// What the tests' net of references reads beyond the back buffer: a sound as the mixer
// takes it, and what the game's pixels and samples depend on outside the project. The game
// itself never includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// A loaded sound as the mixer plays it: every frame it can fetch, the frame a loop goes
// back to, and the gain its volume set.
struct MixedSound {
  int channels = 0;  // 1 or 2
  int rate = 0;
  long long askedLoopStart = 0;  // in frames, the loop start the game set
  long long loopStart = 0;       // where the mixer's loop goes back to (0 for a start past the end)
  float gain = 1.0f;
  bool streamed = false;          // music, decoded as it plays
  std::vector<std::int16_t> pcm;  // interleaved; frames a damaged stream cannot give are 0
  long long frames() const { return channels > 0 ? static_cast<long long>(pcm.size()) / channels : 0; }
};
// False (out untouched) for a handle that holds no sound.
bool ReadMixedSound(int sound, MixedSound& out);

// One line per library or file the game's output depends on, e.g. "freetype 2.12.1",
// "font ipag.ttf 6a0f...": the same lines on machines that draw and play alike.
std::vector<std::string> OutsideDependencies();

}  // namespace plat
