// The shows of the enemies' special attacks. The enemy skill scripts spawn them and deal
// every damage and status themselves, timed to the ages below; these routines only show.
#include <cmath>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// Growth up to full size during the first 30 updates, shrinking away after 89.
void GrowThenShrink(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame < 30) GrowToFull(a, 0.1);
  if (a.stateFrame > 89) a.scale -= 0.05;
}

}  // namespace

void UpdateAxeEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 186);
        const int r1 = RandomUpTo(50);
        const int r2 = RandomUpTo(5);
        SetActorVelocityByAngle(290 + r1, slot, static_cast<float>(40 + r2));
        a.gravity = 2.0f;
      }
      a.angle += 0.3;
      SpawnAtCentre(slot, EffectThrownAxe, 1, RadiansToDegrees(a.angle));
      break;
    case 1:
      if (a.motion == 0) a.angle = DegreesToRadiansFlipped(a.param2);  // mirrors the axe's turn
      if (FadeOutAfterimage(slot, 186, 10)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateHpHalfEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 202);
    a.scale = 0;
    a.alpha = 255;
  }
  GrowToFull(a, 0.2);
  // It rises once it has grown and started to fade.
  if (a.scale >= 1 && a.alpha != 255) a.velocityY = -1;
  if (a.stateFrame == 20) SpawnAtCentre(slot, EffectSlashHit, 50, 135, 3);
  if (a.stateFrame > 20 && FadeOutBy(a, 20)) ResetActor(slot);
}

void UpdateBlackWindEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.stateFrame <= 19) {
        for (int i = 0; i < 8; ++i) {
          const int r = RandomUpTo(200);
          const float x = a.param2 != 0 ? CameraX + 1310 - r : CameraX - 30 + r;
          SpawnEffect(x, CameraY + 740, EffectBlackGale, 1, a.param2);
        }
      }
      if (a.stateFrame == 20) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        a.alpha = 128;
        SetEffectAnimation(slot, 157 + RandomUpTo(1));
        a.scale = 0.4 + 0.1 * RandomUpTo(8);
        // From the bottom right the gale blows up and to the left, else up and to the right.
        const int direction = a.param2 != 0 ? 270 - RandomUpTo(89) : 270 + RandomUpTo(89);
        SetActorVelocityByAngle(direction, slot, static_cast<float>(20 + RandomUpTo(20)));
        a.param2 = RandomUpTo(3);  // from now on its spin rate
        a.facing = RandomUpTo(1);
      }
      a.angle += 0.05 * a.param2;
      break;
    default: break;
  }
}

void UpdateLavaEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.stateFrame < 10) SpawnAtCentre(slot, EffectLava, 1);
      if (a.stateFrame == 61) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        a.velocityX = 40;
        SetEffectAnimation(slot, 208);
        a.blendMode = 2;
      }
      if (a.stateFrame % 2 == 0) SpawnEffect(a.centerX + 200, a.centerY, EffectLava, 2);
      break;
    case 2:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 72);
        a.blendMode = 1;
        SetActorVelocityByAngle(RandomAngle, slot, static_cast<float>(5 + RandomUpTo(10)));
        a.scale = 1 + 0.1 * RandomUpTo(5);
      }
      if (DampAndShrinkTimes(a, 0.9f, 0.9, 0.1)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateGiantPunchEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    a.velocityX = 40;
    SetEffectAnimation(slot, 241);
    a.facing = 1;
  }
  DampVelocity(a, 0.9f);
  if (a.stateFrame > 5) a.alpha -= 10;
  // Unlike the other fades it is still drawn at 5, and goes only below 0.
  if (a.alpha < 0) ResetActor(slot);
}

void UpdateDollStreamEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.motion == 0) SetEffectAnimation(slot, 242 + a.param2);
      if (a.stateFrame == 40) {
        // Aimed once: a target that moves afterwards is not followed.
        const Actor& target = ActorAt(a.param3);
        const double theta = std::atan2(a.centerY - target.centerY, a.centerX - target.centerX);
        SetActorVelocityByAngle(RadiansToDegrees(theta), slot, -45);
      }
      if (a.stateFrame >= 40) SpawnAtCentre(slot, EffectDollStream, 1, a.param2);
      break;
    case 1:
      if (FadeOutAfterimage(slot, 242 + a.param2, 20)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateFerzoShotEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.motion == 0) {
        a.scale = 0;
        SetEffectAnimation(slot, 244);
        a.layer = 2;
        a.alpha = 128;
        SpawnAtCentre(slot, EffectFerzoShot, 1, 0, slot);
      }
      GrowThenShrink(slot);
      if (a.stateFrame == 30) a.velocityX = 5;
      DampVelocity(a, 0.97f);
      if (a.scale < 0.1) ResetActor(slot);
      break;
    case 1: {
      if (a.motion == 0) {
        a.scale = 0;
        SetEffectAnimation(slot, 245);
      }
      GrowThenShrink(slot);
      // The halo follows the shot sideways only.
      const float shotX = ActorAt(a.param3).centerX;
      a.centerX = a.boxLeft = a.boxRight = shotX;
      if (a.scale < 0.1) ResetActor(slot);
      break;
    }
    default: break;
  }
}

void UpdatePoisonShotEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      // 37 shots turning through a full circle from the left; the last repeats the first.
      SpawnAtCentre(slot, EffectPoisonShots, 1, 10 * a.stateFrame + 180);
      if (a.stateFrame == 36) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 246);
        SetActorVelocityByAngle(a.param2, slot, 35);
      }
      a.angle += 0.2;
      break;
    default: break;
  }
}

void UpdateIllusionSummonEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.param1 != 0) return;
  const int age = a.stateFrame;
  if (a.motion == 0) {
    SetEffectAnimation(slot, 70);
    a.scale = 0;
    SpawnAtCentre(slot, EffectRayBurst, 0, 1);
  }
  GrowToFull(a, 0.05);
  // A spin that slows to a halt at age 50.
  if (age < 50) a.angle += 0.5 - age / 100.0;
  if (age > 79) {
    a.alpha -= 20;
    a.scale += 0.1;
    a.angle -= 0.1;
  }
  if (a.alpha < 10) ResetActor(slot);
}
