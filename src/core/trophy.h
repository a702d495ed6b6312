// The ten trophies of the installation, their banner, and the completion rates whose
// 100 % awards one.
#pragma once

#include <array>
#include <cstdint>

#include "core/save_files.h"

constexpr int TrophyCount = 10;
constexpr int HiddenBossFlagWord = 20;  // word of TrophyData
constexpr int TrophyBannerFrames = 140;

enum TrophyNumber : int {
  TrophyNormalEnding = 0,
  TrophyItemBook = 1,
  TrophyMonsterBook = 2,
  TrophyChests = 3,
  TrophyFastClear = 4,
  TrophyLevel30 = 5,
  TrophyFinishingMove = 6,
  TrophyHotSpring = 7,
  TrophyMagicMastery = 8,
  TrophyAll = 9,
};

// The texts of the title's trophy list, by trophy.
inline constexpr std::array<const char*, TrophyCount> TrophyTexts = {
    "難易度ノーマルでエンディングを見る",
    "アイテム図鑑を100％にする",
    "モンスター図鑑を100％にする",
    "宝箱取得率を100％にする",
    "4時間以内にクリアする",
    "1キャラのレベルを30にする",
    "龍獄殺を決める",
    "温泉に行く",
    "ティベリンの魔法の修練レベルを全てMAXにする",
    "全てのPLAYING LEVELを達成する",
};

extern std::array<std::int32_t, TrophyCount> TrophyBannerPending;
extern std::array<std::int32_t, TrophyCount> TrophyBannerQueue;
extern std::int32_t TrophyBannerTimer;

// Awards trophy t (0..9) unless held: set, banner, write Trophy.dat, check for trophy 9.
void UnlockTrophy(int t);
// Trophy 9 once 0..8 are held; writes Trophy.dat in every case.
void CheckAllTrophies();
// The PLAYING LEVEL: words 0..15 of TrophyData above 0.
int CountTrophies();

// Rates are fractions 0.0..1.0 over the slot in play; reaching 1.0 awards the trophy.
float ComputeItemBookRate(int list);  // list 0..5, -1 for all six (only that awards)
float ComputeMonsterBookRate();       // enemy types 0..42
float ComputeChestRate();             // every chest of ChestTable
int SumMonsterCounts();               // enemy types 0..34

// Once per frame after the fade, in every scene.
void DrawTrophyBanner();

void ResetTrophyState();
