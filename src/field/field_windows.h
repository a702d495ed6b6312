// The field's sub-screens as the field frame sees them: one input handler per open
// window, and the overlay pass that draws them (some read their keys there).
#pragma once

// Input handlers; the field frame runs exactly one of them per frame.
void UpdateCampMenu();
void CloseChestMessage();
void AdvanceTalkSpotDialogue();
void UpdateRecruitDialogue();
void UpdateStoryEvent();

// Overlays, drawn in this order while their window is open.
void DrawMinimap();
void UpdateAndDrawShop();
void DrawChestMessage();
void DrawTalkSpotWindow();
void UpdateBreakableStone();
void DrawStoryEvent();
void DrawRecruitDialogue();
void UpdatePartyRemoval();
void UpdateSpecialPowersMenu();
void DrawCampMenu();
void DrawFloorBanner();
