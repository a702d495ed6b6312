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

// Spells cast on a target, and the drain that streams back to its caster.
void UpdateStatusCureEffect(int slot);
void UpdateHealEffect(int slot);
void UpdateRayEffect(int slot);
void UpdateSealSpellEffect(int slot);
void UpdateGuardSpellEffect(int slot);
void UpdateWakeUpEffect(int slot);
void UpdateThunderEffect(int slot);
void UpdateReviveEffect(int slot);
void UpdateRegenerationEffect(int slot);
void UpdateSpDrainEffect(int slot);  // the SP drain (72) and its HP twin (71)

// Single particles.
void UpdateParticle00Effect(int slot);  // spinning streak
void UpdateParticle02Effect(int slot);  // shard fan
void UpdateColdParticleEffect(int slot);
void UpdateParticle03Effect(int slot);  // sparkle pair
void UpdateBlueParticle0Effect(int slot);
void UpdateBlueParticle1Effect(int slot);

// Marks over a battler and notices of a stat change.
void UpdatePoisonMarkEffect(int slot);
void UpdateParalysisMarkEffect(int slot);
void UpdateSealMarkEffect(int slot);
void UpdateStatDownMarkEffect(int slot);
void UpdateSpeedUpEffect(int slot);
void UpdateStatChangeNotice(int slot);  // defence up (44), defence down (86), speed up (45)
void UpdateSleepingMarkEffect(int slot);
void UpdateBlindMarkEffect(int slot);
void UpdateSleepEffect(int slot);
void UpdateConfusionEffect(int slot);
void UpdatePowerUpEffect(int slot);  // the power-up aura (69) and its falling twin (70)
void UpdatePowerUpNotice(int slot);  // attack up (87) and its blue twin, attack down (88)
void UpdateSlowEffect(int slot);

// ---- projectiles, the party's special attacks, enemy attacks, summon entrances ----

// Shots, thrown objects and screen-wide attacks; the falling sword deals its own damage.
void UpdateFireShotEffect(int slot);
void UpdateColdEffect(int slot);
void UpdateCookieEffect(int slot);
void UpdateSpearEffect(int slot);
void UpdateExtraAttackEffect(int slot);
void UpdateWindEffect(int slot);
void UpdateBeamSpellEffect(int slot);
void UpdateStarAttackEffect(int slot);
void UpdateFallingSwordEffect(int slot);
void UpdateDarknessEffect(int slot);
void UpdateDrevakAttackEffect(int slot);
void UpdateDrevakAttack1Effect(int slot);
void UpdateDrevakAttack2Effect(int slot);
// One storm of gusts and grains, blown from either side of the view.
void UpdateDustEffect(int slot);         // from the left
void UpdateYormiFreezeEffect(int slot);  // the icy onslaught, from the right

// The party's special attacks and techniques.
void UpdateNimbrelAttackEffect(int slot);
void UpdateTobranelEffect(int slot);
void UpdateShadowEffect(int slot);
void UpdateSwordRainEffect(int slot);
void UpdateSpearThrowEffect(int slot);
void UpdateGarmenaExtraBeforeEffect(int slot);
void UpdateZobennaWordEffect(int slot);
void UpdateZobennaShadowEffect(int slot);
void UpdateZobennaExtraEffect(int slot);
void UpdateDeathEffect(int slot);
void UpdateIlmedaSpell0Effect(int slot);
void UpdateIlmedaSpell1Effect(int slot);
void UpdateIlmedaSpell2Effect(int slot);
void UpdateHomingShotEffect(int slot);

// The enemies' attack shows.
void UpdateAxeEffect(int slot);
void UpdateHpHalfEffect(int slot);
void UpdateBlackWindEffect(int slot);
void UpdateLavaEffect(int slot);
void UpdateGiantPunchEffect(int slot);
void UpdateDollStreamEffect(int slot);
void UpdateFerzoShotEffect(int slot);
void UpdatePoisonShotEffect(int slot);
void UpdateIllusionSummonEffect(int slot);

// The summons' entrances and their shows.
void UpdateSofigaSummonEffect(int slot);
void UpdateRuvessaSummonEffect(int slot);
void UpdateZefinaSummonEffect(int slot);
void UpdateSistersSummonEffect(int slot);
void UpdateSorbiHenamSummonEffect(int slot);
void UpdateYormiSummonEffect(int slot);
void UpdateHortenaSummonEffect(int slot);
void UpdateGavoliSummonEffect(int slot);
void UpdateBealEffect(int slot);
void UpdateThirdEyeEffect(int slot);
void UpdateCapsuleEffect(int slot);
void UpdateSakuraEffect(int slot);
void UpdateMelodyEffect(int slot);
