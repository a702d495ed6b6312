// One routine per effect number, chosen by a switch, then the culling of effects that
// drifted far outside the view.
#include "core/actor.h"
#include "core/actor_routines.h"
#include "core/block_tables.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// Most effects never free themselves and rely on this: projectiles and streaks fly until
// their centre leaves a margin around the view. The bounds themselves keep the actor.
void CullOutsideCamera(int number, int slot) {
  if (IsFieldObjectEffect(number)) return;
  const Actor& a = ActorTable[slot];
  const float dx = a.centerX - CameraX;
  const float dy = a.centerY - CameraY;
  if (dx < -300 || dx > 1580) ResetActor(slot);
  if (dy < -400 || dy > 1120) ResetActor(slot);
}

}  // namespace

void UpdateEffectActor(int number, int slot) {
  if (!IsActorSlot(slot)) return;
  switch (number) {
    case 5: UpdateDamageBurstEffect(slot); break;
    case 6: UpdateDamageBurstCentreEffect(slot); break;
    case 7: UpdateDamageBurstAuraEffect(slot); break;
    case 8: UpdateDamageBurstParticleEffect(slot); break;
    case 13: UpdateGlowPuffEffect(slot); break;
    case 20: UpdateFlameEffect(slot); break;
    case 27: UpdateSmokeEffect(slot); break;
    case 35: UpdateSavePoint(slot); break;
    case 36: UpdateSavedPopup(slot); break;
    case 37: UpdateSparkleBurstEffect(slot); break;
    case 38: UpdateMapExit(slot); break;
    case 51: UpdateFlameEffect(slot); break;
    case 52: UpdateFairyNpc(slot); break;
    case 53: UpdateWarpFlashEffect(slot); break;
    case 54: UpdatePartyMemberFigure(slot); break;
    case 57: UpdateTitlePetalEffect(slot); break;
    case 61: UpdateMapObject0(slot); break;
    case 62: UpdateMapObject1(slot); break;
    case 64: UpdateDropShadow(slot); break;
    case 65: UpdateMapObject2(slot); break;
    case 66: UpdateSmokeEffect(slot); break;
    case 78: UpdateSmokeEffect(slot); break;
    case 83: UpdateFinalBossFigure(slot); break;
    case 84: UpdateFinalBossStandingFigure(slot); break;

    // ---- encounter symbols, the battle-start wipe, the attack box and number pop-ups ----
    case EffectDamageNumber: UpdateDamageNumberEffect(slot); break;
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

    // ---- projectiles, the party's special attacks, enemy attacks, summon entrances ----


    // 89 and 102 have no routine: they only take part in the culling.
    case 89:
    case 102: break;

    // The encounter symbols, the battle-start wipe and the battle's effects belong to the
    // encounter and battle code, which is not in the game yet: until then an actor of
    // those numbers stands where it was spawned. Numbers above 127 have no routine.
    default: break;
  }
  CullOutsideCamera(ActorTable[slot].number, slot);
}

void RunEffectRoutine(int slot) {
  if (!IsActorSlot(slot)) return;
  UpdateEffectActor(ActorTable[slot].number, slot);
}
