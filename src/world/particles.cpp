// Small self-contained particles that other effects, the battle scripts and the field's
// hazards scatter: streaks, glow puffs, shards, sparkles, and the three smokes.
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// Per-kind look of one smoke puff, read on the puff's setup update: the image set, the green tint,
// and the bases from which the random scale and speed are taken.
struct SmokeLook {
  int imageSet;
  int tintG;  // 255 = untinted
  // UpdateSmokeEffect subtracts 0 to 0.40 from this, so a plain smoke with param2 = 1 starts
  // between 1.6 and 2.0.
  double scaleBase;
  // The puff's speed is this minus 0 to 9, so poison and confusion puffs move at 6 to 15 and plain
  // smoke at 1 to 10.
  int speedBase;
};

// By number: smoke 27, poison smoke 66, confusion smoke 78.
SmokeLook SmokeLookOf(int number, int param2) {
  // Poison and confusion smoke differ only in image set; any other number takes the default, whose
  // scale base grows with param2 (param2 = 2 gives 3.0).
  switch (number) {
    case EffectPoisonSmoke: return {185, 230, 1.5, 15};
    case EffectConfusionSmoke: return {201, 230, 1.5, 15};
    default: return {149, 255, param2 + 1.0, 10};
  }
}

// A speed and a direction drawn in that order.
void SetRandomVelocity(int slot, float speed) { SetActorVelocityByAngle(RandomUpTo(359), slot, speed); }

}  // namespace

void UpdateParticle00Effect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 1) {
    SetEffectAnimation(slot, 7);
    a.layer = 1;
    // Speed is 15 to 17 in a random direction, and facing is 0 or 1 at random.
    SetRandomVelocity(slot, static_cast<float>(15 + RandomUpTo(2)));
    a.facing = RandomUpTo(1);
    a.scale = 0.8;
    a.blendMode = 2;
    // param1 1 lowers green only, param1 2 lowers red and green together; other values keep the
    // untouched tint.
    if (a.param1 == 1) a.tintG = 64;
    if (a.param1 == 2) a.tintR = a.tintG = 64;
  }
  a.alpha -= 2;
  a.angle += 1.0;
  // The particle ends as soon as the damp-and-shrink helper reports true or alpha drops below 10,
  // whichever comes first.
  if (DampAndShrinkBy(a, 0.8f, 0.02, 0.1) || a.alpha < 10) ResetActor(slot);
}

void UpdateGlowPuffEffect(int slot) {
  Actor& a = ActorTable[slot];
  // param1 0 is a one-update spawner, param1 1 is the visible puff it places.
  switch (a.param1) {
    case 0: {
      if (a.stateFrame == 0) {
        // Offsets of 0 to 60 minus 30 put the puff within 30 pixels of the spawner's centre on
        // each axis, and param2 passes on to pick its tint.
        const int rx = RandomUpTo(60);
        const int ry = RandomUpTo(60);
        SpawnEffect(a.centerX - 30 + rx, a.centerY - 30 + ry, EffectGlowPuff, 1, a.param2);
      }
      // The reset runs on the spawner's first update whatever its age, so it places a puff only if
      // that update sees stateFrame 0.
      ResetActor(slot);
      break;
    }
    case 1:
      if (a.motion == 0) {
        a.scale = 1.0;
        SetEffectAnimation(slot, 38);
        a.blendMode = 2;
        a.alpha = 255;
        if (a.param2 == 1) a.tintR = a.tintG = 128;
      }
      // From 1.0 and 255, the scale falls below 0.1 on the 22nd shrink (0.9^22 is about 0.098)
      // while alpha needs 25 steps to reach 9, so the scale normally ends the puff.
      a.alpha -= 10;
      a.scale *= 0.9;
      if (a.scale < 0.1 || a.alpha <= 9) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateParticle02Effect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      // The fan opens over 160 degrees on the side the party leader faces.
      for (int i = 0; i < 20; ++i) {
        const int spread = RandomUpTo(160);
        // Facing 0 gives 100 to 260 degrees; any other facing gives 280 to 440 wrapped, that is
        // 280 to 359 or 0 to 80. A spread of 100 gives 200 or 20.
        const int d = ActorTable[0].facing == 0 ? spread + 100 : (spread + 280) % 360;
        // Each shard starts 30 pixels out along d, and d goes in as param2 so mode 1 flies and
        // rotates along it.
        SpawnOnCircle(a.centerX, a.centerY, 30, d, EffectShardFan, 1, d);
      }
      ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 84);
        a.alpha = 192;
        // Size is 0.1 to 0.2 and the speed is size times 300, so 30 to 60; smaller shards are
        // slower. Shrinking by 0.9 per update takes 0.2 below 0.01 in 29 updates and 0.1 in 22.
        const double size = 0.2 - RandomUpTo(10) * 0.01;
        a.scale = size;
        a.angle = DegreesToRadiansFlipped(a.param2);
        SetActorVelocityByAngle(a.param2, slot, static_cast<float>(size * 300));
      }
      a.scale *= 0.9;
      DampVelocity(a, 0.8f);
      if (a.scale < 0.01) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateColdParticleEffect(int slot) {
  Actor& a = ActorTable[slot];
  // This particle sets itself up at stateFrame 0, while the other particles here wait for 1.
  if (a.stateFrame == 0) {
    // Speed 6.0 to 8.0, scale 0.1 to 0.6.
    SetRandomVelocity(slot, static_cast<float>(6 + RandomUpTo(20) * 0.1));
    SetEffectAnimation(slot, 35);
    a.blendMode = 2;
    a.alpha = 128;
    a.scale = 0.1 + RandomUpTo(50) * 0.01;
  }
  BlinkAlpha(a, 128, 32);
  if (DampAndShrinkBy(a, 0.9f, 0.01, 0.01)) ResetActor(slot);
}

void UpdateParticle03Effect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      // Two sparkle children, modes 1 and 2, share the spawner's param2 as extra speed, then the
      // spawner clears itself.
      SpawnAtCentre(slot, EffectSparklePair, 1, a.param2);
      SpawnAtCentre(slot, EffectSparklePair, 2, a.param2);
      ResetActor(slot);
      break;
    case 1:
    case 2:
      if (a.motion == 0) {
        // Mode 1 uses image 55 and spins; mode 2 uses 54 without spin. Speed is 5 plus param2 plus
        // 0 to 2.
        SetEffectAnimation(slot, a.param1 == 1 ? 55 : 54);
        SetRandomVelocity(slot, static_cast<float>(RandomUpTo(2) + a.param2 + 5));
      }
      if (a.param1 == 1) a.angle += 1.0;
      if (DampAndShrinkBy(a, 0.9f, 0.04, 0.1)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateBlueParticle0Effect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 1) {
    SetEffectAnimation(slot, 54);
    SetRandomVelocity(slot, 3);
  }
  if (DampAndShrinkBy(a, 0.9f, 0.02, 0.05)) ResetActor(slot);
}

void UpdateBlueParticle1Effect(int slot) {
  Actor& a = ActorTable[slot];
  // Scale is never set here, so the particle shrinks by 0.05 per update from whatever scale it
  // already has and ends below 0.05.
  if (a.stateFrame == 1) SetEffectAnimation(slot, 55);
  a.angle += 0.1;
  a.scale -= 0.05;
  // Only a zero vertical speed is replaced, so the particle keeps drifting at -5 once that is set.
  if (a.velocityY == 0) a.velocityY = -5;
  if (a.scale < 0.05) ResetActor(slot);
}

// Smoke (27), poison smoke (66) and confusion smoke (78): fifty puffs thrown upwards and
// to the sides over five frames.
void UpdateSmokeEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0: {
      // The reset comes before any spawning, so ages 0 to 4 each spawn.
      if (a.stateFrame >= 5) {
        ResetActor(slot);
        return;
      }
      // Read once: a spawn into a full pool clears the emitter's own record.
      const int number = a.number;
      const int size = a.param2;
      for (int i = 0; i < 10; ++i) SpawnAtCentre(slot, number, 1, size);
      break;
    }
    case 1: {
      if (a.motion == 0) {
        const SmokeLook look = SmokeLookOf(a.number, a.param2);
        SetEffectAnimation(slot, look.imageSet);
        a.angle = RandomImageAngle();
        a.alpha = 128;
        a.scale = look.scaleBase - RandomUpTo(40) * 0.01;
        // Directions run from 170 to 360 degrees.
        const int direction = 170 + RandomUpTo(190);
        SetActorVelocityByAngle(direction, slot, static_cast<float>(look.speedBase - RandomUpTo(9)));
        a.gravity = -0.3f;
        a.tintG = look.tintG;
      }
      // Alpha starts at 128 and loses 10 per update, reaching 8 on the twelfth update, when the
      // puff ends.
      a.alpha -= 10;
      DampVelocity(a, 0.8f);
      if (a.alpha <= 9) ResetActor(slot);
      break;
    }
    default: break;
  }
}
