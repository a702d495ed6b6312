// The party's skill scripts, by family; each runs once per frame of the skill state with
// the member's party place p (and, for the shared ones, the character c).
#pragma once

// Support and healing.
void RunSkillCurePoison(int p);
void RunSkillMakeSweets(int p);
void RunSkillShadowClone(int p);
void RunSkillHealOne(int c, int p);
void RunSkillHealAll(int p);
void RunSkillHasteAll(int p);
void RunSkillDefenceUpAll(int p);
void RunSkillAttackUp(int p);
void RunSkillAwaken(int p);
void RunSkillRegenAll(int p);

// Damage.
void RunSkillSlash(int p);
void RunSkillLightRain(int c, int p);
void RunSkillSleepStrike(int p);
void RunSparkSingle(int p);
void RunSparkColumn(int p);
void RunSparkAll(int p);
void RunSkillHitAll2000(int p);
void RunSkillHitAll105(int p);
void RunSkillHitEach210(int p);
void RunSkillHitEach420(int p);
void RunSkillHitEach1000(int p);
void RunSkillSpearRain(int c, int p);

// Statuses and drains.
void RunSkillSilenceAll(int p);
void RunSkillDefenceDownAll(int p);
void RunSkillSleepEveryone(int p);
void RunSkillDefenceDownEveryone(int p);
void RunSkillDrainSp(int p);
void RunSkillPressure(int p);

// Character 6's techniques.
void RunTechniqueNap(int p);
void RunTechniqueBlind(int p);
void RunTechniqueRandomPunch(int c, int p);
void RunTechniqueDemoralize(int p);
void RunTechniqueSteal(int p);
void RunTechniqueHug(int p);
void RunTechniqueRush(int p);
void RunTechniqueFinisher(int p);

// Character 7's magic (8 borrows three of them).
void RunMagicHeal(int p);
void RunMagicAttack(int p);
void RunMagicFraction(int c, int p);
void RunMagicAwaken(int p);
void RunMagicSleep(int p);
void RunMagicSlow(int p);
void RunMagicRevive(int c, int p);
void RunMagicDeath(int c, int p);

// Character 5's summons, spells 9..16.
void RunSummonEscape(int p);
void RunSummonDeath(int p);
void RunSummonDispel(int p);
void RunSummonRegen(int p);
void RunSummonSleepAll(int p);
void RunSummonWeakenAll(int p);
void RunSummonFullRestore(int p);
void RunSummonSlowAll(int p);
