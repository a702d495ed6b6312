// The field's globals: the loaded floor, its objects, and which sub-screen holds the keys.
// A window value of -1 (or 0 for the flags) means closed.
#pragma once

#include <array>
#include <cstdint>

#include "field/floor_state.h"

// ---- the floor in play ----
extern std::int32_t FieldFrame;  // frames since the field began; 0 loads CurrentFloor
extern float SavedCameraX;       // the camera kept across a battle
extern float SavedCameraY;
extern std::int32_t BossBattleCode;           // hand-over to the battle: which fight
extern std::int32_t ArenaRound;               // opponent count on the last floor
extern std::int32_t HiddenBossReloads;        // reloads of floor 24 above its line
extern std::int32_t HiddenFloorTriggerFired;  // floor 24's line crossed since the load
extern std::int32_t FloorBannerFrame;         // 1.. while the floor banner shows; 0 none
extern std::int32_t StoneCounter;             // numbers the breakable stones as they are spawned
extern std::array<std::int32_t, 4> MagicMasteryThresholds;

// One record of a floor's object file.
struct BlockObject {
  std::int32_t type = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t active = 0;
};
constexpr int BlockObjectCapacity = 256;
extern std::array<BlockObject, BlockObjectCapacity> BlockObjectTable;
extern std::int32_t BlockObjectCount;

// ---- sub-screens ----
extern std::int32_t CampMenuOpen;
extern std::int32_t ShopOpen;
extern std::int32_t ChestMessageOpen;
extern std::int32_t OpenTalkSpot;       // talk-spot number, -1 none
extern std::int32_t SpecialPowersOpen;  // above 0 while open
extern std::int32_t OpenRecruitMember;  // character number, -1 none
extern std::int32_t CurrentStoryEvent;  // 0..14, -1 none
extern std::int32_t OpenStone;          // actor slot of the stone, -1 none
extern std::int32_t PartyRemovalOpen;   // above 0 while open
extern std::int32_t FieldQuitFrame;     // 1.. while the quit curtain runs
extern std::int32_t QuitSpeaker;        // -1 none chosen yet
extern std::int32_t DialoguePage;
extern std::int32_t RecruitCursor;

// ---- the player's movement ----
extern std::int32_t OnIce;           // 1 on frames the player slides
extern std::int32_t OpenChestIndex;  // chest rectangle near the player, -1 none
extern std::int32_t FullMapHeld;     // 1 while Select is held
