// Character 7's magic, whose strength comes from the mastery of each kind, and the three
// spells character 8 borrows with fixed rules. Every cast counts towards the mastery,
// whatever it hits.
#include <cmath>

#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/magic_mastery.h"
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/gifted_characters.h"
#include "core/saturating.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

constexpr int KindHeal = 1;
constexpr int KindAttack = 2;
constexpr int KindFraction = 3;
constexpr int KindAwaken = 4;
constexpr int KindSleep = 5;
constexpr int KindSlow = 6;
constexpr int KindRevive = 7;
constexpr int KindDeath = 8;
constexpr int FullCure = 2;

bool IsPlace(int p) { return p >= 0 && p < BattlePlaces; }

// Every magic ends the same way: the cast is counted on the counter of its spell number,
// which is how character 8's borrowed spells land on the kinds they copy.
void EndMagic(int p) {
  if (IsPlace(p)) CountMagicCast(ChosenSpell[p]);
  EndPlain(p);
}

// P varied by about a twentieth either way, in whole numbers.
int VaryPower(int power) { return power + power / 20 - RandomUpTo(power / 10); }

// A random standing enemy drawn as the old loop drew it, or -1 when none stands; the
// check first keeps the redraw from spinning forever on a beaten line.
int RandomStandingEnemy() {
  bool any = false;
  for (int e = 0; e < EnemyCount; ++e) any = any || IsStandingEnemy(EnemySlot(e));
  if (!any) return -1;
  for (;;) {
    const int e = RandomUpTo(EnemyCount - 1);
    if (IsStandingEnemy(EnemySlot(e))) return e;
  }
}

}  // namespace

void RunMagicHeal(int p) {
  const int f = SkillFrame(p);
  const int size = SkillPartySize();
  int m = 0;
  if (AtPacedStep(f, 100, 5, size, m)) {
    PlaySoundEffect(15);
    SpawnSkillEffectOn(m, 10, 0, -5);
  }
  if (AtPacedStep(f, 150, 5, size, m)) {
    // The heal's power has no roll and its level only moves when the cast is counted at
    // the end, so asking again per member gives the power of the cast's start.
    const int a = VaryPower(GetMagicPower(KindHeal));
    HealMember(m, a);
  }
  WalkBack(p, f, 190);
  if (f == 260) EndMagic(p);
}

void RunMagicAttack(int p) {
  const int f = SkillFrame(p);
  if (f >= 100 && f <= 169 && f % 6 == 0) {
    if (f % 12 == 0) PlaySoundEffect(7);
    const int e = RandomStandingEnemy();
    if (e >= 0) {
      const Actor& t = ActorTable[EnemySlot(e)];
      const float x = t.centerX + 20 - RandomUpTo(40);
      const float y = t.centerY + 20 - RandomUpTo(40);
      SpawnSkillEffect(x, y, 5);
      PlaySoundEffect(1);
    }
  }
  if (f == 170) {
    PlaySoundEffect(7);
    // Each enemy's share is varied from the one before, so the spread drifts along the line.
    int power = GetMagicPower(KindAttack);
    for (int e = 0; e < EnemyCount; ++e) {
      const int slot = EnemySlot(e);
      if (ActorTable[slot].life <= 0) continue;
      power = VaryPower(power);
      DamageEnemy(power, 0, slot);
    }
  }
  WalkBack(p, f, 190);
  if (f == 260) EndMagic(p);
}

void RunMagicFraction(int c, int p) {
  const int f = SkillFrame(p);
  int e = 0;
  if (f == 100) {
    SpawnSkillEffect(CameraX, CameraY, 81);
    PlaySoundEffect(31);
  }
  if (AtPacedStep(f, 160, 8, EnemyCount, e) && IsStandingEnemy(EnemySlot(e))) {
    PlaySoundEffect(23);
    SpawnSkillEffectOn(EnemySlot(e), 80);
  }
  if (AtPacedStep(f, 176, 8, EnemyCount, e) && IsStandingEnemy(EnemySlot(e))) {
    const int slot = EnemySlot(e);
    if (ImmuneToFraction(slot)) {
      MissOnEnemy(slot);
    } else {
      const int life = ActorTable[slot].life;
      int damage = 1;
      if (life != 1) {
        // In 64 bits: an enemy's life from its table, times the power, passes the int.
        damage = c == MagicCharacter ? ClampToInt(std::int64_t{GetMagicPower(KindFraction)} * life / 100)
                                     : static_cast<int>(std::trunc(life * 0.5));
      }
      DamageEnemy(damage, 0, slot);
    }
    PlaySoundEffect(1);
  }
  WalkBack(p, f, 220);
  if (f == 290) EndMagic(p);
}

void RunMagicAwaken(int p) {
  const int f = SkillFrame(p);
  const int size = SkillPartySize();
  int m = 0;
  if (AtPacedStep(f, 96, 8, size, m)) {
    SpawnSkillEffectOn(m, 63, 0, -5);
    PlaySoundEffect(36);
  }
  if (AtPacedStep(f, 152, 8, size, m)) {
    if (GetMagicPower(KindAwaken) == FullCure) {
      ClearStatus(m, StatusSilence);
      ClearStatus(m, StatusConfusion);
      ClearStatus(m, StatusSleep);
      SetStatus(m, StatusRegen);
    } else if (GetMagicPower(KindAwaken) >= 1) {
      // At the top level a second roll of a full cure still cures: that level never fails.
      ClearStatus(m, StatusConfusion);
      ClearStatus(m, StatusSleep);
    } else {
      MissOnMember(m);
    }
  }
  WalkBack(p, f, 190);
  if (f == 260) EndMagic(p);
}

void RunMagicSleep(int p) {
  const int f = SkillFrame(p);
  int e = 0;
  if (AtPacedStep(f, 100, 8, EnemyCount, e) && IsStandingEnemy(EnemySlot(e))) {
    SpawnSkillEffectOn(EnemySlot(e), 73);
    PlaySoundEffect(41);
  }
  if (AtPacedStep(f, 180, 8, EnemyCount, e) && IsStandingEnemy(EnemySlot(e))) {
    const int slot = EnemySlot(e);
    if (!ImmuneToMagicStatus(slot) && GetMagicPower(KindSleep) == 1) {
      SetStatus(slot, StatusSleep);
      EnemyQueued[e] = 0;
    } else {
      MissOnEnemy(slot);
    }
  }
  WalkBack(p, f, 230);
  if (f == 300) EndMagic(p);
}

void RunMagicSlow(int p) {
  const int f = SkillFrame(p);
  int e = 0;
  if (AtPacedStep(f, 100, 4, EnemyCount, e) && IsStandingEnemy(EnemySlot(e))) {
    const int slot = EnemySlot(e);
    SpawnSkillEffectOn(slot, EffectSlowStreak, 30, 0, 0, 1);
    if (!ImmuneToMagicStatus(slot) && GetMagicPower(KindSlow) == 1) {
      LowerSpeed(slot);
    } else {
      MissOnEnemy(slot);
    }
    PlaySoundEffect(23);
  }
  WalkBack(p, f, 180);
  if (f == 250) EndMagic(p);
}

void RunMagicRevive(int c, int p) {
  const int f = SkillFrame(p);
  const int t = SkillTarget(p);
  if (!IsPlace(t)) {
    if (f == 270) EndMagic(p);
    return;
  }
  if (f == 100) SpawnSkillEffectOn(t, 97);
  if (f >= 108 && f <= 156 && (f - 108) % 12 == 0) PlaySoundEffect(9);
  if (f == 160) {
    const int ch = GetPartyMember(t);
    const bool down = ch >= 0 && GetCharacterWord(ch, MemberHp) < 1;
    const bool revived = down && (c == 8 || GetMagicPower(KindRevive) == 1);
    if (revived) {
      const int maxHp = GetCharacterWord(ch, MemberMaxHp);
      const int amount = c == 8 ? maxHp / 10 : maxHp;
      AddHp(ch, amount);
      SetActorState(t, StateIdle);
      SpawnHealNumber(t, amount);
    } else {
      // The marker sits low on the member, where it sits on an enemy.
      MissOnEnemy(t);
    }
  }
  WalkBack(p, f, 200);
  if (f == 270) EndMagic(p);
}

void RunMagicDeath(int c, int p) {
  const int f = SkillFrame(p);
  const int slot = EnemySlot(SkillTarget(p));
  if (f == 100) {
    SpawnSkillEffectOn(slot, 98);
    PlaySoundEffect(31);
  }
  if (f == 160) {
    const bool hit = c == MagicCharacter ? GetMagicPower(KindDeath) == 1 : RandomUpTo(1) == 1;
    if (hit) {
      PlaySoundEffect(17);
      DamageEnemy(InstantKillDamage(1000), 0, slot);
    } else {
      MissOnEnemy(slot);
    }
  }
  WalkBack(p, f, 200);
  if (f == 260) EndMagic(p);
}
