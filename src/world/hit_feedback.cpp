// What a hit looks like in battle: the party's attack box that deals an ordinary attack,
// sparks and guard flashes, the damage, heal and miss pop-ups, the bursts of strong hits
// and the screen flashes.
#include "battle/battle_hits.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

constexpr int WhiteImageSet = 198;
// Scales the small white image over the whole screen.
constexpr double FullScreenScale = ViewWidth;

// A broken guard's piece: thrown at speed 8, turned to face its flight.
void ThrowGuardPiece(int slot, int faceDegrees, int direction) {
  Actor& a = ActorTable[slot];
  a.angle = DegreesToRadiansFlipped(faceDegrees);
  SetActorVelocityByAngle(direction, slot, 8);
  a.alpha = 192;
}

// It slows, blinks, and goes after its lifetime.
void SlowAndBlink(int slot, int lifetime) {
  Actor& a = ActorTable[slot];
  DampVelocity(a, 0.9f);
  FlickerAlpha(a, 192, 64);
  if (a.stateFrame > lifetime) ResetActor(slot);
}

// The hop of a pop-up: thrown up at spawn, a smaller second hop, then it stands still
// until it goes.
void BounceAndSettle(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 20) a.velocityY = -8;
  if (a.stateFrame == 26) {
    a.velocityX = a.velocityY = 0;
    a.gravity = 0;
  }
  if (a.stateFrame > 90) ResetActor(slot);
}

void StartPopup(int slot, int imageSet) {
  Actor& a = ActorTable[slot];
  SetEffectAnimation(slot, imageSet);
  a.layer = 1;
  a.velocityY = -20;
  a.gravity = 2;
}

void UpdateGuardCrashHalf(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 86 + a.param2);
    ThrowGuardPiece(slot, 20, a.param2 == 0 ? 20 : 200);
  }
  SlowAndBlink(slot, 20);
}

void UpdateGuardCrashFragment(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 72);
    const float s = 2.0f - 0.1f * static_cast<float>(RandomUpTo(10));
    a.scale = s;
    SetActorVelocityByAngle(RandomAngle, slot, 10 * s);
  }
  a.scale *= 0.9;
  DampVelocity(a, 0.9f);
  if (a.scale < 0.1) ResetActor(slot);
}

void UpdateSleepPetal(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 172);
    a.facing = RandomUpTo(1);
    a.blendMode = 2;
    a.scale = 1 - 0.5 * RandomUpTo(1);
    const int speed = 11 + RandomUpTo(2);
    SetActorVelocityByAngle(RandomAngle, slot, static_cast<float>(speed));
  }
  a.angle += 0.1;
  a.alpha -= 10;
  DampVelocity(a, 0.95f);
  a.scale -= 0.03;
  if (a.alpha < 10) ResetActor(slot);
}

void UpdateWhiteUpperTrail(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) a.scale = 3 + 0.1 * RandomUpTo(10);
  if (FadeOutAfterimage(slot, 149, 10)) ResetActor(slot);
}

// An ordinary attack's damage from how far the attack outweighs the guard: about 5 %
// either way, and a few points however strong the guard.
int AttackBoxDamage(double margin) {
  const double d = margin * 2.5;
  if (d < 1) return RandomUpTo(9);
  return RandomizeValue(d > 1e9 ? 1000000000 : static_cast<int>(d));
}

bool IsFighter(const Actor& a) { return a.kind == ActorKind::Enemy || a.kind == ActorKind::Boss; }

}  // namespace

void UpdateAttackBoxEffect(int slot) {
  Actor& a = ActorTable[slot];
  const Actor& target = ActorAt(a.param3);
  a.boxLeft = target.centerX - 16;
  a.boxRight = target.centerX + 16;
  a.boxTop = target.centerY - 16;
  a.boxBottom = target.centerY + 16;
  a.centerX = target.centerX;
  a.centerY = target.centerY;

  const int attack = a.param1;
  const int guard = a.param2;
  int damage = AttackBoxDamage(2.0 * attack - guard);
  bool hit = false;
  for (int s = 0; s < ActorCapacity && s < ActorTableSize; ++s) {
    const Actor& other = ActorTable[s];
    if (!IsFighter(other) || ActorsOverlap(slot, s) != 1) continue;
    // The floor-2 boss, roused, turns the box's formula against itself; what it works
    // out stays in use for the fighters after it.
    if (other.number == 28 && other.poweredUp > 0) damage = AttackBoxDamage(2.0 * attack - 2.0 * guard);
    DamageEnemy(damage, attack, s);
    hit = true;
  }
  if (hit || a.stateFrame == guard) ResetActor(slot);
}

void UpdateDamageNumberEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 0) {
    // The spawner names the facing it wants in the motion (one more than the facing);
    // without one the number leans away from the player.
    const int facing = a.motion > 0 ? a.motion - 1 : ActorTable[0].facing;
    a.facing = facing;
    StartPopup(slot, 0);
    const float d = static_cast<float>(2 * facing - 1);
    a.velocityX = -(static_cast<float>(RandomUpTo(15)) * 0.1f + 1.5f) * d;
  }
  BounceAndSettle(slot);
}

void UpdateMissEffect(int slot) {
  if (ActorTable[slot].stateFrame == 0) StartPopup(slot, 146);
  BounceAndSettle(slot);
}

void UpdateHealNumberEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 0) {
    a.velocityY = -2;
    SetEffectAnimation(slot, 0);
  }
  if (a.stateFrame > 60) ResetActor(slot);
}

void UpdateSlashHitEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 13);
    if (a.param3 > 0) a.blendMode = a.param3;
    a.scale = a.param1 * 0.01;
    const int degrees = a.param2 != 0 ? a.param2 : RandomUpTo(359);
    a.angle = degrees * Pi / 180;
  }
  // The spark ends with its picture; a set with fewer frames must not keep it for good.
  if (a.animFrame >= 9) ResetActor(slot);
}

void UpdateGuardEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 0) {
    a.animFrame = a.animTick = 0;
    a.alpha = 192;
    a.motion = 17;
    a.layer = AnimTable[ActorKind::Effect][EffectGuard][17][0].layer;
  }
  FlickerAlpha(a, 192, 64);
  if (a.stateFrame > 10) ResetActor(slot);
}

void UpdateGuardSlashEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.param2 != 0) return;  // a spark meant to stay where it was put
  if (a.stateFrame == 1)
    ThrowGuardPiece(slot, a.param1, a.motion == 86 ? a.param1 : NormaliseDegrees(a.param1 + 180));
  SlowAndBlink(slot, 10);
}

void UpdateGuardCrashEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      SpawnAtCentre(slot, EffectGuardCrash, 1, 0);
      SpawnAtCentre(slot, EffectGuardCrash, 1, 1);
      for (int k = 0; k < 20; ++k) SpawnAtCentre(slot, EffectGuardCrash, 2);
      ResetActor(slot);
      break;
    case 1: UpdateGuardCrashHalf(slot); break;
    case 2: UpdateGuardCrashFragment(slot); break;
    default: break;
  }
}

void UpdateNimbrelAttackHitEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.param1 == 1) {
    UpdateSleepPetal(slot);
    return;
  }
  if (a.param1 != 0) return;
  for (int k = 0; k < 3; ++k) SpawnAtCentre(slot, EffectNimbrelAttackHit, 1);
  if (a.stateFrame % 3 == 0) PlaySoundEffect(41);
  if (a.stateFrame > 10) ResetActor(slot);
}

void UpdateWhiteUpperEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.param1 == 1) {
    UpdateWhiteUpperTrail(slot);
    return;
  }
  if (a.param1 != 0) return;
  if (a.velocityY == 0) {
    const int degrees = 260 + RandomUpTo(20);
    const int speed = 30 + RandomUpTo(10);
    SetActorVelocityByAngle(degrees, slot, static_cast<float>(speed));
  }
  SpawnAtCentre(slot, EffectWhiteUpper, 1);
  if (a.stateFrame > 60) ResetActor(slot);
}

void UpdateWhiteFlashEffect(int slot) {
  Actor& a = ActorTable[slot];
  a.centerX = a.boxLeft = a.boxRight = CameraX + ViewWidth / 2;
  a.centerY = a.boxTop = a.boxBottom = CameraY + ViewHeight / 2;
  // Drawn on exactly one frame: the one after its first run.
  if (a.motion == WhiteImageSet) {
    ResetActor(slot);
    return;
  }
  a.scale = FullScreenScale;
  SetEffectAnimation(slot, WhiteImageSet);
}

void UpdateWhiteFadeEffect(int slot) {
  Actor& a = ActorTable[slot];
  SetEffectAnimation(slot, WhiteImageSet);
  a.layer = 1;
  a.scale = FullScreenScale;
  if (a.alpha < 255) a.alpha += 32;
}

void UpdateFlashEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) SetEffectAnimation(slot, 231);
  a.blendMode = a.stateFrame % 10 < 5 ? 2 : 1;
  if (a.stateFrame > 30) ResetActor(slot);
}
