#include "core/actor.h"

#include "core/actor_helpers.h"
#include "core/actor_routines.h"
#include "core/block_collision.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/draw_actors.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/screen_pixels.h"

std::array<Actor, ActorTableSize> ActorTable;
// The loading sets the capacity before anything is spawned; starting at the full size
// changes nothing for the game and lets tools and tests spawn without loading.
std::int32_t ActorCapacity = ActorTableSize;
std::int32_t ActorHighWater = 0;
std::uint32_t ActorSpawnCount = 0;
std::uint32_t ActorSpawnCountAtHighWater = 0;

namespace {

// An enemy's hit points are its table's life column in tens; a type outside the
// table has none.
int EnemyLifeForSpawn(int number) {
  if (number < 0 || number >= static_cast<int>(EnemyTable.size())) return 0;
  return EnemyTable[number].life * 10;
}

// Effects name their image set in `motion`, which may lie beyond the 32 rows of one
// number: the spawn reads the row the way the flat table lays it out (number * 32 +
// motion within the kind), so only a row outside the whole kind reads nothing.
const AnimFrame* SpawnFrame(int kind, int number, int motion) {
  if (kind < 0 || kind >= AnimKinds || number < 0 || number >= AnimNumbers) return nullptr;
  const long flat = static_cast<long>(number) * AnimMotions + motion;
  if (motion < 0 || flat >= static_cast<long>(AnimNumbers) * AnimMotions) return nullptr;
  return &AnimTable[kind][flat / AnimMotions][flat % AnimMotions][0];
}

bool IsBarrierEffect(int number, int param1) {
  switch (number) {
    case 54:
    case 62: return true;
    case 61:
    case 65: return param1 == 0;
    default: return false;
  }
}

}  // namespace

int SpawnActor(int firstSlot, int kind, float x, float y, int number, int motion, int param1, int param2,
               int param3, int centred) {
  if (firstSlot >= ActorCapacity) return -1;
  // Numbers that name no table entry would read outside the animation table.
  if (kind < 0 || kind >= AnimKinds || number < 0 || number >= AnimNumbers) return -1;
  if (kind != ActorKind::Effect && (motion < 0 || motion >= AnimMotions)) return -1;
  if (kind == ActorKind::Effect && motion < 0) return -1;
  if (kind == ActorKind::Enemy && number >= static_cast<int>(EnemyTable.size())) return -1;

  int slot = firstSlot < 0 ? 0 : firstSlot;
  if (kind == ActorKind::Effect && slot < FirstEffectSlot) slot = FirstEffectSlot;
  for (;; ++slot) {
    if (slot >= ActorCapacity) return -1;
    if (ActorTable[slot].life == 0) break;
    if (slot == ActorCapacity - 1) {
      // A full pool gives up its last slot rather than failing loudly.
      ResetActor(slot);
      return -1;
    }
  }

  ResetActor(slot);
  ++ActorSpawnCount;
  Actor& a = ActorTable[slot];
  const AnimFrame& box = AnimTable[kind][number][0][0];
  const int w0 = box.boxWidth;
  const int h0 = box.boxHeight;
  const int halfW = centred == 1 ? w0 / 2 : 0;
  const int halfH = centred == 1 ? h0 / 2 : 0;

  a.boxLeft = x - halfW;
  a.boxTop = y - halfH;
  if (kind == ActorKind::Effect) {
    a.boxRight = a.centerX = a.boxLeft;
    a.boxBottom = a.centerY = a.boxTop;
  } else {
    a.boxRight = x + w0 - halfW;
    a.boxBottom = y + h0 - halfH;
    a.centerX = x + w0 / 2 - halfW;
    a.centerY = y + h0 / 2 - halfH;
  }

  if (param3 >= 0) a.param3 = param3;
  a.scale = 1.0;
  a.param1 = param1;
  a.param2 = param2;
  a.kind = kind;
  a.number = number;
  a.motion = motion;
  a.alpha = 255;
  a.blendMode = 1;

  const AnimFrame* first = SpawnFrame(kind, number, motion);
  if (kind == ActorKind::Effect) {
    a.life = 1;
  } else {
    a.life = first ? first->life : 0;
    if (kind == ActorKind::Enemy) a.life = EnemyLifeForSpawn(number);
  }
  a.layer = first ? first->layer : 0;

  switch (kind) {
    case ActorKind::Player:
      if (CurrentScene == SceneField) a.boxTop += 50;
      break;
    case ActorKind::Enemy:
      a.facing = 1;
      a.scale = 1.5;
      break;
    case ActorKind::Effect:
      if (IsBarrierEffect(number, param1)) {
        const int bx = ToScreenPixel(a.centerX - 32);
        if (number == 54) {
          AddActorBarrierBlock(slot, bx, ToScreenPixel(a.centerY), 32);
        } else {
          AddActorBarrierBlock(slot, bx, ToScreenPixel(a.centerY - 8), 40);
        }
      }
      break;
    default: break;
  }
  return slot;
}

void ResetActor(int slot) {
  if (!IsActorSlot(slot)) return;
  Actor& a = ActorTable[slot];
  Actor cleared;
  cleared.blendMode = a.blendMode;
  if (slot == 0) {
    // The field player's position survives a reset of the pool.
    cleared.centerX = a.centerX;
    cleared.centerY = a.centerY;
  }
  a = cleared;
}

void ResetAllActors() {
  for (int s = 0; s < ActorCapacity && s < ActorTableSize; ++s) ResetActor(s);
}

void RemoveEffectsOfNumber(int number) {
  for (int s = 0; s < ActorHighWater && s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    if (a.kind == ActorKind::Effect && a.number == number) ResetActor(s);
  }
}

void SetFreezeAllActors(int value) {
  for (Actor& a : ActorTable) {
    if (a.life > 0) a.frozen = value;
  }
}

void UpdateActorHighWater() {
  int high = 0;
  for (int s = 0; s < ActorCapacity && s < ActorTableSize; ++s) {
    if (ActorTable[s].life > 0) high = s + 1;
  }
  ActorHighWater = high;
  ActorSpawnCountAtHighWater = ActorSpawnCount;
}

void MoveActors() {
  for (int s = 0; s < ActorHighWater && s < ActorTableSize; ++s) {
    Actor& a = ActorTable[s];
    if (a.frozen != 0) continue;
    if (CurrentScene != SceneBattle) CollideActorWithBlocks(s);
    if (a.velocityX != 0) {
      a.boxLeft += a.velocityX;
      a.boxRight += a.velocityX;
      a.centerX += a.velocityX;
    }
    if (a.velocityY != 0) {
      a.boxTop += a.velocityY;
      a.boxBottom += a.velocityY;
      a.centerY += a.velocityY;
    }
    // The camera follows the field player's step exactly.
    if (s == 0 && CurrentScene != SceneBattle && a.kind == ActorKind::Player) {
      CameraX += a.velocityX;
      CameraY += a.velocityY;
    }
  }
}

void UpdateActors() {
  MoveActors();
  UpdateActorHighWater();
  for (int s = 0; s < ActorHighWater && s < ActorTableSize; ++s) {
    Actor& a = ActorTable[s];
    if (a.life <= 0 || a.frozen != 0) continue;
    switch (a.kind) {
      case ActorKind::Player: RunPartyMemberState(s); break;
      case ActorKind::Enemy: RunEnemyHitReaction(s); break;
      case ActorKind::Effect: RunEffectRoutine(s); break;
      default: break;
    }
    // These run even when the routine has just cleared the record: spawning into it
    // again resets it.
    if (a.gravity != 0) a.velocityY += a.gravity;
    a.stateFrame += 1;
    a.animTick += 1;
    a.liveFrames += 1;
    for (std::int32_t& c : a.statusCounters) {
      if (c > 0) c += 1;
    }
  }
}

void ResetActorState() {
  for (Actor& a : ActorTable) a = Actor{};
  ActorCapacity = ActorTableSize;
  ActorHighWater = 0;
  ActorSpawnCount = 0;
  ActorSpawnCountAtHighWater = 0;
  ForgetNumberPopupList();
}
