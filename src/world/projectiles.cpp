// Shots, thrown objects and the screen-wide special attacks that fly across the battle.
// Most of them never free themselves: they fly until their centre leaves the margin
// around the view. Only the falling sword deals damage itself; the others are pictures
// while the skill scripts apply the damage.
#include "battle/battle_hits.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// A point of the wide beam's band: x across the whole screen around the beam, y within
// half a band of its centre line; x is drawn first.
void SpawnInBeamBand(const Actor& a, int number, int mode, int halfBand) {
  const int rx = RandomUpTo(1200);
  const int ry = RandomUpTo(2 * halfBand);
  SpawnEffect(a.centerX + 600 - rx, a.centerY - halfBand + ry, number, mode);
}

void SpawnBeamParticles(const Actor& a, int variant, int age) {
  const auto puff = [&] { SpawnInBeamBand(a, EffectGlowPuff, 0, 30); };
  const auto sparkle = [&] { SpawnInBeamBand(a, EffectDriftingSparkle, 0, 30); };
  const auto streak = [&] { SpawnInBeamBand(a, EffectRayBurst, 2, 40); };
  if (age <= 31) {
    switch (variant) {
      case 0:
        if (age % 2 == 0) puff();
        sparkle();
        break;
      case 1: streak(); break;
      case 2:
        puff();
        streak();
        streak();
        break;
      default: break;
    }
  } else if (age <= 71 && variant == 0) {
    if (age % 5 == 0) puff();
    if (age % 3 == 0) sparkle();
  }
}

int BeamImageSet(int variant) {
  switch (variant) {
    case 1: return 209;
    case 2: return 210;
    default: return 154;
  }
}

// The sword strikes a standing enemy that is not already in its hit reaction; a dying
// enemy keeps its life for its fade and must not spark or sound again.
bool IsStrikableEnemy(int slot) { return IsStandingEnemy(slot) && ActorTable[slot].motion == 0; }

void StrikeEnemiesUnderSword(int slot) {
  const int damage = ActorTable[slot].param2;
  for (int e = FirstEnemySlot; e < FirstEnemySlot + 8; ++e) {
    if (!IsStrikableEnemy(e) || !ActorsOverlap(slot, e)) continue;
    DamageEnemy(damage, 0, e);
    SpawnAtCentre(slot, EffectSlashHit, 100);
    PlaySoundEffect(1);
  }
}

}  // namespace

void UpdateFireShotEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.velocityX == 0) {
    SetEffectAnimation(slot, 40);
    SetActorVelocityByAngle(a.param1, slot, 15);
  }
  a.angle += 1.0;
}

void UpdateColdEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  if (age == 0) {
    const int direction = 350 + RandomUpTo(20);
    const float speed = 14 + RandomUpTo(20) * 0.1f;
    SetActorVelocityByAngle(direction, slot, speed);
    SetEffectAnimation(slot, 34);
    a.blendMode = 2;
    a.alpha = 128;
    a.scale = 1.5 - RandomUpTo(20) * 0.01;
    a.angle = RandomImageAngle();
  }
  if (age % 8 == 0) SpawnAtCentre(slot, EffectIceSparkle, 0);
  DampVelocity(a, 0.95f);
  if (age > 10) a.alpha -= 2;
  if (a.alpha <= 9) ResetActor(slot);
}

void UpdateCookieEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.param1 != 0) return;
  if (a.motion == 0) {
    a.velocityY = -4;
    SetEffectAnimation(slot, 150);
  }
  DampVelocity(a, 0.9f);
  if (a.stateFrame % 10 == 0) SpawnAtCentre(slot, EffectGlowPuff, 0);
  if (a.stateFrame > 90) ResetActor(slot);
}

void UpdateSpearEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion != 0) return;
  SetEffectAnimation(slot, 156);
  a.angle = DegreesToRadiansFlipped(a.param2);
  SetActorVelocityByAngle(a.param2, slot, 20);
}

void UpdateExtraAttackEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.param1 != 0) return;
  if (a.motion == 0) {
    SetEffectAnimation(slot, 82);
    a.angle = DegreesToRadiansFlipped(225);
    SetActorVelocityByAngle(135, slot, 25);
  }
  if (a.stateFrame % 2 == 0) SpawnAtCentre(slot, EffectGlowPuff, 0);
  SpawnAtCentre(slot, EffectStreakParticle, 0);
  if (a.stateFrame == 30) {
    SpawnAtCentre(slot, EffectRayBurst, 0, 0);
    ResetActor(slot);
  }
}

void UpdateWindEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 151);
        a.scale = a.param2 * 0.1;
        // Smaller blades fly faster.
        a.velocityX = static_cast<float>((3 - a.scale) * (2 * a.facing - 1) * 20);
      }
      SpawnAtCentre(slot, EffectWindBlade, 1, a.facing, slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 151);
        a.facing = a.param2;
        a.scale = ActorAt(a.param3).scale;
      }
      if (FadeOutBy(a, 20)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateBeamSpellEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  if (a.motion == 0) SetEffectAnimation(slot, BeamImageSet(a.param1));
  if (age <= 30) {
    FlickerAlpha(a, 255, 64);
  } else {
    // Goes below 0 from age 85 on; the drawing clamps it.
    a.alpha = 254 - 3 * age;
  }
  SpawnBeamParticles(a, a.param1, age);
  if (age > 240) ResetActor(slot);
}

void UpdateStarAttackEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0: {
      if (age == 1) {
        SetEffectAnimation(slot, 58);
        a.blendMode = 2;
        a.velocityX = static_cast<float>((2 * a.facing - 1) * 10);
        a.velocityY = 15;
        if (a.param2 == 0) a.scale = 0.7;
      }
      SpawnAtCentre(slot, EffectFallingStar, 1);
      const int rx = RandomUpTo(40);
      const int ry = RandomUpTo(40);
      SpawnEffect(a.centerX - 20 + rx, a.centerY - 20 + ry, EffectGlowPuff, 0);
      a.angle += 0.2;
      break;
    }
    case 1:
      if (age == 1) {
        a.facing = RandomUpTo(1);
        a.scale = 0.1;
        SetEffectAnimation(slot, 52);
        a.blendMode = 2;
        SetActorVelocityByAngle(RandomAngle, slot, 3 + RandomUpTo(80) * 0.1f);
      }
      a.angle += 0.1;
      DampVelocity(a, 0.9f);
      a.scale -= 0.002;
      if (a.scale < 0.01) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateFallingSwordEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0: {
      if (a.motion == 0) {
        a.velocityY = 25;
        SetEffectAnimation(slot, 155);
        a.boxLeft = a.centerX - 40;
        a.boxRight = a.centerX + 40;
        a.boxTop = a.centerY - 13;
        a.boxBottom = a.centerY + 13;
      }
      SpawnAtCentre(slot, EffectFallingSword, 1, 0, slot);
      StrikeEnemiesUnderSword(slot);
      if (a.param3 == 1 || a.param3 == 2) a.angle += 1.0;
      if (a.param3 == 2) {
        a.tintB = 0;
        const int deg = 70 * a.stateFrame;
        SpawnEffect(a.centerX + 100 * CosDeg(deg), a.centerY + 100 * SinDeg(deg), EffectGlowPuff, 0);
        SpawnAtCentre(slot, EffectAttackUpNotice, 0);
      }
      break;
    }
    case 1:
      if (a.motion == 0) {
        a.angle = ActorAt(a.param3).angle;
        a.alpha = 128;
      }
      if (FadeOutAfterimage(slot, 155, 5)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateDarknessEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      if (age <= 19) {
        for (int k = 0; k < 14; ++k)
          SpawnEffect(CameraX + 100.0f * k, CameraY + 50.0f * age, EffectDarkness, 1, a.param2);
      }
      if (age == 20) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        if (a.param2 == 1) {
          SetEffectAnimation(slot, 230);
          a.blendMode = 2;
        } else {
          SetEffectAnimation(slot, 157 + RandomUpTo(1));
        }
        a.velocityY = -1;
      }
      if (FadeOutBy(a, 8)) ResetActor(slot);
      break;
    default: break;
  }
}

// The three streak attacks differ in where the emitter sends its streaks, for how long,
// their picture, and whether they shed sparkles.
namespace {

void UpdateStreakEffect(int slot, int imageSet) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  if (a.param1 == 0) {
    if (a.number == EffectLevelStreaks) {
      if (age < 30 && age % 2 == 1) {
        const int r = RandomUpTo(20);
        SpawnEffect(CameraX - 10, a.centerY + 10 - r, a.number, 1);
      }
      if (age > 80) ResetActor(slot);
    } else {
      if (age < 30) {
        const int y = RandomUpTo(ViewHeight);
        SpawnEffect(CameraX - 10, CameraY + static_cast<float>(y), a.number, 1);
      }
      if (age == 30) ResetActor(slot);
    }
    return;
  }
  if (a.motion == 0) {
    a.scale = 1.5;
    SetEffectAnimation(slot, imageSet);
    a.facing = 1;
    a.alpha = 128;
    a.velocityX = static_cast<float>(30 - RandomUpTo(4));
    if (a.number == EffectSparklingStreaks) a.blendMode = 1;
  }
  if (a.number == EffectSparklingStreaks && RandomUpTo(3) == 0) SpawnAtCentre(slot, EffectSparklePair, 0);
}

// Gusts and grains that sweep across the view from one side: the dust storm blows them
// rightwards from the left edge, the icy onslaught leftwards from the right edge.
struct StormSide {
  float edgeX;          // spawn x, relative to the camera
  float gustVelocityX;  // the gusts' crossing speed, signed
  int grainDirection;   // the grains fly within 180 degrees from here
  int blendMode;        // of gusts and grains
  bool gustAlphaHeld;   // the icicles hold their translucency on every update, age 0 too
};
void UpdateStormEffect(int slot, int imageSet, const StormSide& side) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      // The gusts take slots from 500 up so that they are drawn after the rest of their layer.
      if (age > 30 && age < 90 && age % 8 == 0) {
        for (int k = 0; k < 14; ++k)
          SpawnEffect(CameraX + side.edgeX, CameraY + 60.0f * k, a.number, 1, a.param2, 0, 500);
      }
      if (age < 60 && age % 2 == 0) {
        for (int k = 0; k < 14; ++k) {
          const int y = RandomUpTo(ViewHeight);
          SpawnEffect(CameraX + side.edgeX, CameraY + static_cast<float>(y), a.number, 2, a.param2);
        }
      }
      if (age > 120) ResetActor(slot);
      break;
    case 1:
      if (age == 1) {
        SetEffectAnimation(slot, imageSet);
        a.scale = 1.5;
        a.alpha = 192;
        a.velocityX = side.gustVelocityX;
        a.blendMode = side.blendMode;
      }
      a.velocityY = 8 * SinDeg(30 * age);
      if (side.gustAlphaHeld) a.alpha = 192;
      break;
    case 2:
      if (a.motion == 0) {
        SetEffectAnimation(slot, imageSet);
        a.blendMode = side.blendMode;
        a.alpha = 64;
        a.scale = 1 + RandomUpTo(10) * 0.1;
        a.angle = RandomImageAngle();
        const int direction = side.grainDirection + RandomUpTo(180);
        SetActorVelocityByAngle(direction, slot, static_cast<float>(20 + RandomUpTo(10)));
      }
      break;
    default: break;
  }
}

}  // namespace

void UpdateDrevakAttackEffect(int slot) { UpdateStreakEffect(slot, 159); }
void UpdateDrevakAttack1Effect(int slot) { UpdateStreakEffect(slot, 191); }
void UpdateDrevakAttack2Effect(int slot) { UpdateStreakEffect(slot, 192); }

void UpdateDustEffect(int slot) {
  constexpr StormSide FromTheLeft{-10, 30, 270, 1, false};
  UpdateStormEffect(slot, ActorTable[slot].param2 != 0 ? 34 : 160, FromTheLeft);
}

void UpdateYormiFreezeEffect(int slot) {
  constexpr StormSide FromTheRight{ViewWidth + 10, -30, 90, 2, true};
  UpdateStormEffect(slot, 34, FromTheRight);
}
