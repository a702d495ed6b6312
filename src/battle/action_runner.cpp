// The queued-action runner: a party entry is handed to its member at the head's frame 60,
// an enemy entry is played here, and a finished head is popped.
#include "battle/action_runner.h"

#include "battle/battle_formulas.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/member_states.h"
#include "battle/turn_gauges.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/character_tables.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

// Head frame at which an action begins: party entries are handed over, plain enemy attacks strike
// and enemy skill scripts start.
constexpr int LeadIn = 60;
// A silenced enemy's skill jumps QueueFrame here at the lead-in, so its script is run with this
// frame and ends at once unless its end frame is later.
constexpr int SilencedSkipFrame = 500;
// A head is popped only after this frame, and only once its actor is no longer queued.
constexpr int PopAfter = 90;
constexpr int SoundMiss = 8;
constexpr int SoundEnemyHit = 7;
constexpr int MissEffect = 25;
constexpr int WhiteFlashEffect = 77;
constexpr int CriticalType = 11;

// Enemy actions 1 and 2 are heals: their target is not a party place, so it is never checked or
// re-aimed against the party.
bool IsEnemyHeal(int action) { return action == 1 || action == 2; }

int FirstLivingPlace() {
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    if (GetPartyMemberHp(p) > 0) return p;
  }
  return -1;
}

// Sets MemberQueued so RunQueuedAction holds the head until the flag is cleared; an action with no
// state clears it at once, so that head pops after frame 90.
void StartPartyAction(QueueEntry& head) {
  const int p = head.actor;
  if (p < 0 || p >= BattlePlaces) return;
  int state = -1;
  switch (head.action) {
    case ActionAttack: state = StateAttack; break;
    case ActionSpell: state = StateSkill; break;
    case ActionItem: state = StateItemUse; break;
    case ActionConfusedAttack: state = StateConfusedAttack; break;
    default: break;
  }
  MemberQueued[p] = 1;
  if (state < 0) {
    PrintDebugText("Party action %d has no state\n", head.action);
    MemberQueued[p] = 0;
    return;
  }
  MemberActionTarget[p] = head.target;
  SetActorState(p, state);
}

void EndEnemyAction(int e) {
  EnemyQueued[e] = 0;
  EnemyTurnGauges[e] = 0;
}

void FlashActingEnemy(int slot, int f) {
  Actor& a = ActorTable[slot];
  // Blend 2 at frames 1 and 11 and blend 1 at frames 6 and 16 make the acting enemy flash twice as
  // its action begins.
  if (f == 1 || f == 11) a.blendMode = 2;
  if (f == 6 || f == 16) a.blendMode = 1;
}

void RunPlainEnemyAttack(int e, int slot, int t) {
  EndEnemyAction(e);
  const Actor& enemy = ActorTable[slot];
  // Miss threshold against RandomUpTo(99): 2, or 40 when the enemy is blind.
  const int missAt = 2 + (enemy.statusCounters[StatusBlind] > 0 ? 38 : 0);
  if (RandomUpTo(99) < missAt) {
    PlaySoundEffect(SoundMiss);
    SpawnEffectOnActor(t, MissEffect, 0, 0, 0);
  } else if (enemy.number == CriticalType && RandomUpTo(99) < 2) {
    SpawnEffectAt(640, 360, WhiteFlashEffect, 1, 0, 0);
    PlaySoundEffect(SoundEnemyHit);
    const int c = GetPartyMember(t);
    const int d = EnemyCriticalDamage(EnemyTable[CriticalType].attack, GetEffectiveStat(c, 1));
    ApplyEnemyHitToMember(t, EnemyHitMode::Fixed, d > 0 ? RandomizeValue(d) : RandomUpTo(9), 0);
  } else {
    PlaySoundEffect(SoundEnemyHit);
    ApplyEnemyHitToMember(t, EnemyHitMode::Computed, 0, 0);
  }
  // The target wakes whether the blow landed or missed.
  ActorTable[t].statusCounters[StatusSleep] = 0;
}

// Runs on every frame of an enemy head: the skill banner shows on frames 1 to 29, nothing acts
// before frame 60, a plain attack (action 0) strikes once at frame 60, and a skill script runs
// each frame from 60 until QueueFrame reaches its end frame. An id with no script returns -1, so
// it ends on its first call.
void RunEnemyEntry(QueueEntry& head) {
  const int e = head.actor;
  if (e < 0 || e >= BattleEnemyMax) return;
  const int slot = FirstEnemySlot + e;
  FlashActingEnemy(slot, QueueFrame);
  if (head.action != 0) {
    if (QueueFrame == 1) {
      SkillBannerKind = 100;
      SkillBannerIndex = head.action;
    }
    if (QueueFrame == 30) {
      SkillBannerKind = -1;
      SkillBannerIndex = 0;
    }
    if (QueueFrame == LeadIn && ActorTable[slot].statusCounters[StatusSilence] > 0)
      QueueFrame = SilencedSkipFrame;
  }
  if (QueueFrame < LeadIn) return;
  // With nobody left to aim at, the action ends without a blow.
  if (!IsEnemyHeal(head.action) && (head.target < 0 || head.target >= CountPartyMembers())) {
    EndEnemyAction(e);
    return;
  }
  if (head.action == 0) {
    if (QueueFrame == LeadIn) RunPlainEnemyAttack(e, slot, head.target);
    return;
  }
  const int end = RunEnemySkill(head.action, EnemySkillFrame{QueueFrame, e, slot, head.target});
  if (end < 0 && QueueFrame == LeadIn) PrintDebugText("Enemy skill %d has no script\n", head.action);
  if (QueueFrame >= end) EndEnemyAction(e);
}

// Runs on every frame while speech is active: empties the queue, stands living members in motion
// idle, stops the first enemy slot if it is an enemy in motion 1, and closes the menu.
void HoldForSpeech() {
  ClearActionQueue();
  ResetPartyBattleFlags();
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    Actor& a = ActorTable[p];
    if (GetPartyMemberHp(p) <= 0 || a.motion == 0) continue;
    SetActorState(p, StateIdle);
    SetActorMotion(p, 0);
  }
  Actor& boss = ActorTable[FirstEnemySlot];
  if (boss.kind == ActorKind::Enemy && boss.motion == 1) {
    SetActorMotion(FirstEnemySlot, 0);
    boss.velocityX = 0;
  }
  MenuMember = -1;
  MenuWindowState = MenuWindowClosed;
}

}  // namespace

// At frame 60 an enemy head aimed at a downed member is re-aimed before it runs; with nobody
// living the target becomes -1 and RunEnemyEntry ends the action without a blow.
void RunQueuedAction() {
  QueueEntry& head = ActionQueue[0];
  if (QueueFrame == LeadIn && head.side == SideEnemy && !IsEnemyHeal(head.action) &&
      GetPartyMemberHp(head.target) <= 0) {
    head.target = FirstLivingPlace();
  }
  if (head.side == SideParty && QueueFrame == LeadIn) StartPartyAction(head);
  if (head.side == SideEnemy) RunEnemyEntry(head);

  const QueueEntry& now = ActionQueue[0];
  // A dropped head has a free side and is never popped here; TimeoutActionQueue removes it. After
  // a pop QueueFrame restarts at 0 for the next head.
  if (QueueFrame > PopAfter && now.side != SideFree) {
    const bool pending = now.side == SideParty
                             ? (now.actor >= 0 && now.actor < BattlePlaces && MemberQueued[now.actor] != 0)
                             : (now.actor >= 0 && now.actor < BattleEnemyMax && EnemyQueued[now.actor] != 0);
    if (!pending) {
      AdvanceActionQueue();
      QueueFrame = 0;
    }
  }
  // Speech is checked last, so this frame's action has already run before the queue is emptied.
  if (SpeechActive > 0) HoldForSpeech();
}
