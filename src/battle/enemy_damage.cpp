// Damage on enemies, their hit shake and their fade once they have died.
#include "battle/enemy_damage.h"

#include "battle/battle_formulas.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/character_tables.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

// Played once, on the hit that takes an enemy's life below 1.
constexpr int EnemyDeathSound = 28;

// The story flag a boss sets when it has faded away; -1 for none.
int BossEventFlag(int type) {
  // Boss types 28, 29, 30, 33 and 31 map to event flags 0 to 4. This is read only when
  // BossBattleCode is above 0.
  switch (type) {
    case 28: return 0;
    case 29: return 1;
    case 30: return 2;
    case 33: return 3;
    case 31: return 4;
    default: return -1;
  }
}

const EnemyRecord* RecordOf(int type) {
  if (type < 0 || type >= EnemyTypes) return nullptr;
  return &EnemyTable[type];
}

}  // namespace

// Any nonzero difficulty counts as easy.
bool IsEasyMode() { return CurrentRecord().difficulty() != 0; }

// Only a standing enemy is hit. The easy-mode reduction comes first, so the recorded best damage
// is the reduced figure. Life is cut with a saturating subtraction. Resetting stateFrame starts
// the shake that UpdateEnemyActor plays out.
void DamageEnemy(int damage, int noNumber, int slot) {
  if (!IsStandingEnemy(slot)) return;
  Actor& a = ActorTable[slot];
  SaveRecord& rec = CurrentRecord();
  if (IsEasyMode()) damage = EasyDamageToEnemy(damage);
  a.life = SaturatingSub(a.life, damage);
  if (damage > rec.maxDamageDealt()) rec.maxDamageDealt() = damage;

  if (AnimFrameCount(ActorKind::Enemy, a.number, 1) > 0) {
    SetActorMotion(slot, 1);
  } else {
    PrintDebugText("Enemy type %d has no hit animation\n", a.number);
  }
  a.stateFrame = 0;

  if (noNumber != 1) {
    const int n = SpawnActor(FirstEffectSlot, ActorKind::Effect, a.centerX,
                             a.centerY + 20 - static_cast<float>(RandomUpTo(15)), EffectDamageNumber,
                             a.facing + 1, damage, 1, 1, 1);
    (void)n;
  }

  // Life is held at 1 with dying set to 1, so the slot stays occupied while UpdateEnemyDeathFade
  // runs. A darkness this enemy cast is lifted, its queued actions are dropped, and its table
  // experience and money are added with saturation.
  if (a.life < 1) {
    DropType = a.number;
    if (DarknessCaster == slot) DarknessCaster = -1;
    a.life = 1;
    a.dying = 1;
    PlaySoundEffect(EnemyDeathSound);
    VictoryTimer = 0;
    DropQueueEntriesOfEnemy(slot);
    if (const EnemyRecord* r = RecordOf(a.number)) {
      BattleExp = SaturatingAdd(BattleExp, r->exp);
      BattleMoney = SaturatingAdd(BattleMoney, r->money);
    }
  }
}

// A dying enemy stands still. During motion 1 it shakes 8 pixels left and right on alternate
// frames until stateFrame passes 21, then returns to motion 0.
void UpdateEnemyActor(int slot) {
  if (!IsActorSlot(slot)) return;
  Actor& a = ActorTable[slot];
  if (a.dying != 0) {
    a.velocityX = 0;
    return;
  }
  if (a.motion != 1) return;
  if (a.stateFrame > 21) {
    SetActorMotion(slot, 0);
    a.velocityX = 0;
  } else {
    a.velocityX = a.stateFrame % 2 == 0 ? -8.0f : 8.0f;
  }
}

// Each dying counter climbs once per call. From 20 on, green and blue drop by 130 (floored at 0)
// and alpha drops by 10 each frame. Starting from alpha 255, the slot is reset after 25 fading
// frames, once alpha is 5. A boss sets its story flag just before the reset.
void UpdateEnemyDeathFade() {
  for (int s = FirstEnemySlot; s < BattleEnemySlotEnd; ++s) {
    Actor& a = ActorTable[s];
    if (a.dying <= 0) continue;
    ++a.dying;
    if (a.dying < 20) continue;
    // The tint would run far below zero while the alpha fades; the picture only ever
    // needs it within a colour's range.
    a.tintG = a.tintG - 130 < 0 ? 0 : a.tintG - 130;
    a.tintB = a.tintB - 130 < 0 ? 0 : a.tintB - 130;
    a.alpha -= 10;
    if (a.alpha > 9) continue;
    if (BossBattleCode > 0) {
      const int flag = BossEventFlag(a.number);
      if (flag >= 0) CurrentRecord().EventFlags()[flag] = 1;
    }
    ResetActor(s);
  }
}
