// One routine per effect number, chosen by a switch, then the culling of effects that
// drifted far outside the view.
#include "core/actor.h"
#include "core/actor_routines.h"
#include "core/block_tables.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// Most effects never free themselves and rely on this: projectiles and streaks fly until
// their centre leaves a margin around the view. The bounds themselves keep the actor.
void CullOutsideCamera(int number, int slot) {
  // Field objects are never culled, however far they are from the camera.
  if (IsFieldObjectEffect(number)) return;
  const Actor& a = ActorTable[slot];
  const float dx = a.centerX - CameraX;
  const float dy = a.centerY - CameraY;
  // Relative to the camera, x must stay between -300 and ViewWidth + 300 (1580), and y between
  // -400 and ViewHeight + 400 (1120). Either test on its own frees the actor.
  if (dx < -300 || dx > ViewWidth + 300) ResetActor(slot);
  if (dy < -400 || dy > ViewHeight + 400) ResetActor(slot);
}

}  // namespace

// Each call runs at most one routine, then always runs the culling, including for numbers with no
// case. The culling reads the slot's current number, not the argument, so it judges whatever the
// routine left in the slot.
void UpdateEffectActor(int number, int slot) {
  // Invalid slots return before any routine or culling can index the table.
  if (!IsActorSlot(slot)) return;
  switch (number) {
    case EffectDamageBurst: UpdateDamageBurstEffect(slot); break;
    case EffectDamageBurstCentre: UpdateDamageBurstCentreEffect(slot); break;
    case EffectDamageBurstAura: UpdateDamageBurstAuraEffect(slot); break;
    case EffectDamageBurstParticle: UpdateDamageBurstParticleEffect(slot); break;
    case EffectGlowPuff: UpdateGlowPuffEffect(slot); break;
    // The flame jet and the rising flame (case 328) share one routine, which tells them apart by
    // their number.
    case EffectFlameJet: UpdateFlameEffect(slot); break;
    // Plain, poison and confusion smoke all go to UpdateSmokeEffect, which picks each puff's look
    // from its number.
    case EffectSmoke: UpdateSmokeEffect(slot); break;
    case EffectSavePoint: UpdateSavePoint(slot); break;
    case EffectSavedPopup: UpdateSavedPopup(slot); break;
    case EffectSparkleBurst: UpdateSparkleBurstEffect(slot); break;
    case EffectMapExit: UpdateMapExit(slot); break;
    case EffectRisingFlame: UpdateFlameEffect(slot); break;
    case EffectFairy: UpdateFairyNpc(slot); break;
    case EffectWarpFlash: UpdateWarpFlashEffect(slot); break;
    case EffectPartyFigure: UpdatePartyMemberFigure(slot); break;
    case EffectTitlePetal: UpdateTitlePetalEffect(slot); break;
    // The map objects from here to the drop shadow are field objects, so the culling below leaves
    // them alone.
    case EffectStone: UpdateMapObject0(slot); break;
    case EffectSolidObject: UpdateMapObject1(slot); break;
    case EffectDropShadow: UpdateDropShadow(slot); break;
    case EffectStoneWithRemains: UpdateMapObject2(slot); break;
    case EffectPoisonSmoke: UpdateSmokeEffect(slot); break;
    case EffectConfusionSmoke: UpdateSmokeEffect(slot); break;
    // The final boss figure is a field object, but its copy (84) is not, so the copy can still be
    // culled.
    case EffectFinalBossFigure: UpdateFinalBossFigure(slot); break;
    case EffectBossCopy: UpdateFinalBossStandingFigure(slot); break;

    // ---- encounter symbols, the battle-start wipe, the attack box and number pop-ups ----
    case EffectDamageNumber: UpdateDamageNumberEffect(slot); break;
    // The pop-ups and hit marks in this group are left to the culling unless their own routines
    // free them.
    case EffectSlashHit: UpdateSlashHitEffect(slot); break;
    case EffectAttackBox: UpdateAttackBoxEffect(slot); break;
    case EffectGuard: UpdateGuardEffect(slot); break;
    case EffectGuardSlash: UpdateGuardSlashEffect(slot); break;
    case EffectHealNumber: UpdateHealNumberEffect(slot); break;
    case EffectMiss: UpdateMissEffect(slot); break;
    case EffectEncounterSymbol: UpdateEncounterSymbol(slot); break;
    case EffectBattleStartWipe: UpdateBattleStartWipe(slot); break;
    case EffectBossSymbol: UpdateBossEncounterSymbol(slot); break;
    case EffectGuardCrash: UpdateGuardCrashEffect(slot); break;
    case EffectNimbrelAttackHit: UpdateNimbrelAttackHitEffect(slot); break;
    case EffectWhiteFlash: UpdateWhiteFlashEffect(slot); break;
    case EffectGreyBossSymbol: UpdateGreyBossEncounterSymbol(slot); break;
    case EffectWhiteUpper: UpdateWhiteUpperEffect(slot); break;
    case EffectWhiteFade: UpdateWhiteFadeEffect(slot); break;
    case EffectSummonFlash: UpdateFlashEffect(slot); break;

    // ---- bursts, emitters, drain streams, particles, marks, notices, sparks, flashes ----
    case EffectStatusCure: UpdateStatusCureEffect(slot); break;
    case EffectHeal: UpdateHealEffect(slot); break;
    case EffectRayBurst: UpdateRayEffect(slot); break;
    case EffectStreakParticle: UpdateParticle00Effect(slot); break;
    case EffectShardFan: UpdateParticle02Effect(slot); break;
    case EffectPoisonMark: UpdatePoisonMarkEffect(slot); break;
    case EffectParalysisMark: UpdateParalysisMarkEffect(slot); break;
    case EffectSealMark: UpdateSealMarkEffect(slot); break;
    case EffectStatDownMark: UpdateStatDownMarkEffect(slot); break;
    case EffectIceSparkle: UpdateColdParticleEffect(slot); break;
    case EffectSealSpell: UpdateSealSpellEffect(slot); break;
    case EffectGuardSpell: UpdateGuardSpellEffect(slot); break;
    case EffectSpeedUpStreaks: UpdateSpeedUpEffect(slot); break;
    case EffectSparklePair: UpdateParticle03Effect(slot); break;
    case EffectDriftingSparkle: UpdateBlueParticle0Effect(slot); break;
    case EffectRisingSparkle: UpdateBlueParticle1Effect(slot); break;
    // The defence-up, speed-up and defence-down notices (44, 45 and 86) share one routine. The
    // attack notices (87 and 88) share another.
    case EffectDefenceUpNotice: UpdateStatChangeNotice(slot); break;
    case EffectSpeedUpNotice: UpdateStatChangeNotice(slot); break;
    case EffectSleepingMark: UpdateSleepingMarkEffect(slot); break;
    case EffectWakeUpSwirl: UpdateWakeUpEffect(slot); break;
    case EffectBlindMark: UpdateBlindMarkEffect(slot); break;
    // Power up and power down share one routine, as do the HP and SP drains below.
    case EffectPowerUpAura: UpdatePowerUpEffect(slot); break;
    case EffectPowerDownAura: UpdatePowerUpEffect(slot); break;
    case EffectHpDrain: UpdateSpDrainEffect(slot); break;
    case EffectSpDrain: UpdateSpDrainEffect(slot); break;
    case EffectSleepCloud: UpdateSleepEffect(slot); break;
    case EffectLightning: UpdateThunderEffect(slot); break;
    case EffectConfusionArc: UpdateConfusionEffect(slot); break;
    case EffectDefenceDownNotice: UpdateStatChangeNotice(slot); break;
    case EffectAttackUpNotice: UpdatePowerUpNotice(slot); break;
    case EffectAttackDownNotice: UpdatePowerUpNotice(slot); break;
    case EffectSlowStreak: UpdateSlowEffect(slot); break;
    case EffectRevivalSparkle: UpdateReviveEffect(slot); break;
    case EffectRegenerationSparkle: UpdateRegenerationEffect(slot); break;

    // ---- projectiles, the party's special attacks, enemy attacks, summon entrances ----
    case EffectFireShot: UpdateFireShotEffect(slot); break;
    case EffectIceShot: UpdateColdEffect(slot); break;
    case EffectCookie: UpdateCookieEffect(slot); break;
    // Routine names here do not always match the effect names. Each effect number is bound to the
    // routine named in its case, so a change must follow the routine's name, not the effect's.
    case EffectDivingStrike: UpdateExtraAttackEffect(slot); break;
    case EffectWindBlade: UpdateWindEffect(slot); break;
    case EffectWideBeam: UpdateBeamSpellEffect(slot); break;
    case EffectFallingStar: UpdateStarAttackEffect(slot); break;
    case EffectFallingSword: UpdateFallingSwordEffect(slot); break;
    case EffectThrownSpear: UpdateSpearEffect(slot); break;
    case EffectDarkness: UpdateDarknessEffect(slot); break;
    case EffectStreaks: UpdateDrevakAttackEffect(slot); break;
    case EffectSparklingStreaks: UpdateDrevakAttack1Effect(slot); break;
    case EffectLevelStreaks: UpdateDrevakAttack2Effect(slot); break;
    case EffectDustStorm: UpdateDustEffect(slot); break;
    case EffectCurtainFans: UpdateNimbrelAttackEffect(slot); break;
    case EffectCurtainComets: UpdateTobranelEffect(slot); break;
    case EffectCloneShadow: UpdateShadowEffect(slot); break;
    case EffectSwordRain: UpdateSwordRainEffect(slot); break;
    case EffectSpearFromTheRight: UpdateSpearThrowEffect(slot); break;
    case EffectRisingShard: UpdateGarmenaExtraBeforeEffect(slot); break;
    case EffectTechniqueSign: UpdateZobennaWordEffect(slot); break;
    case EffectTechniqueShadow: UpdateZobennaShadowEffect(slot); break;
    case EffectRushShow: UpdateZobennaExtraEffect(slot); break;
    case EffectDeathSpell: UpdateDeathEffect(slot); break;
    case EffectDarkOrbs: UpdateIlmedaSpell0Effect(slot); break;
    case EffectClosingRing: UpdateIlmedaSpell1Effect(slot); break;
    case EffectFallingRocks: UpdateIlmedaSpell2Effect(slot); break;
    case EffectHomingShot: UpdateHomingShotEffect(slot); break;
    case EffectThrownAxe: UpdateAxeEffect(slot); break;
    case EffectHalvingSign: UpdateHpHalfEffect(slot); break;
    case EffectBlackGale: UpdateBlackWindEffect(slot); break;
    case EffectLava: UpdateLavaEffect(slot); break;
    case EffectGiantPunch: UpdateGiantPunchEffect(slot); break;
    case EffectDollStream: UpdateDollStreamEffect(slot); break;
    case EffectFerzoShot: UpdateFerzoShotEffect(slot); break;
    case EffectPoisonShots: UpdatePoisonShotEffect(slot); break;
    // The summoning circle and the eight summon entrances (103, 107, 108, 110, 112, 114, 117 and
    // 118) each have their own routine.
    case EffectSummoningCircle: UpdateIllusionSummonEffect(slot); break;
    case EffectFirstSummon: UpdateSofigaSummonEffect(slot); break;
    case EffectSecondSummon: UpdateRuvessaSummonEffect(slot); break;
    case EffectThirdSummon: UpdateZefinaSummonEffect(slot); break;
    case EffectFourthSummon: UpdateSistersSummonEffect(slot); break;
    case EffectFifthSummon: UpdateSorbiHenamSummonEffect(slot); break;
    case EffectSixthSummon: UpdateYormiSummonEffect(slot); break;
    case EffectSeventhSummon: UpdateHortenaSummonEffect(slot); break;
    case EffectEighthSummon: UpdateGavoliSummonEffect(slot); break;
    case EffectPillarOfLight: UpdateBealEffect(slot); break;
    case EffectThirdEye: UpdateThirdEyeEffect(slot); break;
    case EffectIcyOnslaught: UpdateYormiFreezeEffect(slot); break;
    case EffectCapsule: UpdateCapsuleEffect(slot); break;
    // Numbers 115 and 111 run the cherry petal and note routines, which are distinct from the
    // title's petal (57).
    case EffectCherryPetal: UpdateSakuraEffect(slot); break;
    case EffectNote: UpdateMelodyEffect(slot); break;

    // No routine: they only take part in the culling.
    case EffectCulledOnly89:
    // These two numbers run nothing, so they stay exactly as spawned until the culling takes them.
    case EffectCulledOnly102: break;

    // Numbers above 127 have no routine: such an effect stands where it was spawned
    // until the culling takes it.
    default: break;
  }
  // Runs after every case, so any effect that never frees itself is kept only as long as it stays
  // near the view.
  CullOutsideCamera(ActorTable[slot].number, slot);
}

void RunEffectRoutine(int slot) {
  // Reads the number from the slot itself, so the routine is always the one for what the slot
  // currently holds.
  if (!IsActorSlot(slot)) return;
  UpdateEffectActor(ActorTable[slot].number, slot);
}
