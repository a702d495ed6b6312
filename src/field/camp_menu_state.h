// The camp menu's pages and cursors. Every floor load and every return to the title sets
// them back to 0 with the menu closed.
#pragma once

#include <cstdint>

extern std::int32_t CampPage;  // 0 top list, 1 spells, 2 items, 3 equipment, 4 status, 5 options
extern std::int32_t CampStep;  // which list or question of the page has the keys
extern std::int32_t CampSubStep;
extern std::int32_t CampTopCursor;
extern std::int32_t CampMemberCursor;  // party place, item tab or option row, by page
extern std::int32_t CampListCursor;
extern std::int32_t CampChoiceCursor;
extern std::int32_t CampUseCursor;
extern std::int32_t CampConfirmCursor;
extern std::int32_t SummonListShown;  // 1 while character 5's spell page lists her summons
extern std::int32_t CampMenuFrames;   // frames drawn since the menu opened
extern std::int32_t MonsterBookAnimFrame;
extern std::int32_t MonsterBookAnimTick;
