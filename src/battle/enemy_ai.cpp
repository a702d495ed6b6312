// What an enemy does when its turn comes: one roll per choice, a rule per type, and now
// and then a look at who is still without some status.
#include "battle/enemy_ai.h"

#include "battle/action_queue.h"
#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/character_tables.h"
#include "core/save_record.h"
#include "platform/platform.h"

namespace {

constexpr int Attack = 0;

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// Some member still standing who is free of this status.
bool MemberLacks(int status) {
  const int places = Clamp(CountPartyMembers(), 0, BattlePlaces);
  for (int p = 0; p < places; ++p) {
    if (GetPartyMemberHp(p) > 0 && ActorTable[p].statusCounters[status] == 0) return true;
  }
  return false;
}

// Some standing enemy among the first `count` who is free of this status.
bool EnemyLacks(int status, int count) {
  const int enemies = Clamp(count, 0, BattleEnemyMax);
  for (int e = 0; e < enemies; ++e) {
    const Actor& a = ActorTable[FirstEnemySlot + e];
    if (a.life > 0 && a.dying == 0 && a.statusCounters[status] == 0) return true;
  }
  return false;
}
bool EnemyLacks(int status) { return EnemyLacks(status, EnemyCount); }

bool AnyEnemyHurt() {
  const int enemies = Clamp(EnemyCount, 0, BattleEnemyMax);
  for (int e = 0; e < enemies; ++e) {
    if (IsHurtStandingEnemy(e)) return true;
  }
  return false;
}

// The healer of the deeper floors looks at each hurt enemy in turn and mostly heals.
int ChooseGreaterHeal() {
  const int enemies = Clamp(EnemyCount, 0, BattleEnemyMax);
  for (int e = 0; e < enemies; ++e) {
    if (IsHurtStandingEnemy(e) && RandomUpTo(2) < 2) return 2;
  }
  return Attack;
}

// Below half its hit points it may run; otherwise it guards the others now and then.
int ChooseTimidGuard(int slot, int type, int r) {
  const int full = type >= 0 && type < EnemyTypes ? EnemyTable[type].life * 5 : 0;
  if (ActorTable[slot].life < full && RandomUpTo(2) == 0) return 36;
  if (r < 40 && EnemyLacks(StatusDefenceUp)) return 26;
  return Attack;
}

// Every fifth action from the fourth on is the boss's own skill.
bool BossSpecialTurn() {
  BossTurnCounter += 1;
  return BossTurnCounter % 5 == 4;
}

int ChooseFloor24Boss(int r) {
  const Actor& first = ActorTable[FirstEnemySlot];
  const Actor& second = ActorTable[FirstEnemySlot + 1];
  if (first.life == 0 || second.life == 0) return 45;  // calls its companions back
  if (r < 20) return EnemyLacks(StatusDefenceUp, 3) ? 26 : Attack;
  if (r < 40) return EnemyLacks(StatusHaste, 3) ? 25 : Attack;
  if (r < 60 && MemberLacks(StatusSilence)) return 35;
  return Attack;
}

}  // namespace

int ChooseEnemyAction(int slot, int type) {
  const int r = RandomUpTo(99);
  if (slot < 0 || slot >= ActorTableSize) return Attack;
  switch (type) {
    case 1: return r < 70 ? Attack : 20;
    case 3: return r < 70 ? Attack : 10;
    case 4:
      if (DarknessCaster != -1) return Attack;
      return r < 30 ? Attack : 27;
    case 5: return r < 50 && MemberLacks(StatusSilence) ? 22 : Attack;
    case 7: return r < 70 ? Attack : 11;
    case 8:
      if (r >= 25) return r < 50 ? 7 : Attack;
      return EnemyLacks(StatusHaste) ? 25 : Attack;
    case 9: return r < 50 && MemberLacks(StatusBlind) ? 28 : Attack;
    case 10: return AnyEnemyHurt() ? 1 : Attack;
    case 11: return r < 25 && MemberLacks(StatusAttackDown) ? 34 : Attack;
    case 12:
      if (r < 20) return MemberLacks(StatusSleep) ? 24 : Attack;
      return r < 50 ? 30 : Attack;
    case 15: return r < 50 && MemberLacks(StatusConfusion) ? 32 : Attack;
    case 16: return ChooseTimidGuard(slot, type, r);
    case 17: return r < 50 ? Attack : 16;
    case 19: return r <= 64 ? Attack : 17;
    case 20: return r < 20 && MemberLacks(StatusSleep) ? 24 : Attack;
    case 22: return ChooseGreaterHeal();
    case 23:
      if (r >= 25) return r < 50 && MemberLacks(StatusDefenceDown) ? 23 : Attack;
      return MemberLacks(StatusSilence) ? 22 : Attack;
    case 25: return r < 50 && MemberLacks(StatusDefenceDown) ? 23 : Attack;
    case 27:
      if (r >= 25) return r < 50 ? 13 : Attack;
      return EnemyLacks(StatusDefenceUp) ? 26 : Attack;
    case 28: return r < 25 ? 12 : Attack;
    case 29:
      if (r < 70) return Attack;
      return ActorTable[slot].poweredUp > 0 ? 14 : 13;
    case 30:
      // Only the leader's silence is looked at.
      if (ActorTable[0].statusCounters[StatusSilence] == 0) return 35;
      return r < 50 ? Attack : 15;
    case 31:
      if (BossSpecialTurn()) return 5;
      return r < 70 ? Attack : 14;
    case 33: return r < 50 ? Attack : 4;
    case 34: return BossSpecialTurn() ? 6 : Attack;
    case 35: return r < 75 ? Attack : 41;
    case 36: return 44;
    case 37: return r < 75 ? Attack : 38;
    case 38: return r < 75 ? Attack : 39;
    case 39: return r < 50 ? Attack : 43;
    case 40: return r < 75 ? Attack : 42;
    case 41: return r < 75 ? Attack : 40;
    case 42: return ChooseFloor24Boss(r);
    default: return Attack;
  }
}
