/*
 * Puts the field back to its starting state. It closes every window and clears every index-kept
 * window to -1. It also calls each field module's own reset.
 */
#include "core/game_reset.h"
#include "field/camp_menu.h"
#include "field/field_dialogue_texts.h"
#include "field/field_loading.h"
#include "field/field_minimap.h"
#include "field/field_party_removal.h"
#include "field/field_shop.h"
#include "field/field_special_powers.h"
#include "field/field_state.h"
#include "field/field_stones.h"
#include "field/field_story_events.h"

void ResetFieldState() {
  ResetMinimapState();
  ResetStoryEventState();
  // A floor of -1 and a field frame of 0 make UpdateFieldWorld load a floor on the next field
  // frame.
  CurrentFloor = -1;
  FieldFrame = 0;
  SavedCameraX = SavedCameraY = 0;
  BossBattleCode = 0;
  ArenaRound = 0;
  HiddenBossReloads = 0;
  HiddenFloorTriggerFired = 0;
  FloorBannerFrame = 0;
  StoneCounter = 0;
  MagicMasteryThresholds = {};
  BlockObjectTable = {};
  BlockObjectCount = 0;

  // The -1 values match RouteFieldInput's ">= 0" tests, so no window takes the keys.
  CampMenuOpen = ShopOpen = ChestMessageOpen = 0;
  OpenTalkSpot = -1;
  SpecialPowersOpen = 0;
  OpenRecruitMember = -1;
  CurrentStoryEvent = -1;
  OpenStone = -1;
  PartyRemovalOpen = 0;
  FieldQuitFrame = 0;
  QuitSpeaker = -1;
  DialoguePage = 0;
  RecruitCursor = 0;

  ResetCampMenuState();

  OnIce = 0;
  OpenChestIndex = -1;
  FullMapHeld = 0;
  ResetPendingFloorLoad();

  ResetDialogueTexts();
  ResetShopState();
  ResetStoneState();
  ResetPartyRemovalState();
  ResetSpecialPowersState();
}
