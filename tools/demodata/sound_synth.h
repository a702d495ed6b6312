// Synthesized sounds of the demo data, encoded to MP3.
#pragma once

#include <cstdint>
#include <vector>

namespace demo {

constexpr int SampleRate = 22050;

std::vector<std::uint8_t> EncodeMp3(const std::vector<std::int16_t>& pcm, int kbps);

// A short cue whose pitch and shape depend on its number, so cues can be told apart by ear.
std::vector<std::int16_t> SynthesizeCue(int number);
// A looping tune of the given length; each track has its own key, tempo and melody.
std::vector<std::int16_t> SynthesizeTune(int track, double seconds, bool fadeOut);

}  // namespace demo
