// Effect numbers: the kind of an effect actor, 0 to 127, every one named here.
#pragma once

#include <array>
#include <cstdint>

enum EffectNumber : int {
  EffectDamageBurst = 5,
  EffectDamageBurstCentre = 6,
  EffectDamageBurstAura = 7,
  EffectDamageBurstParticle = 8,
  EffectGlowPuff = 13,
  EffectFlameJet = 20,
  EffectSmoke = 27,
  EffectEncounterSymbol = 33,
  EffectBattleStartWipe = 34,
  EffectSavePoint = 35,
  EffectSavedPopup = 36,
  EffectSparkleBurst = 37,
  EffectMapExit = 38,
  EffectBossSymbol = 46,
  EffectRisingFlame = 51,
  EffectFairy = 52,
  EffectWarpFlash = 53,
  EffectPartyFigure = 54,
  EffectTitlePetal = 57,
  EffectStone = 61,
  EffectSolidObject = 62,
  EffectDropShadow = 64,
  EffectStoneWithRemains = 65,
  EffectPoisonSmoke = 66,
  EffectConfusionSmoke = 78,
  EffectGreyBossSymbol = 82,
  EffectFinalBossFigure = 83,
  EffectBossCopy = 84,
  EffectCulledOnly89 = 89,  // no routine: only the culling sees it
  EffectCulledOnly102 = 102,

  // ---- encounter symbols, the battle-start wipe, the attack box and number pop-ups ----
  EffectDamageNumber = 0,
  EffectSlashHit = 1,
  EffectAttackBox = 2,
  EffectGuard = 3,
  EffectGuardSlash = 4,
  EffectHealNumber = 23,
  EffectMiss = 25,
  EffectGuardCrash = 55,
  EffectNimbrelAttackHit = 59,
  EffectWhiteFlash = 77,
  EffectWhiteUpper = 90,
  EffectWhiteFade = 94,
  EffectSummonFlash = 105,

  // ---- bursts, emitters, drain streams, particles, marks, notices, sparks, flashes ----
  EffectStatusCure = 9,
  EffectHeal = 10,
  EffectRayBurst = 11,
  EffectStreakParticle = 12,
  EffectShardFan = 14,
  EffectPoisonMark = 15,
  EffectParalysisMark = 16,
  EffectSealMark = 17,
  EffectStatDownMark = 18,
  EffectIceSparkle = 22,
  EffectSealSpell = 24,
  EffectGuardSpell = 26,
  EffectSpeedUpStreaks = 31,
  EffectSparklePair = 32,
  EffectDriftingSparkle = 40,
  EffectRisingSparkle = 41,
  EffectDefenceUpNotice = 44,
  EffectSpeedUpNotice = 45,
  EffectSleepingMark = 60,
  EffectWakeUpSwirl = 63,
  EffectBlindMark = 68,
  EffectPowerUpAura = 69,
  EffectPowerDownAura = 70,
  EffectHpDrain = 71,
  EffectSpDrain = 72,
  EffectSleepCloud = 73,
  EffectLightning = 76,
  EffectConfusionArc = 79,
  EffectDefenceDownNotice = 86,
  EffectAttackUpNotice = 87,
  EffectAttackDownNotice = 88,
  EffectSlowStreak = 96,
  EffectRevivalSparkle = 97,
  EffectRegenerationSparkle = 106,

  // ---- projectiles, the party's special attacks, enemy attacks, summon entrances ----

  EffectFireShot = 19,
  EffectIceShot = 21,
  EffectCookie = 28,
  EffectDivingStrike = 29,
  EffectWindBlade = 30,
  EffectWideBeam = 39,
  EffectFallingStar = 42,
  EffectFallingSword = 43,
  EffectThrownSpear = 47,
  EffectDarkness = 48,
  EffectStreaks = 49,
  EffectDustStorm = 50,
  EffectCloneShadow = 56,
  EffectCurtainFans = 58,
  EffectThrownAxe = 67,
  EffectSparklingStreaks = 74,
  EffectLevelStreaks = 75,
  EffectHalvingSign = 80,
  EffectBlackGale = 81,
  EffectLava = 85,
  EffectSwordRain = 91,
  EffectTechniqueSign = 92,
  EffectTechniqueShadow = 93,
  EffectRushShow = 95,
  EffectDeathSpell = 98,
  EffectDarkOrbs = 99,
  EffectClosingRing = 100,
  EffectFallingRocks = 101,
  EffectFirstSummon = 103,
  EffectHomingShot = 104,
  EffectFourthSummon = 107,
  EffectSixthSummon = 108,
  EffectIcyOnslaught = 109,
  EffectEighthSummon = 110,
  EffectNote = 111,
  EffectSeventhSummon = 112,
  EffectCapsule = 113,
  EffectFifthSummon = 114,
  EffectCherryPetal = 115,
  EffectPillarOfLight = 116,
  EffectSecondSummon = 117,
  EffectThirdSummon = 118,
  EffectThirdEye = 119,
  EffectGiantPunch = 120,
  EffectDollStream = 121,
  EffectFerzoShot = 122,
  EffectPoisonShots = 123,
  EffectCurtainComets = 124,
  EffectSpearFromTheRight = 125,
  EffectSummoningCircle = 126,
  EffectRisingShard = 127,

  EffectNumberCount = 128,
};

// Labels 128 to 132 exist but stay empty.
constexpr int EffectNameCount = 133;
extern std::array<std::array<char, 256>, EffectNameCount> EffectNameTable;

// The field's standing objects: they live until the floor is left, wherever the camera is.
constexpr bool IsFieldObjectEffect(int number) {
  switch (number) {
    case EffectEncounterSymbol:
    case EffectSavePoint:
    case EffectMapExit:
    case EffectBossSymbol:
    case EffectFairy:
    case EffectPartyFigure:
    case EffectStone:
    case EffectSolidObject:
    case EffectDropShadow:
    case EffectStoneWithRemains:
    case EffectGreyBossSymbol:
    case EffectFinalBossFigure: return true;
    default: return false;
  }
}

// Runs the routine of the actor's number once, then frees it if it drifted far out of view.
void UpdateEffectActor(int number, int slot);
