// A battle (or a floor) for effects to run in: the pool ready, every image set with a few
// frames on a drawn layer, a party of three with its fourth place empty, three standing
// enemies and a dead one, and a stepper that updates the world and draws it as the scenes
// do, so effects that end on a frame number see their frames advance.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/draw_actors.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "platform/image_store.h"
#include "support/headless.h"

namespace effecttest {

// Where the battle places things, in screen pixels (the battle's camera stays at 0, 0).
constexpr float TargetX = 640, TargetY = 360;
constexpr int EmptyPlace = 3;  // the party's fourth place holds nobody
constexpr int DeadEnemySlot = 13;

struct EffectFixture : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame();
    InitSinCosTables();
    ActorCapacity = ActorTableSize;
    // Ten frames: enough for every effect that ends on a frame number.
    for (int set = 0; set < AnimNumbers; ++set) DefineImageSet(set, 10, 2, 1, -1);
    ResetSaveSlot(0);
    CurrentSlot = 0;
    SaveRowSpan party = CurrentRecord().PartyList();
    for (int p = 0; p < PartyPlaces; ++p) party[p] = p < EmptyPlace ? p : -1;
    for (int c = 0; c < 3; ++c) {
      CurrentRecord().Member(c).maxHp() = 100;
      CurrentRecord().Member(c).hp() = 60;
    }
    EnterBattle();
  }
  void TearDown() override { ShutdownPlatform(); }

  // Image set `set`: `frames` frames of `ticks` each on `layer`, showing `image`.
  static void DefineImageSet(int set, int frames, int ticks, int layer, int image) {
    AnimMotion& m = *FindAnimMotionForWrite(ActorKind::Effect, set, 0);
    for (int f = 0; f < frames; ++f) m[f] = AnimFrame{layer, image, ticks, 0, 0, 0, 0, 0, 0, 0, 0};
    m[0].frameCount = frames;
  }

  // The party in slots 0 to 2 on the right, enemies 10 to 12 on the left, and enemy 13
  // fallen but still in its slot. They are frozen: targets that stand still for the
  // effects, whatever the battle's own code would have them do.
  static void PlaceBattlers() {
    for (int p = 0; p < EmptyPlace; ++p) {
      SpawnActor(p, ActorKind::Player, 960.0f + 30 * p, 220.0f + 110 * p, p, 0, 0, 0, 0, 0);
      ActorTable[p].life = 1;
    }
    for (int e = 0; e < 4; ++e) {
      const int slot = FirstEnemySlot + e;
      SpawnActor(slot, ActorKind::Enemy, 260.0f, 180.0f + 110 * e, 0, 0, 0, 0, 0, 0);
      ActorTable[slot].life = 50;
    }
    ActorTable[DeadEnemySlot].life = 0;
    ActorTable[DeadEnemySlot].dying = 1;
    for (int s = 0; s < FirstEffectSlot; ++s) ActorTable[s].frozen = 1;
  }

  void EnterBattle() {
    CurrentScene = SceneBattle;
    CameraX = CameraY = 0;
    ResetAllActors();
    PlaceBattlers();
  }

  // The field: the camera somewhere on a floor, the player in slot 0 mid-screen.
  void EnterField() {
    CurrentScene = SceneField;
    CameraX = 1000;
    CameraY = 2000;
    ResetAllActors();
    SpawnActor(0, ActorKind::Player, CameraX + 640, CameraY + 400, 0, 0, 0, 0, 0, 0);
    ActorTable[0].life = 1;
    ActorTable[0].boxRight = ActorTable[0].boxLeft + 48;
    ActorTable[0].boxBottom = ActorTable[0].boxTop + 50;
    ActorTable[0].frozen = 1;
  }

  // One world frame: the update, then the layers the battle draws.
  static void Step() {
    UpdateActors();
    for (int layer = -1; layer <= 2; ++layer) DrawActorsOfLayer(layer);
    DrawNumberPopups();
    FrameCounter += 1;
  }

  static int LiveActors() {
    int n = 0;
    for (const Actor& a : ActorTable) n += a.life > 0;
    return n;
  }
  static int CountEffects(int number, int mode = -1) {
    int n = 0;
    for (const Actor& a : ActorTable) {
      n += a.life > 0 && a.kind == ActorKind::Effect && a.number == number && (mode < 0 || a.param1 == mode);
    }
    return n;
  }
  static std::vector<int> EffectSlots(int number, int mode = -1) {
    std::vector<int> slots;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == number && (mode < 0 || a.param1 == mode))
        slots.push_back(s);
    }
    return slots;
  }
  static int Spawn(int number, int mode = 0, int p2 = 0, int p3 = 0, float x = TargetX, float y = TargetY) {
    return SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, number, 0, mode, p2, p3, 0);
  }
};

}  // namespace effecttest
