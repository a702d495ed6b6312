// The tour's stops of pictures laid out on screens that draw no word of their own worth a
// stop elsewhere: the logo scene, the save-slot screens' names and pointer, the marks of
// the camp's difficulty and of the battle's silence and boss, the camp's manual, the
// battle's start wipe, and every floor's minimap and whole map.
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "battle/start_wipe.h"
#include "core/actor.h"
#include "core/logo.h"
#include "core/main_loop.h"
#include "core/manual_pages.h"
#include "core/save_record.h"
#include "e2e/screen_tour_parts.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "field/floor_state.h"
#include "platform/test_seams.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"

namespace e2e {
namespace {

void AddLogo(std::vector<TourStop>& stops) {
  // Before its first letter the scene is black.
  for (int letters = 1; letters <= LogoLetters; ++letters)
    stops.push_back({Numbered("the logo scene, letters shown", letters), [letters] {
                       CurrentScene = SceneLogo;
                       if (LogoLetterImages[0] <= 0) LoadLogoLetters();  // as the scene's first frame does
                       LogoFirstFrameDone = true;
                       LogoLetterCount = letters;
                       LogoLastLetterFrame = FrameCounter - 1;  // the underline part of the way in
                       RunLogoScene();
                     }});
}

void AddSlotScreens(std::vector<TourStop>& stops) {
  for (const bool load : {false, true})
    for (int slot = 0; slot < SaveSlotsUsed; ++slot)
      stops.push_back(
          {Numbered(load ? "the load screen, slot" : "the new-game screen, slot", slot), [load, slot] {
             CurrentScene = SceneTitle;
             TitleCursor = slot;
             if (load)
               RunLoadSlotSelect();
             else
               RunNewGameSlotSelect();
           }});
}

void AddCampPictures(std::vector<TourStop>& stops) {
  stops.push_back({"the camp's options on easy", [] {
                     CurrentRecord().difficulty() = 1;
                     OpenCampPage(CampOptionsPage, camp_options::ChooseRow);
                     DrawCampMenu();
                   }});
  for (int page = 0; page < ManualPageCount; ++page)
    stops.push_back({Numbered("the camp's manual, page", page), [page] {
                       OpenCampPage(CampOptionsPage, camp_options::Manual);
                       CampListCursor = page;
                       DrawCampMenu();
                     }});
}

void AddBattlePictures(std::vector<TourStop>& stops) {
  stops.push_back({"the battle's command window of a silenced member", [] {
                     BattleMenuOpen(ScreenCross);
                     ActorTable[0].statusCounters[StatusSilence] = 1;
                     DrawCommandMenu();
                   }});
  stops.push_back({"the boss battle's escape gauge", [] {
                     InitBattle();
                     BossBattleCode = 1;
                     BattleResult = BattleFighting;
                     EscapeGauge = 100;
                     DrawEscapeGauge();
                   }});
  // The wipe's halves cover the screen together until they part, and have both left it
  // once they stand a screen's height apart.
  constexpr int Parting = 8;
  for (int frame = 0; frame < StartWipeFrames && frame * StartWipeStep < plat::ScreenHeight; ++frame)
    if (frame == 0 || frame >= Parting)
      stops.push_back({Numbered("the battle's start wipe, frame", frame), [frame] {
                         BattleFrame = frame;
                         DrawStartWipe();
                       }});
}

void AddMaps(std::vector<TourStop>& stops) {
  for (const int floor : KnownFloors)
    for (const int whole : {0, 1})
      stops.push_back(
          {Numbered(whole ? "the whole map of floor" : "the minimap of floor", floor), [floor, whole] {
             CurrentScene = SceneField;
             CurrentFloor = -1;
             LoadFieldBlock(floor, 0);
             FullMapHeld = whole;
             DrawMinimap();
             FullMapHeld = 0;
           }});
}

}  // namespace

void AddLaidOutPictures(std::vector<TourStop>& stops) {
  AddLogo(stops);
  AddSlotScreens(stops);
  AddCampPictures(stops);
  AddBattlePictures(stops);
  AddMaps(stops);
}

}  // namespace e2e
