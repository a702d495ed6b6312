/*
 * Small helpers that the effect routines build on: spawning child effects, sine and cosine looked
 * up by whole degree, velocity damping, and blinking alpha. The ending steps change the actor by
 * one update's worth and return true once it counts as gone. They never free the actor themselves,
 * so the calling routine decides when to call ResetActor.
 */
#include "world/effect_helpers.h"

#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/resources.h"
#include "platform/platform.h"

// Forwards to SpawnActor with kind Effect. The returned slot comes straight from SpawnActor, so a
// full pool shows up here as its failure value.
int SpawnEffect(float x, float y, int number, int mode, int param2, int param3, int firstSlot) {
  return SpawnActor(firstSlot, ActorKind::Effect, x, y, number, 0, mode, param2, param3, 0);
}

// Out-of-range slots get one shared, static, zero-initialised record. Because it is returned as
// const, callers can read it but can never write through it.
const Actor& ActorAt(int slot) {
  static const Actor none{};
  if (!IsActorSlot(slot)) return none;
  return ActorTable[slot];
}

// NormaliseDegrees folds any integer into the tables' range first. For example, -90 reads the
// entry for 270 and 450 reads the entry for 90.
float SinDeg(int degrees) { return SinTable[NormaliseDegrees(degrees)]; }
float CosDeg(int degrees) { return CosTable[NormaliseDegrees(degrees)]; }

// Compares against slot 0's centre, which is the field player per the header's depth rule.
void ApplyDepthRule(Actor& a) { a.layer = a.centerY > ActorTable[0].centerY ? 0 : -1; }

void DampVelocity(Actor& a, float factor) {
  a.velocityX *= factor;
  a.velocityY *= factor;
}

double RandomImageAngle() { return DegreesToRadiansFlipped(RandomUpTo(359)); }

int SpawnOnCircle(float cx, float cy, float r, int degrees, int number, int mode, int param2, int param3) {
  return SpawnEffect(cx + r * CosDeg(degrees), cy + r * SinDeg(degrees), number, mode, param2, param3);
}

int SpawnAtCentre(int slot, int number, int mode, int param2, int param3) {
  const Actor& a = ActorTable[slot];
  return SpawnEffect(a.centerX, a.centerY, number, mode, param2, param3);
}

// x is drawn before y, so swapping the two calls would change which random values each axis gets.
void RandomViewPoint(float& x, float& y) {
  const int rx = RandomUpTo(ViewWidth);
  const int ry = RandomUpTo(ViewHeight);
  x = CameraX + static_cast<float>(rx);
  y = CameraY + static_cast<float>(ry);
}

// The alpha may end up negative. The check is below 10, not at zero.
bool FadeOutBy(Actor& a, int step) {
  a.alpha -= step;
  return a.alpha < 10;
}

bool FadeOutAndGrow(Actor& a, int alphaStep, double scaleStep) {
  a.scale += scaleStep;
  return FadeOutBy(a, alphaStep);
}

bool DampAndShrinkBy(Actor& a, float velocityFactor, double scaleStep, double gone) {
  DampVelocity(a, velocityFactor);
  a.scale -= scaleStep;
  return a.scale < gone;
}

bool DampAndShrinkTimes(Actor& a, float velocityFactor, double scaleFactor, double gone) {
  DampVelocity(a, velocityFactor);
  a.scale *= scaleFactor;
  return a.scale < gone;
}

// motion 0 marks the afterimage's first update, when its picture and additive blend are set up.
bool FadeOutAfterimage(int slot, int imageSet, int alphaStep) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, imageSet);
    a.blendMode = 2;
  }
  return FadeOutBy(a, alphaStep);
}

void GrowToFull(Actor& a, double step) {
  if (a.scale < 1) a.scale += step;
}

void FlickerAlpha(Actor& a, int one, int other) { a.alpha = a.alpha == one ? other : one; }

// With span 2, ages 0 and 1 show first, ages 2 and 3 show second, and age 4 starts over with
// first.
void BlinkAlpha(Actor& a, int first, int second, int span) {
  a.alpha = a.stateFrame % (2 * span) < span ? first : second;
}
