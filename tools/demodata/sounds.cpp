// Sound effects, music tracks and the logo's clicks.
#include "data_set.h"
#include "sound_synth.h"

namespace demo {

namespace {

// Lengths the game relies on: the staff roll runs about 9,300 frames and fades from
// frame 9210; the last boss's loop restarts at 27.777 s, so its track must be longer.
double TrackSeconds(int track) {
  switch (track) {
    case 0: return 4.0;     // victory fanfare, played once
    case 2: return 4.5;     // defeat, played once
    case 13: return 162.0;  // staff roll, played once
    case 14: return 34.0;
    default: return 16.0;
  }
}

}  // namespace

void AddSounds(DataSet& set) {
  for (int n = 0; n < 64; ++n) set.Add(Format("img/se/se%02d.mp3", n), EncodeMp3(SynthesizeCue(n), 32));
  for (int t = 0; t < 15; ++t) {
    const bool once = t == 0 || t == 2 || t == 13;
    set.Add(Format("img/bgm/%02d.mp3", t), EncodeMp3(SynthesizeTune(t, TrackSeconds(t), once), 32));
  }
  set.Add("img/cp/Sound.mp3", EncodeMp3(SynthesizeCue(20), 32));
  set.Add("img/cp/sound2.mp3", EncodeMp3(SynthesizeCue(23), 32));
}

}  // namespace demo
