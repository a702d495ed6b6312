// The actor pool: every moving or animated thing of the game lives in one slot of
// ActorTable. A record is live while its life is above 0; clearing it frees the slot.
#pragma once

#include <array>
#include <cstdint>

namespace ActorKind {
enum : std::int32_t {
  Free = 0,
  Player = 1,
  Enemy = 2,
  Boss = 3,  // boss animations: loaded, never spawned
  Effect = 4,
};
}

constexpr int ActorTableSize = 4096;
constexpr int FirstEffectSlot = 20;  // effects never go below this slot
constexpr int FirstEnemySlot = 10;   // enemy e of a battle is slot 10 + e
constexpr int StatusCounterCount = 16;

struct Actor {
  std::int32_t layer = 0;
  float boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
  float centerX = 0, centerY = 0;
  std::int32_t kind = 0;
  std::int32_t number = 0;
  std::int32_t motion = 0;
  std::int32_t animFrame = 0;
  std::int32_t animTick = 0;
  std::int32_t facing = 0;  // 0 left (as stored), 1 right (mirrored)
  std::int32_t state = 0;
  std::int32_t stateFrame = 0;
  std::int32_t alpha = 0;
  std::int32_t blendMode = 0;
  std::int32_t param3 = 0;
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  double angle = 0;  // radians
  double scale = 0;
  std::int32_t tintR = 255, tintG = 255, tintB = 255;
  float velocityX = 0, velocityY = 0;
  std::int32_t life = 0;
  std::int32_t liveFrames = 0;
  float gravity = 0;
  float stealCount = 0;
  std::int32_t chaseState = 0;
  std::int32_t frozen = 0;
  std::int32_t poweredUp = 0;
  std::array<std::int32_t, StatusCounterCount> statusCounters{};
  std::int32_t dying = 0;
  std::int32_t barrierIndex = 0;  // -1 when the collision table had no room
};

extern std::array<Actor, ActorTableSize> ActorTable;
extern std::int32_t ActorCapacity;   // slots in use; every search and reset stops here
extern std::int32_t ActorHighWater;  // 1 + the highest live slot, recomputed once a frame
// Successful spawns so far, and their count when the high water was last recomputed:
// while the two agree, no live slot lies at or above ActorHighWater.
extern std::uint32_t ActorSpawnCount;
extern std::uint32_t ActorSpawnCountAtHighWater;

inline bool IsActorSlot(int slot) { return slot >= 0 && slot < ActorTableSize; }

// Spawns into the lowest free slot (life exactly 0) at or after firstSlot. Returns the
// slot, or -1 when the spawn was dropped (callers may ignore it).
int SpawnActor(int firstSlot, int kind, float x, float y, int number, int motion, int param1, int param2,
               int param3, int centred);
void ResetActor(int slot);
void ResetAllActors();
void RemoveEffectsOfNumber(int number);
void SetFreezeAllActors(int value);

void UpdateActorHighWater();
void MoveActors();
void UpdateActors();  // once per frame while a scene's world runs

void ResetActorState();  // the pool back to program start (capacity 0, all cleared)
