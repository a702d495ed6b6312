// The two field objects that change the game when the player walks onto them: the save
// point (with its glow and sparkles, the "saved" pop-up and the sparkle burst) and the
// floor exit.
#include <array>
#include <cmath>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "field/floor_requests.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"
#include "world/world_state.h"

std::int32_t SavePointLatch = 0;
std::int32_t LastSaveFrame = -1;
std::array<std::int32_t, 2> MapExitLatch{};
std::int32_t FloorExitTimer = 0;

namespace {

bool PlayerTouches(int slot) { return ActorsOverlap(0, slot) == 1; }

// A point around (cx, cy): x drawn before y.
void SpawnSparkleAround(float cx, float cy, int mode, int spreadX, int offsetY, int spreadY) {
  const int rx = RandomUpTo(spreadX);
  const int ry = RandomUpTo(spreadY);
  SpawnEffect(cx + spreadX / 2 - rx, cy + offsetY + ry, EffectSavePoint, mode);
}

// All nine characters healed and cured, the return floor set, the slot written.
void SaveAtSavePoint() {
  SaveRecord& rec = CurrentRecord();
  for (int c = 0; c < PlayableCharacters; ++c) {
    MemberRecord m = rec.Member(c);
    m.hp() = m.maxHp();
    m.sp() = m.maxSp();
    m.poisoned() = 0;
  }
  rec.returnFloor() = CurrentFloor;
  PlaySoundEffect(35);
  const std::int32_t savesBefore = rec.saveCount();
  AddToCounter(rec.saveCount(), 1);
  const bool written = WriteSaveSlot(CurrentSlot);
  const Actor& player = ActorTable[0];
  if (written) {
    SpawnEffect(player.centerX, player.boxTop - 100, EffectSavedPopup, 0);
  } else {
    // The file on disk still holds the old game: neither count nor announce a save that
    // did not happen (the write has printed its own line).
    rec.saveCount() = savesBefore;
  }
  SpawnEffect(player.centerX, player.centerY - 20, EffectSparkleBurst, 0, 1);
}

void UpdateSavePointItself(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  if (age == 0) a.state = SavePointLatch;  // this point's own latch
  if (age == 1) {
    SetEffectAnimation(slot, 109);
    SpawnEffect(a.centerX, a.centerY, EffectSavePoint, 1, 0, slot, slot);
    a.boxLeft = a.centerX - 10;
    a.boxRight = a.centerX + 10;
    a.boxTop = a.centerY;
    a.boxBottom = a.centerY + 60;
  }

  if (age < 1) {
    // Before its box is set the point is a dot that may miss a player standing on it,
    // which would undo the latch a floor load sets.
  } else if (!PlayerTouches(slot) || ActorTable[0].life <= 0) {
    a.state = 0;
  } else if (a.state != 0) {
    a.state += 1;
    SavePointLatch = a.state;
  } else {
    if (LastSaveFrame != FrameCounter) SaveAtSavePoint();
    LastSaveFrame = FrameCounter;
    a.state += 1;
    SavePointLatch = a.state;
  }

  if (age % 30 == 0) SpawnSparkleAround(a.centerX, a.centerY, 2, 60, -20, 60);
  if (age % 60 == 15) SpawnSparkleAround(a.centerX, a.centerY, 3, 60, -20, 60);
  a.velocityY = static_cast<float>(-0.2 * SinDeg(age % 360));
  ApplyDepthRule(a);
}

void UpdateSavePointGlow(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) SetEffectAnimation(slot, 109);
  a.layer = -1;
  a.blendMode = 2;
  a.alpha = static_cast<int>((SinDeg((2 * a.stateFrame) % 360) + 1.0) * 64);
  const float ownerY = ActorAt(a.param3).centerY;
  a.centerY = a.boxTop = a.boxBottom = ownerY;
}

void UpdateSavePointSparkle(int slot) {
  Actor& a = ActorTable[slot];
  const bool spinning = a.param1 == 3;
  if (a.motion == 0) {
    SetEffectAnimation(slot, spinning ? 55 : 54);
    a.scale = 0.7;
    a.blendMode = 2;
    a.velocityY = static_cast<float>((RandomUpTo(5) + 1) * -0.2);
    if (spinning) a.facing = RandomUpTo(1);
  }
  a.scale -= 0.002;
  if (spinning) a.angle += 0.1;
  if (a.scale < 0.1) ResetActor(slot);
}

}  // namespace

bool StepFloorLeaving() {
  Actor& player = ActorTable[0];
  if (FloorExitTimer == 0) {
    PlaySoundEffect(9);
    SpawnEffect(player.centerX, player.centerY, EffectWarpFlash, 0);
    player.alpha = 0;
    player.frozen = 1;
  }
  FloorExitTimer += 1;
  if (FloorExitTimer == 20) StartFade(FadeOut, 30);
  return FloorExitTimer > 30;
}

void UpdateSavePoint(int slot) {
  switch (ActorTable[slot].param1) {
    case 0: UpdateSavePointItself(slot); break;
    case 1: UpdateSavePointGlow(slot); break;
    case 2:
    case 3: UpdateSavePointSparkle(slot); break;
    default: break;
  }
}

void UpdateSavedPopup(int slot) {
  Actor& a = ActorTable[slot];
  const Actor& player = ActorTable[0];
  const int age = a.stateFrame;
  a.centerX = a.boxLeft = a.boxRight = player.centerX;
  if (age == 0) {
    a.scale = 0;
    SetEffectAnimation(slot, 123);
    a.alpha = 0;
  }
  if (age >= 0 && age <= 4) {
    a.alpha += 32;
    a.scale += 0.2;
  }
  if (age >= 0 && age <= 64) a.centerY = a.boxTop = a.boxBottom = player.boxTop - 80;
  if (age >= 5 && age <= 64) a.alpha = 255;
  if (age >= 65 && age <= 96) {
    a.alpha -= 8;
    a.velocityY = -1;
  }
  if (age >= 121 && a.alpha < 10) ResetActor(slot);
}

void UpdateSparkleBurstEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      if (age < 8 && age % 2 == 0) SpawnEffect(a.centerX, a.centerY + 74 - 20 * age, EffectSparkleBurst, 1);
      if (age < 10 && age % 2 == 0) {
        const int rx = RandomUpTo(40);
        const int ry = RandomUpTo(20);
        SpawnEffect(a.centerX + 20 - rx, a.centerY + 10 - ry, EffectSparkleBurst, 2);
      }
      if (age < 10) {
        const int rx = RandomUpTo(60);
        const int ry = RandomUpTo(120);
        SpawnEffect(a.centerX + 30 - rx, a.centerY - 60 + ry, EffectSparkleBurst, 3);
      }
      if (age > 30) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 110);
        a.scale = 0;
        a.layer = 2;
      }
      a.alpha -= 40;
      a.scale += 0.2;
      if (a.alpha < 10) ResetActor(slot);
      break;
    case 2:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 111);
        a.layer = 2;
        a.scale = 1 - RandomUpTo(50) * 0.01;
      }
      if (FadeOutBy(a, 20)) ResetActor(slot);
      break;
    case 3:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 54);
        a.scale = 0.7;
        a.blendMode = 2;
        a.layer = 2;
        a.velocityY = static_cast<float>((RandomUpTo(5) + 1) * -0.3);
      }
      a.scale -= 0.015;
      if (a.scale < 0.1) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateMapExit(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  if (a.motion == 0) {
    SetEffectAnimation(slot, 153);
    a.blendMode = 2;
    a.layer = -1;
  }
  a.boxLeft = a.centerX - 2;
  a.boxRight = a.centerX + 2;
  a.boxTop = a.centerY - 20;
  a.boxBottom = a.centerY + 20;
  a.alpha = 64 + static_cast<int>(96 * (SinDeg((2 * age) % 360) + 1.0));
  if (age % 30 == 0) SpawnSparkleAround(a.centerX, a.centerY, 2, 80, 0, 60);
  if (age % 60 == 15) SpawnSparkleAround(a.centerX, a.centerY, 3, 80, 0, 60);

  const int direction = a.param1;
  if (direction != 0 && direction != 1) return;  // only the two directions lead anywhere
  const int target = direction == 0 ? CurrentFloor - 1 : CurrentFloor + 1;
  // An exit whose floor does not exist would freeze the player behind a black screen
  // for good; it leads nowhere instead.
  if (!IsKnownFloor(target)) return;

  // Each exit arms itself (in its own `state`) once the player has been off it, so two
  // exits of one direction cannot arm each other.
  if (!PlayerTouches(slot)) {
    MapExitLatch[direction] = 1;
    a.state = 1;
    return;
  }
  if (a.state != 1) return;

  if (StepFloorLeaving() && !FloorLoadPending()) RequestFloorLoad(target, direction == 0 ? 1 : 0);
}
