#include "world/effect_helpers.h"

#include "core/actor_helpers.h"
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
