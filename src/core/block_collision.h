// Walls stop the field player and the wandering encounter symbols; the same probes
// tell the player's movement when it walks on a damaging floor.
#pragma once

#include <cstdint>

enum FloorDamageKind : std::int32_t { FloorDamageNone = 0, FloorDamageLava = 1, FloorDamageSwamp = 2 };
extern std::int32_t FloorDamage;

bool IsSolidCollisionId(int id);
void CollideActorWithBlocks(int slot);
// Shortens one axis of the velocity (the other is a zero scratch value) so that the
// slot's box stops at the edge of any solid rectangle the moved probe would enter.
void ClipVelocityAgainstBlocks(int slot, float& velocityX, float& velocityY, float probeX, float probeY);
int TestSpecialBlockContact(float probeX, float probeY, float velocityX, float velocityY);

void ResetBlockCollisionState();
