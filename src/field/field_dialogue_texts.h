// The field's dialogue: what the fairies at the talk spots say, the pitches of the
// characters waiting at the hub, and the scripts of the story events. Three fixed tables
// filled once while the resources load and read-only afterwards; a page is four lines of
// code page 932 text, and a page whose first line is empty ends a conversation.
//
// The story events read and write through the same page type:
//   - BuildStoryScripts() fills StoryScriptTable and StorySpeakerTable with WriteStoryPage,
//     a page at a time (speaker -1 is narration, 0..8 the characters, 9 and 10 the bosses).
//   - StoryPage(script, page) gives a page, or nullptr past the table; PageEnds() tells
//     whether the conversation is over on it; DrawDialogueLines() draws its lines.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

constexpr int DialogueLineBytes = 256;  // 255 bytes of text and the terminator
constexpr int DialogueLinesPerPage = 4;
constexpr int TalkFloors = 32;
constexpr int TalkSpots = 16;
constexpr int TalkPages = 8;
constexpr int RecruitCharacters = 16;
constexpr int RecruitPagesPerCharacter = 8;
constexpr int RecruitRunPages = RecruitCharacters * RecruitPagesPerCharacter;
constexpr int StoryScripts = 16;
constexpr int StoryPages = 32;

using DialogueLine = std::array<char, DialogueLineBytes>;
using DialoguePageLines = std::array<DialogueLine, DialogueLinesPerPage>;

// [floor][talk spot][page]
extern std::array<std::array<std::array<DialoguePageLines, TalkPages>, TalkSpots>, TalkFloors> TalkTextTable;
// [character][page], read as one run of pages: page p of character c is run page c * 8 + p,
// so a character's extra pages may lie in a later character's rows.
extern std::array<std::array<DialoguePageLines, RecruitPagesPerCharacter>, RecruitCharacters>
    RecruitTextTable;
// [script = story event number][page], with the face shown beside each page.
extern std::array<std::array<DialoguePageLines, StoryPages>, StoryScripts> StoryScriptTable;
extern std::array<std::array<std::int32_t, StoryPages>, StoryScripts> StorySpeakerTable;

// Pages by their numbers; nullptr for anything outside the table, which ends the talk as
// an empty page does.
const DialoguePageLines* TalkPage(int floor, int spot, int page);
const DialoguePageLines* RecruitPage(int character, int page);
const DialoguePageLines* StoryPage(int script, int page);
bool PageEnds(const DialoguePageLines* page);

// Writes up to four lines into a page (the rest of it emptied). A line longer than 255
// bytes is cut there and reported once on the debug overlay.
void WritePage(DialoguePageLines& page, std::initializer_list<const char*> lines);
// One page of a story script and its speaker; out-of-range numbers are reported and skipped.
void WriteStoryPage(int script, int page, int speaker, std::initializer_list<const char*> lines);

// Fills the recruit and talk texts, then calls BuildStoryScripts (the story events' own).
void BuildFieldTexts();
void BuildStoryScripts();

// The lines of a page that are not empty, one under the other from (x, y), in the slot's
// window text colour.
void DrawDialogueLines(const DialoguePageLines& page, int x, int y, int lineStep, int font);

// Empties every table (program start).
void ResetDialogueTexts();
