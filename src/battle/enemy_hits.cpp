// Enemy hits on party members: the one place a member takes damage in battle.
#include "battle/enemy_hits.h"

#include "battle/battle_formulas.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/enemy_damage.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/character_tables.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

constexpr int GuardFlashEffect = 3;
constexpr int MemberHitEffect = 5;
constexpr int EnemyHitSound = 7;
constexpr int GuardedHitSound = 39;
// A non-guarding member of this character index loses her turn on each computed blow, but not on
// fixed-damage skills.
constexpr int SlowedCharacter = 5;

// Attack of the enemy at the queue head; a boss of type 28 or 29 hits twice as hard
// once it has made its speech.
int HeadEnemyAttack() {
  // Only the queue head is read. A head that is not an enemy, or an enemy type outside the table,
  // gives attack 0.
  const QueueEntry& head = ActionQueue[0];
  if (head.side != SideEnemy || head.actor < 0 || head.actor >= BattleEnemyMax) return 0;
  const Actor& enemy = ActorTable[FirstEnemySlot + head.actor];
  const int type = enemy.number;
  if (type < 0 || type >= EnemyTypes) return 0;
  int attack = EnemyTable[type].attack;
  if ((type == 28 || type == 29) && enemy.poweredUp != 0) attack *= 2;
  return attack;
}

// Spawns an effect at the actor's centre in the effect range of the pool.
void SpawnAtActor(int slot, int effect, int motion, int p1, int p2, int p3) {
  const Actor& a = ActorTable[slot];
  SpawnActor(FirstEffectSlot, ActorKind::Effect, a.centerX, a.centerY, effect, motion, p1, p2, p3, 1);
}

void StopSoundEffect(int n) {
  if (n >= 0 && n < SoundEffectCount && SoundEffectHandles[n] > 0) StopSoundHandle(SoundEffectHandles[n]);
}

// Her turn is lost: she is slowed, her gauge empties and her queued actions go.
void SlowCharacterFive(int member) {
  ActorTable[member].statusCounters[StatusSlow] = 1;
  MemberQueued[member] = 0;
  PartyTurnGauges[member] = 0;
  MemberCmdState[member] = StateIdle;
  DropQueueEntriesOfMember(member);
  CloseMemberMenu(member);
}

}  // namespace

// Queue entries are dropped first, then every status is cleared. The red and blue tints go to 255,
// dying is set to 1, and the defeat timer restarts.
void KnockOutMember(int member, MemberRecord m) {
  Actor& a = ActorTable[member];
  DropQueueEntriesOfMember(member);
  a.statusCounters.fill(0);
  a.tintR = 255;
  a.tintB = 255;
  SetActorState(member, StateKnockedOut);
  DefeatTimer = 0;
  a.dying = 1;
  m.hp() = 0;
  CloseMemberMenu(member);
}

// Flinch only plays the hit state on a living member and deals no damage. Computed takes the head
// enemy's attack against stat 1 and the defence statuses; a result of 0 or less becomes a small
// RandomUpTo(9) chip. Fixed uses the given damage floored at 0. Easy mode reduces all of these,
// and a member already at 0 HP takes nothing.
void ApplyEnemyHitToMember(int member, EnemyHitMode mode, int damage, int noFlinch) {
  if (member < 0 || member >= CountPartyMembers()) return;
  const int c = GetPartyMember(member);
  if (c < 0 || c >= CharacterSlots) return;
  MemberRecord m = CurrentRecord().Member(c);
  Actor& a = ActorTable[member];

  int d = damage;
  switch (mode) {
    case EnemyHitMode::Flinch:
      if (m.hp() > 0) SetActorState(member, StateHit);
      return;
    case EnemyHitMode::Computed: {
      const int raw =
          EnemyAttackDamage(HeadEnemyAttack(), GetEffectiveStat(c, 1), a.statusCounters[StatusDefenceUp] > 0,
                            a.statusCounters[StatusDefenceDown] > 0);
      d = raw > 0 ? RandomizeValue(raw) : RandomUpTo(9);
      break;
    }
    case EnemyHitMode::Fixed:
      if (d < 0) d = 0;
      break;
  }
  if (IsEasyMode()) d = EasyDamageToMember(d);
  if (m.hp() <= 0) return;

  // A defending member gets the guarded sound in place of the normal hit sound, GuardedDamage on
  // the damage, and the guard flash.
  if (MemberCmdState[member] == StateDefend) {
    StopSoundEffect(EnemyHitSound);
    PlaySoundEffect(GuardedHitSound);
    d = GuardedDamage(d);
    SpawnAtActor(member, GuardFlashEffect, 0, 0, 0, 0);
  } else {
    SpawnAtActor(member, MemberHitEffect, 0, 0, 0, 0);
    if (c == SlowedCharacter && mode == EnemyHitMode::Computed) SlowCharacterFive(member);
  }

  // The number shown is the final damage, after the easy-mode and guard reductions.
  SpawnAtActor(member, EffectDamageNumber, 0, d, 1, 4);

  SaveRecord& rec = CurrentRecord();
  m.hp() -= d;
  rec.totalDamageTaken() = SaturatingAdd(rec.totalDamageTaken(), d);
  rec.timesDamaged() = SaturatingAdd(rec.timesDamaged(), 1);
  if (d > rec.maxDamageTaken()) rec.maxDamageTaken() = d;

  // A member who survives flinches unless noFlinch is nonzero.
  if (m.hp() <= 0) {
    KnockOutMember(member, m);
  } else if (noFlinch == 0) {
    SetActorState(member, StateHit);
  }
}

// The level, the factor and a roll from RandomUpTo(99) decide the result. Callers take 0 as a hit
// and anything else as an evasion.
int RollLevelEvade(int character, double factor) {
  const int level = GetCharacterWord(character, MemberLevel);
  return LevelEvades(level, factor, RandomUpTo(99));
}
