// Character 6's techniques: drawn at random in place of her attack and free of SP, so they
// show her flash instead of the cast pose and run on her own dashes and hops.
#include <cmath>

#include "battle/battle_formulas.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/item_table.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "platform/platform.h"

namespace {

// Her character number. The rush's stat is read by this number, not by her place, and so is the
// punch's attack stat.
constexpr int Character = 6;
// MissAt spawns this effect on the target slot.
constexpr int MissEffect = 25;
constexpr int SoundMiss = 8;
// StealNothing, StealFailed and StealDone are written to StealResult; StealBanner is written to
// BannerKind on every steal.
constexpr int StealNothing = 1;
constexpr int StealFailed = 0;
constexpr int StealDone = 2;
constexpr int StealBanner = 1;

// Each technique returns at once for a p outside the battle places, because p indexes ActorTable
// and the party arrays.
bool IsPlace(int p) { return p >= 0 && p < BattlePlaces; }

// Her miss marker sits on the target's centre, without the drop of the spells' marker.
void MissAt(int slot) {
  PlaySoundEffect(SoundMiss);
  SpawnSkillEffectOn(slot, MissEffect);
}

// Zeroes both velocities so the actor stops after a dash or a lunge.
void Still(int p) {
  ActorTable[p].velocityX = 0;
  ActorTable[p].velocityY = 0;
}

// Runs in so that she stops d pixels short of the target ten frames later.
void DashTo(int p, int target, float d) {
  Actor& a = ActorTable[p];
  const Actor& t = ActorTable[target];
  SetActorMotion(p, 4);
  // The gap minus d, spread over ten frames and always leftward. For example, at x 1000 with the
  // target at 300 and d = 80, the speed is (700 - 80) / -10 = -62, so ten frames take her to x
  // 380, 80 short. The caller must stop her ten frames later.
  a.velocityX = (std::fabs(a.centerX - t.centerX) - d) / -10;
  const float dy = std::fabs(a.centerY - t.centerY) / 10;
  a.velocityY = t.centerY < a.centerY ? -dy : dy;
}

// At R she heads for her place, arriving on it ten frames later.
void ReturnHome(int p, int f, int R) {
  Actor& a = ActorTable[p];
  if (f == R) {
    SetActorMotion(p, 4);
    // The remaining distance over ten frames, so she reaches home on frame R + 10, when HomeSnap
    // is called.
    a.velocityX = (HomePos[p][0] - a.centerX) / 10;
    a.velocityY = (HomePos[p][1] - a.centerY) / 10;
  } else if (f == R + 10) {
    HomeSnap(p);
  }
}

// The dash, wind-up and strike that the blinding attack and the steal share; the strike
// lands at 135 in the motion given.
template <typename Strike>
void DashStrike(int p, int f, int strikeMotion, Strike strike) {
  const int target = EnemySlot(SkillTarget(p));
  Actor& a = ActorTable[p];
  if (f == 50) {
    PlaySoundEffect(29);
    DashTo(p, target, 80);
  }
  if (f == 60) {
    Still(p);
    SetActorMotion(p, 1);
  }
  if (f == 100) {
    a.velocityX = 2;
    SetActorMotion(p, 1);
  }
  if (f == 130) {
    a.velocityX = -20;
    SetActorMotion(p, 3);
  }
  if (f == 135) {
    Still(p);
    SetActorMotion(p, strikeMotion);
    strike(target);
  }
  ReturnHome(p, f, 195);
  if (f == 235) EndPlain(p);
}

void Punch(int p) {
  // With a draw of 0 to 99, the miss check passes below 2 normally and below 40 while she is
  // blind.
  const int missChance = StatusOn(p, StatusBlind) ? 38 : 0;
  const double m = AttackMultiplier(p);
  // The punch picks a place in her own party, so it can land on her as well.
  const int size = SkillPartySize();
  // An empty party gets no draw and no effect.
  if (size <= 0) return;
  const int v = RandomUpTo(size - 1);
  if (RandomUpTo(99) < missChance + 2) {
    MissAt(v);
    return;
  }
  SpawnSkillEffectOn(v, 14);
  SpawnSkillEffectOn(v, 5);
  PlaySoundEffect(7);
  const int victim = GetPartyMember(v);
  // The impact effects have already played; an empty place or a fallen member only adds the miss
  // marker.
  if (victim < 0 || GetCharacterWord(victim, MemberHp) <= 0) {
    MissAt(v);
    return;
  }
  int d = 0;
  if (RandomUpTo(99) < 2) {
    SpawnSkillEffect(CameraX + 640, CameraY + 360, 77);
    // This is a 2% draw. It shows a screen flash and replaces the formula below.
    d = CritStyleDamage(Character, m);
  } else {
    const double atk = GetEffectiveStat(Character, 0);
    const double def = GetEffectiveStat(victim, 1);
    const int k = StatusOn(v, StatusDefenceUp) ? 2 : 1;
    // For example, an attack of 50 with m = 1 against a defence of 40 gives (100 - 40) * 2.5 = 150
    // before the spread. With the victim's defence up, k = 2 gives (100 - 80) * 2.5 = 50.
    d = AttackSpread(std::trunc((2 * std::trunc(atk * m) - def * k) * 2.5));
  }
  // A fixed hit even at 0: the punch is hers, never an enemy's attack worked out anew.
  ApplyEnemyHitToMember(v, EnemyHitMode::Fixed, d, v == p ? 1 : 0);
  // Every punch that gets this far wakes the victim.
  ClearStatus(v, StatusSleep);
}

void Steal(int slot) {
  SaveRecord& rec = CurrentRecord();
  Actor& t = ActorTable[slot];
  const int type = t.number;
  const bool known = type >= 0 && type < EnemyTypes;
  // An unknown type yields -1, which IsItemId rejects, so the type is valid from here on.
  const int item = known ? EnemyTable[type].dropItem : -1;
  // Set before any outcome, so the banner shows for nothing, a failure and a success alike.
  BannerKind = StealBanner;
  // An enemy that carries nothing is treated as one already robbed: no item and no count.
  if (IsBossBattle() || t.stealCount > 0 || !IsItemId(item)) {
    MissAt(slot);
    StealResult = StealNothing;
    return;
  }
  // Only a draw of 1 steals.
  if (RandomUpTo(3) != 1) {
    MissAt(slot);
    StealResult = StealFailed;
    return;
  }
  PlaySoundEffect(28);
  StealType = type;
  // The stealCount check above means each enemy can be robbed at most once.
  t.stealCount += 1;
  // SaturatingAdd keeps the drop, item and obtained counters from wrapping.
  rec.DropCounts()[type] = SaturatingAdd(rec.DropCounts()[type], 1);
  rec.ItemCounts()[item] = SaturatingAdd(rec.ItemCounts()[item], 1);
  rec.ItemObtainedTotals()[item] = SaturatingAdd(rec.ItemObtainedTotals()[item], 1);
  AddToItemOrder(item);
  StealResult = StealDone;
}

}  // namespace

void RunTechniqueNap(int p) {
  const int f = SkillFrame(p);
  if (!IsPlace(p)) return;
  if (f == 50) {
    // The effect is drawn 30 px above her.
    SpawnSkillEffectOn(p, 73, 0, -30);
    PlaySoundEffect(41);
  }
  if (f == 55) PlaySoundEffect(41);
  if (f == 110) {
    // She sleeps on in the skill state; whatever wakes her sets the next state.
    PartyTurnGauges[p] = 0;
    MemberQueued[p] = 0;
    MemberCmdState[p] = StateIdle;
    SetStatus(p, StatusSleep);
  }
}

// The strike lands with motion 3 and shows 30 impact effects. It blinds unless this is a boss
// battle or the draw r is 0.
void RunTechniqueBlind(int p) {
  if (!IsPlace(p)) return;
  DashStrike(p, SkillFrame(p), 3, [](int target) {
    PlaySoundEffect(7);
    for (int i = 0; i < 30; ++i) SpawnSkillEffectOn(target, 24, 0, 0, 3);
    const int r = RandomUpTo(4);
    if (!IsBossBattle() && r != 0) {
      SetStatus(target, StatusBlind);
    } else {
      MissAt(target);
    }
  });
}

// Her run-in goes 4 px right for four frames and then 38 px left for six, about 212 px left in
// all. The hop back at 21.215 px a frame for ten frames covers about 212 px, and HomeSnap at 80
// takes up any remainder.
void RunTechniqueRandomPunch(int, int p) {
  const int f = SkillFrame(p);
  if (!IsPlace(p)) return;
  Actor& a = ActorTable[p];
  if (f == 50) {
    a.velocityX = 4;
    SetActorMotion(p, 2);
  }
  if (f == 54) a.velocityX = -38;
  if (f == 60) {
    a.velocityX = 0;
    SetActorMotion(p, 3);
    Punch(p);
  }
  if (f == 70) {
    SetActorMotion(p, 4);
    a.gravity = 2.182f;
    a.velocityY = -12;
    a.velocityX = 21.215f;
  }
  if (f == 80) {
    a.velocityY = a.gravity = a.velocityX = 0;
    HomeSnap(p);
    EndNoGauge(p);
    const QueueEntry& head = ActionQueue[0];
    const QueueEntry& next = ActionQueue[1];
    // The gauge is kept only when the next queued entry repeats the head's side, actor and target.
    const bool sameAgain = next.side == head.side && next.actor == head.actor && next.target == head.target;
    if (!sameAgain) PartyTurnGauges[p] = 0;
  }
}

void RunTechniqueDemoralize(int p) {
  const int f = SkillFrame(p);
  if (!IsPlace(p)) return;
  const int target = EnemySlot(SkillTarget(p));
  // Without a valid target nothing is drawn, but the skill still ends on time.
  if (!IsActorSlot(target)) {
    if (f == 280) EndPlain(p);
    return;
  }
  const Actor& a = ActorTable[p];
  const Actor& t = ActorTable[target];
  if (f == 50) SetActorMotion(p, 7);
  if (f >= 50 && f <= 109) SpawnSkillEffectOn(p, 33, 0, 0, 1);
  if (f >= 110 && f <= 169) {
    // The fraction runs from 0 to 59/60. At f = 140 it is 0.5, putting the mark halfway. The x
    // always moves left by the gap, while the y follows the sign of the offset.
    const float share = (f - 110) / 60.0f;
    const float x = a.centerX - std::fabs(a.centerX - t.centerX) * share;
    const float y = a.centerY - (a.centerY - t.centerY) * share;
    SpawnSkillEffect(x, y, 33, 1);
  }
  if (f >= 170 && f <= 249 && f % 2 == 0) {
    // The mark lands within 70 px of the target's centre on each axis, on every even frame.
    const float x = t.centerX + 70 - RandomUpTo(140);
    const float y = t.centerY + 70 - RandomUpTo(140);
    SpawnSkillEffect(x, y, 33, 1);
  }
  if (f >= 50 && f <= 249 && f % 15 == 0) PlaySoundEffect(34);
  if (f == 250) {
    // Only the strongest bosses shrug it off.
    const bool resists = IsBossBattle() && EnemyTypeAt(target) >= 30;
    // A draw of 0 fails even against a foe that does not resist.
    if (!resists && RandomUpTo(3) != 0) {
      LowerAttack(target);
      LowerDefence(target);
    } else {
      MissAt(target);
    }
    SetActorMotion(p, 0);
  }
  if (f == 280) EndPlain(p);
}

void RunTechniqueSteal(int p) {
  if (!IsPlace(p)) return;
  DashStrike(p, SkillFrame(p), 5, [](int target) {
    // Steal reads ActorTable[slot], so an invalid slot is skipped.
    if (IsActorSlot(target)) Steal(target);
  });
}

void RunTechniqueHug(int p) {
  const int f = SkillFrame(p);
  if (!IsPlace(p)) return;
  const int target = EnemySlot(SkillTarget(p));
  Actor& a = ActorTable[p];
  if (f == 50) {
    PlaySoundEffect(29);
    // She stops 40 short, closer than the 80 of DashStrike.
    DashTo(p, target, 40);
  }
  if (f == 60) {
    Still(p);
    SetActorMotion(p, 10);
  }
  if (f >= 100 && f <= 219) {
    SetActorMotion(p, 6);
    // The -8 and 8 alternate from an even frame, 100, to an odd one, 219. The 60 pairs cancel, so
    // she shakes in place before the run home at 220.
    a.velocityX = f % 2 == 0 ? -8 : 8;
    a.velocityY = 0;
    if (f % 12 == 0) PlaySoundEffect(34);
  }
  if (f == 160) {
    // The drain is 105 less a small draw. The same amount is healed, but only when the target is
    // standing.
    const int d = 105 - RandomUpTo(10);
    // Only life she really squeezes out of a standing enemy comes back to her.
    if (IsStandingEnemy(target)) {
      DamageEnemy(d, 0, target);
      HealMember(p, d);
    }
  }
  ReturnHome(p, f, 220);
  if (f == 260) EndPlain(p);
}

void RunTechniqueRush(int p) {
  const int f = SkillFrame(p);
  if (!IsPlace(p)) return;
  // The cut-in started here is closed at 360 together with the skill.
  if (f == 30) StartCutIn(6);
  if (f == 50) {
    PlaySoundEffect(30);
    SpawnSkillEffect(CameraX, CameraY, 95);
  }
  if (f >= 170 && f <= 289 && f % 6 == 0) {
    for (int e = 0; e < EnemyCount; ++e)
      if (IsStandingEnemy(EnemySlot(e))) SpawnSkillEffectOn(EnemySlot(e), 1, 0, 0, 100);
    PlaySoundEffect(1);
  }
  if (f == 290) {
    // For example, an attack of 50 gives 200 * 2.5 = 500, and each standing enemy then gets its
    // own AttackSpread of it.
    const double d = std::trunc(SaturatingMul(GetEffectiveStat(Character, 0), 4) * 2.5);
    for (int e = 0; e < EnemyCount; ++e)
      if (IsStandingEnemy(EnemySlot(e))) DamageEnemy(AttackSpread(d), 0, EnemySlot(e));
  }
  WalkBack(p, f, 320, false);
  if (f == 360) {
    EndPlain(p);
    EndCutIn();
  }
}

void RunTechniqueFinisher(int p) {
  const int f = SkillFrame(p);
  if (!IsPlace(p)) return;
  const int target = EnemySlot(SkillTarget(p));
  Actor& a = ActorTable[p];
  if (f == 50 && IsActorSlot(target)) {
    const Actor& t = ActorTable[target];
    SetActorMotion(p, 9);
    // The whole horizontal gap over 60 frames, so she reaches the target's centre at 110 with no
    // stopping short.
    a.velocityX = -std::fabs(a.centerX - t.centerX) / 60;
    const float dy = std::fabs(a.centerY - t.centerY) / 60;
    a.velocityY = t.centerY < a.centerY ? -dy : dy;
  }
  if (f >= 50 && f <= 109) {
    SpawnSkillEffectOn(p, 93, 0, -16);
    if (f % 6 == 0) PlaySoundEffect(23);
  }
  if (f == 110) {
    Still(p);
    SetActorMotion(p, 8);
    // This screen effect stays up until RemoveEffectsOfNumber(94) at 230.
    SpawnSkillEffect(CameraX + 640, CameraY + 640, 94);
  }
  if (f >= 110 && f <= 229) {
    // x drawn before y, one statement each, so the order holds with every compiler.
    const int x = RandomUpTo(1280);
    const int y = RandomUpTo(720);
    SpawnSkillEffect(CameraX + x, CameraY + y, 5);
    if (f % 6 == 0) PlaySoundEffect(7);
  }
  if (f == 230) {
    PlaySoundEffect(31);
    RemoveEffectsOfNumber(94);
    // Only the chosen target takes the blow.
    DamageEnemy(InstantKillDamage(2000), 0, target);
  }
  ReturnHome(p, f, 335);
  if (f == 375) {
    EndPlain(p);
    UnlockTrophy(TrophyFinishingMove);
  }
}
