/*
 * Synthesizes mono 16-bit PCM at SampleRate for short cues and longer tunes, each shaped entirely
 * by an integer, and encodes any PCM to MP3 with LAME. Both synthesizers turn semitone offsets
 * into frequency with NoteHz, pick a waveform with Voice from their number, and scale through
 * ToSample. EncodeMp3 stands apart: it returns an empty vector when LAME cannot start or rejects
 * its settings.
 */
#include "sound_synth.h"

#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {

namespace {

constexpr double Pi = 3.14159265358979;

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Clamps to [-1, 1] and scales to ±30000, leaving headroom below the int16 limit of 32767.
std::int16_t ToSample(double v) { return static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 30000.0); }

// A soft square-ish voice: the odd harmonics are what make short cues audible on small speakers.
double Voice(double phase, int timbre) {
  const double s = std::sin(phase);
  // A negative timbre that is not a multiple of 4 gives a negative remainder and so falls to the
  // default voice.
  switch (timbre % 4) {
    case 0: return s;
    case 1: return s + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
    case 2: return std::asin(s) * 2 / Pi;  // triangle
    default: return s * 0.7 + std::sin(2 * phase) * 0.3;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeMp3(const std::vector<std::int16_t>& pcm, int kbps) {
  std::vector<std::uint8_t> out;
  lame_global_flags* lame = lame_init();
  if (!lame) return out;
  lame_set_num_channels(lame, 1);
  lame_set_in_samplerate(lame, SampleRate);
  lame_set_out_samplerate(lame, SampleRate);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, kbps);
  lame_set_quality(lame, 7);
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return out;
  }
  std::vector<std::int16_t> samples = pcm;
  // Holds LAME's worst-case output of 1.25 bytes per sample plus 7200. The same buffer is reused
  // for the flush.
  std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
  // The encoder is mono, so the same samples are passed as both channel arguments.
  const int n = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                                   buffer.data(), static_cast<int>(buffer.size()));
  if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
  // Without the flush, the final buffered frames would be lost from the output.
  const int m = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
  if (m > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + m);
  lame_close(lame);
  return out;
}

std::vector<std::int16_t> SynthesizeCue(int number) {
  // Cues climb through a pentatonic scale; every eighth one sweeps, to read as a whoosh.
  constexpr std::array<int, 5> Scale{0, 2, 4, 7, 9};
  // For example, number 7 gives Scale[2] = 4 and (7 / 5) % 3 = 1, so the pitch is -9 + 4 + 12 = 7
  // semitones above A4.
  const int pitch = -9 + Scale[number % 5] + 12 * ((number / 5) % 3);
  // Durations are 0.12 to 0.21 s; at 22050 Hz the shortest is 2646 samples.
  const double seconds = 0.12 + 0.03 * (number % 4);
  const int count = static_cast<int>(seconds * SampleRate);
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(count));
  double phase = 0;
  const bool sweep = number % 8 == 5;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    // A sweep falls from 1.5 times the note's frequency to nearly 0.5 times. Otherwise, cue
    // numbers that are multiples of 3 jump up by 1.5 times for their second half.
    const double hz = NoteHz(pitch) * (sweep ? (1.5 - t) : (1.0 + 0.5 * (t > 0.5 && number % 3 == 0)));
    // The phase is accumulated rather than computed as t·hz, so changes in frequency do not make
    // the waveform jump.
    phase += 2 * Pi * hz / SampleRate;
    // The envelope rises to full volume by t = 1/40, then decays as (1 - t)^1.5 to silence at the
    // end.
    const double envelope = std::min(1.0, t * 40) * std::pow(1 - t, 1.5);
    pcm[static_cast<std::size_t>(i)] = ToSample(0.5 * envelope * Voice(phase, number));
  }
  return pcm;
}

std::vector<std::int16_t> SynthesizeTune(int track, double seconds, bool fadeOut) {
  const int count = static_cast<int>(seconds * SampleRate);
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(count));
  constexpr std::array<int, 7> Major{0, 2, 4, 5, 7, 9, 11};
  constexpr std::array<int, 7> Minor{0, 2, 3, 5, 7, 8, 10};
  const bool minor = track == 2 || track == 4 || track == 5 || track == 11 || track == 14;
  const auto& scale = minor ? Minor : Major;
  // For example, track 3 gives -14 + 15 % 12 = -11 semitones from A4.
  const int root = -14 + (track * 5) % 12;
  // Tempo ranges from 80 to 149 beats per minute; track 1 gets 93 bpm, about 0.645 s per beat.
  const double beat = 60.0 / (80 + (track * 13) % 70);  // seconds per beat
  // A four-bar phrase of scale degrees, built from the track number so each track differs.
  std::array<int, 16> phrase{};
  std::uint32_t s = 0x9E3779B9u * static_cast<std::uint32_t>(track + 1);
  int degree = 0;
  for (int& p : phrase) {
    s = s * 1664525u + 1013904223u;
    // Each step moves the degree by -2 to +2, taken from the generator's top bits, and clamps it
    // to -3..9.
    degree = std::clamp(degree + static_cast<int>((s >> 28) % 5) - 2, -3, 9);
    p = degree;
  }
  constexpr std::array<int, 4> Chords{0, 5, 3, 4};
  double melodyPhase = 0, bassPhase = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    const int step = static_cast<int>(t / beat);
    const double inBeat = t / beat - step;
    const int d = phrase[static_cast<std::size_t>(step % 16)];
    const int octave = d < 0 ? -1 : d / 7;
    // Negative degrees wrap into the scale an octave down; for example, d = -2 plays scale[5] in
    // octave -1.
    const int melody = root + 12 + scale[static_cast<std::size_t>(((d % 7) + 7) % 7)] + 12 * octave;
    // The bass changes chord every four beats, cycling through degrees 0, 5, 3 and 4.
    const int chord = Chords[static_cast<std::size_t>((step / 4) % 4)];
    const int bass = root - 12 + scale[static_cast<std::size_t>(chord)];
    melodyPhase += 2 * Pi * NoteHz(melody) / SampleRate;
    bassPhase += 2 * Pi * NoteHz(bass) / SampleRate;
    const double noteEnv = std::min(1.0, inBeat * 30) * std::exp(-3 * inBeat);
    double v = 0.28 * noteEnv * Voice(melodyPhase, track) + 0.22 * std::sin(bassPhase);
    if (track % 3 == 0 && inBeat < 0.05) v += 0.1 * std::sin(t * 9000) * (1 - inBeat / 0.05);
    double master = std::min(1.0, t * 20);
    // The fade takes the last 1.5 s down to silence at the end.
    if (fadeOut) master *= std::min(1.0, (seconds - t) / 1.5);
    pcm[static_cast<std::size_t>(i)] = ToSample(v * master);
  }
  return pcm;
}

}  // namespace demo
