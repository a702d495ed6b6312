// The statuses' upkeep each battle frame: their marks, the poison's ticks, regeneration,
// the sleeping and slowed poses, and the end of the statuses that last a set time.
#include "battle/status_effects.h"

#include "battle/battle_state.h"
#include "battle/enemy_hits.h"
#include "battle/member_states.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

// Motion rows given to SetMemberRow and compared with a.motion.
constexpr int RowStanding = 0;
constexpr int RowLyingDown = 7;
constexpr int ConfusionFrames = 480;
constexpr int RegenerationFrames = 1200;
constexpr int PoisonTickFrames = 240;
constexpr int EnemySleepSureFrames = 240;

struct Offset {
  int dx, dy;
};
// Where the sleep mark floats over each character; character 8 shows none.
constexpr Offset SleepMarkOffsets[9] = {{-40, 0},   {-40, 5},   {-20, -15}, {20, 0}, {-20, -15},
                                        {-20, -15}, {-20, -15}, {20, 0},    {0, 0}};

// UpdateActors adds 1 each frame to a counter above 0, so a counter that is on counts the frames
// since it was set.
bool On(const Actor& a, int status) { return a.statusCounters[status] > 0; }

void Mark(const Actor& a, int effect, float dx = 0, float dy = 0, int p1 = 0, int p2 = 0, int p3 = 0) {
  SpawnActor(FirstEffectSlot, ActorKind::Effect, a.centerX + dx, a.centerY + dy, effect, 0, p1, p2, p3, 0);
}

// A member in place order: its marks, poison, regeneration and timed statuses.
void UpdateMemberStatuses(int slot, int character) {
  Actor& a = ActorTable[slot];
  MemberRecord m = CurrentRecord().Member(character);
  // The notice marks pace on the global frame, so every member blinks in step; the other marks use
  // the battle frame.
  const long long F = FrameCounter;
  const int B = BattleFrame;
  auto& s = a.statusCounters;
  // A member who lies knocked out neither suffers poison nor recovers.
  const bool standing = m.hp() > 0 && a.state != StateKnockedOut;

  if (On(a, StatusHaste) && F % 20 == 5) Mark(a, EffectSpeedUpNotice);
  // The attack marks fire at phase 30 of a 120-frame cycle and the defence marks at phase 0, so
  // the two never appear together.
  if (F % 120 == 30) {
    if (On(a, StatusAttackUp)) Mark(a, EffectAttackUpNotice);
    if (On(a, StatusAttackDown)) Mark(a, EffectAttackDownNotice);
  }
  if (F % 120 == 0) {
    if (On(a, StatusDefenceUp)) Mark(a, EffectDefenceUpNotice);
    if (On(a, StatusDefenceDown)) Mark(a, EffectDefenceDownNotice);
  }
  if (On(a, StatusRegen)) {
    if (B % 2 == 0) Mark(a, EffectRegenerationSparkle);
    // One HP on every fifth counter value: 4, 9, up to 1199. That is at most 240 HP before the
    // counter passes 1199 and regeneration ends.
    if (standing && s[StatusRegen] % 5 == 4 && m.hp() < m.maxHp()) m.hp() += 1;
    if (s[StatusRegen] > RegenerationFrames - 1) s[StatusRegen] = 0;
  }
  if (On(a, StatusSlow)) {
    if (a.motion == RowStanding) SetMemberRow(slot, RowLyingDown);
    if (B % 50 == 0 && a.motion == RowLyingDown) Mark(a, EffectSmoke, -20);
    // A higher level shortens it; at level 20 slow ends after 460 frames.
    if (s[StatusSlow] >= 480 - m.level()) {
      s[StatusSlow] = 0;
      SetMemberRow(slot, RowStanding);
    }
  }
  if (On(a, StatusPoison)) {
    a.tintR = 128;
    a.tintB = 128;
    if (s[StatusPoison] % 25 == 5) {
      // x drawn before y, one statement each, so the order holds with every compiler.
      const int dx = RandomUpTo(40);
      const int dy = RandomUpTo(10);
      SpawnActor(FirstEffectSlot, ActorKind::Effect, a.centerX - 20 + dx, a.boxBottom + dy, EffectPoisonMark,
                 0, 0, 0, 0, 0);
    }
    if (standing && s[StatusPoison] >= PoisonTickFrames && MemberQueued[slot] == 0 && TimeStop == 0) {
      // Reset to 1, not 0, so the poison stays on and the next tick comes 239 frames later. While
      // she is queued or time is stopped the counter keeps rising, and the tick comes as soon as
      // both clear.
      s[StatusPoison] = 1;
      const int maxHp = m.maxHp() > 0 ? m.maxHp() : 0;
      // For example, a max HP of 500 loses 25 plus a draw of up to about 10.
      const int d = maxHp / 20 + RandomUpTo(maxHp / 50);
      Mark(a, EffectDamageNumber, 0, 0, d, 1, 4);
      m.hp() -= d;
      if (m.hp() < 1) KnockOutMember(slot, m);
    }
  }
  if (On(a, StatusSilence)) {
    a.tintR = a.tintG = a.tintB = 128;
    if (B % 10 == 0) Mark(a, EffectSealMark, 0, -10);
  }
  if (On(a, StatusConfusion)) {
    if (B % 10 == 0) Mark(a, EffectConfusionArc, 0, -10);
    if (s[StatusConfusion] > ConfusionFrames - 1) s[StatusConfusion] = 0;
  }
  if (On(a, StatusSleep)) {
    MemberQueued[slot] = 0;
    if (B % 10 == 0) {
      SetMemberRow(slot, RowLyingDown);
      // Character 8 and any out-of-range value get no mark, which keeps the index inside
      // SleepMarkOffsets.
      if (character >= 0 && character < 8)
        Mark(a, EffectSleepingMark, static_cast<float>(SleepMarkOffsets[character].dx),
             static_cast<float>(SleepMarkOffsets[character].dy), 1);
    }
    // At level 10 sleep lasts (50 + 240) * 2 = 580 frames.
    if (s[StatusSleep] >= (m.level() * 5 + 240) * 2) {
      s[StatusSleep] = 0;
      SetMemberRow(slot, RowStanding);
    }
  }
  bool any = false;
  // Full colour returns only once every counter is zero, so one status ending does not undo
  // another's tint.
  for (int v : s) any = any || v != 0;
  if (!any) a.tintR = a.tintG = a.tintB = 255;
}

void UpdateEnemyStatuses(int slot, int e) {
  Actor& a = ActorTable[slot];
  auto& s = a.statusCounters;
  if (On(a, StatusSilence)) {
    a.tintR = a.tintG = a.tintB = 128;
    if (BattleFrame % 10 == 0) Mark(a, EffectSealMark, 0, -10);
  }
  if (On(a, StatusSleep)) {
    EnemyQueued[e] = 0;
    if (BattleFrame % 10 == 0)
      SpawnActor(FirstEffectSlot, ActorKind::Effect, a.centerX - 10, a.boxTop, EffectSleepingMark, 0, 0, 0, 0,
                 0);
    // After 240 frames a sleeping enemy wakes on a rare random draw each frame.
    if (s[StatusSleep] >= EnemySleepSureFrames && RandomUpTo(360) == 0) {
      s[StatusSleep] = 0;
      EnemyQueued[e] = 0;
    }
  }
}

}  // namespace

void UpdateStatusEffects() {
  if (GetPartyMember(0) == -1) PrintDebugText("パーティに誰もいねーぞ\n");
  for (int p = 0; p < BattlePlaces; ++p) {
    const int c = GetPartyMember(p);
    // Places are filled from 0, so the first empty one ends the party loop.
    if (c < 0) break;
    if (ActorTable[p].life <= 0) continue;
    UpdateMemberStatuses(p, c);
  }
  for (int e = 0; e < EnemyCount && e < BattleEnemyMax; ++e) {
    const int slot = FirstEnemySlot + e;
    const Actor& a = ActorTable[slot];
    // Fallen, dying and non-enemy slots are skipped.
    if (a.life > 0 && a.dying == 0 && a.kind == ActorKind::Enemy) UpdateEnemyStatuses(slot, e);
  }
}
