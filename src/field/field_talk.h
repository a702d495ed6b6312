// Talk spots: which text a fairy shows, its window, and what the end of its text opens.
#pragma once

constexpr int HubLeaveOfferSpot = 10;  // the hub fairy's text while the party has companions
constexpr int SpecialPowersSpot = 5;   // the hub fairy that stands once the game is cleared

// The spot whose text a fairy shows on a floor: some fairies say something else once the
// story has moved on (a boss beaten, a chest opened).
int TalkSpotAfterStory(int floor, int spot);
// The shop that the end of a spot's text opens, or -1.
int ShopOfTalkSpot(int floor, int spot);

// Input handler and overlay of an open spot (declared for the field frame in field_windows.h).
void AdvanceTalkSpotDialogue();
void DrawTalkSpotWindow();
