/*
 * Defines the field's globals with their starting values: -1 for a window or index that is closed
 * or unset, 0 for flags and counters, and an empty block-object table.
 */
#include "field/field_state.h"

// Stays -1 until a floor is chosen; StartNewGamePlus also sets it back to -1.
std::int32_t CurrentFloor = -1;
std::int32_t FieldFrame = 0;
float SavedCameraX = 0;
float SavedCameraY = 0;
std::int32_t BossBattleCode = 0;
std::int32_t ArenaRound = 0;
std::int32_t HiddenBossReloads = 0;
std::int32_t HiddenFloorTriggerFired = 0;
std::int32_t FloorBannerFrame = 0;
std::int32_t StoneCounter = 0;
std::array<std::int32_t, 4> MagicMasteryThresholds{};

std::array<BlockObject, BlockObjectCapacity> BlockObjectTable{};
std::int32_t BlockObjectCount = 0;

std::int32_t CampMenuOpen = 0;
std::int32_t ShopOpen = 0;
std::int32_t ChestMessageOpen = 0;
std::int32_t OpenTalkSpot = -1;
std::int32_t SpecialPowersOpen = 0;
std::int32_t OpenRecruitMember = -1;
std::int32_t CurrentStoryEvent = -1;
std::int32_t OpenStone = -1;
std::int32_t PartyRemovalOpen = 0;
std::int32_t FieldQuitFrame = 0;
std::int32_t QuitSpeaker = -1;
std::int32_t DialoguePage = 0;
std::int32_t RecruitCursor = 0;

std::int32_t OnIce = 0;
std::int32_t OpenChestIndex = -1;
std::int32_t FullMapHeld = 0;
