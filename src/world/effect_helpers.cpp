#include "world/effect_helpers.h"

#include "core/actor_helpers.h"
#include "core/resources.h"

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
