// The screen-wide shows of the party's special attacks and techniques: curtains that
// open from the middle of the screen, a clone's shadow, sword rains, spears and shards,
// the martial artist's signs and rush, the death spell and the second magician's spells.
// The skill scripts deal every damage and status; these only show, at the ages the
// scripts time their work to. The battle's camera stands at (0, 0), so the fixed
// positions below are screen positions.
#include <cmath>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/resources.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// Sword rain: the three swords, by the index the sword and its trail share.
int SwordImageSet(int which) {
  // The spawner draws 0 to 2 for the sword; 0 and any value other than 1 or 2 give image set 55.
  switch (which) {
    case 1: return 134;
    case 2: return 135;
    default: return 55;
  }
}

// ---- the curtains: one controller, two opening images per step, then fans or comets ----

void SpawnCurtainPair(int slot) {
  const Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  PlaySoundEffect(40);
  // The two sides swap modes from pair to pair.
  const int m = (age / 5) % 2 + 1;
  const int r = RandomUpTo(20);
  // The two images sit 80 pixels apart at age 1 (x 560 and 720) and move 40 pixels outward per
  // age, so at age 16 they are at -40 and 1320. The random 80 to 100 becomes param2, the image
  // angle in degrees.
  SpawnEffect(static_cast<float>(600 - 40 * age), 450, a.number, m, 80 + r, slot);
  const int r2 = RandomUpTo(20);
  SpawnEffect(static_cast<float>(680 + 40 * age), 450, a.number, 3 - m, 80 + r2, slot);
}

// Each fan: 24 projectiles, one every 15 degrees, from one corner of the screen.
void SpawnCornerFans(int slot, int age) {
  // Each entry fires once, on the age that matches, from the corner given by x and y.
  struct Fan {
    int age, mode;
    float x, y;
  };
  constexpr Fan Fans[] = {
      {20, 3, ViewWidth, 0}, {30, 4, ViewWidth, ViewHeight}, {40, 4, 0, 0}, {50, 3, 0, ViewHeight}};
  for (const Fan& f : Fans) {
    if (f.age != age) continue;
    // Mode 3 or 4 becomes image set 175 or 176 in UpdateFanProjectile, and 15 times k is the
    // flight direction.
    for (int k = 0; k < 24; ++k) SpawnEffect(f.x, f.y, ActorTable[slot].number, f.mode, 15 * k);
  }
}

void SpawnComet(int slot, int age) {
  // Odd ages 21 to 59 give 20 comets; the sound plays on ages 21, 25 and so on to 57, which is 10
  // times.
  if (age < 21 || age > 59 || age % 2 == 0) return;
  if (age % 4 == 1) PlaySoundEffect(17);
  const int y = RandomUpTo(450);
  // Comets start at x 1320 at a random y from 0 to 450; UpdateComet picks their direction and
  // speed.
  SpawnEffect(1320, static_cast<float>(y), ActorTable[slot].number, 3);
}

void UpdateCurtainController(int slot) {
  const int age = ActorTable[slot].stateFrame;
  // Four pairs give eight curtain images, their modes set by SpawnCurtainPair.
  if (age == 1 || age == 6 || age == 11 || age == 16) SpawnCurtainPair(slot);
  // Only EffectCurtainFans fires fans; any other number, including the Tobranel show, fires
  // comets.
  if (ActorTable[slot].number == EffectCurtainFans) {
    SpawnCornerFans(slot, age);
  } else {
    SpawnComet(slot, age);
  }
  if (age == 71) ResetActor(slot);
}

void UpdateCurtainImage(int slot, int imageSet) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    // The image starts at scale 0 and grows only during its first 20 ages.
    a.scale = 0;
    SetEffectAnimation(slot, imageSet);
    a.angle = DegreesToRadiansFlipped(a.param2);
  }
  if (a.stateFrame < 20) GrowToFull(a, 0.2);
  // Alpha is held at 192 through age 50; after that it fades 10 per update and the image ends when
  // FadeOutBy returns true.
  if (a.stateFrame <= 50) {
    a.alpha = 192;
  } else {
    if (FadeOutBy(a, 10)) ResetActor(slot);
  }
}

void UpdateFanProjectile(int slot) {
  Actor& a = ActorTable[slot];
  // Only the setup update does anything; after that the projectile flies at speed 18 and nothing
  // in this routine ever clears it.
  if (a.motion != 0) return;
  SetActorVelocityByAngle(a.param2, slot, 18);
  // The extra 90 degrees turns the image to lie along its flight.
  a.angle = DegreesToRadiansFlipped(a.param2 + 90);
  SetEffectAnimation(slot, 172 + a.param1);
}

void UpdateComet(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 40);
    // Direction 170 to 190, speed 30 to 34, scale 0.8 to 1.2.
    const int direction = 170 + RandomUpTo(20);
    SetActorVelocityByAngle(direction, slot, static_cast<float>(30 + RandomUpTo(4)));
    a.scale = 0.8 + 0.01 * RandomUpTo(40);
  }
  // Every even age leaves a spark in mode 4, which Tobranel routes to UpdateCometSpark.
  if (a.stateFrame % 2 == 0) SpawnAtCentre(slot, a.number, 4);
  a.angle += 0.4;
}

void UpdateCometSpark(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    // Image 78 or 79; the scale is not set here, so a spark shrinks by 0.04 from the scale it was
    // spawned with.
    SetEffectAnimation(slot, 78 + RandomUpTo(1));
    SetActorVelocityByAngle(RandomAngle, slot, 8);
  }
  DampVelocity(a, 0.9f);
  a.scale -= 0.04;
  if (a.scale < 0.1) ResetActor(slot);
}

// ---- the rush show's pieces ----

void UpdateRushRisingImage(int slot) {
  Actor& a = ActorTable[slot];
  // The vertical speed is rewritten on every update, so nothing else can change it.
  a.velocityY = -3.5f;
  SetEffectAnimation(slot, 220);  // held on its first frame
  // Nothing here clears the image; the controller's removal at age 240 takes it away.
  if (a.stateFrame > 200) a.alpha -= 10;
}

void UpdateRushFlicker(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 1);
    a.alpha = 64;
  }
  // Scale grows by 0.6 per update with no limit until the show is removed.
  a.scale += 0.6;
  FlickerAlpha(a, 64, 192);
}

void UpdateRushParticle(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 7);
    // Scale 0.2 to 1.0 and speed 6 times scale, so 1.2 to 6.0; bigger particles are faster.
    a.scale = 0.2 + 0.1 * RandomUpTo(8);
    a.facing = RandomUpTo(1);
    const int direction = 260 + RandomUpTo(20);
    SetActorVelocityByAngle(direction, slot, static_cast<float>(6 * a.scale));
  }
  a.angle += 0.5;
}

}  // namespace

void UpdateNimbrelAttackEffect(int slot) {
  switch (ActorTable[slot].param1) {
    case 0: UpdateCurtainController(slot); break;
    case 1:
    // Modes 1 and 2 draw image sets 173 and 174.
    case 2: UpdateCurtainImage(slot, 172 + ActorTable[slot].param1); break;
    case 3:
    case 4: UpdateFanProjectile(slot); break;
    default: break;
  }
}

void UpdateTobranelEffect(int slot) {
  switch (ActorTable[slot].param1) {
    case 0: UpdateCurtainController(slot); break;
    case 1:
    // Both curtain sides share image set 248.
    case 2: UpdateCurtainImage(slot, 248); break;
    case 3: UpdateComet(slot); break;
    case 4: UpdateCometSpark(slot); break;
    default: break;
  }
}

void UpdateShadowEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      SpawnAtCentre(slot, EffectCloneShadow, 1);
      ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 169);
        // The silhouette starts fully black and tinted at 0 in every channel.
        a.velocityX = 2;
        a.tintR = a.tintG = a.tintB = 0;
        a.blendMode = 1;
      }
      // The black silhouette lightens as it drifts.
      a.tintR += 5;
      a.tintG += 5;
      a.tintB += 5;
      // It drifts at 2 per update for its first seven ages, then slows; it ends after age 30, when
      // the channels have only reached about 150 to 160.
      if (a.stateFrame > 7) DampVelocity(a, 0.9f);
      if (a.stateFrame > 30) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateSwordRainEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      // The random 0 to 2 picks the sword, which the falling sword and its trail then share.
      SpawnAtCentre(slot, EffectSwordRain, 1, RandomUpTo(2));
      ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, SwordImageSet(a.param2));
        // Angle 0 to 90 degrees, scale 2, direction 80 to 100, speed 20 to 25.
        a.angle = DegreesToRadiansFlipped(RandomUpTo(90));
        a.scale = 2;
        const int direction = 80 + RandomUpTo(20);
        SetActorVelocityByAngle(direction, slot, static_cast<float>(20 + RandomUpTo(5)));
      }
      // One trail piece is placed on every update, and nothing here clears the falling sword.
      SpawnAtCentre(slot, EffectSwordRain, 2, a.param2);
      break;
    case 2:
      if (a.motion == 0) {
        SetEffectAnimation(slot, SwordImageSet(a.param2));
        SetActorVelocityByAngle(RandomAngle, slot, 10);
        a.scale = 1.5;
        a.facing = RandomUpTo(1);
      }
      a.angle += 1.0;
      // Trail pieces fly off at speed 10 from scale 1.5 and end when the multiplicative
      // damp-and-shrink helper reports true.
      if (DampAndShrinkTimes(a, 0.9f, 0.9, 0.1)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateSpearThrowEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.motion == 0) {
        a.scale = 1;
        SetEffectAnimation(slot, 249);
        a.velocityX = -60;
      }
      // It crosses the middle of the screen slowly.
      a.velocityX = a.centerX >= 250 && a.centerX < 550 ? -4.0f : -60.0f;
      // At ages 2, 6, 10 and so on: a debris piece within 100 pixels of the spear's height, a
      // sound, and a damage burst at a random point in the view.
      if (a.stateFrame % 4 == 2) {
        const int r = RandomUpTo(200);
        SpawnEffect(a.centerX, a.centerY - 100 + r, EffectSpearFromTheRight, 1);
        PlaySoundEffect(7);
        float x = 0, y = 0;
        RandomViewPoint(x, y);
        SpawnEffect(x, y, EffectDamageBurst, 0);
      }
      FlickerAlpha(a, 255, 64);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 250);
        // Scale 2.5 to 3.5, direction 270 to 450, speed 40 to 70.
        a.scale = 2.5 + 0.01 * RandomUpTo(100);
        const int direction = 270 + RandomUpTo(180);
        SetActorVelocityByAngle(direction, slot, static_cast<float>(40 + RandomUpTo(30)));
      }
      // At or past its fourth frame, so debris drawn with a short picture still ends.
      if (a.animFrame >= 3) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateGarmenaExtraBeforeEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 71);
        const int direction = 260 + RandomUpTo(20);
        SetActorVelocityByAngle(direction, slot, static_cast<float>(20 + RandomUpTo(20)));
        a.scale = 0.5 + 0.1 * RandomUpTo(10);
        a.facing = RandomUpTo(1);
      }
      a.angle += 0.3;
      // A rising shard is placed on every update as a trail.
      SpawnAtCentre(slot, EffectRisingShard, 1);
      break;
    case 1:
      a.angle += 0.3;
      if (FadeOutAfterimage(slot, 72, 20)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateZobennaWordEffect(int slot) {
  Actor& a = ActorTable[slot];
  // param1 picks the word's image set, from 211 upward.
  if (a.motion == 0) SetEffectAnimation(slot, 211 + a.param1);
  // The bob peaks at 0.1 pixels per update, with one full cycle every 360 ages.
  a.velocityY = 0.1f * SinDeg(a.stateFrame);
}

void UpdateZobennaShadowEffect(int slot) {
  Actor& a = ActorTable[slot];
  SetEffectAnimation(slot, 219);  // never animates
  // Layer -1 is set on every update, with blend mode 3.
  a.layer = -1;
  a.blendMode = 3;
  if (FadeOutBy(a, 10)) ResetActor(slot);
}

void UpdateZobennaExtraEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      // Rising image at age 1, flicker at 60, and one particle per age from 0 to 229 across the
      // view's width; that is 230 particles before the flash at 240.
      if (age == 1) SpawnEffect(CameraX + ViewWidth / 2, CameraY + 1100, EffectRushShow, 1);
      if (age == 60) SpawnEffect(CameraX + ViewWidth / 2, CameraY + 820, EffectRushShow, 2);
      if (age >= 0 && age <= 229) {
        const int x = RandomUpTo(ViewWidth);
        SpawnEffect(CameraX + static_cast<float>(x), CameraY + 780, EffectRushShow, 3);
      }
      if (age == 240) {
        SpawnEffect(CameraX + ViewWidth / 2, CameraY + ViewHeight / 2, EffectWhiteFlash, 0);
        // The whole show goes at once, the controller with it.
        RemoveEffectsOfNumber(EffectRushShow);
      }
      break;
    case 1: UpdateRushRisingImage(slot); break;
    case 2: UpdateRushFlicker(slot); break;
    case 3: UpdateRushParticle(slot); break;
    default: break;
  }
}

void UpdateDeathEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      // The controller spawns mode 1 at age 1 and mode 2 at age 10, then ends at 11.
      if (age == 1) SpawnAtCentre(slot, EffectDeathSpell, 1);
      if (age == 10) SpawnAtCentre(slot, EffectDeathSpell, 2);
      if (age == 11) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 202);
        a.layer = 2;
        a.scale = 0;
        a.alpha = 255;
      }
      // The picture grows from scale 0 and ends at age 31.
      GrowToFull(a, 0.2);
      if (age == 31) ResetActor(slot);
      break;
    case 2:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 1);
        a.layer = 2;
        a.scale = 4;
        a.alpha = 0;
        a.blendMode = 3;
      }
      // Each fade-in step also adds 0.1 to the scale from 4. After age 40 it loses 0.5 per update,
      // so a scale of 6.6 falls below 0.1 on the fourteenth shrink.
      if (a.alpha < 255) {
        a.alpha += 10;
        a.scale += 0.1;
      }
      if (age > 40) a.scale -= 0.5;
      if (a.scale < 0.1) {
        // It collapses into a burst.
        SpawnAtCentre(slot, EffectRayBurst, 0, 4);
        // Sixteen seal-spell pieces in mode 3 go with the ray burst.
        for (int i = 0; i < 16; ++i) SpawnAtCentre(slot, EffectSealSpell, 3);
        ResetActor(slot);
      }
      break;
    default: break;
  }
}

void UpdateIlmedaSpell0Effect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0: {
      const float cx = a.centerX;
      const float cy = a.centerY;
      // Three orbs on a diagonal, 15 and 30 pixels either side of the centre.
      SpawnEffect(cx - 15, cy - 30, EffectDarkOrbs, 1);
      SpawnEffect(cx, cy, EffectDarkOrbs, 1);
      SpawnEffect(cx + 15, cy + 30, EffectDarkOrbs, 1);
      ResetActor(slot);
      break;
    }
    case 1:
      if (a.motion == 0) {
        a.scale = 0.7;
        a.angle = 0.2;
        SetEffectAnimation(slot, 8);
        a.blendMode = 3;
        SetActorVelocityByAngle(160, slot, 5);
        a.alpha = 128;
      }
      // Three ice sparkles are placed on every update while the orb lives.
      for (int i = 0; i < 3; ++i) SpawnAtCentre(slot, EffectIceSparkle, 0);
      // Its life is its picture's: it ends on its fourth frame.
      if (a.animFrame >= 3) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateIlmedaSpell1Effect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      // Ages 1, 4, 7 and so on up to 22 give k from 0 to 7: eight orbs, 45 degrees apart and 150
      // pixels out. k becomes their param2 and this slot their param3.
      if (age >= 1 && age <= 22 && (age - 1) % 3 == 0) {
        const int k = (age - 1) / 3;
        SpawnEffect(a.centerX + 150 * CosDeg(45 * k), a.centerY + 150 * SinDeg(45 * k), EffectClosingRing, 1,
                    k, slot);
      }
      // Age 55 is when the orbs, sent in at emitter age 50, reach the centre and clear themselves.
      if (age == 55) {
        SpawnAtCentre(slot, EffectRayBurst, 0, 5);
        for (int i = 0; i < 3; ++i) SpawnAtCentre(slot, EffectDamageBurst, 0);
      }
      // The ring outlives its orbs and ends at age 121.
      if (age == 121) ResetActor(slot);
      break;
    case 1: {
      if (a.motion == 0) {
        SetEffectAnimation(slot, 122);
        a.angle = DegreesToRadiansFlipped(45 * a.param2 + 90);
      }
      // The orbs keep time by their emitter: 150 pixels in five frames, straight at it.
      const Actor& emitter = ActorAt(a.param3);
      // These checks catch a slot that was freed or reused by another actor, not only an empty
      // one.
      if (emitter.life <= 0 || emitter.kind != ActorKind::Effect || emitter.number != EffectClosingRing) {
        // An orb whose emitter is gone would otherwise wait for ever.
        ResetActor(slot);
        break;
      }
      if (emitter.stateFrame == 50) SetActorVelocityByAngle(45 * a.param2 + 180, slot, 30);
      if (emitter.stateFrame == 55) ResetActor(slot);
      break;
    }
    default: break;
  }
}

void UpdateIlmedaSpell2Effect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      // Even ages 0 to 120 give 61 rocks, at x 0 to 700 and 50 pixels above the camera.
      if (a.stateFrame % 2 == 0) {
        const int x = RandomUpTo(700);
        SpawnEffect(CameraX + static_cast<float>(x), CameraY - 50, EffectFallingRocks, 1);
      }
      if (a.stateFrame == 121) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 82);
        a.blendMode = 3;
        a.scale = 0.8 + 0.1 * RandomUpTo(2);
        // Each rock falls at 25 to 29 per update.
        a.velocityY = static_cast<float>(25 + RandomUpTo(4));
        a.facing = RandomUpTo(1);
        // param2 is reused as the rock's own burst depth: it bursts once its centre passes 230 to
        // 450 pixels below the camera.
        a.param2 = RandomUpTo(220);
      }
      if (a.centerY > CameraY + 230 + static_cast<float>(a.param2)) {
        SpawnAtCentre(slot, EffectRayBurst, 0, 5);
        ResetActor(slot);
      }
      break;
    default: break;
  }
}

void UpdateHomingShotEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 40);
    // Aimed once: it covers the distance in five frames, wherever the target goes after.
    const Actor& target = ActorAt(a.param1);
    const double dx = target.centerX - a.centerX;
    const double dy = target.centerY - a.centerY;
    // A target 300 pixels along x and 400 along y is 500 away, so the speed is 100 per update
    // along atan2 of those offsets, in degrees.
    SetActorVelocityByAngle(RadiansToDegrees(std::atan2(dy, dx)), slot,
                            static_cast<float>(std::sqrt(dx * dx + dy * dy) / 5));
  }
  a.angle += 1.0;
  // The shot ends at age 5, when it should be at the point it was aimed at.
  if (a.stateFrame == 5) ResetActor(slot);
}
