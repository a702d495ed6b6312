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

// ---- bursts, emitters, drain streams, particles, marks, notices, sparks, flashes ----

// ---- projectiles, the party's special attacks, enemy attacks, summon entrances ----
