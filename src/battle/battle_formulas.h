// The battle's arithmetic as pure functions of numbers: damage, hits, gauges, rewards,
// levels. Random draws are passed in, so each rule can be held against a table of cases.
#pragma once

#include "core/saturating.h"

// Miss threshold of an ordinary attack: a draw of 0..99 below it misses.
int MissThreshold(bool blind);

// Multiplier of a member's attack; the confused attack takes the two statuses the other
// way round.
double AttackMultiplier(bool attackUp, bool attackDown);
double ConfusedAttackMultiplier(bool attackUp, bool attackDown);

// The value an attack box deals before its variation: trunc((2 value - guard) x 2.5).
int HitBoxDamage(int value, int guard);

// An ordinary enemy attack on a member before its variation.
int EnemyAttackDamage(int attack, int defence, bool defenceUp, bool defenceDown);
// The type-11 critical: trunc((4 attack - defence) x 2.5).
int EnemyCriticalDamage(int attack, int defence);

// A confused member's blow on an ally before its variation.
enum class ConfusedBlow { Ordinary, Weapon211, Critical };
int ConfusedAttackDamage(int attack, double multiplier, int defence, ConfusedBlow blow);

// A computed damage above 0 is varied by `vary`; 0 or less becomes the small draw.
int VariedOrSmall(int d, int varied, int smallDraw);

int EasyDamageToMember(int d);  // x 0.75, truncated
int EasyDamageToEnemy(int d);   // x 1.5, truncated
int GuardedDamage(int d);       // halved

// Turn gauge gain per frame (the +20 included).
int PartyGaugeGain(int speed, bool haste, bool slow);
int EnemyGaugeGain(int speed, bool fast);

// Level evade: 1 when the member avoids, for the draw r of 0..99.
int LevelEvades(int level, double factor, int r);

// Character 6's technique for a draw r of 0..99 at her level; -1 a plain attack.
int TechniqueForRoll(int level, int r);

struct VictoryRewards {
  int totalExp;  // added to the record's total
  int share;     // per living member
  int money;
};
VictoryRewards ComputeVictoryRewards(int exp, int money, bool easy, bool offeringBox, int living);

// Highest level a member can reach: 50 once the game is cleared with three trophies or more.
int LevelCap(bool cleared, int trophies);
