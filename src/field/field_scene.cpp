// The field's frame: load, one input handler, the world update, the pit and the floor
// triggers, the layered drawing with the windows on top, and the quit curtain.
#include "field/field_scene.h"

#include <cstdio>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/draw_actors.h"
#include "core/game_hooks.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/screen_pixels.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "field/field_loading.h"
#include "field/field_player.h"
#include "field/field_quit.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"
#include "world/world_state.h"

namespace {

constexpr int FirstFieldLayer = -21;
constexpr int LastFieldLayer = 1;

// Exactly one handler takes the frame's keys: the first open window, else the player.
void RouteFieldInput() {
  if (CampMenuOpen == 1) {
    UpdateCampMenu();
  } else if (ShopOpen == 1) {
    // The shop reads its keys in the overlay pass.
  } else if (ChestMessageOpen == 1) {
    CloseChestMessage();
  } else if (OpenTalkSpot >= 0) {
    AdvanceTalkSpotDialogue();
  } else if (SpecialPowersOpen > 0) {
    // The special powers read their keys in the overlay pass.
  } else if (OpenRecruitMember >= 0) {
    UpdateRecruitDialogue();
  } else if (CurrentStoryEvent >= 0) {
    UpdateStoryEvent();
  } else if (ActorTable[0].frozen == 0) {
    UpdateFieldPlayer();
  }
}

// Floor 11's pits drop the player back to the floor's start, through the same leaving
// sequence as an exit.
void FallIntoPits() {
  if (CurrentFloor != 11 || CurrentRecord().levitationSteps() != 0) return;
  for (int i = 0; i < BlockCollisionCount && i < BlockCollisionCapacity; ++i) {
    const BlockCollision& r = BlockCollisionTable[i];
    Actor& player = ActorTable[0];
    const float feet = player.centerY + 28;
    if (r.CollisionId != CollisionPit || player.centerX < r.x1 || player.centerX > r.x2 || feet < r.y1 + 4 ||
        feet > r.y2 - 8) {
      continue;
    }
    if (StepFloorLeaving()) {
      CurrentFloor = -1;
      LoadFieldBlock(11, 0);
      return;  // the table now holds the reloaded floor
    }
  }
}

void DrawBackground() {
  const bool deepBlue = CurrentFloor == 8 || CurrentFloor == 9 || CurrentFloor == 22;
  DrawRect(0, 0, 1280, 720, deepBlue ? MakeColor(3, 9, 95) : ColourBlack, 1);
}

void RunFloorTriggers() {
  const Actor& player = ActorTable[0];
  if (CurrentFloor == 13 && player.centerY < 620 && ArenaRound == 0) {
    ArenaRound = 1;
    CurrentStoryEvent = 2;
  }
  // Once per floor load: the closing scene writes the trophy file, which must not
  // happen on every frame the player stands above the line.
  if (CurrentFloor == 24 && player.centerY < 620 && HiddenFloorTriggerFired == 0) {
    HiddenFloorTriggerFired = 1;
    if (HiddenBossReloads == 0) {
      CurrentStoryEvent = 5;
    } else {
      CurrentStoryEvent = 6;
      CurrentRecord().hiddenBossDefeated() = 1;
      TrophyData[20] = 1;
      SaveTrophies();
      PlayBgm(12);
    }
  }
}

// Tall tiles stand behind the player once it is below their foot line, else in front.
void SetTallTileDepth() {
  const float playerY = ActorTable[0].centerY;
  for (int i = 0; i < BlockTileCount && i < BlockTileCapacity; ++i) {
    BlockTile& t = BlockTileTable[i];
    if (t.type == 8 || t.type == 9 || t.type == 25 || t.type == 26) t.layer = playerY >= t.y + 50 ? -1 : 1;
  }
}

void DrawShadowEllipses() {
  SelectBlendMode(1, 128);
  if (CurrentFloor == 1) {
    DrawEllipse(ToScreenPixel(922 - CameraX + 5), ToScreenPixel(320 - CameraY + 70), 30, 10,
                MakeColor(3, 9, 128), 1);
  }
  if (CurrentFloor == 7) {
    DrawEllipse(ToScreenPixel(730 - CameraX + 5), ToScreenPixel(380 - CameraY + 70), 30, 10,
                MakeColor(3, 9, 128), 1);
  }
  const bool deepBlue = CurrentFloor == 8 || CurrentFloor == 9;
  DrawEllipse(640, 400, 30, 10, deepBlue ? MakeColor(3, 9, 95) : ColourBlack, 1);
  SelectBlendMode(0, 255);
}

void DrawFieldLayers() {
  DrawWorldLayers(FirstFieldLayer, LastFieldLayer, [](int layer) {
    if (layer == -1) DrawShadowEllipses();
  });
}

// Two skills cost a quarter of their owner's maximum SP, whatever it is now.
void UpdateQuarterSpSkillCosts() {
  SaveRecord& rec = CurrentRecord();
  SkillTable.cost[0][7] = rec.Member(0).maxSp() / 4;
  SkillTable.cost[8][6] = rec.Member(8).maxSp() / 4;
}

void CurePoisonOfFallen() {
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    const int c = GetPartyMember(p);
    if (c < 0 || c >= PlayableCharacters) continue;
    MemberRecord m = CurrentRecord().Member(c);
    if (m.hp() == 0) m.poisoned() = 0;
  }
  if (GetPartyMember(0) == -1) PrintDebugText("パーティに誰もいねーぞ\n");
}

void DrawFieldOverlays() {
  DrawMinimap();
  if (ShopOpen == 1) UpdateAndDrawShop();
  if (ChestMessageOpen == 1) DrawChestMessage();
  if (OpenTalkSpot >= 0) DrawTalkSpotWindow();
  if (OpenStone >= 0) UpdateBreakableStone();
  if (CurrentStoryEvent >= 0) DrawStoryEvent();
  if (OpenRecruitMember >= 0) DrawRecruitDialogue();
  if (PartyRemovalOpen >= 1) UpdatePartyRemoval();
  if (SpecialPowersOpen > 0) UpdateSpecialPowersMenu();
  DrawActorsOfLayer(2);
  if (CampMenuOpen == 1) DrawCampMenu();
  DrawNumberPopups();
  DrawFloorBanner();
}

}  // namespace

void UpdateFieldWorld() {
  if (FieldFrame == 0) LoadFieldBlock(CurrentFloor, 0);
  if (FieldQuitFrame < 1) RouteFieldInput();
  UpdateActors();
  RunPendingFloorLoad();
  FallIntoPits();
}

void DrawFieldFrame() {
  DrawBackground();
  RunFloorTriggers();
  SetTallTileDepth();
  DrawFieldLayers();
  UpdateQuarterSpSkillCosts();
  CurePoisonOfFallen();
  DrawFieldOverlays();
}

void RunFieldScene() {
  UpdateFieldWorld();
  DrawFieldFrame();
  const bool quitting = FieldQuitFrame >= 1;
  FieldFrame += 1;
  if (quitting) RunFieldQuitSequence();
}
