// The effect routines, by family. Each takes the slot of its actor and runs once per
// frame through UpdateEffectActor; none of them draws.
#pragma once

// Save points and floor exits, and the two effects a save shows.
void UpdateSavePoint(int slot);
void UpdateSavedPopup(int slot);
void UpdateSparkleBurstEffect(int slot);
void UpdateMapExit(int slot);

// Field figures, solid objects and scene flourishes.
void UpdateFairyNpc(int slot);
void UpdateWarpFlashEffect(int slot);
void UpdatePartyMemberFigure(int slot);
void UpdateTitlePetalEffect(int slot);
void UpdateMapObject0(int slot);  // breakable stone
void UpdateMapObject2(int slot);  // breakable stone that leaves remains
void UpdateMapObject1(int slot);
void UpdateDropShadow(int slot);
void UpdateFinalBossFigure(int slot);
void UpdateFinalBossStandingFigure(int slot);

// Bursts, flames and smoke that the field player's hazards and the stones scatter.
void UpdateDamageBurstEffect(int slot);
void UpdateDamageBurstCentreEffect(int slot);
void UpdateDamageBurstAuraEffect(int slot);
void UpdateDamageBurstParticleEffect(int slot);
void UpdateFlameEffect(int slot);  // the flame jet (20) and the rising flame (51)
void UpdateGlowPuffEffect(int slot);
void UpdateSmokeEffect(int slot);  // smoke (27), poison smoke (66), confusion smoke (78)

// ---- encounter symbols, the battle-start wipe, the attack box and number pop-ups ----

// Encounter symbols on the field and the wipe into the battle.
void UpdateEncounterSymbol(int slot);
void UpdateBossEncounterSymbol(int slot);
void UpdateGreyBossEncounterSymbol(int slot);
void UpdateBattleStartWipe(int slot);

// The party's attack box, hit sparks, guard flashes and number pop-ups.
void UpdateDamageNumberEffect(int slot);
void UpdateSlashHitEffect(int slot);
void UpdateAttackBoxEffect(int slot);
void UpdateGuardEffect(int slot);
void UpdateGuardSlashEffect(int slot);
void UpdateHealNumberEffect(int slot);
void UpdateMissEffect(int slot);

// Bursts that mark a strong hit, and the screen flashes.
void UpdateGuardCrashEffect(int slot);
void UpdateNimbrelAttackHitEffect(int slot);
void UpdateWhiteUpperEffect(int slot);
void UpdateWhiteFlashEffect(int slot);
void UpdateWhiteFadeEffect(int slot);
void UpdateFlashEffect(int slot);

// ---- bursts, emitters, drain streams, particles, marks, notices, sparks, flashes ----

// ---- projectiles, the party's special attacks, enemy attacks, summon entrances ----
