/*
 * Carries out the battle's damage, gauge, evade, technique, reward and level-cap rules as
 * stateless functions of numbers. Every random draw and status arrives as an argument, so equal
 * inputs give equal results. Truncation and the saturating helpers keep each result within an int.
 */
#include "battle/battle_formulas.h"

#include "core/character_tables.h"

int MissThreshold(bool blind) { return blind ? 40 : 2; }

// Both statuses combine: up and down together give 1.5 x 0.5 = 0.75, and neither gives 1.0.
double AttackMultiplier(bool attackUp, bool attackDown) {
  double m = attackUp ? 1.5 : 1.0;
  if (attackDown) m *= 0.5;
  return m;
}

// The roles are swapped: attack down gives 1.5 and attack up halves, so a confused member with
// only attack up strikes an ally at 0.5.
double ConfusedAttackMultiplier(bool attackUp, bool attackDown) {
  double m = attackDown ? 1.5 : 1.0;
  if (attackUp) m *= 0.5;
  return m;
}

// Example: value 20 and guard 10 give (40 - 10) x 2.5 = 75.
int HitBoxDamage(int value, int guard) { return TruncateToInt((2.0 * value - guard) * 2.5); }

int EnemyAttackDamage(int attack, int defence, bool defenceUp, bool defenceDown) {
  // In double, which holds these sums of ints exactly: an enemy's attack comes from its
  // table and a member's defence from the slot.
  const double a = attack;
  // Defence up is tested first and wins over defence down. It works as (attack - defence) x 5, so
  // attack 30 and defence 10 give 100 where the plain rule gives 125.
  if (defenceUp) return TruncateToInt((a - defence) * 2 * 2.5);
  // Defence down halves the defence by integer division before the sum: attack 30 and defence 11
  // give (60 - 5) x 2.5 = 137.5, truncated to 137.
  if (defenceDown) return TruncateToInt((2 * a - defence / 2) * 2.5);
  return TruncateToInt((2 * a - defence) * 2.5);
}

int EnemyCriticalDamage(int attack, int defence) { return TruncateToInt((4.0 * attack - defence) * 2.5); }

int ConfusedAttackDamage(int attack, double multiplier, int defence, ConfusedBlow blow) {
  switch (blow) {
    // The weapon blow ignores both the multiplier and the defence and adds a flat 400; the
    // critical ignores the defence and scales the attack by twice the multiplier.
    case ConfusedBlow::Weapon211: return TruncateToInt((2.0 * attack + 400) * 2.5);
    case ConfusedBlow::Critical: return TruncateToInt(SaturatingScale(attack, 2 * multiplier) * 2.0 * 2.5);
    case ConfusedBlow::Ordinary: break;
  }
  return TruncateToInt((SaturatingScale(attack, multiplier) * 2.0 - defence) * 2.5);
}

int VariedOrSmall(int d, int varied, int smallDraw) { return d > 0 ? varied : smallDraw; }

int EasyDamageToMember(int d) { return static_cast<int>(d * 0.75); }
int EasyDamageToEnemy(int d) { return SaturatingScale(d, 1.5); }
int GuardedDamage(int d) { return d / 2; }

// When haste and slow are both set they cancel, leaving speed / 8. Speed 80 gives 30 plain, 40
// with haste and 25 with slow.
int PartyGaugeGain(int speed, bool haste, bool slow) {
  int gain = speed / 8;
  if (haste && !slow) gain = speed / 4;
  if (slow && !haste) gain = speed / 16;
  return gain + 20;
}

int EnemyGaugeGain(int speed, bool fast) { return (fast ? speed / 4 : speed / 8) + 20; }

int LevelEvades(int level, double factor, int r) {
  const double x = level * factor;
  // Once level x factor reaches 100, only a draw of 0 fails. Below that, draws 0..x succeed, so x
  // = 30.5 evades on 31 of the 100 draws.
  if (x >= 100) return r != 0 ? 1 : 0;
  return r <= x ? 1 : 0;
}

// Draws 0..49 always give a plain attack. The upper half is split by level band: below 7, 7..14,
// and 15 on. Techniques 5..8 come only in the last band, which never picks 4.
int TechniqueForRoll(int level, int r) {
  if (r < 50) return -1;
  if (level < 7) return r <= 64 ? 1 : 2;
  if (level <= 14) {
    if (r < 60) return 1;
    if (r < 70) return 2;
    if (r < 80) return 3;
    return 4;
  }
  if (r < 55) return 1;
  if (r <= 64) return 2;
  if (r < 74) return 3;
  if (r < 84) return 5;
  if (r <= 92) return 6;
  if (r < 98) return 7;
  return 8;
}

VictoryRewards ComputeVictoryRewards(int exp, int money, bool easy, bool offeringBox, int living) {
  // Easy mode scales experience by 1.5 and doubles money. The offering box doubles money again, so
  // the two together give 4 x money.
  if (easy) {
    exp = SaturatingScale(exp, 1.5);
    money = SaturatingAdd(money, money);
  }
  if (offeringBox) money = SaturatingAdd(money, money);
  // A victory in the frame the last member fell has nobody to share with.
  const int divisor = living > 0 ? living : 1;
  // totalExp keeps the whole amount while share is floored: 100 experience among 3 living members
  // gives 33 each.
  return VictoryRewards{exp, exp / divisor, money};
}

int LevelCap(bool cleared, int trophies) { return cleared && trophies > 2 ? LevelCapHighest : 30; }
