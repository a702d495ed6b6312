// Character 5's summons: each fades the party out, calls its creature in at a fixed point
// on the screen, does its work, and brings the party back before she runs home.
#include <algorithm>
#include <array>

#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"
#include "battle/skill_seam.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

// The appearance rules read this character's level.
constexpr int Summoner = 5;
constexpr int SparkleEffect = 37;
// ClearCounters clears statuses 0 to 15 on a slot.
constexpr int StatusCounters = 16;

struct SummonPlan {
  int entrance;  // the creature's effect
  float dx, dy;  // where it appears, from the camera
  bool sparkle;
  // The frame at which WalkBack starts her run home.
  int runBack;  // A
  // The frame at which the skill ends.
  int end;      // E
};

// Summons 9..16, in spell order.
constexpr std::array<SummonPlan, 8> SummonPlans = {{
    {103, 640, 280, true, 280, 310},    // escape
    {117, 1100, 300, false, 290, 330},  // death
    {118, 640, 280, true, 280, 310},    // dispel
    {107, 640, 280, true, 280, 310},    // regen
    {114, 1160, 280, false, 270, 310},  // sleep all
    {108, 1160, 280, false, 270, 310},  // weaken all
    {112, 800, 280, false, 340, 380},   // full restore
    {110, 1100, 300, false, 270, 310},  // slow all
}};

struct AppearanceRule {
  int summon;
  // floorAbove and levelAbove are strict: the floor and the level must both exceed them.
  int floorAbove;
  int levelAbove;
  int draw;  // RandomUpTo(draw) = 0 comes
  // Summon 9's -1 is never drawn, because ExtraConditionHolds rules summon 9 out of boss battles
  // before the draw.
  int bossDraw;
};

// Tried in this order; the first that comes wins.
constexpr std::array<AppearanceRule, 8> AppearanceRules = {{
    {9, 0, 2, 10, -1},
    {13, 2, 4, 10, 20},
    {16, 4, 7, 10, 20},
    {14, 6, 9, 10, 20},
    {12, 6, 14, 10, 20},
    {11, 9, 19, 5, 10},
    {10, 11, 21, 5, 10},
    {15, 11, 24, 5, 10},
}};

bool IsPlace(int p) { return p >= 0 && p < BattlePlaces; }

int MembersAtFullHealth() {
  int n = 0;
  for (int place = 0; place < SkillPartySize(); ++place) {
    const int c = SkillCharacter(place);
    if (c >= 0 && GetCharacterWord(c, MemberHp) >= GetCharacterWord(c, MemberMaxHp)) ++n;
  }
  return n;
}

bool SomeMemberDown() {
  for (int place = 0; place < SkillPartySize(); ++place)
    if (SkillCharacter(place) >= 0 && !IsStandingMember(place)) return true;
  return false;
}

bool ExtraConditionHolds(int summon) {
  switch (summon) {
    case 9: return !IsBossBattle();
    // The regen summon comes only while fewer than two members are at full health.
    case 12: return MembersAtFullHealth() < 2;
    case 15: return SomeMemberDown();
    default: return true;
  }
}

void SetPartyAlpha(int change, bool absolute) {
  for (int place = 0; place < SkillPartySize(); ++place) {
    int& alpha = ActorTable[place].alpha;
    // A relative change is clamped to 0 to 255; an absolute one is set as given.
    alpha = absolute ? change : std::clamp(alpha + change, 0, 255);
  }
}

// The common plan around a summon's own work.
template <typename Work>
void RunSummon(int p, int summon, Work work) {
  if (!IsPlace(p)) return;
  const SummonPlan& plan = SummonPlans[summon - 9];
  const int f = SkillFrame(p);
  const bool escape = summon == 9;
  const int fadeEnd = escape ? 99 : 239;
  // At -10 a frame, 255 fades to 0 in 26 frames. Frame 100 forces 0 in any case. Escape stops
  // fading at 99 because the party stays hidden.
  if (f >= 80 && f <= fadeEnd && ActorTable[p].alpha > 0) SetPartyAlpha(-10, false);
  if (f == 100) {
    SetPartyAlpha(0, true);
    PlaySoundEffect(21);
    SpawnSkillEffect(CameraX + plan.dx, CameraY + plan.dy, plan.entrance);
    if (plan.sparkle) SpawnSkillEffect(CameraX + plan.dx, CameraY + plan.dy, SparkleEffect);
  }
  // Only a failed escape brings the party back into view.
  if (f >= 240 && (!escape || IsBossBattle())) SetPartyAlpha(10, false);
  work(f);
  // If work has already ended the skill (the non-boss escape does at 280), WalkBack and EndPlain
  // are skipped.
  if (ActorTable[p].state != StateSkill) return;
  WalkBack(p, f, plan.runBack);
  if (f == plan.end) EndPlain(p);
}

void ClearCounters(int slot) {
  for (int s = 0; s < StatusCounters; ++s) ClearStatus(slot, s);
}

}  // namespace

int RollSummonAppearance() {
  const auto owned = CurrentRecord().SummonOwned();
  const int level = GetCharacterWord(Summoner, MemberLevel);
  for (const AppearanceRule& r : AppearanceRules) {
    // For example, summon 13 needs a floor of at least 3 and a level of at least 5, and it is
    // skipped once owned.
    if (owned[r.summon - 9] != 0 || CurrentFloor <= r.floorAbove || level <= r.levelAbove) continue;
    if (!ExtraConditionHolds(r.summon)) continue;
    // Boss battles use bossDraw, which is larger for each rule that has one, so a boss battle
    // makes the appearance rarer. The function returns -1 when no rule comes.
    if (RandomUpTo(IsBossBattle() ? r.bossDraw : r.draw) == 0) return r.summon;
  }
  return -1;
}

void RunSummonEscape(int p) {
  RunSummon(p, 9, [p](int f) {
    if (f == 120) PlaySoundEffect(43);
    if (f >= 180 && f <= 259 && f % 10 == 0) PlaySoundEffect(34);
    if (!IsBossBattle()) {
      // Each frame from 280 repeats this; RunSummon's state check stops the plan after the first.
      if (f >= 280) {
        ClearActionQueue();
        BattleResult = BattleEscaped;
        EndPlain(p);
      }
    } else if (f == 260) {
      // In a boss battle the escape fails, so every place gets a miss.
      for (int place = 0; place < SkillPartySize(); ++place) MissOnEnemy(place);
    }
  });
}

void RunSummonDeath(int p) {
  RunSummon(p, 10, [](int f) {
    if (f >= 160 && f <= 279 && f % 10 == 0) PlaySoundEffect(40);
    if (f >= 170 && f <= 289 && f % 10 == 0) {
      PlaySoundEffect(7);
      // The random pick can land on a fallen enemy, which the IsStandingEnemy check then skips.
      const int slot = EnemySlot(RandomUpTo(EnemyCount - 1));
      if (IsStandingEnemy(slot)) {
        DamageEnemy(0, 1, slot);
        SpawnSkillEffectOn(slot, 5);
      }
    }
    if (f == 280) {
      for (int e = 0; e < EnemyCount; ++e)
        if (IsStandingEnemy(EnemySlot(e))) DamageEnemy(InstantKillDamage(1000), 0, EnemySlot(e));
    }
  });
}

void RunSummonDispel(int p) {
  RunSummon(p, 11, [](int f) {
    if (f == 160) PlaySoundEffect(22);
    if (f == 240) {
      PlaySoundEffect(28);
      for (int place = 0; place < SkillPartySize(); ++place) {
        ClearCounters(place);
        Actor& a = ActorTable[place];
        // Only the party's tint is restored here.
        a.tintR = a.tintG = a.tintB = 255;
      }
      for (int e = 0; e < EnemyCount; ++e) ClearCounters(EnemySlot(e));
    }
  });
}

void RunSummonRegen(int p) {
  RunSummon(p, 12, [](int f) {
    if (f >= 180 && f <= 259 && f % 10 == 0) PlaySoundEffect(36);
    int k = 0;
    if (AtPacedStep(f, 260, 5, SkillPartySize(), k)) {
      PlaySoundEffect(15);
      SpawnSkillEffectOn(k, 10, 0, 0, 0, 2);
      // This member is shown at once, ahead of the party's fade-in at 240.
      ActorTable[k].alpha = 255;
      if (IsStandingMember(k)) SetStatus(k, StatusRegen);
    }
  });
}

void RunSummonSleepAll(int p) {
  RunSummon(p, 13, [](int f) {
    if (f >= 160 && f <= 239 && f % 8 == 0) PlaySoundEffect(41);
    int e = 0;
    if (AtPacedStep(f, 250, 5, EnemyCount, e) && !ImmuneToMagicStatus(EnemySlot(e)))
      SetStatus(EnemySlot(e), StatusSleep);
  });
}

void RunSummonWeakenAll(int p) {
  RunSummon(p, 14, [](int f) {
    if (f == 160) PlaySoundEffect(30);
    int e = 0;
    if (AtPacedStep(f, 250, 5, EnemyCount, e)) {
      const int slot = EnemySlot(e);
      PlaySoundEffect(27);
      DamageEnemy(FixedSkillDamage(105, 10), 0, slot);
      // Attack is lowered only on an enemy the hit left standing.
      if (IsStandingEnemy(slot) && !ImmuneToMagicStatus(slot)) LowerAttack(slot);
    }
  });
}

void RunSummonFullRestore(int p) {
  // The target place is read once and captured in the lambda.
  const int t = SkillTarget(p);
  RunSummon(p, 15, [t](int f) {
    const int c = SkillCharacter(t);
    if (!IsPlace(t) || c < 0) return;
    if (f == 240) SpawnSkillEffectOn(t, 97);
    if (f >= 240 && f <= 299 && (f - 240) % 12 == 0) PlaySoundEffect(9);
    if (f == 300) {
      const bool wasDown = !IsStandingMember(t);
      MemberRecord m = CurrentRecord().Member(c);
      m.hp() = m.maxHp();
      SpawnHealNumber(t, m.hp());
      // Back on her feet with full health, not lying among the fallen.
      if (wasDown && m.hp() > 0) {
        ActorTable[t].dying = 0;
        SetActorState(t, StateIdle);
      }
    }
    if (f == 320) {
      MemberRecord m = CurrentRecord().Member(c);
      // A negative max SP is taken as 0.
      m.sp() = std::max(m.maxSp(), 0);
      SpawnHealNumber(t, m.sp(), true);
    }
  });
}

void RunSummonSlowAll(int p) {
  RunSummon(p, 16, [](int f) {
    if (f == 160) PlaySoundEffect(44);
    if (f == 250) {
      for (int e = 0; e < EnemyCount; ++e) {
        const int slot = EnemySlot(e);
        if (ImmuneToMagicStatus(slot)) continue;
        SpawnSkillEffectOn(slot, EffectSlowStreak, 30, 0, 0, 1);
        LowerSpeed(slot);
      }
    }
  });
}
