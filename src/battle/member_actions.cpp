// The party member's states that act: the attack, the confused attack, the skill and the
// item use. Each is a timeline on the member's stateFrame.
#include "battle/battle_formulas.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/member_states.h"
#include "battle/skill_seam.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/item_table.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

// Effect numbers handed to SpawnEffectOnActor and SpawnEffectAt; the three trailing integers are
// passed through to the effect unchanged.
constexpr int HitSparkEffect = 1;
constexpr int AttackBoxEffect = 2;
constexpr int PlayerDamageEffect = 5;
constexpr int CureSparkleEffect = 9;
constexpr int HealEffect = 10;
constexpr int RayEffect = 11;
constexpr int ParticleEffect = 14;
constexpr int HealNumberEffect = 23;
constexpr int SealSpellEffect = 24;
constexpr int MissEffect = 25;
constexpr int WhiteFlashEffect = 77;
constexpr int ReviveEffect = 97;
constexpr int ShotEffect = 104;
constexpr int FlashEffect = 105;

// Sound numbers for PlaySoundEffect; SoundFirstSummon plays only on the free first cast of an
// owned summon.
constexpr int SoundHit = 1;
constexpr int SoundMiss = 8;
constexpr int SoundCast = 9;
constexpr int SoundHeal = 15;
constexpr int SoundSeal = 16;
constexpr int SoundPowder = 34;
constexpr int SoundFirstSummon = 45;

// Weapon 212 makes an attack strike every standing enemy. Weapon 211 gives a one-in-ten chance of
// a flat +200 blow that ignores guard, and outside boss battles only.
constexpr int GroupWeapon = 212;
constexpr int HeavyWeapon = 211;
constexpr int DigitsHp = 6;
constexpr int DigitsSp = 7;

// Animation rows passed to SetMemberRow; each state switches rows on fixed frames of its timeline.
enum Row : int {
  RowStand = 0,
  RowLeap = 2,
  RowStrike = 3,
  RowRun = 4,
  RowTechnique = 8,
  RowCast = 10,
  RowAltCast = 11
};

// A status counts as active while its counter is above zero.
bool StatusOn(int slot, int status) { return ActorTable[slot].statusCounters[status] > 0; }

int EnemySlot(int e) { return FirstEnemySlot + e; }

// Guard is the enemy type's defence, or 0 when the actor's number is outside the enemy table.
// Defence-up doubles it with saturation, so a defence of 30 becomes 60.
int EnemyGuard(int slot) {
  const int type = ActorTable[slot].number;
  int guard = type >= 0 && type < EnemyTypes ? EnemyTable[type].defence : 0;
  if (StatusOn(slot, StatusDefenceUp)) guard = SaturatingMul(guard, 2);
  return guard;
}

// RandomUpTo(99) yields 0..99, so Roll100() < n comes true n times in 100; a miss threshold of 0
// never misses.
int Roll100() { return RandomUpTo(99); }

void MissAt(int slot) {
  PlaySoundEffect(SoundMiss);
  SpawnEffectOnActor(slot, MissEffect, 0, 0, 0);
}

// The damage value, the guard and the striking slot all travel as the attack-box effect's
// parameters.
void StrikeEnemy(int slot, int value, int guard) {
  SpawnEffectOnActor(slot, AttackBoxEffect, value, guard, slot);
}

// Each standing enemy rolls its own miss. A hit clears that enemy's sleep. No critical or
// weapon-211 roll happens on this path.
void StrikeAllEnemies(int atk, double m, int missAt) {
  for (int e = 0; e < EnemyCount; ++e) {
    const int s = EnemySlot(e);
    if (!IsStandingEnemy(s)) continue;
    if (Roll100() < missAt) {
      MissAt(s);
      continue;
    }
    SpawnEffectOnActor(s, HitSparkEffect, 100, 0, 0);
    PlaySoundEffect(SoundHit);
    StrikeEnemy(s, SaturatingScale(atk, m), EnemyGuard(s));
    ActorTable[s].statusCounters[StatusSleep] = 0;
  }
}

// t is an enemy index, and an out-of-range t does nothing at all. The rolls run in order: miss,
// then weapon 211, then a 2-in-100 critical. The critical uses twice the multiplier against zero
// guard, so with atk 100 and m 1.0 it strikes for 200.
void StrikeTarget(int character, int atk, double m, int missAt, int t) {
  if (t < 0 || t >= BattleEnemyMax) return;
  const int s = EnemySlot(t);
  if (Roll100() < missAt) {
    MissAt(s);
    return;
  }
  if (character == 5 || character == 6) {
    SpawnEffectOnActor(s, ParticleEffect, 0, 0, 0);
    SpawnEffectOnActor(s, PlayerDamageEffect, 0, 0, 0);
  } else {
    SpawnEffectOnActor(s, HitSparkEffect, 100, 0, 0);
  }
  PlaySoundEffect(SoundHit);
  const int weapon = CurrentRecord().Member(character).weapon();
  // RandomUpTo(9) yields 0..9, so this bonus blow comes one time in ten, and only while
  // BossBattleCode is 0.
  if (weapon == HeavyWeapon && RandomUpTo(9) == 0 && BossBattleCode == 0) {
    StrikeEnemy(s, SaturatingAdd(atk, 200), 0);
    return;
  }
  if (Roll100() < 2) {
    SpawnEffectAt(CameraX + 640, CameraY + 360, WhiteFlashEffect, 0, 0, 0);
    StrikeEnemy(s, SaturatingScale(atk, 2 * m), 0);
  } else {
    StrikeEnemy(s, SaturatingScale(atk, m), EnemyGuard(s));
  }
  ActorTable[s].statusCounters[StatusSleep] = 0;
}

// The downward pull of gravity brings the upward leap back over the ten frames before the strike,
// where StopMoving zeroes all three values.
void LeapOff(int slot) {
  Actor& a = ActorTable[slot];
  a.velocityX = -10;
  a.velocityY = -12;
  a.gravity = 2.182f;
}

void StopMoving(int slot) {
  Actor& a = ActorTable[slot];
  a.velocityX = a.velocityY = a.gravity = 0;
}

// Each character leaves the target on its own path home. Character 6 uses the same vertical launch
// and gravity as LeapOff, but with a fast forward speed.
void HeadBack(int character, int slot) {
  Actor& a = ActorTable[slot];
  SetMemberRow(slot, RowRun);
  switch (character) {
    case 1: a.velocityX = 10; break;
    case 5:
      a.velocityX = 5;
      a.facing = 1;
      break;
    case 6:
      a.velocityX = 21.215f;
      a.velocityY = -12;
      a.gravity = 2.182f;
      break;
    default:
      a.velocityX = 10;
      a.facing = 1;
      break;
  }
}

// ---- items ----

int TargetCharacter(int t) { return GetPartyMember(t); }

// A party index t doubles as the member's actor slot: the item code reads ActorTable[t] for the
// same t.
bool TargetIsMember(int t) { return t >= 0 && t < CountPartyMembers() && TargetCharacter(t) >= 0; }

// The number sits 5 left of the actor's box. Item 8 passes dx of -30 and +30 so its HP and SP
// figures stand side by side.
void HealNumberAt(int slot, float dx, int value, int digits) {
  const Actor& a = ActorTable[slot];
  SpawnEffectAt(a.boxLeft - 5 + dx, a.centerY, HealNumberEffect, value, 1, digits);
}

// Knocked-out members are skipped, so no healing item stands one up; only item 9 revives.
void HealMember(int t, int amount) {
  if (!TargetIsMember(t) || GetPartyMemberHp(t) <= 0) return;
  HealNumberAt(t, 0, amount, DigitsHp);
  AddHp(TargetCharacter(t), amount);
}

void RestoreSp(int t, int amount) {
  if (!TargetIsMember(t) || GetPartyMemberHp(t) <= 0) return;
  HealNumberAt(t, 0, amount, DigitsSp);
  AddSp(TargetCharacter(t), amount);
}

// The enemy a card strikes: its target, or the first standing enemy once that is down.
int CardTarget(int t) {
  if (t >= 0 && t < BattleEnemyMax && IsStandingEnemy(EnemySlot(t))) return EnemySlot(t);
  const int e = FindFirstLivingEnemy();
  return e >= 0 ? EnemySlot(e) : -1;
}

// A slot of -1 from CardTarget makes this do nothing.
void CardStrike(int slot, int value, int guard) {
  if (slot < 0) return;
  SpawnEffectOnActor(slot, HitSparkEffect, 100, 0, 0);
  StrikeEnemy(slot, value, guard);
  PlaySoundEffect(SoundHit);
}

// Runs at frame 100 for sound and sparkles, while ItemEffect applies the result at frame 150. For
// item 12 the strike itself happens here, on the chosen slot with no fallback to another enemy.
void ItemVisual(int id, int t, int character) {
  const int n = CountPartyMembers();
  switch (id) {
    case 0:
    case 1:
    case 2:
    case 3:
      PlaySoundEffect(SoundHeal);
      if (TargetIsMember(t))
        SpawnEffectAt(ActorTable[t].centerX, ActorTable[t].centerY - 5, HealEffect, 0, 0, 0);
      break;
    case 8:
      PlaySoundEffect(SoundHeal);
      if (TargetIsMember(t)) SpawnEffectOnActor(t, HealEffect, 0, 0, 0);
      break;
    case 4:
      PlaySoundEffect(SoundHeal);
      for (int p = 0; p < n; ++p) SpawnEffectOnActor(p, HealEffect, 0, 0, 0);
      break;
    case 5:
    case 6:
    case 7:
      PlaySoundEffect(SoundHeal);
      if (TargetIsMember(t)) SpawnEffectOnActor(t, HealEffect, 0, 1, 0);
      break;
    case 10:
    case 11:
      PlaySoundEffect(SoundHeal);
      if (TargetIsMember(t)) SpawnEffectOnActor(t, CureSparkleEffect, 0, 0, 0);
      break;
    case 12: {
      const int s = t >= 0 && t < BattleEnemyMax ? EnemySlot(t) : -1;
      if (s >= 0) {
        const int type = ActorTable[s].number;
        CardStrike(s, GetEffectiveStat(character, 0),
                   type >= 0 && type < EnemyTypes ? EnemyTable[type].defence : 0);
      }
      break;
    }
    case 15:
      PlaySoundEffect(SoundSeal);
      for (int e = 0; e < EnemyCount; ++e) {
        if (IsStandingEnemy(EnemySlot(e))) SpawnEffectOnActor(EnemySlot(e), SealSpellEffect, 0, 0, 0);
      }
      break;
    default: break;
  }
}

// Heals indexes items 0..3: item 2 restores 300 HP. Item 7 restores SP equal to the member's max
// SP. The card items 12..14 use stat 0 of the user against the raw table defence, which defence-up
// does not double.
void ItemEffect(int id, int t, int character) {
  const int n = CountPartyMembers();
  static constexpr std::array<int, 4> Heals = {80, 150, 300, 500};
  switch (id) {
    case 0:
    case 1:
    case 2:
    case 3: HealMember(t, Heals[id]); break;
    case 4:
      for (int p = 0; p < n; ++p) HealMember(p, 300);
      break;
    case 5: RestoreSp(t, 10); break;
    case 6: RestoreSp(t, 20); break;
    case 7:
      if (TargetIsMember(t)) RestoreSp(t, CurrentRecord().Member(TargetCharacter(t)).maxSp());
      break;
    case 8:
      if (TargetIsMember(t) && GetPartyMemberHp(t) > 0) {
        MemberRecord m = CurrentRecord().Member(TargetCharacter(t));
        HealNumberAt(t, -30, m.maxHp(), DigitsHp);
        HealNumberAt(t, 30, m.maxSp(), DigitsSp);
        AddHp(TargetCharacter(t), m.maxHp());
        AddSp(TargetCharacter(t), m.maxSp());
      }
      break;
    case 9:
      // Item 9 only acts on a knocked-out member: it returns them to idle and fills HP. On a
      // standing member it shows a miss instead.
      if (!TargetIsMember(t)) break;
      if (GetPartyMemberHp(t) <= 0) {
        MemberRecord m = CurrentRecord().Member(TargetCharacter(t));
        SetActorState(t, StateIdle);
        // Standing again: the knock-out's mark goes with it.
        ActorTable[t].dying = 0;
        AddHp(TargetCharacter(t), m.maxHp());
        HealNumberAt(t, 0, m.maxHp(), DigitsHp);
      } else {
        MissAt(t);
      }
      break;
    case 10:
      if (!TargetIsMember(t)) break;
      // Poison is cleared both on the actor and in the save record, and the tint goes back to 255
      // on each channel.
      ActorTable[t].statusCounters[StatusPoison] = 0;
      CurrentRecord().Member(TargetCharacter(t)).poisoned() = 0;
      ActorTable[t].tintR = ActorTable[t].tintG = ActorTable[t].tintB = 255;
      break;
    case 11:
      if (!TargetIsMember(t)) break;
      ActorTable[t].statusCounters[StatusSilence] = 0;
      ActorTable[t].tintR = ActorTable[t].tintG = ActorTable[t].tintB = 255;
      break;
    case 12: {
      const int s = CardTarget(t);
      if (s >= 0) {
        const int type = ActorTable[s].number;
        CardStrike(s, GetEffectiveStat(character, 0),
                   type >= 0 && type < EnemyTypes ? EnemyTable[type].defence : 0);
      }
      break;
    }
    case 13: {
      SpawnEffectAt(CameraX + 640, CameraY + 360, WhiteFlashEffect, 0, 0, 0);
      CardStrike(CardTarget(t), SaturatingMul(2, GetEffectiveStat(character, 0)), 0);
      break;
    }
    // Every standing enemy takes twice stat 0 with zero guard, each through its own CardStrike.
    case 14:
      SpawnEffectAt(CameraX + 640, CameraY + 360, WhiteFlashEffect, 0, 0, 0);
      for (int e = 0; e < EnemyCount; ++e) {
        if (IsStandingEnemy(EnemySlot(e)))
          CardStrike(EnemySlot(e), SaturatingMul(2, GetEffectiveStat(character, 0)), 0);
      }
      break;
    case 15:
      for (int e = 0; e < EnemyCount; ++e) {
        const int s = EnemySlot(e);
        if (!IsStandingEnemy(s)) continue;
        // RandomUpTo(2) yields 0..2, so each standing enemy is silenced two times in three and
        // shows a miss otherwise.
        if (RandomUpTo(2) > 0) {
          ActorTable[s].statusCounters[StatusSilence] = 1;
        } else {
          PlaySoundEffect(SoundMiss);
          SpawnEffectAt(ActorTable[s].centerX, ActorTable[s].centerY + 10, MissEffect, 0, 0, 0);
        }
      }
      break;
    default: break;
  }
}

// The usage totals rise even when no item was left to take.
void ConsumeItem(int id) {
  SaveRecord& rec = CurrentRecord();
  if (rec.ItemCounts()[id] > 0) {
    --rec.ItemCounts()[id];
    // The bottle comes back three times in four.
    if (id == 7 && RandomUpTo(3) < 3) {
      // The returned bottle also counts as obtained again, so the obtained and used totals stay
      // matched.
      ++rec.ItemCounts()[id];
      SaturatingIncrement(rec.ItemObtainedTotals()[id]);
    }
  }
  rec.ItemUsedTotals()[id] = SaturatingAdd(rec.ItemUsedTotals()[id], 1);
  rec.itemsUsed() = SaturatingAdd(rec.itemsUsed(), 1);
  RemoveFromItemOrder(id);
}

// ---- skills ----

bool KeepsOwnPose(int character, int spell) {
  // These character and spell pairs skip the shared cast pose at frames 30 and 40. Character 6
  // keeps its own pose for every spell except 7.
  if (character == 0 && spell == 4) return true;
  if (character == 3 && (spell == 2 || spell == 5 || spell == 6)) return true;
  return character == 6 && spell != 7;
}

// The first cast of each of character 5's spells from 9 up is free: it marks the summon owned,
// sets SummonFirstCast and returns before any cost.
void PayForSkill(int character, int spell, int slot) {
  SaveRecord& rec = CurrentRecord();
  MemberRecord m = rec.Member(character);
  if (spell > 8 && character == 5) {
    int& owned = rec.SummonOwned()[spell - 9];
    if (owned == 0) {
      PlaySoundEffect(SoundFirstSummon);
      SpawnEffectAt(ActorTable[slot].centerX, ActorTable[slot].centerY - 100, FlashEffect, 0, 0, 0);
      owned = 1;
      SummonFirstCast = 1;
      return;
    }
  }
  // An unknown skill index costs 0. Character 3 pays triple while holding item 25, so a cost of 12
  // becomes 36.
  const int cost = IsSkillIndex(character, spell - 1) ? SkillTable.cost[character][spell - 1] : 0;
  const int price = character == 3 && rec.ItemCounts()[25] > 0 ? cost * 3 : cost;
  // With too little SP nothing is deducted. SkillNoSp then sends RunMemberSkill into SkillFizzle.
  if (m.sp() < price) {
    SkillNoSp = 1;
    return;
  }
  m.sp() -= price;
}

// On the fizzle timeline the member runs back at frame 120 (character 6 stays put), stands at 130,
// and ends the action from frame 150.
void SkillFizzle(int character, int slot) {
  Actor& a = ActorTable[slot];
  const int f = a.stateFrame;
  if (f == 120 && character != 6) {
    SetMemberRow(slot, RowRun);
    a.velocityX = 10;
    a.facing = 1;
  }
  if (f == 130) {
    SetMemberRow(slot, RowStand);
    a.velocityX = 0;
    a.facing = 0;
  }
  if (f >= 150) EndMemberAction(slot, false);
}

}  // namespace

// The attack timeline runs leap at 0, character 5's shot at 4, strike at 10, head back at 20, and
// ending from 30. t is an enemy index.
void RunMemberAttack(int character, int slot) {
  Actor& a = ActorTable[slot];
  const int f = a.stateFrame;
  const int t = MemberActionTarget[slot];
  if (f == 0) {
    // The leap height is kept per slot; the confused attack uses it to settle the member back at
    // the start.
    AttackStartY[slot] = a.centerY;
    SetMemberRow(slot, RowLeap);
    a.facing = 0;
    if (character == 5) {
      a.velocityX = -10;
    } else if (character == 6) {
      a.velocityX = 4;
    } else {
      LeapOff(slot);
    }
  }
  if (f == 4) {
    if (character == 6) a.velocityX = -38;
    if (character == 5) {
      a.velocityX = 0;
      SetMemberRow(slot, RowStrike);
      SpawnEffectOnActor(slot, ShotEffect, EnemySlot(t), 0, 0);
    }
  }
  if (f == 10) {
    SetMemberRow(slot, RowStrike);
    StopMoving(slot);
    const int missAt = MissThreshold(StatusOn(slot, StatusBlind));
    const double m = AttackMultiplier(StatusOn(slot, StatusAttackUp), StatusOn(slot, StatusAttackDown));
    const int atk = GetEffectiveStat(character, 0);
    if (CurrentRecord().Member(character).weapon() == GroupWeapon) {
      StrikeAllEnemies(atk, m, missAt);
    } else {
      StrikeTarget(character, atk, m, missAt, t);
    }
  }
  if (f == 20) HeadBack(character, slot);
  if (f >= 30) {
    EndMemberAction(slot, true);
    // The member is snapped to its home position, removing any drift left by the velocities.
    MoveActorCentreTo(slot, HomePos[slot][0], HomePos[slot][1]);
    // Each completed attack under double action flips the phase between 0 and 1.
    if (StatusOn(slot, StatusDoubleAction)) DoubleActionPhase = DoubleActionPhase == 0 ? 1 : 0;
  }
}

// t is a party index and actor slot, so the blow lands on a member, possibly the attacker itself.
// A t outside the party only plays the leap and return.
void RunMemberConfusedAttack(int character, int slot) {
  Actor& a = ActorTable[slot];
  const int f = a.stateFrame;
  const int t = MemberActionTarget[slot];
  if (f == 0) {
    AttackStartY[slot] = a.centerY;
    SetMemberRow(slot, RowLeap);
    a.facing = 0;
    LeapOff(slot);
  }
  if (f == 10) {
    SetMemberRow(slot, RowStrike);
    StopMoving(slot);
    if (t >= 0 && t < CountPartyMembers()) {
      const int missAt = MissThreshold(StatusOn(slot, StatusBlind));
      const double m =
          ConfusedAttackMultiplier(StatusOn(slot, StatusAttackUp), StatusOn(slot, StatusAttackDown));
      const int atk = GetEffectiveStat(character, 0);
      if (Roll100() < missAt) {
        MissAt(t);
      } else {
        SpawnEffectOnActor(t, HitSparkEffect, 100, 0, 0);
        PlaySoundEffect(SoundHit);
        ConfusedBlow blow = ConfusedBlow::Ordinary;
        // Unlike StrikeTarget, this bonus blow is not held back in boss battles.
        if (CurrentRecord().Member(character).weapon() == HeavyWeapon && RandomUpTo(9) == 0) {
          blow = ConfusedBlow::Weapon211;
        } else if (Roll100() < 2) {
          SpawnEffectAt(CameraX + 640, CameraY + 360, WhiteFlashEffect, 0, 0, 0);
          blow = ConfusedBlow::Critical;
        }
        const int d = ConfusedAttackDamage(atk, m, GetEffectiveStat(TargetCharacter(t), 1), blow);
        // A nonpositive damage still deals 0..9, so a confused hit can still land for 0.
        const int dealt = d > 0 ? RandomizeValue(d) : RandomUpTo(9);
        // The last argument is 1 only when the member strikes itself.
        ApplyEnemyHitToMember(t, EnemyHitMode::Fixed, dealt, t == slot ? 1 : 0);
      }
    }
  }
  if (f == 20) {
    SetMemberRow(slot, RowRun);
    if (character != 1) a.facing = 1;
    a.velocityX = 10;
  }
  if (f >= 30) {
    EndMemberAction(slot, true);
    const float above = AttackStartY[slot] - a.centerY;
    // Only a drift of at most one unit above the start is corrected; larger gaps are left as they
    // are.
    if (above > 0 && above <= 1) MoveActorCentreTo(slot, a.centerX, AttackStartY[slot]);
  }
}

void RunMemberSkill(int character, int slot) {
  Actor& a = ActorTable[slot];
  const int f = a.stateFrame;
  const int spell = ChosenSpell[slot];
  // ChosenSpell is 1-based; 0 or an unknown index counts as no spell.
  const bool hasSpell = spell > 0 && IsSkillIndex(character, spell - 1);
  // A skill without its script yet ends at once, costing nothing.
  if (hasSpell && !HasMemberSkillScript(character, spell)) {
    if (f >= 0) EndMemberAction(slot, false);
    return;
  }
  if (f == 0) {
    // Every shared flag is reset on frame 0, so nothing from an earlier cast leaks into this one.
    SummonFirstCast = 0;
    SkillBannerChar = character;
    SkillBannerIndex = hasSpell ? spell - 1 : 0;
    SkillBannerKind = hasSpell ? 0 : -1;
    CastLift = 0;
    SkillNoSp = 0;
    a.facing = 0;
    if (hasSpell) {
      PayForSkill(character, spell, slot);
    } else {
      SkillNoSp = 1;  // an entry that names no spell fizzles
    }
  }
  if (f == 30) {
    SkillBannerKind = -1;
    SkillBannerIndex = 0;
  }
  const bool silenced = StatusOn(slot, StatusSilence);
  // A silenced member still goes through the cast pose but shows no ray. It then falls to
  // SkillFizzle below.
  if (!KeepsOwnPose(character, spell)) {
    if (f == 30) {
      SetMemberRow(slot, character == 1 ? RowAltCast : RowRun);
      a.gravity = 0;
      a.velocityY = -CastLift;
      a.velocityX = -10;
    }
    if (f == 40) {
      SetMemberRow(slot, RowCast);
      a.velocityX = a.velocityY = 0;
      PlaySoundEffect(SoundCast);
      if (!silenced) SpawnEffectOnActor(slot, RayEffect, 0, 0, 0);
    }
  } else if (character == 6) {
    if (f == 30) {
      PlaySoundEffect(SoundCast);
      SpawnEffectOnActor(slot, RayEffect, 0, 1, 0);
      SetMemberRow(slot, RowTechnique);
    }
    // This runs on every frame of character 6's own-pose skills, so a technique sign never lasts
    // past the frame it appears.
    RemoveEffectsOfNumber(EffectTechniqueSign);
  }
  // Negative frames only play the pose above; the script or the fizzle starts from frame 0.
  if (f < 0) return;
  if (!silenced && SkillNoSp == 0) {
    RunMemberSkillScript(character, spell, slot);
  } else {
    SkillFizzle(character, slot);
  }
}

void RunMemberItemUse(int character, int slot) {
  Actor& a = ActorTable[slot];
  const int f = a.stateFrame;
  // ChosenItem is 1-based, so 0 gives -1. That fails IsItemId and ends the action at once.
  const int id = ChosenItem[slot] - 1;
  const int t = MemberActionTarget[slot];
  if (!IsItemId(id)) {
    if (f >= 0) EndMemberAction(slot, true);
    return;
  }
  SaveRecord& rec = CurrentRecord();
  if (f == 0) {
    ItemBannerId = id;
    ItemBannerFlag = 0;
    SkillBannerChar = character;
    CastLift = 0;
    a.facing = 0;
  }
  if (f == 30) {
    ItemBannerFlag = -1;
    ItemBannerId = 0;
    SetMemberRow(slot, RowRun);
    a.gravity = 0;
    a.velocityY = -CastLift;
    a.velocityX = -10;
  }
  if (f == 40) {
    SetMemberRow(slot, RowCast);
    a.velocityX = a.velocityY = 0;
    PlaySoundEffect(SoundCast);
    SpawnEffectOnActor(slot, RayEffect, 0, 2, 0);
    if (rec.ItemCounts()[id] <= 0) {
      // Another member used the last one: the end below takes back the one returned here.
      ++rec.ItemCounts()[id];
      rec.ItemObtainedTotals()[id] = SaturatingAdd(rec.ItemObtainedTotals()[id], 1);
      // Jumping to frame 151 skips the visual at 100 and the effect at 150, so only the closing
      // frames run.
      a.stateFrame = 151;
      return;
    }
  }
  if (id == 9 && TargetIsMember(t)) {
    if (f == 90) SpawnEffectOnActor(t, ReviveEffect, 0, 0, 0);
    if (f == 96 || f == 108 || f == 120 || f == 132 || f == 144) PlaySoundEffect(SoundCast);
  }
  // Ten rays at random offsets, one on each fifth frame from 100 to 145.
  if (id == 22 && f >= 100 && f <= 145 && f % 5 == 0) {
    PlaySoundEffect(SoundCast);
    // One draw to a statement, so the order is x, y, tint with every compiler.
    const int x = RandomUpTo(1280);
    const int y = RandomUpTo(720);
    const int tint = RandomUpTo(3);
    SpawnEffectAt(CameraX + x, CameraY + y, RayEffect, 0, tint, 0);
    OfferingBoxUsed = 1;
  }
  if (f == 100) {
    ItemVisual(id, t, character);
    // Item 12 is taken at frame 100, before its effect at 150; every other item is taken at the
    // end.
    if (id == 12) ConsumeItem(id);
  }
  if (f == 125 && id == 15) PlaySoundEffect(SoundPowder);
  // The effect needs an item still in hand at frame 150. Any shortage before that is handled at
  // frame 40.
  if (f == 150 && rec.ItemCounts()[id] >= 1) ItemEffect(id, t, character);
  if (f == 180) {
    SetMemberRow(slot, RowRun);
    a.velocityX = 10;
    a.facing = 1;
  }
  if (f == 190) {
    SetMemberRow(slot, RowStand);
    a.velocityX = 0;
    a.facing = 0;
  }
  if (f >= 250) {
    EndMemberAction(slot, true);
    if (id != 12) ConsumeItem(id);
  }
}
