// The enemies on the field: encounter symbols that wander, chase the player and start a
// battle when touched, their dust and eye markers, and the wipe that hands the game over
// to the battle.
#include <cstdint>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"
#include "world/encounter_state.h"
#include "world/world_state.h"

std::int32_t SymbolChaseFrames = 0;
std::int32_t BossSymbolChaseFrames = 0;

namespace {

constexpr int SymbolMode = 0;
constexpr int DustMode = 1;
constexpr int MarkerMode = 2;
constexpr int ChaseLimit = 240;
constexpr int WipeStripMode = 1;
constexpr int WipeHandOverAge = 70;

bool RepelActive() { return CurrentRecord().repelSteps() != 0; }

void SetBoxAroundCentre(Actor& a, float left, float right, float top, float bottom) {
  a.boxLeft = a.centerX + left;
  a.boxRight = a.centerX + right;
  a.boxTop = a.centerY + top;
  a.boxBottom = a.centerY + bottom;
}

void SpawnMarkers(int slot, int number) {
  for (int side = 0; side < 2; ++side) SpawnAtCentre(slot, number, MarkerMode, side, slot);
}

// Dust is only worth raising where it can be seen.
bool NearTheScreen(const Actor& a) {
  const float dx = a.centerX - CameraX;
  const float dy = a.centerY - CameraY;
  return dx > -100 && dx < 1380 && dy > -100 && dy < 820;
}

void SpawnDust(float x, float y) { SpawnEffect(x, y, EffectEncounterSymbol, DustMode); }

// Re-aims at the player every third frame and counts the shared chase time; true once
// the time is used up, when the counter starts again from 0.
bool ChaseThePlayer(int slot, float speed, std::int32_t& counter) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame % 3 == 0) {
    SetActorVelocityByAngle(RadiansToDegrees(AngleBetweenActors(0, slot)), slot, speed);
  }
  counter += 1;
  if (counter <= ChaseLimit) return false;
  counter = 0;
  a.chaseState = 0;
  a.velocityX = a.velocityY = 0;
  return true;
}

// The player walked into a symbol: the field stops, the wipe starts, and the symbol's
// record stays spent until the floor's object file is read again.
void TouchSymbol(int slot, std::int32_t battleCode) {
  StopAllBgm();
  PlaySoundEffect(38);
  SetFreezeAllActors(1);
  // Spawned after the freeze, so the wipe runs.
  SpawnEffect(CameraX, CameraY, EffectBattleStartWipe, 0);
  const int record = ActorTable[slot].param2;
  if (record >= 0 && record < BlockObjectCapacity) BlockObjectTable[record].active = 0;
  BossBattleCode = battleCode;
  ResetActor(slot);
}

// A player vanishing through an exit has left the floor in all but name: a battle
// begun now would open on the exit's black screen and end at once.
bool PlayerIsLeaving() { return FloorExitTimer != 0; }

bool TouchesPlayer(int slot) { return ActorsOverlap(0, slot) == 1 && !PlayerIsLeaving(); }

void UpdateDustPuff(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 1);
    a.blendMode = 3;
    SetActorVelocityByAngle(RandomAngle, slot, 3);
  }
  DampVelocity(a, 0.9f);
  a.scale -= 0.01;
  if (a.scale < 0.1) ResetActor(slot);
}

void UpdateMarker(int slot, int number) {
  Actor& a = ActorTable[slot];
  const Actor& owner = ActorAt(a.param3);
  if (a.stateFrame == 0) {
    SetEffectAnimation(slot, number == EffectBossSymbol ? 135 : 134);
    a.layer = 1;
    a.scale = number == EffectBossSymbol ? 0.5 : 0.2;
  }
  a.angle += 1.0;
  float offset = 10;
  if (number == EffectEncounterSymbol) a.scale = owner.chaseState == 1 ? 0.5 : 0.2;
  if (number == EffectGreyBossSymbol) {
    a.scale = 0.9;
    a.tintR = 96;
    a.tintG = 0;
    offset = 15;
  }
  const int side = a.param2;
  a.centerY = a.boxTop = a.boxBottom = owner.centerY;
  a.centerX = a.boxLeft = a.boxRight = owner.centerX + offset - 2 * offset * static_cast<float>(side);
}

void UpdateOrdinarySymbol(int slot) {
  Actor& a = ActorTable[slot];
  if (a.chaseState == 0) {
    const int cycle = a.stateFrame % 360;
    if (cycle == 200) SetActorVelocityByAngle(RandomAngle, slot, 1);
    if (cycle == 0) SetActorVelocityByAngle(0, slot, 0);
    if (cycle > 300) DampVelocity(a, 0.9f);
  } else if (ChaseThePlayer(slot, 7, SymbolChaseFrames)) {
    a.stateFrame = 1;  // back to the start of the wander cycle
  }

  if (!RepelActive() && a.stateFrame > 120 && DistanceSquared(slot, 0) < 90000 && a.chaseState == 0) {
    a.chaseState = 1;
  }

  if (a.stateFrame == 0) {
    SetBoxAroundCentre(a, -20, 20, -20, 20);
    SpawnMarkers(slot, EffectEncounterSymbol);
  }
  if (a.stateFrame % 2 == 0 && NearTheScreen(a)) SpawnDust(a.centerX, a.centerY);

  if (!RepelActive() && ActorTable[0].frozen == 0 && TouchesPlayer(slot)) TouchSymbol(slot, 0);
}

void UpdateBossSymbol(int slot) {
  Actor& a = ActorTable[slot];
  if (a.chaseState == 1) ChaseThePlayer(slot, 10, BossSymbolChaseFrames);
  if (a.chaseState == 0 && DistanceSquared(slot, 0) < 10000) a.chaseState = 1;

  if (a.stateFrame == 0) {
    SetBoxAroundCentre(a, -40, 40, -40, 40);
    SpawnMarkers(slot, EffectBossSymbol);
  }
  if (a.stateFrame % 2 == 0 && NearTheScreen(a)) SpawnDust(a.centerX, a.centerY);

  if (TouchesPlayer(slot)) TouchSymbol(slot, CurrentFloor - 1);
}

void SpawnDustAroundGreyBoss(const Actor& a) {
  const int rx = RandomUpTo(90);
  const int ry = RandomUpTo(70);
  SpawnDust(a.centerX + 45 - static_cast<float>(rx), a.centerY + 35 - static_cast<float>(ry));
}

void UpdateGreyBossSymbol(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 0) {
    SetBoxAroundCentre(a, -42, 46, -48, 48);
    SpawnMarkers(slot, EffectGreyBossSymbol);
  }
  if (a.stateFrame % 2 == 0) {
    if (NearTheScreen(a)) SpawnDustAroundGreyBoss(a);
    for (int k = 0; k < 3; ++k) SpawnDustAroundGreyBoss(a);
  }
  // The first record of the floor's file is the real one; the others are its copies.
  if (TouchesPlayer(slot)) TouchSymbol(slot, a.param2 == 0 ? CurrentFloor + 99 : CurrentFloor - 1);
}

void UpdateWipeStrip(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 152);
    a.layer = 2;
    a.facing = a.param2;
    a.velocityX = static_cast<float>((2 * a.param2 - 1) * 30);
  }
  if (a.stateFrame == 38) a.velocityX = 0;
}

// Four strips a frame for the first 19 frames, closing in on the middle line from the
// top and the bottom; the hand-over to the battle waits until they have settled.
void UpdateWipeController(int slot) {
  const int age = ActorTable[slot].stateFrame;
  if (age >= 0 && age <= 18) {
    const float d = static_cast<float>(age * (age / 2 + 15));
    const float left = CameraX, right = CameraX + ViewWidth;
    const float top = CameraY + d, bottom = CameraY + ViewHeight - d;
    SpawnEffect(right, top, EffectBattleStartWipe, WipeStripMode, 0);
    SpawnEffect(right, bottom, EffectBattleStartWipe, WipeStripMode, 0);
    SpawnEffect(left, top, EffectBattleStartWipe, WipeStripMode, 1);
    SpawnEffect(left, bottom, EffectBattleStartWipe, WipeStripMode, 1);
  }
  if (age == WipeHandOverAge) {
    CurrentScene = SceneBattle;
    SavedCameraX = CameraX;
    SavedCameraY = CameraY;
    // The field's own end-of-frame count brings this to 0, which reloads the floor on
    // the first field frame after the battle.
    FieldFrame = -1;
  }
}

// The three kinds of symbol share their dust and their markers.
void UpdateSymbolEffect(int slot, int number) {
  switch (ActorTable[slot].param1) {
    case SymbolMode:
      if (number == EffectEncounterSymbol) UpdateOrdinarySymbol(slot);
      if (number == EffectBossSymbol) UpdateBossSymbol(slot);
      if (number == EffectGreyBossSymbol) UpdateGreyBossSymbol(slot);
      break;
    case DustMode: UpdateDustPuff(slot); break;
    case MarkerMode: UpdateMarker(slot, number); break;
    default: break;
  }
}

}  // namespace

void UpdateEncounterSymbol(int slot) { UpdateSymbolEffect(slot, EffectEncounterSymbol); }
void UpdateBossEncounterSymbol(int slot) { UpdateSymbolEffect(slot, EffectBossSymbol); }
void UpdateGreyBossEncounterSymbol(int slot) { UpdateSymbolEffect(slot, EffectGreyBossSymbol); }

void UpdateBattleStartWipe(int slot) {
  if (ActorTable[slot].param1 == WipeStripMode) {
    UpdateWipeStrip(slot);
  } else if (ActorTable[slot].param1 == 0) {
    UpdateWipeController(slot);
  }
}
