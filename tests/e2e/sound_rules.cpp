/*
 * Measures mixed sounds' levels in dBFS and turns them into readable reports. Measure gives a peak
 * and an RMS level over raw samples, LoudestStretch and QuietestLoopedStretch slide a window to
 * find the loudest and the quietest stretch, and Facts writes one summary line per sound. Unheard
 * runs the same measures at each sound's own gain against the floors, returning one message per
 * failed check, so a sound may add several messages or none.
 */
#include "e2e/sound_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace soundrule {

namespace {

// Full scale is 32768, so a peak of 16384 gives 20·log10(0.5) ≈ -6.0 dBFS; silence, with amplitude
// 0, maps to minus infinity instead of a log of zero.
double Dbfs(double amplitude) {
  return amplitude > 0 ? 20.0 * std::log10(amplitude / 32768.0) : -std::numeric_limits<double>::infinity();
}

std::string Db(double db) {
  char text[32];
  // Silence is labelled here so every level in a message ends in the same unit.
  if (std::isinf(db)) return "-inf dBFS";
  std::snprintf(text, sizeof text, "%.1f dBFS", db);
  return text;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", s);
  return text;
}

}  // namespace

Loudness Measure(const std::int16_t* pcm, std::size_t count, double gain) {
  int peak = 0;
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int v = pcm[i];
    peak = std::max(peak, std::abs(v));
    sum += static_cast<double>(v) * v;
  }
  // An empty buffer reads as silence, -inf for both peak and RMS, rather than dividing by zero.
  const double rms = count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
  return {Dbfs(peak * gain), Dbfs(rms * gain)};
}

double LoudestStretch(const plat::MixedSound& s, double seconds, double gain) {
  const std::size_t ch = static_cast<std::size_t>(std::max(s.channels, 1));
  const std::size_t total = s.pcm.size();
  // The window counts interleaved samples, so 0.1 s at 44100 Hz stereo is 4410 × 2 = 8820; a sound
  // shorter than that is measured whole.
  const std::size_t window = std::min(total, static_cast<std::size_t>(seconds * s.rate) * ch);
  if (window == 0) return Dbfs(0);
  // A running sum of squares over the window, moved a frame at a time.
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < total; ++i) {
    sum += static_cast<double>(s.pcm[i]) * s.pcm[i];
    if (i >= window) sum -= static_cast<double>(s.pcm[i - window]) * s.pcm[i - window];
    // Only windows that are full are compared, so a quiet lead-in is never averaged over fewer
    // samples.
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return Dbfs(std::sqrt(best / static_cast<double>(window)) * gain);
}

Stretch QuietestLoopedStretch(const plat::MixedSound& s, double seconds, double gain) {
  const std::size_t ch = static_cast<std::size_t>(std::max(s.channels, 1));
  const std::size_t frames = s.pcm.size() / ch;
  // The loop start is clamped into 0..frames, so a negative or too-late loop point cannot index
  // outside the buffer.
  const std::size_t loop =
      std::min(frames, static_cast<std::size_t>(std::max<long long>(s.askedLoopStart, 0)));
  const std::size_t length = frames - loop;  // the looped part, in frames
  if (length == 0 || s.rate <= 0) return {Dbfs(0), 0};
  const std::size_t window =
      std::min(length, std::max<std::size_t>(1, static_cast<std::size_t>(seconds * s.rate)));
  const auto energy = [&](std::size_t i) {  // of frame i of the looped part, round and round
    // Frames past the end wrap to the loop start as playback does: with loop 1000 and 5000 frames,
    // a 1000-frame window from i = 3500 covers frames 4500–4999 and then 1000–1499.
    const std::size_t f = loop + i % length;
    long long e = 0;
    for (std::size_t c = 0; c < ch; ++c) e += static_cast<long long>(s.pcm[f * ch + c]) * s.pcm[f * ch + c];
    return e;
  };
  // A running sum of squares over the window, moved a frame at a time once round the loop,
  // in whole numbers so that nothing is lost over a long track.
  long long sum = 0;
  for (std::size_t i = 0; i < window; ++i) sum += energy(i);
  long long least = sum;
  std::size_t leastAt = 0;
  for (std::size_t i = 1; i < length; ++i) {
    // Each step adds the frame entering the window and drops the one leaving it, giving one window
    // per starting frame of the loop.
    sum += energy(i + window - 1) - energy(i - 1);
    if (sum < least) {
      least = sum;
      leastAt = i;
    }
  }
  // The RMS divides by samples across all channels; the time returned is where the quietest window
  // starts, in seconds from the track's start.
  return {Dbfs(std::sqrt(static_cast<double>(least) / static_cast<double>(window * ch)) * gain),
          static_cast<double>(loop + leastAt) / s.rate};
}

std::string Facts(const plat::MixedSound& s, bool music) {
  const Loudness l = Measure(s.pcm.data(), s.pcm.size());
  std::string out = Seconds(s.rate > 0 ? static_cast<double>(s.frames()) / s.rate : 0) + ", " +
                    std::to_string(s.rate) + " Hz " + (s.channels == 2 ? "stereo" : "mono") + ", peak " +
                    Db(l.peak) + ", rms " + Db(l.rms) + ", at gain " + std::to_string(s.gain).substr(0, 5);
  if (music)
    out += s.askedLoopStart > 0 && s.rate > 0
               ? ", loops from " + Seconds(static_cast<double>(s.askedLoopStart) / s.rate)
               : ", loops from the start";
  return out;
}

std::vector<std::string> Unheard(const std::vector<NamedSound>& sounds) {
  std::vector<std::string> out;
  for (const NamedSound& n : sounds) {
    const plat::MixedSound& s = n.sound;
    const std::string at = " at the game's volume (gain " + std::to_string(s.gain).substr(0, 5) + ")";
    // A sound without samples or rate gets this one message and no other check, since every later
    // measure divides by the rate.
    if (s.frames() <= 0 || s.rate <= 0) {
      out.push_back(n.name + ": holds no samples");
      continue;
    }
    if (!n.music) {
      const Loudness l = Measure(s.pcm.data(), s.pcm.size(), s.gain);
      if (l.peak < EffectPeakFloor)
        out.push_back(n.name + ": peaks at " + Db(l.peak) + at + ", under the floor of " +
                      Db(EffectPeakFloor));
      const double loud = LoudestStretch(s, 0.1, s.gain);
      if (loud < EffectLoudFloor)
        out.push_back(n.name + ": its loudest tenth of a second is " + Db(loud) + " rms" + at +
                      ", under the floor of " + Db(EffectLoudFloor));
      continue;
    }
    const double length = static_cast<double>(s.frames()) / s.rate;
    const double loop = static_cast<double>(s.askedLoopStart) / s.rate;
    if (length < loop + TrackPastLoop)
      out.push_back(n.name + ": " + Seconds(length) + " long, not " + Seconds(TrackPastLoop) +
                    " past the point its loop goes back to, " + Seconds(loop));
    const std::size_t head =
        std::min(s.pcm.size(), static_cast<std::size_t>(s.rate / 2) * static_cast<std::size_t>(s.channels));
    const double start = Measure(s.pcm.data(), head, s.gain).rms;
    if (start < TrackStartFloor)
      out.push_back(n.name + ": its first half second is " + Db(start) + " rms" + at +
                    ", under the floor of " + Db(TrackStartFloor));
    const Stretch quiet = QuietestLoopedStretch(s, LoopSilenceSeconds, s.gain);
    if (quiet.rms < LoopQuietFloor)
      out.push_back(n.name + ": its loop falls silent for " + Seconds(LoopSilenceSeconds) + " from " +
                    Seconds(quiet.at) + ", " + Db(quiet.rms) + " rms" + at + ", under the floor of " +
                    Db(LoopQuietFloor));
  }
  return out;
}

}  // namespace soundrule
