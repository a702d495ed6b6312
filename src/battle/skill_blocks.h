// The pieces every party skill script is made of: timelines at fixed frames, paced steps
// over enemies or members, effects and numbers, the walk back to the line, the three ways
// an action ends, status changes with their cancelling rules, immunities and damage
// spreads. Scripts use these and never touch the queue flags or gauges themselves.
#pragma once

#include <cstdint>

// ---- what a script reads ----
int SkillFrame(int p);      // the member's frame in the skill state
int SkillCharacter(int p);  // the character at party place p, -1 none
int SkillTarget(int p);     // the target latched when the action began
int SkillPartySize();       // places filled, members at 0 HP included
bool IsBossBattle();
bool IsStandingMember(int place);  // the place holds a character with hp above 0
int EnemySlot(int e);              // actor slot of enemy index e

// Paced step: at frames F, F + k, ... while f < F + k * count, `index` is (f - F) / k.
bool AtPacedStep(int f, int F, int k, int count, int& index);
// The first standing member at or after place `from`, or -1.
int NextStandingMember(int from);

// ---- effects, sounds, numbers ----
// An effect of the battle's scripts: from slot 20, motion 0, not centred.
int SpawnSkillEffect(float x, float y, int number, int p1 = 0, int p2 = 0, int p3 = 0);
int SpawnSkillEffectOn(int slot, int number, float dx = 0, float dy = 0, int p1 = 0, int p2 = 0, int p3 = 0);
void MissOnEnemy(int slot);    // sound 8 and the miss mark 10 pixels below its centre
void MissOnMember(int place);  // sound 8 and the miss mark at its centre
// The rising number of a heal on a member: HP digits, or SP digits when sp is true.
void SpawnHealNumber(int place, int amount, bool sp = false);
// A heal on a standing member's HP (capped at maxHp), with its number.
void HealMember(int place, int amount);

// ---- moving back and ending ----
// At W the member runs back toward its place (turning round unless it backs away),
// and stops 10 frames later.
void WalkBack(int p, int f, int W, bool turn = true);
// Puts the member exactly on its home position, standing.
void HomeSnap(int p, float halfHeight = 35.0f);
void EndPlain(int p);
// Character 0's end that lets the second half of a double action follow.
void EndDouble(int p);
// An end that leaves the gauge alone, for scripts that clear it earlier themselves.
void EndNoGauge(int p);

// ---- statuses ----
bool StatusOn(int slot, int status);
void SetStatus(int slot, int status);
void ClearStatus(int slot, int status);
void LowerAttack(int slot);  // a raise is cancelled first
void LowerDefence(int slot);
void RaiseDefence(int slot);
void LowerSpeed(int slot);  // haste is cancelled first, else the enemies' slow

// ---- immunities and damage ----
int EnemyTypeAt(int slot);
bool ImmuneAbove30(int slot);  // a type above 30 in a boss battle
// Types 29..34 and 42, or 31..34 and 42: the magic that cannot touch the strongest.
bool ImmuneToFraction(int slot);
bool ImmuneToMagicStatus(int slot);
int AttackSpread(double d);                  // RandomUpTo(9) for 0 or less, else RandomizeValue
int ItemPowerM();                            // 3 while item 25 is owned
int FixedSkillDamage(int base, int spread);  // base - RandomUpTo(spread)
// The critical-style blow of the rains and rushes: trunc(trunc(Atk * 2m) * 2 * 2.5),
// with m 1.5 under attack up and halved under attack down, before the spread.
int CritStyleDamage(int character, double m);
double AttackMultiplier(int slot);     // 1, 1.5 with attack up, halved with attack down
int InstantKillDamage(int bossValue);  // bossValue in a boss battle, else 9999

// ---- magic, cut-ins ----
void CountMagicCast(int spell);  // MagicUseCounts[spell - 1] + 1, then the mastery trophy
void StartCutIn(int image);
void EndCutIn();

// ---- shared by the group heals ----
// One member every 5 frames from F: a fresh 285..315 for each place, healing only the
// standing ones. SkillCursor2 follows the step.
void GroupHealStep(int f, int F);
