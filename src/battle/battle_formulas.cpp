#include "battle/battle_formulas.h"

#include <cstdint>
#include <limits>

int MissThreshold(bool blind) { return blind ? 40 : 2; }

double AttackMultiplier(bool attackUp, bool attackDown) {
  double m = attackUp ? 1.5 : 1.0;
  if (attackDown) m *= 0.5;
  return m;
}

double ConfusedAttackMultiplier(bool attackUp, bool attackDown) {
  double m = attackDown ? 1.5 : 1.0;
  if (attackUp) m *= 0.5;
  return m;
}

int HitBoxDamage(int value, int guard) { return static_cast<int>((2.0 * value - guard) * 2.5); }

int EnemyAttackDamage(int attack, int defence, bool defenceUp, bool defenceDown) {
  if (defenceUp) return static_cast<int>((attack - defence) * 2 * 2.5);
  if (defenceDown) return static_cast<int>((2 * attack - defence / 2) * 2.5);
  return static_cast<int>((2 * attack - defence) * 2.5);
}

int EnemyCriticalDamage(int attack, int defence) { return static_cast<int>((4 * attack - defence) * 2.5); }

int ConfusedAttackDamage(int attack, double multiplier, int defence, ConfusedBlow blow) {
  switch (blow) {
    case ConfusedBlow::Weapon211: return static_cast<int>((2 * attack + 400) * 2.5);
    case ConfusedBlow::Critical: return static_cast<int>(static_cast<int>(attack * 2 * multiplier) * 2 * 2.5);
    case ConfusedBlow::Ordinary: break;
  }
  return static_cast<int>((static_cast<int>(attack * multiplier) * 2 - defence) * 2.5);
}

int VariedOrSmall(int d, int varied, int smallDraw) { return d > 0 ? varied : smallDraw; }

int EasyDamageToMember(int d) { return static_cast<int>(d * 0.75); }
int EasyDamageToEnemy(int d) { return static_cast<int>(d * 1.5); }
int GuardedDamage(int d) { return d / 2; }

int PartyGaugeGain(int speed, bool haste, bool slow) {
  int gain = speed / 8;
  if (haste && !slow) gain = speed / 4;
  if (slow && !haste) gain = speed / 16;
  return gain + 20;
}

int EnemyGaugeGain(int speed, bool fast) { return (fast ? speed / 4 : speed / 8) + 20; }

int LevelEvades(int level, double factor, int r) {
  const double x = level * factor;
  if (x >= 100) return r != 0 ? 1 : 0;
  return r <= x ? 1 : 0;
}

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
  if (easy) {
    exp = static_cast<int>(exp * 1.5);
    money = SaturatingAdd(money, money);
  }
  if (offeringBox) money = SaturatingAdd(money, money);
  // A victory in the frame the last member fell has nobody to share with.
  const int divisor = living > 0 ? living : 1;
  return VictoryRewards{exp, exp / divisor, money};
}

int LevelCap(bool cleared, int trophies) { return cleared && trophies > 2 ? 50 : 30; }

int SaturatingAdd(int a, int b) {
  const std::int64_t s = static_cast<std::int64_t>(a) + b;
  if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(s);
}
