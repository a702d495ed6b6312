// The tour's stops of the story's words: the opening's pages, the ending's dialogue with
// both line pairs of every friend, and every page the fairies, the waiting characters and
// the story events show, each drawn through the window that shows it in play.
#include <algorithm>

#include "core/main_loop.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "e2e/screen_tour_parts.h"
#include "field/camp_menu_state.h"
#include "field/field_dialogue_texts.h"
#include "field/field_party_removal.h"
#include "field/field_quit.h"
#include "field/field_recruit.h"
#include "field/field_special_powers.h"
#include "field/field_state.h"
#include "field/field_stones.h"
#include "field/field_story_events.h"
#include "field/field_windows.h"
#include "field/floor_state.h"
#include "scenes/ending.h"
#include "scenes/opening.h"
#include "scenes/opening_pages.h"

namespace e2e {
namespace {

constexpr int Typed = 600;  // frames after which every line of a page is typed out

void AddOpening(std::vector<TourStop>& stops) {
  for (int page = 0; page < OpeningPageCount; ++page)
    stops.push_back({Numbered("the opening, page", page), [page] {
                       CurrentScene = SceneOpening;
                       OpeningStarted = 1;
                       OpeningPageIndex = page;
                       OpeningPageFrame = Typed;
                       RunOpeningScene();
                     }});
}

// Every friend at a level that gives the line pair, the script built as the ending builds it.
void BuildEndingWithPair(int pair) {
  for (int c = 1; c < ::PlayableCharacters; ++c)
    for (int level = 1; level < 100; ++level)
      if (EndingLinePair(level) == pair) {
        CurrentRecord().Member(c).level() = level;
        break;
      }
  BuildEndingScript();
}

// Whether the ending's message reads differently with the friends' other line pair.
std::vector<bool> MessagesOfBothPairs() {
  BuildEndingWithPair(0);
  const auto first = EndingScript;
  BuildEndingWithPair(1);
  std::vector<bool> differ;
  for (int m = 0; m < EndingMessages; ++m) differ.push_back(first[m] != EndingScript[m]);
  return differ;
}

void AddEndingDialogue(std::vector<TourStop>& stops) {
  const std::vector<bool> differ = MessagesOfBothPairs();
  for (const int pair : {0, 1})
    for (int message = 0; message < EndingMessages; ++message)
      if (pair == 0 || differ[static_cast<std::size_t>(message)])
        stops.push_back(
            {Numbered("the ending's line pair", pair) + Numbered(", message", message), [pair, message] {
               BuildEndingWithPair(pair);
               CurrentScene = SceneEnding;
               EndingStage = EndingDialogue;
               EndingFrame = 1;  // past the first frame, which builds the script anew
               EndingMessage = message;
               EndingTimer = Typed;
               RunEndingDialogue();
             }});
}

// The pages a conversation shows from `first` on: up to the first that ends it.
template <typename PageAt>
std::vector<int> PagesFrom(int first, int last, PageAt pageAt) {
  std::vector<int> pages;
  for (int p = first; p <= last && !PageEnds(pageAt(p)); ++p) pages.push_back(p);
  return pages;
}

void AddTalkSpots(std::vector<TourStop>& stops) {
  for (int floor = 0; floor < TalkFloors; ++floor)
    for (int spot = 0; spot < TalkSpots; ++spot)
      for (const int page : PagesFrom(0, TalkPages - 1, [&](int p) { return TalkPage(floor, spot, p); }))
        stops.push_back(
            {Numbered("the talk spot of floor", floor) + Numbered(", spot", spot) + Numbered(", page", page),
             [floor, spot, page] {
               SetParty({0});  // the hub's first fairy shows her own words to one alone
               CurrentFloor = floor;
               OpenTalkSpot = spot;
               DialoguePage = page;
               DrawTalkSpotWindow();
             }});
}

// The pages a waiting character opens on, in every state of the record that changes it.
std::vector<int> RecruitFirstPages(int c) {
  std::vector<int> pages;
  const auto trophies = TrophyData;
  for (const int cleared : {0, 1})
    for (const bool held : {false, true}) {
      CurrentRecord().cleared() = cleared;
      for (int t = 0; t < TrophyCount; ++t) TrophyData[static_cast<std::size_t>(t)] = held;
      const int page = FirstRecruitPage(c);
      if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    }
  CurrentRecord().cleared() = 0;
  TrophyData = trophies;
  return pages;
}

void AddRecruits(std::vector<TourStop>& stops) {
  for (int c = 1; c < ::PlayableCharacters; ++c)
    for (const int first : RecruitFirstPages(c)) {
      // The pitch runs on to the question; any other first page is a talk of one page.
      const int last = first == 0 ? RecruitQuestionPage : first;
      // Only the question shows the answers' cursor.
      for (const int page : PagesFrom(first, last, [&](int p) { return RecruitPage(c, p); }))
        for (const int cursor : {0, 1})
          if (cursor == 0 || page == RecruitQuestionPage)
            stops.push_back({Numbered("the recruit window of character", c) + Numbered(", page", page) +
                                 Numbered(", cursor", cursor),
                             [c, page, cursor] {
                               SetParty({0});
                               OpenRecruitMember = c;
                               DialoguePage = page;
                               RecruitCursor = cursor;
                               DrawRecruitDialogue();
                             }});
    }
}

void AddStoryEvents(std::vector<TourStop>& stops) {
  for (int script = 0; script < StoryScripts; ++script)
    for (const int page : PagesFrom(0, StoryPages - 1, [&](int p) { return StoryPage(script, p); }))
      stops.push_back({Numbered("the story event", script) + Numbered(", page", page), [script, page] {
                         CurrentStoryEvent = script;
                         StoryEventSeen = script;  // well into the event: its opening cues are past
                         StoryEventFrame = Typed;
                         StoryPageTimer = 1;
                         DialoguePage = page;
                         DrawStoryEvent();
                       }});
}

// The hub fairy's windows once the game is cleared: the special powers on every row, on
// either difficulty, with each of their notices, and the party removal with a full party.
void AddHubWindows(std::vector<TourStop>& stops) {
  constexpr int Rows = 4, Choosing = -1;  // a menu drawn before its first input
  for (const int state : {Choosing, 1, 2, 4})
    for (int row = 0; row < Rows; ++row)
      for (const int easy : {0, 1})
        stops.push_back(
            {Numbered("the special powers, state", state) + Numbered(", row", row) + Numbered(", easy", easy),
             [state, row, easy] {
               CurrentRecord().difficulty() = easy;
               SpecialPowersState = state;
               CampTopCursor = row;
               CampMemberCursor = 0;
               UpdateSpecialPowersMenu();
               SpecialPowersState = -1;
             }});
  for (int cursor = 0; cursor < PartyPlaces; ++cursor)
    stops.push_back({Numbered("the party removal, cursor", cursor), [cursor] {
                       PartyRemovalOpen = 2;  // choosing
                       RemovalCursor = cursor;
                       UpdatePartyRemoval();
                       PartyRemovalOpen = 0;
                     }});
  // Quitting from the field: the farewell of each member who has one.
  for (int c = 0; c < ::PlayableCharacters; ++c)
    if (FarewellLine(c) != nullptr)
      stops.push_back({Numbered("the field's quit curtain, speaker", c), [c] {
                         FieldQuitFrame = 20;  // the curtain down, the line shown
                         QuitSpeaker = c;
                         RunFieldQuitSequence();
                         FieldQuitFrame = 0;
                       }});
}

// The breakable stone's window with each of its texts: the leader too young for the
// technique, old enough but short of SP, and able, with the cursor on either answer.
void AddStoneDialog(std::vector<TourStop>& stops) {
  struct Leader {
    const char* what;
    int level, sp;
  };
  constexpr int CuttingLevel = 8;
  static constexpr Leader leaders[] = {
      {"too young", CuttingLevel - 1, 999}, {"short of SP", CuttingLevel, 0}, {"able", CuttingLevel, 999}};
  // Only the able leader is asked, with the answers' cursor.
  for (const Leader& l : leaders)
    for (const int cursor : {0, 1})
      if (cursor == 0 || (l.level >= CuttingLevel && l.sp > 0))
        stops.push_back(
            {std::string("the breakable stone's window, the leader ") + l.what + Numbered(", cursor", cursor),
             [&l, cursor] {
               const MemberRecord leader = CurrentRecord().Member(0);
               leader.level() = l.level;
               leader.sp() = l.sp;
               OpenStone = 0;
               StoneDialogFrames = 1;
               StoneCursor = cursor;
               UpdateBreakableStone();
               ResetStoneState();
               OpenStone = -1;
             }});
}

}  // namespace

void AddStories(std::vector<TourStop>& stops) {
  AddHubWindows(stops);
  AddOpening(stops);
  AddEndingDialogue(stops);
  AddTalkSpots(stops);
  AddRecruits(stops);
  AddStoryEvents(stops);
  AddStoneDialog(stops);
}

}  // namespace e2e
