#include "world/effect_helpers.h"

#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/resources.h"
#include "platform/platform.h"

int SpawnEffect(float x, float y, int number, int mode, int param2, int param3, int firstSlot) {
  return SpawnActor(firstSlot, ActorKind::Effect, x, y, number, 0, mode, param2, param3, 0);
}

const Actor& ActorAt(int slot) {
  static const Actor none{};
  if (!IsActorSlot(slot)) return none;
  return ActorTable[slot];
}

float SinDeg(int degrees) { return SinTable[NormaliseDegrees(degrees)]; }
float CosDeg(int degrees) { return CosTable[NormaliseDegrees(degrees)]; }

void ApplyDepthRule(Actor& a) { a.layer = a.centerY > ActorTable[0].centerY ? 0 : -1; }

void DampVelocity(Actor& a, float factor) {
  a.velocityX *= factor;
  a.velocityY *= factor;
}

double RandomImageAngle() { return DegreesToRadiansFlipped(RandomUpTo(359)); }

bool FadeAndGrow(Actor& a, int alphaStep, double scaleStep) {
  a.alpha -= alphaStep;
  a.scale += scaleStep;
  return a.alpha < 10;
}

bool DampAndShrink(Actor& a, float velocityFactor, double scaleStep, double gone) {
  DampVelocity(a, velocityFactor);
  a.scale -= scaleStep;
  return a.scale < gone;
}

void BlinkAlpha(Actor& a, int on, int off) { a.alpha = a.stateFrame % 4 < 2 ? on : off; }

int SpawnOnCircle(float cx, float cy, float r, int degrees, int number, int mode, int param2, int param3) {
  return SpawnEffect(cx + r * CosDeg(degrees), cy + r * SinDeg(degrees), number, mode, param2, param3);
}

bool FadeAway(int slot, int step) {
  Actor& a = ActorTable[slot];
  a.alpha -= step;
  if (a.alpha >= 10) return false;
  ResetActor(slot);
  return true;
}

void GrowToFull(Actor& a, double step) {
  if (a.scale < 1) a.scale += step;
}

void FlickerAlpha(Actor& a, int high, int low) { a.alpha = a.alpha == high ? low : high; }

int SpawnAtCentre(int slot, int number, int mode, int param2, int param3) {
  const Actor& a = ActorTable[slot];
  return SpawnEffect(a.centerX, a.centerY, number, mode, param2, param3);
}

void RandomViewPoint(float& x, float& y) {
  const int rx = RandomUpTo(1280);
  const int ry = RandomUpTo(720);
  x = CameraX + static_cast<float>(rx);
  y = CameraY + static_cast<float>(ry);
}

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
          const int y = RandomUpTo(720);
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

void ShrinkAndDamp(int slot) {
  Actor& a = ActorTable[slot];
  DampVelocity(a, 0.9f);
  a.scale *= 0.9;
  if (a.scale < 0.1) ResetActor(slot);
}
