// Bursts and spells placed on a target: an emitter (mode 0) throws children of its own
// number over a few frames, each child fading or shrinking away on its own, and then the
// emitter frees itself. The drain's stream flies back from the target to its caster.
// They only show: the scripts that spawn them change hit points and statuses.
#include <array>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// The direction in radians from one actor to another; a slot from data outside the pool
// gives 0.
double RadiansFrom(int from, int to) { return AngleBetweenActors(to, from); }

// 63 degrees off the line to the centre: particles spiral in rather than fly straight.
constexpr double SpiralInward = 1.0995574593544006;

// The cure spell and the wake-up swirl are one spell drawn with two sets of pictures:
// particles that spiral in from a ring around the target, sparkles, and a closing ring.
struct SwirlLook {
  int first, second;     // the sets the particles flicker between
  bool sparklesFlicker;  // the loose sparkles flicker too (else they keep `first`)
};

void RunSwirl(int slot, const SwirlLook& look) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  // Read once: a spawn into a full pool clears the emitter's own record.
  const int number = a.number;
  const auto flicker = [&] { a.motion = a.motion == look.first ? look.second : look.first; };
  switch (a.param1) {
    case 0:
      if (age == 0 || age == 10) {
        for (int k = 0; k < 8; ++k) SpawnOnCircle(a.centerX, a.centerY, 100, 45 * k, number, 1, k, slot);
      }
      if (age > 30) {
        const int r = RandomUpTo(80);
        const int d = RandomUpTo(359);
        SpawnOnCircle(a.centerX, a.centerY, static_cast<float>(r), d, number, 2);
      }
      if (age == 40) SpawnAtCentre(slot, number, 3);
      if (age > 60) ResetActor(slot);
      break;
    case 1:
      if (age == 1) {
        SetEffectAnimation(slot, look.first);
        a.scale = 1.5;
        a.blendMode = 1;
      }
      a.scale -= 0.01;
      flicker();
      SetActorVelocityByAngle(RadiansToDegrees(RadiansFrom(slot, a.param3) + SpiralInward), slot, 8);
      if (age > 40) ResetActor(slot);
      break;
    case 2:
      if (age == 1) {
        SetEffectAnimation(slot, look.first);
        a.angle = RandomImageAngle();
        a.scale = 1.5;
      }
      a.scale -= 0.1;
      if (look.sparklesFlicker) {
        flicker();
      } else {
        a.motion = look.first;
      }
      if (a.scale < 0.1) ResetActor(slot);
      break;
    case 3:
      if (age == 1) {
        SetEffectAnimation(slot, 125);
        a.scale = 0;
      }
      if (FadeOutAndGrow(a, 10, 0.07)) ResetActor(slot);
      break;
    default: break;
  }
}

// The heal spell's pictures by colour variant; a variant outside the table shows as 0.
struct HealLook {
  int flashAndRays, ring, drops;
};
constexpr std::array<HealLook, 3> HealLooks{{{27, 29, 26}, {235, 85, 234}, {233, 125, 232}}};

HealLook HealLookOf(int variant) {
  return variant >= 0 && variant < static_cast<int>(HealLooks.size()) ? HealLooks[variant] : HealLooks[0];
}

// The ray burst's colours by variant: red, blue, green, purple, or drawn subtractively.
void TintRayChild(Actor& a, int variant) {
  switch (variant) {
    case 1: a.tintG = a.tintB = 64; break;
    case 2: a.tintR = a.tintG = 64; break;
    case 3: a.tintR = a.tintB = 64; break;
    case 4:
      a.tintR = 192;
      a.tintG = 64;
      break;
    case 5: a.blendMode = 3; break;
    default: break;
  }
}

// A guard-spell piece by its place in the pattern (param2 mod 100): the frame it flies
// back through the centre, the direction it came from, and the frame it is gone.
struct GuardPiece {
  int key, moveAge, direction, freeAge;
};
constexpr std::array<GuardPiece, 4> GuardPieces{
    {{0, -1, 0, 30}, {8, 30, 30, 35}, {16, 22, 90, 27}, {24, 14, 150, 19}}};

// Only the emitter places pieces; one with a place it never gives stays like the centre
// piece rather than hanging on for ever.
const GuardPiece& GuardPieceOf(int key) {
  for (const GuardPiece& p : GuardPieces) {
    if (p.key == key) return p;
  }
  return GuardPieces[0];
}

}  // namespace

// ---- the damage burst ----

void UpdateDamageBurstEffect(int slot) {
  Actor& a = ActorTable[slot];
  // Its first run is its last, so it bursts whatever its age: a burst spawned into the
  // slot being updated (the last slot of a full pool) has its age stepped on before it
  // ever runs, and would otherwise stand unseen for good.
  SetEffectAnimation(slot, 0);
  const float cx = a.centerX;
  const float cy = a.centerY;
  for (int i = 0; i < 6; ++i) {
    SpawnEffect(cx, cy, EffectDamageBurstCentre, i, 0, slot);
    SpawnEffect(cx, cy, EffectDamageBurstParticle, i, 0, slot);
    SpawnEffect(cx, cy, EffectDamageBurstParticle, i, 0, slot);
    const int r = RandomUpTo(10);
    const int deg = RandomUpTo(359);
    SpawnOnCircle(cx, cy, static_cast<float>(r), deg, EffectDamageBurstAura, deg);
  }
  ResetActor(slot);
}

void UpdateDamageBurstCentreEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 1) {
    a.scale = 0.5;
    SetEffectAnimation(slot, 20);
    a.alpha = 64;
    a.layer = 2;
    a.blendMode = 1;
    a.angle = a.param1 * 1.0471975803375244;
  }
  if (FadeOutAndGrow(a, 10, 0.08)) ResetActor(slot);
}

void UpdateDamageBurstAuraEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 1) {
    a.scale = 0.1;
    SetEffectAnimation(slot, 19);
    a.alpha = 192;
    a.layer = 2;
    a.blendMode = a.param2 + 2;
    a.angle = DegreesToRadiansFlipped(a.param1);
  }
  if (FadeOutAndGrow(a, 10, 0.04)) ResetActor(slot);
}

void UpdateDamageBurstParticleEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 1) {
    a.scale = 0.7;
    SetEffectAnimation(slot, 21);
    a.layer = 2;
    a.alpha = 192;
    SetActorVelocityByAngle(RandomAngle, slot, static_cast<float>(15 - a.param1));
  }
  if (DampAndShrinkBy(a, 0.9f, 0.02, 0.05) || a.alpha < 10) ResetActor(slot);
}

// ---- spells on a target ----

void UpdateStatusCureEffect(int slot) { RunSwirl(slot, SwirlLook{134, 135, true}); }

void UpdateWakeUpEffect(int slot) { RunSwirl(slot, SwirlLook{55, 135, false}); }

void UpdateHealEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  const int variant = a.param2;
  switch (a.param1) {
    case 0:
      if (age == 0 || age == 5 || age == 10) {
        SpawnAtCentre(slot, EffectHeal, 1, variant);
        SpawnAtCentre(slot, EffectHeal, 3, variant);
      }
      if (age <= 12 && age % 3 == 0) {
        // A drop carries its direction in its mode, above the flash, ray and ring modes.
        const int d = RandomUpTo(359);
        SpawnOnCircle(a.centerX, a.centerY, 20, d, EffectHeal, d + 100, variant);
      }
      if (age == 0) {
        for (int i = 0; i < 9; ++i) SpawnAtCentre(slot, EffectHeal, 2, i, variant);
      }
      if (age == 30) ResetActor(slot);
      break;
    case 1:
      if (a.alpha == 255) {
        a.scale = 0.8;
        SetEffectAnimation(slot, HealLookOf(variant).flashAndRays);
      }
      a.blendMode = 1;
      if (FadeOutAndGrow(a, 10, 0.03)) ResetActor(slot);
      break;
    case 2:
      if (a.scale == 1.0) {
        SetActorVelocityByAngle(40 * a.param2, slot, 7);
        SetEffectAnimation(slot, HealLookOf(a.param3).flashAndRays);
        a.scale = 0.2;
        a.blendMode = 1;
        a.alpha = 255;
      }
      if (DampAndShrinkBy(a, 0.9f, 0.0064, 0.01)) ResetActor(slot);
      break;
    case 3:
      if (a.scale == 1.0) {
        SetEffectAnimation(slot, HealLookOf(variant).ring);
        a.scale = 0;
      }
      if (FadeOutAndGrow(a, 10, 0.051)) ResetActor(slot);
      break;
    default:
      if (a.scale == 1.0) {
        SetActorVelocityByAngle(a.param1 - 100, slot, 4);
        a.alpha = 256;
        a.blendMode = 1;
        a.scale = 0.3;
        SetEffectAnimation(slot, HealLookOf(variant).drops);
      }
      if (DampAndShrinkBy(a, 0.9f, 0.01, 0.1)) ResetActor(slot);
      break;
  }
}

void UpdateRayEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  if (a.param1 == 0) {
    if (age == 0) {
      SpawnAtCentre(slot, EffectRayBurst, 1, a.param2);
      for (int i = 0; i < 10; ++i) SpawnAtCentre(slot, EffectRayBurst, 2, a.param2);
      for (int i = 0; i < 10; ++i) SpawnAtCentre(slot, EffectRayBurst, 3, a.param2);
    }
    if (age > 30) ResetActor(slot);
    return;
  }
  if (age == 0) {
    // The picture's own layer follows: the set-up names layer 2 first, then the set.
    a.layer = 2;
    a.blendMode = 2;
    TintRayChild(a, a.param2);
    switch (a.param1) {
      case 1:
        SetEffectAnimation(slot, 37);
        a.scale = 0;
        break;
      case 2: {
        SetEffectAnimation(slot, 7);
        const int speed = 8 + RandomUpTo(4);
        SetActorVelocityByAngle(RandomAngle, slot, static_cast<float>(speed));
        break;
      }
      case 3: {
        SetEffectAnimation(slot, 21);
        const int speed = 6 + RandomUpTo(6);
        SetActorVelocityByAngle(RandomAngle, slot, static_cast<float>(speed));
        break;
      }
      default: break;
    }
  }
  switch (a.param1) {
    case 1:
      if (FadeOutAndGrow(a, 10, 0.08)) ResetActor(slot);
      break;
    case 2:
    case 3:
      a.angle += 0.1;
      if (DampAndShrinkBy(a, 0.9f, a.param1 == 2 ? 0.02 : 0.015, 0.1) || a.alpha < 10) ResetActor(slot);
      break;
    default: break;
  }
}

// The flame jet (20) sprays flames for 30 frames; the rising flame (51) makes one flame
// that drifts upwards. The flames themselves are one routine.
void UpdateFlameEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int number = a.number;
  const int direction = a.param2;
  const bool rising = number == EffectRisingFlame;
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      if (rising) {
        SpawnAtCentre(slot, number, 1, direction);
        ResetActor(slot);
        return;
      }
      if (age < 30) {
        SpawnAtCentre(slot, number, 2, direction);
        SpawnAtCentre(slot, number, 1, direction);
      }
      if (age > 60) ResetActor(slot);
      break;
    case 1:
    case 2:
      if (age == 1) {
        SetEffectAnimation(slot, 33);
        a.angle = RandomImageAngle();
        // The rising flame draws the jet's spread too and then overrides it, so the
        // effects after it see the same stream as after a jet's flame.
        const int spread = RandomUpTo(20);
        if (rising) {
          a.scale = 0.5;
          SetActorVelocityByAngle(90, slot, -2);
        } else {
          SetActorVelocityByAngle(a.param2 + 10 - spread, slot, 15);
        }
        a.blendMode = a.param1 + 1;
      }
      a.tintR -= 8;
      a.tintG -= 8;
      a.tintB -= 8;
      DampVelocity(a, 0.9f);
      if (FadeOutAndGrow(a, 10, 0.05)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateSealSpellEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      if (age == 0) {
        for (int i = 0; i < 4; ++i) SpawnOnCircle(a.centerX, a.centerY, 100, 90 * i, EffectSealSpell, 1, i);
      }
      if (age == 20) {
        for (int i = 0; i < 30; ++i) SpawnAtCentre(slot, EffectSealSpell, 3);
      }
      if (age > 30) ResetActor(slot);
      break;
    case 1:
      // Its direction lives in param2: it turns 9 degrees a frame, half a circle in its life.
      if (age == 0) a.param2 = 90 * a.param2 + 90;
      SetActorVelocityByAngle(a.param2, slot, 10);
      SpawnAtCentre(slot, EffectSealSpell, 2);
      a.param2 += 9;
      if (age > 20) ResetActor(slot);
      break;
    case 2:
      if (age == 1) {
        SetEffectAnimation(slot, 1);
        a.scale = 1.25;
        a.blendMode = 3;
      }
      if (FadeOutAndGrow(a, 10, -0.035)) ResetActor(slot);
      break;
    case 3:
      if (age == 1) {
        SetEffectAnimation(slot, 1);
        a.blendMode = 3;
        a.scale = (RandomUpTo(50) + 50) * 0.01;
        const int speed = RandomUpTo(20) + 3;
        SetActorVelocityByAngle(RandomAngle, slot, static_cast<float>(speed));
      }
      if (DampAndShrinkBy(a, 0.9f, 0.02, 0.1)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateGuardSpellEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0: {
      // Three pairs of outer pieces, each pair opposite the other across the centre.
      const auto pair = [&](int direction, int key) {
        SpawnOnCircle(a.centerX, a.centerY, 42, direction, EffectGuardSpell, 1, key);
        SpawnOnCircle(a.centerX, a.centerY, 42, direction + 180, EffectGuardSpell, 1, key + 100);
      };
      if (age == 0) SpawnAtCentre(slot, EffectGuardSpell, 1, 0);
      if (age == 8) pair(30, 8);
      if (age == 16) pair(90, 16);
      if (age == 24) pair(150, 24);
      if (age == 45) SpawnAtCentre(slot, EffectGuardSpell, 2);
      if (age > 120) ResetActor(slot);
      break;
    }
    case 1: {
      if (a.motion == 0) {
        SetEffectAnimation(slot, 147);
        a.scale = 0.5;
        a.alpha = 190;
      }
      if (age % 2 == 0) FlickerAlpha(a, 64, 190);
      const GuardPiece& piece = GuardPieceOf(a.param2 % 100);
      const int side = a.param2 / 100;
      if (age == piece.moveAge) SetActorVelocityByAngle(piece.direction - 180 * side, slot, -10);
      if (age == piece.freeAge) ResetActor(slot);
      break;
    }
    case 2:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 148);
        a.scale = 0;
        a.alpha = 190;
      }
      if (a.scale < 1.0) a.scale += 0.2;
      if (age < 40 && age % 2 == 0) FlickerAlpha(a, 64, 190);
      if (age >= 40) a.alpha -= 10;
      if (a.alpha < 10) ResetActor(slot);
      break;
    default: break;
  }
}

// ---- spells of the enemies and the summons ----

void UpdateThunderEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  const bool odd = age % 2 != 0;
  switch (a.param1) {
    case 0:
      if (age == 1) SpawnAtCentre(slot, EffectLightning, 2);
      if (age >= 4 && age <= 12 && !odd) {
        // Each bolt strikes lower than the one before.
        const int r1 = RandomUpTo(120);
        const int r2 = RandomUpTo(80);
        SpawnEffect(a.centerX - 60 + r1, a.centerY - 500 - r2 + 70 * age, EffectLightning, 3);
      }
      if (age > 30) ResetActor(slot);
      break;
    case 2:
      if (a.motion == 0) SetEffectAnimation(slot, 193);
      BlinkAlpha(a, 64, 255, 1);
      if (age > 20) ResetActor(slot);
      break;
    case 3:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 194);
        a.scale = 0;
        const int d = RandomUpTo(359);
        for (const int mode : {4, 5}) {
          const int rx = RandomUpTo(60);
          const int ry = RandomUpTo(60);
          SpawnEffect(a.centerX - rx * CosDeg(d), a.centerY - ry * SinDeg(d), EffectLightning, mode);
        }
      }
      if (odd) SpawnAtCentre(slot, EffectLightning, 6);
      GrowToFull(a, 0.1);
      BlinkAlpha(a, 64, 192, 1);
      // A bolt ends by losing its life and keeps its record until the slot is spawned into.
      if (age == 20) a.life = 0;
      break;
    case 4:
    case 5:
      if (a.motion == 0) {
        SetEffectAnimation(slot, a.param1 == 4 ? 195 : 196);
        if (a.param1 == 5) a.scale = 0.5;
        a.angle = RandomImageAngle();
        if (a.param1 == 5) a.alpha = 128;
      }
      if (FadeOutAndGrow(a, 25, a.param1 == 4 ? 0.04 : 0.1)) ResetActor(slot);
      break;
    case 6:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 197);
        const int d = RandomUpTo(359);
        a.angle = DegreesToRadiansFlipped(d);
        SetActorVelocityByAngle(d, slot, 20);
        a.scale = 0.2 + 0.1 * RandomUpTo(5);
      }
      if (DampAndShrinkBy(a, 0.8f, 0.05, 0.1)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateReviveEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame % 4 == 0) {
    const int r = RandomUpTo(40);
    const int d = RandomUpTo(359);
    const int variant = RandomUpTo(4);
    SpawnOnCircle(a.centerX, a.centerY, static_cast<float>(r), d, EffectRayBurst, 0, variant);
  }
  if (a.stateFrame > 40) ResetActor(slot);
}

void UpdateRegenerationEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 0) {
    const int s = RandomUpTo(20);
    const int d = RandomUpTo(359);
    SetEffectAnimation(slot, 126);
    a.blendMode = 2;
    a.alpha = 128;
    const float speed = 6 + 0.1f * static_cast<float>(s);
    a.velocityX = CosDeg(d) * speed;
    a.velocityY = SinDeg(d) * speed;
    a.scale = 0.2 + 0.01 * RandomUpTo(50);
  }
  BlinkAlpha(a, 128, 32);
  if (DampAndShrinkBy(a, 0.9f, 0.01, 0.01)) ResetActor(slot);
}

// The SP drain (72) and its HP twin (71): particles spiral in on the drained target, then
// a stream flies from it to the caster (param2) and bursts there.
void UpdateSpDrainEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  const int number = a.number;
  const bool hp = number == EffectHpDrain;
  const int caster = a.param2;
  switch (a.param1) {
    case 0:
      if (age == 1 || age == 9) {
        for (int k = 0; k < 6; ++k) SpawnOnCircle(a.centerX, a.centerY, 300, 60 * k, number, 1, caster, slot);
      }
      if (age == 12) SpawnAtCentre(slot, number, 2, caster);
      if (age > 120) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, hp ? 177 : 178);
        a.scale = 2;
      }
      a.scale -= 0.05;
      // Turned 120 degrees from straight outwards, the particles spiral in on the target.
      SetActorVelocityByAngle(RadiansToDegrees(RadiansFrom(a.param3, slot)) + 120, slot, 30);
      if (a.scale < 0.1) ResetActor(slot);
      break;
    case 2: {
      if (a.motion == 0) {
        SetEffectAnimation(slot, hp ? 177 : 178);
        a.scale = 0;
      }
      if (a.scale < 2) a.scale += 0.2;
      const auto aimAtCaster = [&] {
        SetActorVelocityByAngle(RadiansToDegrees(RadiansFrom(caster, slot)), slot, -40);
      };
      if (age == 15) {
        aimAtCaster();
        SpawnAtCentre(slot, EffectStreakParticle, 2);
      }
      if (age < 16) break;
      const Actor& target = ActorAt(caster);
      if (hp) {
        aimAtCaster();
        SpawnAtCentre(slot, EffectStreakParticle, 1);
        // It aims anew every frame, so one that lands exactly on the caster's centre (or
        // comes straight down onto it) would turn back and forth there for ever.
        if (a.centerX >= target.centerX) {
          SpawnAtCentre(slot, EffectRayBurst, 0, 4);
          ResetActor(slot);
        }
        break;
      }
      const bool arrived = a.velocityX > 0 ? a.centerX > target.centerX : a.centerX < target.centerX;
      if (arrived) {
        for (int i = 0; i < 3; ++i) SpawnEffect(target.centerX, target.centerY, EffectRayBurst, 0, 2);
        ResetActor(slot);
      }
      break;
    }
    default: break;
  }
}
