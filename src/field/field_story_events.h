// The story events: scripted scenes on the field whose pages come from the story script
// table, with cues on certain pages (sounds, sparkles, fades, pictures, music) and an
// ending that closes the event, starts a battle or leads to the ending.
#pragma once

#include <cstdint>

extern std::int32_t StoryPageTimer;   // a page turns only while above 0; cues hold it lower
extern std::int32_t StoryEventFrame;  // frames since the event began
// The event whose first frame has been seen; -1 none. An event is started by writing
// CurrentStoryEvent, so a change of number is its first frame.
extern std::int32_t StoryEventSeen;

// The last page of each of the boss scenes 10..14, on which their closing fade runs.
int BossSceneLastPage(int event);
// How many figures of a boss scene stand on a page.
int BossSceneFiguresOnPage(int event, int page);

void ResetStoryEventState();
