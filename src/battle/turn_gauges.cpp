/*
 * Fills each party member's and each enemy's turn gauge every battle frame and turns a full gauge
 * into a turn. A full party gauge opens the command menu, or queues a confused attack for a
 * confused member; an enemy with a full gauge picks and queues its own action. While TimeStop is
 * 1, neither gauge update runs, and SetBattleTimeStop only changes TimeStop when the wait option
 * is set. UpdateEscapeButtons turns held L and R into the party's run pose and fills EscapeGauge,
 * which UpdateEscapeButtons caps at EscapeGaugeFull.
 */
#include "battle/turn_gauges.h"

#include "battle/battle_formulas.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/enemy_ai.h"
#include "core/actor.h"
#include "core/character_tables.h"
#include "core/input.h"
#include "core/save_record.h"
#include "field/field_state.h"

namespace {

constexpr int EnemyHealFirst = 1;
constexpr int EnemyHealLast = 3;

// True while the slot's status counter is above 0.
bool StatusOn(int slot, int status) { return ActorTable[slot].statusCounters[status] > 0; }

void UpdateOnePartyGauge(int p) {
  const int c = GetPartyMember(p);
  int& gauge = PartyTurnGauges[p];
  // The gain is added before the checks below, which zero the gauge for a fallen or sleeping
  // member.
  gauge = SaturatingAdd(
      gauge, PartyGaugeGain(GetEffectiveStat(c, 2), StatusOn(p, StatusHaste), StatusOn(p, StatusSlow)));
  if (GetPartyMemberHp(p) <= 0 || StatusOn(p, StatusSleep)) {
    gauge = 0;
    return;
  }
  if (gauge < TurnGaugeFull) return;
  // Slow ends once the gauge fills.
  ActorTable[p].statusCounters[StatusSlow] = 0;
  if (!StatusOn(p, StatusConfusion)) {
    // The gauge is clamped to exactly full while she waits for a command; the menu opens only if
    // it was closed.
    gauge = TurnGaugeFull;
    if (MenuWindowState == MenuWindowClosed) MenuWindowState = MenuWindowReady;
    return;
  }
  // A confused member who is already queued waits; otherwise her turn becomes a confused attack on
  // a random member, and her menu closes.
  if (MemberQueued[p] != 0) return;
  // The mark is set only when the entry was written, so a full queue does not cost the
  // member its turns for the rest of the battle.
  EnqueueAction(SideParty, p, ActionConfusedAttack, PickRandomLivingMember());
  CloseMemberMenu(p);
  if (MenuMember == p) MenuMember = -1;
}

void UpdateOneEnemyGauge(int e) {
  const int slot = FirstEnemySlot + e;
  if (!IsStandingEnemy(slot)) return;
  const Actor& a = ActorTable[slot];
  const int type = a.number;
  const int speed = type >= 0 && type < EnemyTypes ? EnemyTable[type].speed : 0;
  // Type 28 counts as hasted once powered up.
  const bool fast = (type == 28 && a.poweredUp != 0) || StatusOn(slot, StatusHaste);
  int& gauge = EnemyTurnGauges[e];
  gauge = SaturatingAdd(gauge, EnemyGaugeGain(speed, fast));
  if (gauge > TurnGaugeFull) gauge = TurnGaugeFull;
  if (StatusOn(slot, StatusSleep)) gauge = 0;
  // A turn is taken only with a full gauge, nothing queued and the battle still being fought.
  if (gauge != TurnGaugeFull || EnemyQueued[e] != 0 || BattleResult != BattleFighting) return;
  if (StatusOn(slot, StatusSilence)) {
    // A silenced enemy gets action 0 against a random member.
    EnqueueAction(SideEnemy, e, 0, PickRandomLivingMember());
    return;
  }
  const int action = ChooseEnemyAction(slot, type);
  const bool heal = action >= EnemyHealFirst && action <= EnemyHealLast;
  // Actions 1 to 3 target a hurt enemy; any other action targets a living member.
  const int target = heal ? PickRandomHurtEnemy() : PickRandomLivingMember();
  EnqueueAction(SideEnemy, e, action, target);
}

bool IsRunning(int p) { return ActorTable[p].state == StateRunAway; }

}  // namespace

void ResetPartyBattleFlags() {
  MemberQueued.fill(0);
  EnemyQueued.fill(0);
  MemberCmdState.fill(StateIdle);
  ChosenSpell.fill(0);
  ChosenItem.fill(0);
}

void SetBattleTimeStop(int value) {
  // Only the wait option, waitMode 1, lets time stop.
  if (CurrentRecord().waitMode() == 1) TimeStop = value;
}

void UpdatePartyGauges() {
  if (TimeStop == 1) return;
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) UpdateOnePartyGauge(p);
}

void UpdateEnemyGauges() {
  if (TimeStop == 1) return;
  for (int e = 0; e < EnemyCount && e < BattleEnemyMax; ++e) UpdateOneEnemyGauge(e);
}

void UpdateEscapeButtons() {
  // Nothing happens during the first 120 battle frames, during speech or while time is stopped.
  if (TimeStop != 0 || BattleResult != BattleFighting || BattleFrame <= 120 || SpeechActive != 0) return;
  const int n = CountPartyMembers();
  const bool held = LogicalButtons[ButtonL] > 0 && LogicalButtons[ButtonR] > 0;
  bool anyAlive = false;
  bool allFull = true;
  for (int p = 0; p < n; ++p) {
    if (GetPartyMemberHp(p) <= 0) continue;
    anyAlive = true;
    if (PartyTurnGauges[p] < TurnGaugeFull) allFull = false;
    if (MemberQueued[p] != 0) continue;
    Actor& a = ActorTable[p];
    // Holding L and R puts each living, unqueued member in the run pose. Releasing them restores
    // the member's command state and facing.
    if (held && !IsRunning(p)) {
      a.state = StateRunAway;
      a.stateFrame = -1;
    } else if (!held && IsRunning(p)) {
      a.state = MemberCmdState[p];
      a.stateFrame = -1;
      a.facing = 0;
    }
  }
  if (held) {
    if (allFull && anyAlive) {
      // The gauge gains 1 every other frame, but only while every living member's gauge is full.
      // In a boss battle it is pinned at 1.
      if (BattleFrame % 2 == 0) ++EscapeGauge;
      if (BossBattleCode > 0) EscapeGauge = 1;
    }
  } else {
    // Releasing the buttons drains 3 a frame, floored at 0 below.
    EscapeGauge -= 3;
  }
  if (!anyAlive) EscapeGauge = 0;
  if (EscapeGauge < 0) EscapeGauge = 0;
  if (EscapeGauge > EscapeGaugeFull) EscapeGauge = EscapeGaugeFull;
}
