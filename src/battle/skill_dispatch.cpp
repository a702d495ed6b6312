// Which script plays a (character, spell) pair. The pairs without a script are the
// field-only spells, which the battle's spell list never offers.
#include "battle/skill_scripts.h"
#include "battle/skill_seam.h"

namespace {

// Runs the pair's script when run is true; either way, tells whether one exists.
bool Dispatch(int c, int spell, int p, bool run) {
  // Each character has its own switch over spell numbers. Any pair not listed returns false, which
  // HasMemberSkillScript reports as no script.
  switch (c) {
    // Character 0's slash and light rain end through EndDouble, so the second half of a double
    // action can follow.
    case 0:
      switch (spell) {
        case 1:
          if (run) RunSkillCurePoison(p);
          return true;
        case 2:
          if (run) RunSkillMakeSweets(p);
          return true;
        case 4:
          if (run) RunSkillSlash(p);
          return true;
        case 7:
          if (run) RunSkillShadowClone(p);
          return true;
        case 8:
          // The rain takes the character number because its blow uses that character's stat
          // through CritStyleDamage.
          if (run) RunSkillLightRain(0, p);
          return true;
        default: return false;
      }
    case 1:
      switch (spell) {
        case 1:
          if (run) RunSkillHealOne(1, p);
          return true;
        case 2:
          if (run) RunSkillHasteAll(p);
          return true;
        case 3:
          if (run) RunSkillSilenceAll(p);
          return true;
        case 4:
          if (run) RunSkillDefenceDownAll(p);
          return true;
        case 5:
          if (run) RunSkillDefenceUpAll(p);
          return true;
        case 7:
          if (run) RunSkillAttackUp(p);
          return true;
        case 8:
          if (run) RunSkillSleepStrike(p);
          return true;
        default: return false;
      }
    // Several spell numbers can share one script: spells 1, 5 and 8 all play the single heal with
    // character 2.
    case 2:
      switch (spell) {
        case 1:
        case 5:
        case 8:
          if (run) RunSkillHealOne(2, p);
          return true;
        case 4:
          if (run) RunSkillDefenceUpAll(p);
          return true;
        case 6:
          if (run) RunSkillAwaken(p);
          return true;
        case 7:
          if (run) RunSkillHealAll(p);
          return true;
        default: return false;
      }
    // Character 3's eight spells fall into three spark scripts. Each script reads ChosenSpell
    // again, and SparkPowerOf uses it to pick the damage and the effect's look.
    case 3:
      switch (spell) {
        case 1:
        case 4:
        case 7:
          if (run) RunSparkSingle(p);
          return true;
        case 2:
        case 5:
        case 6:
          if (run) RunSparkColumn(p);
          return true;
        case 3:
        case 8:
          if (run) RunSparkAll(p);
          return true;
        default: return false;
      }
    case 4:
      switch (spell) {
        case 1:
          if (run) RunSkillHealOne(4, p);
          return true;
        case 2:
          if (run) RunSkillSleepEveryone(p);
          return true;
        case 3:
          if (run) RunSkillDefenceDownEveryone(p);
          return true;
        case 4:
          if (run) RunSkillDefenceDownAll(p);
          return true;
        case 5:
          if (run) RunSkillDrainSp(p);
          return true;
        case 6:
          if (run) RunSkillHitAll2000(p);
          return true;
        case 7:
          if (run) RunSkillPressure(p);
          return true;
        default: return false;
      }
    // Spells 9 to 16 are character 5's summons, numbered above the skill slots.
    case 5:
      switch (spell) {
        case 1:
          if (run) RunSkillHasteAll(p);
          return true;
        case 2:
          if (run) RunSkillHitAll105(p);
          return true;
        case 3:
          if (run) RunSkillDefenceDownAll(p);
          return true;
        case 4:
        case 7:
          if (run) RunSkillHealOne(5, p);
          return true;
        case 5:
          if (run) RunSkillDrainSp(p);
          return true;
        case 6:
          if (run) RunSkillHitEach210(p);
          return true;
        case 8:
          if (run) RunSkillHitEach420(p);
          return true;
        case 9:
          if (run) RunSummonEscape(p);
          return true;
        case 10:
          if (run) RunSummonDeath(p);
          return true;
        case 11:
          if (run) RunSummonDispel(p);
          return true;
        case 12:
          if (run) RunSummonRegen(p);
          return true;
        case 13:
          if (run) RunSummonSleepAll(p);
          return true;
        case 14:
          if (run) RunSummonWeakenAll(p);
          return true;
        case 15:
          if (run) RunSummonFullRestore(p);
          return true;
        case 16:
          if (run) RunSummonSlowAll(p);
          return true;
        default: return false;
      }
    // Random punch takes the character number as well as the place.
    case 6:
      switch (spell) {
        case 1:
          if (run) RunTechniqueNap(p);
          return true;
        case 2:
          if (run) RunTechniqueBlind(p);
          return true;
        case 3:
          if (run) RunTechniqueRandomPunch(6, p);
          return true;
        case 4:
          if (run) RunTechniqueDemoralize(p);
          return true;
        case 5:
          if (run) RunTechniqueSteal(p);
          return true;
        case 6:
          if (run) RunTechniqueHug(p);
          return true;
        case 7:
          if (run) RunTechniqueRush(p);
          return true;
        case 8:
          if (run) RunTechniqueFinisher(p);
          return true;
        default: return false;
      }
    // Fraction, revive and death take the character number because character 8 runs them too.
    case 7:
      switch (spell) {
        case 1:
          if (run) RunMagicHeal(p);
          return true;
        case 2:
          if (run) RunMagicAttack(p);
          return true;
        case 3:
          if (run) RunMagicFraction(7, p);
          return true;
        case 4:
          if (run) RunMagicAwaken(p);
          return true;
        case 5:
          if (run) RunMagicSleep(p);
          return true;
        case 6:
          if (run) RunMagicSlow(p);
          return true;
        case 7:
          if (run) RunMagicRevive(7, p);
          return true;
        case 8:
          if (run) RunMagicDeath(7, p);
          return true;
        default: return false;
      }
    // Character 8 shares the single heal, the group heal and character 7's fraction, death and
    // revive.
    case 8:
      switch (spell) {
        case 1:
          if (run) RunSkillHealAll(p);
          return true;
        case 2:
          if (run) RunMagicFraction(8, p);
          return true;
        case 3:
          if (run) RunSkillRegenAll(p);
          return true;
        case 4:
          if (run) RunSkillHealOne(8, p);
          return true;
        case 5:
          if (run) RunMagicDeath(8, p);
          return true;
        case 6:
          if (run) RunSkillHitEach1000(p);
          return true;
        case 7:
          if (run) RunSkillSpearRain(8, p);
          return true;
        case 8:
          if (run) RunMagicRevive(8, p);
          return true;
        default: return false;
      }
    default: return false;
  }
}

}  // namespace

// Only asks: with run false the place is never used, so 0 is passed.
bool HasMemberSkillScript(int character, int spell) { return Dispatch(character, spell, 0, false); }

// Only slots 0 to 3 run a script. Any other slot does nothing, even for a pair that has one.
void RunMemberSkillScript(int character, int spell, int slot) {
  if (slot < 0 || slot > 3) return;
  Dispatch(character, spell, slot, true);
}
