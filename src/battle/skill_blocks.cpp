/*
 * Supplies the small operations that party skill scripts are built from: reading a member's frame,
 * character and latched target, pacing steps, spawning effects, misses and heal numbers, walking
 * back and snapping home, ending an action, changing statuses, testing immunities and computing
 * damage. A member's party place serves as its actor slot in ActorTable and as its index into
 * HomePos, MemberQueued, MemberCmdState and PartyTurnGauges. The three endings differ only in the
 * gauge: EndNoGauge leaves it, EndPlain empties it, and EndDouble keeps it while the queue's next
 * entry repeats the head. Every effect here is spawned from FirstEffectSlot.
 */
#include "battle/skill_blocks.h"

#include <cmath>

#include "battle/battle_formulas.h"
#include "battle/battle_state.h"
#include "battle/magic_mastery.h"
#include "battle/member_states.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

constexpr int HealNumberEffect = 23;
constexpr int MissEffect = 25;
constexpr int SoundMiss = 8;
constexpr int RowStanding = 0;
constexpr int RowRunning = 4;
constexpr int PowerItem = 25;

bool IsPlace(int p) { return p >= 0 && p < BattlePlaces; }

}  // namespace

// Each reader gives a neutral value for a place outside the battle places: frame -1 and target 0.
int SkillFrame(int p) { return IsPlace(p) ? ActorTable[p].stateFrame : -1; }
int SkillCharacter(int p) { return GetPartyMember(p); }
int SkillTarget(int p) { return IsPlace(p) ? MemberActionTarget[p] : 0; }
int SkillPartySize() { return CountPartyMembers(); }
bool IsBossBattle() { return BossBattleCode > 0; }

// A place with no character reads as -1 and so is never standing.
bool IsStandingMember(int place) {
  int c = GetPartyMember(place);
  return c >= 0 && GetCharacterWord(c, MemberHp) > 0;
}

int EnemySlot(int e) { return FirstEnemySlot + e; }

// True on frames F, F+k, F+2k and so on while the step index stays below count. A frame off the
// beat, a frame before F or a non-positive k leaves index untouched. Example: with F 100, k 5 and
// count 3 it fires at 100, 105 and 110 with index 0, 1 and 2, and gives false at 115.
bool AtPacedStep(int f, int F, int k, int count, int& index) {
  if (k <= 0 || f < F || (f - F) % k != 0) return false;
  index = (f - F) / k;
  return index < count;
}

// A negative from starts the search at place 0.
int NextStandingMember(int from) {
  const int size = SkillPartySize();
  for (int place = from < 0 ? 0 : from; place < size; ++place)
    if (IsStandingMember(place)) return place;
  return -1;
}

int SpawnSkillEffect(float x, float y, int number, int p1, int p2, int p3) {
  return SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, number, 0, p1, p2, p3, 0);
}

int SpawnSkillEffectOn(int slot, int number, float dx, float dy, int p1, int p2, int p3) {
  if (!IsActorSlot(slot)) return -1;
  return SpawnSkillEffect(ActorTable[slot].centerX + dx, ActorTable[slot].centerY + dy, number, p1, p2, p3);
}

void MissOnEnemy(int slot) {
  PlaySoundEffect(SoundMiss);
  SpawnSkillEffectOn(slot, MissEffect, 0, 10);
}

void MissOnMember(int place) {
  PlaySoundEffect(SoundMiss);
  SpawnSkillEffectOn(place, MissEffect);
}

// Drawn just left of the member's box at centre height; the last parameter is 7 for SP digits and
// 6 for HP.
void SpawnHealNumber(int place, int amount, bool sp) {
  if (!IsPlace(place)) return;
  const Actor& a = ActorTable[place];
  SpawnSkillEffect(a.boxLeft - 5, a.centerY, HealNumberEffect, amount, 1, sp ? 7 : 6);
}

// A knocked-out or empty place gets neither the heal nor the number.
void HealMember(int place, int amount) {
  if (!IsStandingMember(place)) return;
  AddHp(GetPartyMember(place), amount);
  SpawnHealNumber(place, amount);
}

// Acts on two frames only. At W the member runs at speed 10 and faces away if turn is set. At W+10
// it stands, stops and faces forward. There is no snap to home here.
void WalkBack(int p, int f, int W, bool turn) {
  if (!IsPlace(p)) return;
  Actor& a = ActorTable[p];
  if (f == W) {
    SetActorMotion(p, RowRunning);
    a.velocityX = 10;
    if (turn) a.facing = 1;
  } else if (f == W + 10) {
    SetActorMotion(p, RowStanding);
    a.velocityX = 0;
    a.facing = 0;
  }
}

// Also clears gravity and both speeds, so no leftover jump carries the member off. The box is 40
// wide and twice halfHeight tall.
void HomeSnap(int p, float halfHeight) {
  if (!IsPlace(p)) return;
  Actor& a = ActorTable[p];
  a.centerX = HomePos[p][0];
  a.centerY = HomePos[p][1];
  a.boxLeft = a.centerX - 20;
  a.boxRight = a.centerX + 20;
  a.boxTop = a.centerY - halfHeight;
  a.boxBottom = a.centerY + halfHeight;
  a.velocityX = a.velocityY = a.gravity = 0;
  SetActorMotion(p, RowStanding);
  a.facing = 0;
}

void EndNoGauge(int p) {
  if (!IsPlace(p)) return;
  MemberQueued[p] = 0;
  SetActorState(p, StateIdle);
  MemberCmdState[p] = StateIdle;
}

void EndPlain(int p) {
  if (!IsPlace(p)) return;
  EndNoGauge(p);
  // The acting member's own gauge: the queue head may already be gone.
  PartyTurnGauges[p] = 0;
}

// Flips DoubleActionPhase between 0 and 1 while the member is under double action. The gauge is
// left alone only when ActionQueue[1] is live with the head's side, actor and target.
void EndDouble(int p) {
  if (!IsPlace(p)) return;
  if (ActorTable[p].statusCounters[StatusDoubleAction] > 0) DoubleActionPhase = 1 - DoubleActionPhase;
  EndNoGauge(p);
  const QueueEntry& head = ActionQueue[0];
  const QueueEntry& next = ActionQueue[1];
  const bool secondHalfWaits = next.state == QueueEntryState::Live && next.side == head.side &&
                               next.actor == head.actor && next.target == head.target;
  if (!secondHalfWaits) PartyTurnGauges[p] = 0;
}

// An out-of-range slot or status reads as off, and SetStatus and ClearStatus ignore them in the
// same way.
bool StatusOn(int slot, int status) {
  return IsActorSlot(slot) && status >= 0 && status < StatusCounterCount &&
         ActorTable[slot].statusCounters[status] > 0;
}

void SetStatus(int slot, int status) {
  if (IsActorSlot(slot) && status >= 0 && status < StatusCounterCount)
    ActorTable[slot].statusCounters[status] = 1;
}

void ClearStatus(int slot, int status) {
  if (IsActorSlot(slot) && status >= 0 && status < StatusCounterCount)
    ActorTable[slot].statusCounters[status] = 0;
}

namespace {
// A change that first cancels its opposite, and only sets itself when there was none.
void CancelOrSet(int slot, int opposite, int status) {
  if (StatusOn(slot, opposite)) {
    ClearStatus(slot, opposite);
  } else {
    SetStatus(slot, status);
  }
}
}  // namespace

// Each change cancels its opposite first: lowering attack on an actor with attack up only removes
// the raise.
void LowerAttack(int slot) { CancelOrSet(slot, StatusAttackUp, StatusAttackDown); }
void LowerDefence(int slot) { CancelOrSet(slot, StatusDefenceUp, StatusDefenceDown); }
void RaiseDefence(int slot) { CancelOrSet(slot, StatusDefenceDown, StatusDefenceUp); }
// The opposite of a speed drop is haste, and the status set is StatusEnemySlow.
void LowerSpeed(int slot) { CancelOrSet(slot, StatusHaste, StatusEnemySlow); }

int EnemyTypeAt(int slot) { return IsActorSlot(slot) ? ActorTable[slot].number : -1; }

// A slot that is not an actor reads as type -1, so it is never immune to this or to the two tests
// below.
bool ImmuneAbove30(int slot) { return IsBossBattle() && EnemyTypeAt(slot) > 30; }

bool ImmuneToFraction(int slot) {
  int t = EnemyTypeAt(slot);
  return (t >= 29 && t <= 34) || t == 42;
}

bool ImmuneToMagicStatus(int slot) {
  int t = EnemyTypeAt(slot);
  return (t >= 31 && t <= 34) || t == 42;
}

int AttackSpread(double d) {
  int whole = TruncateToInt(d);
  return whole <= 0 ? RandomUpTo(9) : RandomizeValue(whole);
}

// The multiplier is 3 while at least one of item 25 is held.
int ItemPowerM() { return CurrentRecord().ItemCounts()[PowerItem] > 0 ? 3 : 1; }

int FixedSkillDamage(int base, int spread) { return base - RandomUpTo(spread); }

// Both can hold at once: attack up with attack down gives 1.5 * 0.5 = 0.75.
double AttackMultiplier(int slot) {
  double m = StatusOn(slot, StatusAttackUp) ? 1.5 : 1.0;
  if (StatusOn(slot, StatusAttackDown)) m *= 0.5;
  return m;
}

// Uses stat 0. Example: stat 100 with m 1.5 gives trunc(300) = 300, then 300 * 2 * 2.5 = 1500
// before AttackSpread.
int CritStyleDamage(int character, double m) {
  const double atk = GetEffectiveStat(character, 0);
  const double d = std::trunc(std::trunc(atk * 2 * m) * 2 * 2.5);
  return AttackSpread(d);
}

int InstantKillDamage(int bossValue) { return IsBossBattle() ? bossValue : 9999; }

// Spells outside 1..8 are not counted. The count is raised with SaturatingAdd, and the mastery
// trophy is checked after each counted cast.
void CountMagicCast(int spell) {
  if (spell < 1 || spell > 8) return;
  auto counts = CurrentRecord().MagicUseCounts();
  counts[spell - 1] = SaturatingAdd(counts[spell - 1], 1);
  CheckMagicMasteryTrophy();
}

void StartCutIn(int image) {
  CutInImage = image;
  CutInFrame = 1;
}

void EndCutIn() { CutInFrame = 0; }

// Resets SkillCursor2 at F, then every 5 frames heals the place whose turn it is and moves the
// cursor past it. Example: a party of 3 from F 100 is handled at 100, 105 and 110, leaving the
// cursor at 3.
void GroupHealStep(int f, int F) {
  if (f == F) SkillCursor2 = 0;
  int place = 0;
  if (!AtPacedStep(f, F, 5, SkillPartySize(), place)) return;
  // Drawn before the standing test, so a knocked-out member still uses up its number.
  const int amount = 285 + RandomUpTo(30);
  HealMember(place, amount);
  SkillCursor2 = place + 1;
}
