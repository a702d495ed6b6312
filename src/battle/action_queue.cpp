/*
 * Keeps the battle's action queue, a fixed array in which the head runs and each later entry waits
 * its turn. Entries are written into the first free slot. A dropped entry gives up its slot (its
 * side becomes free and the old side is kept as owner) but stays in place until the queue shifts
 * past it. Each pop re-aims the remaining live entries at foes still standing and removes those
 * whose actor can no longer act; dropped entries stay, and a dropped head leaves only by timing
 * out. MemberQueued and EnemyQueued are set here to mark who has an action waiting.
 */
#include "battle/action_queue.h"

#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/character_tables.h"
#include "core/item_table.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "platform/platform.h"

namespace {

constexpr QueueEntry EmptyEntry{};
// Idle frames (QueueFrame at 0) before a dropped head is removed.
constexpr int QueueTimeoutFrames = 120;
// Random tries each picker makes before it falls back to index 0.
constexpr int PickerDraws = 30;

// Only a live entry drops: its side moves to owner, so EnqueueAction sees the slot as free while
// the entry still holds its place, and TimeoutActionQueue can still tell whose it was.
void DropEntry(QueueEntry& e) {
  if (e.state != QueueEntryState::Live) return;
  e.owner = e.side;
  e.side = SideFree;
  e.state = QueueEntryState::Dropped;
}

// Entries k+1.. move down by one; the last becomes empty.
void ShiftDownFrom(int k) {
  for (int i = k; i < ActionQueueLength - 1; ++i) ActionQueue[i] = ActionQueue[i + 1];
  ActionQueue[ActionQueueLength - 1] = EmptyEntry;
}

bool IsAsleep(int slot) { return ActorTable[slot].statusCounters[StatusSleep] > 0; }

// Used after a dropped head times out, so a member who has another live entry keeps its queued
// flag.
bool MemberHasLiveEntry(int place) {
  for (const QueueEntry& e : ActionQueue) {
    if (e.state == QueueEntryState::Live && e.side == SideParty && e.actor == place) return true;
  }
  return false;
}

// Index of the first standing enemy counted from 0, or -1 when every enemy is down.
int LowestStandingEnemy() {
  for (int e = 0; e < BattleEnemyMax; ++e) {
    if (IsStandingEnemy(FirstEnemySlot + e)) return e;
  }
  return -1;
}

// First party place with HP above 0, or -1 when nobody lives.
int FirstLivingPlace() {
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    if (GetPartyMemberHp(p) > 0) return p;
  }
  return -1;
}

// A party entry aims at one enemy when it is an attack, or a spell whose target is one
// enemy or a column. An entry whose spell number names no spell is not aimed at all.
bool PartyEntryAimsAtEnemy(const QueueEntry& e) {
  if (e.action == ActionAttack) return true;
  if (e.action != ActionSpell || e.actor < 0 || e.actor >= BattlePlaces) return false;
  const int spell = ChosenSpell[e.actor];
  const int c = GetPartyMember(e.actor);
  // ChosenSpell counts from 1 against the skill table, so spell 3 reads skill column 2; 0 and
  // below mean no spell.
  if (spell <= 0 || !IsSkillIndex(c, spell - 1)) return false;
  const int t = SkillTable.target[c][spell - 1];
  return t == TargetOneEnemy || t == TargetEnemyColumn;
}

// A party entry aimed at a fallen enemy moves to the lowest standing one; an enemy plain attack
// (action 0) at a downed member moves to the first living place; with nobody left either way the
// entry is dropped. Any other entry keeps its target.
void ReaimEntry(QueueEntry& e) {
  if (e.state != QueueEntryState::Live) return;
  if (e.side == SideParty && PartyEntryAimsAtEnemy(e)) {
    const bool inRange = e.target >= 0 && e.target < BattleEnemyMax;
    if (inRange && IsStandingEnemy(FirstEnemySlot + e.target)) return;
    e.target = LowestStandingEnemy();
    if (e.target < 0) DropEntry(e);
  } else if (e.side == SideEnemy && e.action == 0) {
    if (GetPartyMemberHp(e.target) > 0) return;
    e.target = FirstLivingPlace();
    if (e.target < 0) DropEntry(e);
  }
}

// True only for a live entry whose actor is out of range, down, dying or asleep; dropped and empty
// entries are never removed by this test.
bool EntryActorCannotAct(const QueueEntry& e) {
  if (e.state != QueueEntryState::Live) return false;
  if (e.side == SideParty) {
    if (e.actor < 0 || e.actor >= BattlePlaces) return true;
    return GetPartyMemberHp(e.actor) <= 0 || IsAsleep(e.actor);
  }
  if (e.side == SideEnemy) {
    if (e.actor < 0 || e.actor >= BattleEnemyMax) return true;
    const int slot = FirstEnemySlot + e.actor;
    const Actor& a = ActorTable[slot];
    return a.life <= 0 || a.dying != 0 || IsAsleep(slot);
  }
  return false;
}

}  // namespace

// A slot outside the actor table, a non-enemy, or an enemy at 0 life or dying does not stand.
bool IsStandingEnemy(int slot) {
  if (!IsActorSlot(slot)) return false;
  const Actor& a = ActorTable[slot];
  return a.kind == ActorKind::Enemy && a.life > 0 && a.dying == 0;
}

void ClearActionQueue() { ActionQueue.fill(EmptyEntry); }

// Fills the first free entry, which may lie after live ones or be a dropped entry's place, and
// marks the actor queued. False for an unknown side, an actor beyond BattlePlaces (party) or
// BattleEnemyMax (enemies), or when no entry is free.
bool EnqueueAction(int side, int actor, int action, int target) {
  if (side != SideParty && side != SideEnemy) return false;
  const int flags = side == SideParty ? BattlePlaces : BattleEnemyMax;
  if (actor < 0 || actor >= flags) return false;
  for (QueueEntry& e : ActionQueue) {
    if (e.side != SideFree) continue;
    e = QueueEntry{side, actor, action, target, QueueEntryState::Live, side};
    if (side == SideParty) {
      MemberQueued[actor] = 1;
    } else {
      EnemyQueued[actor] = 1;
    }
    return true;
  }
  return false;
}

// An index outside the queue is ignored.
void RemoveQueueEntry(int k) {
  if (k < 0 || k >= ActionQueueLength) return;
  ShiftDownFrom(k);
}

// Pops the head and re-aims every live entry before pruning, so an entry whose target fell is kept
// rather than pruned; a prune does not advance n, so the entry shifted into n is tested too.
void AdvanceActionQueue() {
  ShiftDownFrom(0);
  for (QueueEntry& e : ActionQueue) ReaimEntry(e);
  for (int n = 0; n < ActionQueueLength;) {
    if (EntryActorCannotAct(ActionQueue[n])) {
      ShiftDownFrom(n);
    } else {
      ++n;
    }
  }
}

// The idle count grows only on frames with QueueFrame at 0 and restarts on any other frame and
// after each timeout.
void TimeoutActionQueue() {
  if (QueueFrame == 0) {
    ++QueueIdleFrames;
  } else {
    QueueIdleFrames = 0;
  }
  if (QueueIdleFrames < QueueTimeoutFrames) return;
  // Only a dropped head times out: a never-used head is left alone, and a head written
  // in this very frame is live and about to run.
  QueueEntry& head = ActionQueue[0];
  if (head.state != QueueEntryState::Dropped) return;
  // Only a party owner has its queued flag released; an enemy head is just shifted out.
  if (head.owner == SideParty && head.actor >= 0 && head.actor < BattlePlaces) {
    const int place = head.actor;
    ShiftDownFrom(0);
    if (!MemberHasLiveEntry(place)) MemberQueued[place] = 0;
  } else {
    ShiftDownFrom(0);
  }
  QueueIdleFrames = 0;
}

void DropQueueEntriesOfEnemy(int slot) {
  for (QueueEntry& e : ActionQueue) {
    // Entries hold enemy indices while slot is an actor slot, hence the FirstEnemySlot offset.
    if (e.side == SideEnemy && e.actor + FirstEnemySlot == slot) DropEntry(e);
  }
}

void DropQueueEntriesOfMember(int place) {
  for (QueueEntry& e : ActionQueue) {
    if (e.side == SideParty && e.actor == place) DropEntry(e);
  }
}

// Also stores the result in TargetCursor (-1 when every enemy is down); unlike IsStandingEnemy it
// does not check the actor's kind.
int FindFirstLivingEnemy() {
  TargetCursor = -1;
  for (int s = FirstEnemySlot; s < BattleEnemySlotEnd; ++s) {
    const Actor& a = ActorTable[s];
    if (a.life > 0 && a.dying == 0) {
      TargetCursor = s - FirstEnemySlot;
      break;
    }
  }
  return TargetCursor;
}

// Up to 30 random places; when none drawn has HP, returns place 0 whether or not that member
// lives.
int PickRandomLivingMember() {
  const int n = CountPartyMembers();
  for (int i = 0; i < PickerDraws; ++i) {
    const int p = RandomUpTo(n - 1);
    if (GetPartyMemberHp(p) >= 1) return p;
  }
  return 0;
}

// Full life is the table life times 10: a type with table life 40 is full at 400, so 400 is not
// hurt and 399 is. A number outside the table makes full 0, so any standing enemy of it counts as
// hurt.
bool IsHurtStandingEnemy(int e) {
  if (e < 0 || e >= BattleEnemyMax) return false;
  const int slot = FirstEnemySlot + e;
  const Actor& a = ActorTable[slot];
  const int type = a.number;
  const int full = type >= 0 && type < EnemyTypes ? EnemyTable[type].life * 10 : 0;
  return a.life != full && a.life > 0 && a.dying == 0;
}

// Draws among EnemyCount enemies and returns 0 after 30 misses, even when enemy 0 is not hurt.
int PickRandomHurtEnemy() {
  for (int i = 0; i < PickerDraws; ++i) {
    const int e = RandomUpTo(EnemyCount - 1);
    if (IsHurtStandingEnemy(e)) return e;
  }
  return 0;
}
