// Bursts, flames, glow puffs and smoke: short-lived emitters whose children fade or
// shrink away. The field's hazards and stones scatter them as well as the battle.
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

double RandomImageAngle() { return DegreesToRadiansFlipped(RandomUpTo(359)); }

struct SmokeLook {
  int imageSet;
  int tintG;  // 255 = untinted
  double scaleBase;
  int speedBase;
};

// By number: smoke 27, poison smoke 66, confusion smoke 78.
SmokeLook SmokeLookOf(int number, int param2) {
  // Poison smoke (66) and confusion smoke (78) have fixed looks. Every other number takes the
  // plain-smoke look, whose size grows with param2: param2 0 gives a base scale of 1.0 and param2
  // 1 gives 2.0.
  switch (number) {
    case 66: return {185, 230, 1.5, 15};
    case 78: return {201, 230, 1.5, 15};
    default: return {149, 255, param2 + 1.0, 10};
  }
}

}  // namespace

// Runs only when stateFrame is 0, then frees itself at once. Each of the six passes spawns one
// centre (6) and two particles (8) with i as the mode and its own slot as param3. It also spawns
// one aura (7) up to 10 pixels away, with its random degree as the mode. That makes 24 children in
// all.
void UpdateDamageBurstEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame != 0) return;
  SetEffectAnimation(slot, 0);
  const float cx = a.centerX;
  const float cy = a.centerY;
  for (int i = 0; i < 6; ++i) {
    SpawnEffect(cx, cy, 6, i, 0, slot);
    SpawnEffect(cx, cy, 8, i, 0, slot);
    SpawnEffect(cx, cy, 8, i, 0, slot);
    const int r = RandomUpTo(10);
    const int deg = RandomUpTo(359);
    SpawnEffect(cx + r * CosDeg(deg), cy + r * SinDeg(deg), 7, deg);
  }
  ResetActor(slot);
}

void UpdateDamageBurstCentreEffect(int slot) {
  Actor& a = ActorTable[slot];
  // Sets up on stateFrame 1 and turns by param1 times a sixth of a turn, so the burst's i from 0
  // to 5 gives angles of 0, 60, and so on up to 300 degrees. Alpha starts at 64 and falls by 10
  // each update, freeing the centre on its sixth update at about scale 0.98.
  if (a.stateFrame == 1) {
    a.scale = 0.5;
    SetEffectAnimation(slot, 20);
    a.alpha = 64;
    a.layer = 2;
    a.blendMode = 1;
    a.angle = a.param1 * 1.0471975803375244;
  }
  a.alpha -= 10;
  a.scale += 0.08;
  if (a.alpha < 10) ResetActor(slot);
}

void UpdateDamageBurstAuraEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 1) {
    a.scale = 0.1;
    SetEffectAnimation(slot, 19);
    a.alpha = 192;
    a.layer = 2;
    // Blend is param2 + 2, so the burst's auras, spawned with param2 0, use blend 2. Alpha 192
    // falls below 10 on the 19th update, by which time the scale has grown to 0.86.
    a.blendMode = a.param2 + 2;
    a.angle = DegreesToRadiansFlipped(a.param1);
  }
  a.alpha -= 10;
  a.scale += 0.04;
  if (a.alpha < 10) ResetActor(slot);
}

void UpdateDamageBurstParticleEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 1) {
    a.scale = 0.7;
    SetEffectAnimation(slot, 21);
    a.layer = 2;
    a.alpha = 192;
    // Launch speed is 15 - param1, so the burst's i from 0 to 5 gives speeds 15 down to 10.
    // Nothing changes the alpha here, so the shrinking scale ends the particle: it drops below
    // 0.05 after 33 updates.
    SetActorVelocityByAngle(RandomAngle, slot, static_cast<float>(15 - a.param1));
  }
  DampVelocity(a, 0.9f);
  a.scale -= 0.02;
  if (a.alpha < 10 || a.scale < 0.05) ResetActor(slot);
}

// The flame jet (20) sprays flames for 30 frames; the rising flame (51) makes one flame
// that drifts upwards. The flames themselves are one routine.
void UpdateFlameEffect(int slot) {
  Actor& a = ActorTable[slot];
  const bool rising = a.number == EffectRisingFlame;
  const int age = a.stateFrame;
  // param1 0 is the emitter, and param1 1 or 2 is a flame. A flame's blend is param1 + 1, which
  // gives 2 or 3.
  switch (a.param1) {
    case 0:
      if (rising) {
        SpawnEffect(a.centerX, a.centerY, a.number, 1, a.param2);
        ResetActor(slot);
        return;
      }
      // The jet spawns one flame of each kind per update while its age is under 30. It stays in
      // its slot until its age passes 60.
      if (age < 30) {
        SpawnEffect(a.centerX, a.centerY, a.number, 2, a.param2);
        SpawnEffect(a.centerX, a.centerY, a.number, 1, a.param2);
      }
      if (age > 60) ResetActor(slot);
      break;
    case 1:
    case 2:
      if (age == 1) {
        SetEffectAnimation(slot, 33);
        a.angle = RandomImageAngle();
        if (rising) {
          a.scale = 0.5;
          SetActorVelocityByAngle(90, slot, -2);
        } else {
          // param2 is the jet's direction in degrees, spread by a random amount: param2 + 10 minus
          // up to 20.
          SetActorVelocityByAngle(a.param2 + 10 - RandomUpTo(20), slot, 15);
        }
        a.blendMode = a.param1 + 1;
      }
      a.alpha -= 10;
      a.tintR -= 8;
      a.tintG -= 8;
      a.tintB -= 8;
      DampVelocity(a, 0.9f);
      a.scale += 0.05;
      if (a.alpha <= 9) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateGlowPuffEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    // Spawns one puff at a random point in a 60-pixel square centred on itself, then frees itself
    // on this same update.
    case 0: {
      if (a.stateFrame == 0) {
        const int rx = RandomUpTo(60);
        const int ry = RandomUpTo(60);
        SpawnEffect(a.centerX - 30 + rx, a.centerY - 30 + ry, EffectGlowPuff, 1, a.param2);
      }
      ResetActor(slot);
      break;
    }
    case 1:
      // motion 0 marks the first update here. The scale shrinks by 0.9 each update and falls below
      // 0.1 after 22 updates, before the alpha (from 255) can reach 9 after 25.
      if (a.motion == 0) {
        a.scale = 1.0;
        SetEffectAnimation(slot, 38);
        a.blendMode = 2;
        a.alpha = 255;
        // Lowers red and green together, leaving blue untinted.
        if (a.param2 == 1) a.tintR = a.tintG = 128;
      }
      a.alpha -= 10;
      a.scale *= 0.9;
      if (a.scale < 0.1 || a.alpha <= 9) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateSmokeEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.stateFrame >= 5) {
        ResetActor(slot);
        return;
      }
      // Spawns 10 puffs per update while stateFrame is under 5. Each puff copies the emitter's own
      // number, so poison and confusion smoke keep their look.
      for (int i = 0; i < 10; ++i) SpawnEffect(a.centerX, a.centerY, a.number, 1, a.param2);
      break;
    case 1: {
      if (a.motion == 0) {
        const SmokeLook look = SmokeLookOf(a.number, a.param2);
        SetEffectAnimation(slot, look.imageSet);
        a.angle = RandomImageAngle();
        a.alpha = 128;
        a.scale = look.scaleBase - RandomUpTo(40) * 0.01;
        // The direction runs from 170 degrees up to about 360. The negative gravity below pulls
        // each puff the opposite way to ordinary gravity.
        const int direction = 170 + RandomUpTo(190);
        SetActorVelocityByAngle(direction, slot, static_cast<float>(look.speedBase - RandomUpTo(9)));
        a.gravity = -0.3f;
        a.tintG = look.tintG;
      }
      // Alpha 128 falling by 10 each update frees the puff on its 12th update.
      a.alpha -= 10;
      DampVelocity(a, 0.8f);
      if (a.alpha <= 9) ResetActor(slot);
      break;
    }
    default: break;
  }
}
