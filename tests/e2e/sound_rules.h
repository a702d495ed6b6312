// Sounds a player hears: every effect loud enough to hear at the game's volumes, every
// track longer than the point its loop goes back to, not silent at its start and heard all
// the way round its loop, read from the samples as the game loaded and the mixer plays them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/reference_seams.h"

namespace soundrule {

// Loudness of samples, in dB below full scale (-inf dBFS for none).
struct Loudness {
  double peak = 0;  // the largest sample
  double rms = 0;   // the root mean square of them all
};
Loudness Measure(const std::int16_t* pcm, std::size_t count, double gain = 1.0);
// The RMS of the loudest stretch of `seconds` (of the whole, when shorter), at `gain`.
double LoudestStretch(const plat::MixedSound& s, double seconds, double gain);
// The quietest stretch of `seconds` of a track's looped part, round and round as the mixer
// plays it (a stretch may run from its end on into its loop point): its RMS at `gain`, and
// where it starts, in seconds from the track's start.
struct Stretch {
  double rms = 0;
  double at = 0;
};
Stretch QuietestLoopedStretch(const plat::MixedSound& s, double seconds, double gain);

// "0.150 s, 22050 Hz mono, peak -6.4 dBFS, rms -12.9 dBFS, at gain 0.258[, loops from
// 27.777 s]": what a sound's reference line says beside its fingerprint (the loudness of
// the samples; the gain the game's volume gives them).
std::string Facts(const plat::MixedSound& s, bool music);

// The floors, at the volume the sound is loaded with (its gain).
constexpr double EffectPeakFloor = -36.0;  // dBFS: a cue's loudest sample
constexpr double EffectLoudFloor = -48.0;  // dBFS: the RMS of its loudest tenth of a second
constexpr double TrackStartFloor = -48.0;  // dBFS: the RMS of a track's first half second
constexpr double TrackPastLoop = 1.0;      // seconds a track must run past its loop point
// No stretch this long anywhere in a track's loop falls under the floor: a rest in a tune
// is shorter, and a loop that goes quiet after its opening is heard as the music stopping.
constexpr double LoopSilenceSeconds = 0.75;
constexpr double LoopQuietFloor = -54.0;  // dBFS: the RMS of that stretch

struct NamedSound {
  std::string name;  // "se 07", "bgm 14", "the logo's click"
  bool music = false;
  plat::MixedSound sound;
};
// One line per sound a player would not hear as meant, naming it.
std::vector<std::string> Unheard(const std::vector<NamedSound>& sounds);

}  // namespace soundrule
