// Music, sound effects and the full-screen fade that scenes hand over behind.
#pragma once

#include <array>
#include <cstdint>

constexpr int BgmCount = 15;
constexpr int SoundEffectCount = 64;
constexpr int Bgm14LoopStartMs = 27777;

// Sound handles of "img/bgm/%02d.mp3" (-1 for a track that failed to load) and of
// "img/se/se%02d.mp3" (loading stops at the first failure, which holds -1; later ones stay 0).
extern std::array<std::int32_t, BgmCount> BgmHandles;
extern std::array<std::int32_t, SoundEffectCount> SoundEffectHandles;

enum FadeStateValue : std::int32_t { FadeNone = 0, FadeOut = 1, FadeIn = 2 };

// The screen fade. A scene starts one by writing these words; UpdateScreenFade advances
// and draws it once per frame, after the scene.
extern std::int32_t FadeState;   // FadeStateValue
extern std::int32_t FadeFrame;   // frames since the fade started
extern std::int32_t FadeStep;    // alpha per frame
extern std::int32_t FadeLevel;   // 0..255, the alpha drawn this frame
extern std::int32_t FadeColour;  // colour of the box
extern std::int32_t FadeAutoIn;  // 1: a finished fade-out turns into a fade-in

// Handle volume (0..255) of a volume setting in percent: the whole part of setting x 2.55.
int VolumeFromSetting(int percent);
// A volume setting onto the 15 tracks, or onto the 64 effect handles.
void SetBgmVolume(int percent);
void SetSoundEffectVolume(int percent);

void PlaySoundEffect(int n);  // n 0..63, once, from the start; anything else plays nothing
void PlayBgm(int n);          // n 0..14, looped; the track already playing goes on
void StopAllBgm();

void LoadBgm();
void LoadSoundEffects();
void UpdateScreenFade();

// Writes the words that start a fade, as every scene does.
void StartFade(int state, int step);

void ResetSoundState();
