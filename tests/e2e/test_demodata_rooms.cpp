// The size rules hold each picture to the room it has where the game draws it: a place
// (where the game puts the picture, at what scale) and the box it may cover. The places are
// the game's layout written out again for the generator; here the game draws each of those
// screens through its own drawing code on the demo archive, and every place must be one the
// game drew that picture at, so that a window or a picture moved on one side only shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "battle/member_states.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/draw_actors.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "demo_archive_fixture.h"
#include "field/camp_menu.h"
#include "field/camp_menu_state.h"
#include "field/camp_pages.h"
#include "field/field_recruit.h"
#include "field/field_shop.h"
#include "field/field_shop_view.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "scenes/ending.h"
#include "scenes/option_screens.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"
#include "size_checks.h"
#include "support/demo_archive.h"

namespace {

// With the game's fonts, so that the texts a pointer stands beside are drawn and measured.
struct DemoRoomsTest : DemoArchiveTest {
  void SetUp() override {
    DemoArchiveTest::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) CreateFonts();
  }
};

// What the test knows of every loaded picture: the archive path of each picture the
// interface lays out (a handle of one of the picture tables), and the handles of the
// actors' and effects' frames and the map tiles, which stand where their motion takes
// them. A drawn handle in neither is a picture the interface drew from somewhere new.
struct LoadedPictures {
  std::map<int, std::string> laidOut;
  std::map<int, std::string> frames;
  std::map<int, int> characterOf;  // of the members' frames: whose figure each is
};

LoadedPictures KnownPictures() {
  LoadedPictures known;
  const auto series = [&](const auto& table, const char* format) {
    char path[64];
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i] <= 0) continue;
      std::snprintf(path, sizeof path, format, static_cast<int>(i));
      known.laidOut[table[i]] = path;
    }
  };
  series(UiImages, "img/ui/%02d.png");
  series(TitleImages, "img/title/%02d.png");
  series(TitleCharaImages, "img/title/chara/%02d.png");
  series(TitleTextImages, "img/title/text/%02d.png");
  series(TitleTextHighlightImages, "img/title/text/%02da.png");
  series(FaceImages, "img/charaface/%02d.png");
  series(FaceDotImages, "img/charaface/dot/%02d.png");
  series(SortTextImages, "img/sorttext/%02d.png");
  series(BattleBackgroundImages, "img/battlebg/%02d.png");
  series(ClearImages, "img/clear/%02d.png");
  series(MapImages, "img/map/%02d.png");
  series(ManualImages, "img/manual/%02d.png");
  for (std::size_t set = 0; set < NumberFontImages.size(); ++set) {
    char format[32];
    std::snprintf(format, sizeof format, "img/num/%02d/%%02d.png", static_cast<int>(set));
    series(NumberFontImages[set], format);
  }
  static constexpr const char* KindPaths[AnimKinds] = {"", "img/player/player%02d_%02d_%02d.png",
                                                       "img/enemy/enemy%02d_%02d_%02d.png",
                                                       "img/boss/boss%02d_%02d_%02d.png", ""};
  for (int kind = 1; kind < AnimKinds; ++kind)
    for (int n = 0; n < AnimNumbers; ++n)
      for (int motion = 0; motion < AnimMotions; ++motion) {
        const AnimMotion* m = FindAnimMotion(kind, n, motion);
        for (int f = 0; m && f < AnimFrameCount(kind, n, motion); ++f) {
          const int image = (*m)[static_cast<std::size_t>(f)].image;
          if (image <= 0) continue;
          char path[64];
          if (kind == 4)
            std::snprintf(path, sizeof path, "img/effect/effect%02d_%02d.png", n, f);
          else
            std::snprintf(path, sizeof path, KindPaths[kind], n, motion, f);
          known.frames[image] = path;
          if (kind == ActorKind::Player) known.characterOf[image] = n;
        }
      }
  for (int type = 0; type < BlockTypes; ++type)
    for (int f = 0; f < BlockFrameCount(type); ++f) {
      const int image = BlockAnimTable[static_cast<std::size_t>(type)][static_cast<std::size_t>(f)].image;
      char path[64];
      std::snprintf(path, sizeof path, "img/block/Block%02d_%02d.png", type, f);
      if (image > 0) known.frames[image] = path;
    }
  return known;
}

// The place a recorded draw put its picture at, as the size rules write places.
demo::Placing PlacingOf(const plat::DrawnImage& d) {
  const bool centred = d.pivotX != 0 || d.pivotY != 0;
  return {centred ? demo::Anchor::Centre : demo::Anchor::TopLeft, d.x, d.y,
          static_cast<int>(std::lround(d.scaleX * 100))};
}

std::string Describe(const demo::Placing& p) {
  return std::string(p.anchor == demo::Anchor::Centre ? "centred on " : "top-left at ") + "(" +
         std::to_string(p.x) + ", " + std::to_string(p.y) + ") at " + std::to_string(p.scalePercent) + "%";
}

void SetParty(std::initializer_list<int> members) {
  const SaveRowSpan party = CurrentRecord().PartyList();
  int p = 0;
  for (int c : members) party[p++] = c;
  for (; p < PartyPlaces; ++p) party[p] = -1;
}

void OpenCampPage(int page, int step) {
  CampMenuOpen = 1;
  CampMenuFrames = 100;  // past the reveal
  CampPage = page;
  CampStep = step;
}

// A screen that shows rooms: how to draw it, and which rooms it shows (each by words of
// its place that name that room alone). The drawing returns how far right of the rooms'
// places the screen sets its pictures (a help line's words before the wearers' faces).
struct Screen {
  const char* what;
  std::function<int()> draw;
  std::vector<const char*> rooms;
  std::function<void()> setUp = [] {};  // what comes before the screen, not recorded
};

// Whether the member at `place` stands still on her home point.
bool StandsAtHome(int place) {
  const Actor& a = ActorTable[static_cast<std::size_t>(place)];
  return a.centerX == HomePos[static_cast<std::size_t>(place)][0] &&
         a.centerY == HomePos[static_cast<std::size_t>(place)][1] && a.velocityX == 0 && a.velocityY == 0;
}

// What a member's figure shows: the motion of her animation table, and which way she faces.
using Pose = std::pair<int, int>;

// A battle on the third floor, run until every member has stood still on her home point
// for a second, so that all the run-ins are over, those that pose where the member stands
// included. Those poses, held on the home point during the run-in, go to `runIns` by place.
// False when a member never came home.
bool BattleAtHomeOfItsParty(std::array<std::set<Pose>, BattlePlaces>* runIns = nullptr) {
  CurrentScene = SceneBattle;
  CurrentFloor = 2;
  BossBattleCode = 0;
  ArenaRound = 0;
  InitBattle();
  std::array<int, BattlePlaces> still{};
  const int n = CountPartyMembers();
  for (int frame = 0; frame < 600; ++frame) {
    RunBattleScene();
    bool home = true;
    for (int p = 0; p < n; ++p) {
      const Actor& a = ActorTable[static_cast<std::size_t>(p)];
      still[static_cast<std::size_t>(p)] = StandsAtHome(p) ? still[static_cast<std::size_t>(p)] + 1 : 0;
      if (runIns && StandsAtHome(p) && a.state == StateRunIn)
        (*runIns)[static_cast<std::size_t>(p)].insert({a.motion, a.facing});
      home = home && still[static_cast<std::size_t>(p)] >= 60;
    }
    if (home) return true;
  }
  return false;
}

// The command cross of the member at `place`, opened by the game as her gauge fills and slid
// all the way out.
void OpenCommandCrossOf(int place) {
  for (int p = 0; p < BattlePlaces; ++p) PartyTurnGauges[static_cast<std::size_t>(p)] = 0;
  PartyTurnGauges[static_cast<std::size_t>(place)] = TurnGaugeFull;
  BattleResult = BattleFighting;
  MenuMember = -1;
  OpenNextCommandMenu();
  MenuSlide = 10;
}

// The party at home, the first member's command window open.
void BattleAtHome() {
  EXPECT_TRUE(BattleAtHomeOfItsParty()) << "the party never came home";
  OpenCommandCrossOf(0);
}

std::vector<Screen> Screens() {
  std::vector<Screen> screens = {
      {"a recruit's page",
       [] {
         OpenRecruitMember = 4;
         DialoguePage = 0;
         DrawRecruitDialogue();
         return 0;
       },
       {"the face box (40, 365)"}},
      {"the camp's equipment page on the fourth member, who is poisoned",
       [] {
         CurrentRecord().Member(3).poisoned() = 1;
         OpenCampPage(3, 0);
         CampMemberCursor = 3;
         DrawCampMenu();
         return 0;
       },
       {"its faces", "its pointers", "its poison marks"}},
      {"the camp's items page on a piece anyone wears",
       [] {
         int piece = -1;
         for (int id = 0; id < ItemIdCount && piece < 0; ++id)
           if (ItemKindOf(id) >= ItemWeapon && ItemTable.wearer[static_cast<std::size_t>(id)] > 4) piece = id;
         if (piece < 0) return 0;  // no wearers' faces to find, and the room is reported
         const SaveRowSpan order = CurrentRecord().ItemOrderList();
         for (int i = 0; i < 16; ++i) order[i] = piece;
         CurrentRecord().ItemCounts()[piece] = 1;
         OpenCampPage(2, 1);
         CampMemberCursor = 0;
         CampListCursor = 0;
         MenuItemScroll = 0;
         DrawCampMenu();
         return GetStringWidth(ItemDescription(piece), FontHandles[3]);
       },
       {"its faces", "wearers' faces", "camp menu's item window"}},
      {"the camp's items page",
       [] {
         OpenCampPage(2, 0);
         CampMemberCursor = 0;
         DrawCampMenu();
         return 0;
       },
       {"its faces", "camp menu's item window"}},
      {"the item book",
       [] {
         OpenCampPage(5, 5);
         CampSubStep = 0;
         CampChoiceCursor = 0;
         DrawCampMenu();
         return 0;
       },
       {"its faces", "item book's tabs"}},
      {"the shop's sell list",
       [] {
         ShopMode = ShopSelling;
         ShopSellStep = 0;
         ShopListCursor = 0;
         DrawShop();
         return 0;
       },
       {"shop's sell window"}},
      {"the battle's item tabs",
       [] {
         CommandMenuState = ScreenItemTabs;
         ItemTab = 0;
         for (int layer = -1; layer <= 1; ++layer) DrawActorsOfLayer(layer);
         DrawCommandMenu();
         return 0;
       },
       {"turn marker", "battle's command window", "battle's item window"},
       BattleAtHome},
      {"a floor's banner",
       [] {
         CurrentFloor = 1;
         FloorBannerFrame = 30;
         DrawFloorBanner();
         return 0;
       },
       {"floor banner at", "one digit"}},
      {"the tenth floor's banner",
       [] {
         CurrentFloor = 9;
         FloorBannerFrame = 30;
         DrawFloorBanner();
         return 0;
       },
       {"floor banner at", "two digits"}},
      {"a trophy's banner",
       [] {
         UnlockTrophy(TrophyHotSpring);
         for (int frame = 0; frame < 20; ++frame) DrawTrophyBanner();
         return 0;
       },
       {"trophy banner"}},
      {"the trophy list, its first bonus picture open",
       [] {
         TrophyData[0] = 1;
         TitleCursor = 0;
         TrophyPictureOpen = 1;
         RunTrophyList();
         return 0;
       },
       {"title's background", "trophy list's heading", "trophy list's icons", "trophy list's pointer",
        "bonus picture"}},
      {"the save slots, the first cleared with the hidden dungeon done",
       [] {
         SaveSlots[0].cleared() = 1;
         SaveSlots[0].hiddenBossDefeated() = 1;
         DrawSaveSlotList();
         return 0;
       },
       {"its clear mark", "hidden dungeon's mark"}},
      {"the play results",
       [] {
         EndingFrame = EndingResultsFrame + 200;
         RunStaffRollAndResults();
         return 0;
       },
       {"the play results, between", "play results' portraits"}},
      {"the title menu, the logo at rest",
       [] {
         TitleFrame = 20;
         TitleCursor = 0;
         RunTitleMenu();
         return 0;
       },
       {"title's background", "title menu's words", "title's logo"}},
      {"the screen mode menu",
       [] {
         TitleCursor = 0;
         RunScreenModeMenu();
         return 0;
       },
       {"title's background", "title's logo", "screen mode's first", "screen mode's second"}},
      {"the manual",
       [] {
         ManualPage = 0;
         RunManualViewer();
         return 0;
       },
       {"title's background", "manual viewer"}},
  };
  // The battle's command cross, its pointer at each word, over a battle on the third floor
  // whose party has stood at home long enough for the first member's gauge to fill.
  static constexpr const char* Pointers[4] = {"pointer at its first word", "pointer at its second word",
                                              "pointer at its third word", "pointer at its fourth word"};
  for (int k = 0; k < 4; ++k)
    screens.push_back({"the battle's command window over the party at home",
                       [k] {
                         CommandMenuState = ScreenCross;
                         CommandCursor = k;
                         DrawBattleBackground();
                         for (int layer = -1; layer <= 1; ++layer) DrawActorsOfLayer(layer);
                         DrawPartyWindow();
                         DrawCommandMenu();
                         return 0;
                       },
                       {"battle's ground", "turn marker", "battle's command window", "turn gauge, full",
                        "gauge frames", Pointers[k]},
                       BattleAtHome});
  // Each cut-in, uncovered whole.
  for (const int image : {0, 1, 3, 4, 6})
    screens.push_back({"a cut-in",
                       [image] {
                         CutInImage = image;
                         CutInFrame = 20;
                         DrawCutIn();
                         return 0;
                       },
                       {"a cut-in"}});
  return screens;
}

// The rooms no screen above shows, and why.
const std::set<std::string> NotDrawnHere = {
    // A pitch, not a place: the digits' step is held by the number tests.
    "a number's digits, 18 px apart",
};

const demo::Room* RoomNamed(const std::vector<demo::Room>& rooms, const char* words) {
  const demo::Room* found = nullptr;
  for (const demo::Room& r : rooms) {
    if (std::string(r.place).find(words) == std::string::npos) continue;
    EXPECT_EQ(found, nullptr) << "\"" << words << "\" names more than one room";
    found = &r;
  }
  return found;
}

std::string Describe(const demo::ScreenBox& b) {
  return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ")-(" + std::to_string(b.right) +
         ", " + std::to_string(b.bottom) + ")";
}

bool Overlap(const demo::ScreenBox& a, const demo::ScreenBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pixels a recorded draw inked: the picture drawn again alone, as it was put, over
// black and over white. Nothing when it inked none. Only the screen around its point is
// cleared and read: however it is turned, scaled or pivoted, none of it lands farther.
std::optional<demo::ScreenBox> InkOf(const plat::DrawnImage& d) {
  int w = 0, h = 0;
  GetImageDimensions(d.image, &w, &h);
  const double scale = std::max({1.0, std::fabs(d.scaleX), std::fabs(d.scaleY)});
  const int reach =
      static_cast<int>(std::ceil((std::hypot(w, h) + std::abs(d.pivotX) + std::abs(d.pivotY)) * scale)) + 2;
  const demo::ScreenBox around{std::max(0, d.x - reach), std::max(0, d.y - reach),
                               std::min(plat::ScreenWidth, d.x + reach + 1),
                               std::min(plat::ScreenHeight, d.y + reach + 1)};
  if (around.right <= around.left || around.bottom <= around.top) return std::nullopt;
  const plat::DrawState saved = plat::CurrentDrawState();
  SelectBlendMode(0, 0);
  SetDrawTint(255, 255, 255);
  ResetClipRect();
  demo::ScreenBox ink{plat::ScreenWidth, plat::ScreenHeight, 0, 0};
  for (const unsigned under : {0x000000u, 0xFFFFFFu}) {
    DrawRect(around.left, around.top, around.right, around.bottom, under, 1);
    DrawImageRotatedPivot(d.x, d.y, d.pivotX, d.pivotY, d.scaleX, d.scaleY, d.angle, d.image, 1, d.mirrored);
    const std::uint32_t* pixels = plat::Framebuffer();
    for (int y = around.top; y < around.bottom; ++y)
      for (int x = around.left; x < around.right; ++x) {
        if ((pixels[y * plat::ScreenWidth + x] & 0xFFFFFFu) == under) continue;
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
               std::max(ink.bottom, y + 1)};
      }
  }
  plat::CurrentDrawState() = saved;
  if (ink.right <= ink.left) return std::nullopt;
  return ink;
}

// The line a recorded text stands on: its width in its font, its font's height.
demo::ScreenBox LineOf(const plat::DrawnText& t) {
  return {t.x, t.y, t.x + GetStringWidth(t.text.c_str(), t.font), t.y + t.size};
}

// A member's figure as a reader finds it: whose, which motion and frame, where it inked.
std::string DescribeFigure(const LoadedPictures& known, const plat::DrawnImage& f, const demo::ScreenBox& ink) {
  const std::string& path = known.frames.at(f.image);
  const auto whose = known.characterOf.find(f.image);
  if (whose == known.characterOf.end()) return "the figure " + path + " inked at " + Describe(ink);
  int character = 0, motion = 0, frame = 0;
  std::sscanf(path.c_str(), "img/player/player%d_%d_%d", &character, &motion, &frame);
  return "character " + std::to_string(whose->second) + "'s figure, motion " + std::to_string(motion) +
         " frame " + std::to_string(frame) + (f.mirrored ? " turned round" : "") + " (" + path + "), inked at " +
         Describe(ink);
}

// What the picture of a room's copy must keep clear of, among what its screen drew. The
// turn marker belongs to the member whose command window is open: it must stand above
// her figure, where the player looks for her, and touch no figure at all.
void CheckKeepClear(const demo::Room& room, const plat::DrawnImage& d, const std::string& path,
                    const std::vector<plat::DrawnImage>& drawn, const LoadedPictures& known,
                    const std::vector<plat::DrawnText>& texts, const std::string& what,
                    std::vector<std::string>& out) {
  if (room.keep == demo::KeepClear::Nothing) return;
  const std::optional<demo::ScreenBox> ink = InkOf(d);
  if (!ink) return;
  const std::string at = std::string(room.place) + ": " + what + " drew " + path + " inked over " + Describe(*ink);
  if (room.keep == demo::KeepClear::TextBeside) {
    bool beside = false;
    for (const plat::DrawnText& t : texts) {
      const demo::ScreenBox line = LineOf(t);
      if (Overlap(*ink, line)) out.push_back(at + ", on the text \"" + t.text + "\" at " + Describe(line));
      beside = beside || (line.top < ink->bottom && ink->top < line.bottom);
    }
    if (!beside) out.push_back(at + ", beside no text");
    return;
  }
  const int place = MenuMember;
  const int member = GetPartyMember(place);
  const std::string whose = "character " + std::to_string(member) + " at place " + std::to_string(place);
  bool above = false;
  std::string hers;
  for (const plat::DrawnImage& f : drawn) {
    if (!known.frames.count(f.image)) continue;
    const std::optional<demo::ScreenBox> figure = InkOf(f);
    if (!figure) continue;
    const auto character = known.characterOf.find(f.image);
    const bool isHers = character != known.characterOf.end() && character->second == member;
    if (isHers) hers += "\n  " + DescribeFigure(known, f, *figure);
    if (Overlap(*ink, *figure))
      out.push_back(at + ", over " + DescribeFigure(known, f, *figure) + " (the marker is " + whose + "'s)");
    const bool level = figure->left < ink->right && ink->left < figure->right;
    above = above || (isHers && level && ink->bottom <= figure->top);
  }
  if (!above)
    out.push_back(at + ", not above its member's figure (" + whose + ")" +
                  (hers.empty() ? ", who is drawn nowhere on the screen" : ", drawn:" + hers));
}

// Whether a picture put at `at` stands where one of the room's copies stands.
bool AtACopy(const demo::Room& room, const demo::Placing& at) {
  for (int k = 0; k < demo::Copies(room); ++k) {
    const demo::Placing p = demo::CopyPlace(room, k);
    if (at.anchor == p.anchor && at.x == p.x && at.y == p.y && at.scalePercent == p.scalePercent) return true;
  }
  return false;
}

// What one drawing of a screen put down, held to the screen's rooms: every picture the
// interface laid out must stand in one of them, at one of its copies' places, and keep
// clear of what that room says; and every room must be answered.
void DrawnOutOfRooms(const std::vector<const demo::Room*>& own, const std::string& what, int shift,
                     const std::vector<plat::DrawnImage>& drawn, const std::vector<plat::DrawnText>& texts,
                     const LoadedPictures& known, std::vector<std::string>& out) {
  std::map<const demo::Room*, std::string> seen;
  std::set<const demo::Room*> matched;
  for (const plat::DrawnImage& d : drawn) {
    const auto laidOut = known.laidOut.find(d.image);
    const auto frame = known.frames.find(d.image);
    if (laidOut == known.laidOut.end() && frame == known.frames.end()) {
      out.push_back(what + " drew a picture (handle " + std::to_string(d.image) + ") of no picture table, " +
                    Describe(PlacingOf(d)));
      continue;
    }
    const std::string& path = laidOut != known.laidOut.end() ? laidOut->second : frame->second;
    bool inRoom = false;
    for (const demo::Room* room : own) {
      bool answers = false;
      for (const char* pattern : room->patterns) answers = answers || demo::Matches(pattern, path.c_str());
      if (!answers) continue;
      demo::Placing at = PlacingOf(d), shifted = at;
      shifted.x -= shift;
      seen[room] += "\n  " + path + " " + Describe(shift != 0 ? shifted : at);
      inRoom = AtACopy(*room, at) || AtACopy(*room, shifted);
      if (!inRoom) continue;
      matched.insert(room);
      CheckKeepClear(*room, d, path, drawn, known, texts, what, out);
      break;
    }
    // An actor's or an effect's frame stands where its motion takes it.
    if (!inRoom && laidOut != known.laidOut.end())
      out.push_back(what + " drew " + path + " " + Describe(PlacingOf(d)) + ", in none of its screen's rooms");
  }
  for (const demo::Room* room : own) {
    if (matched.count(room)) continue;
    out.push_back(std::string(room->place) + ": the room's place is " + Describe(room->at) + ", but " + what +
                  " drew" + (seen[room].empty() ? " none of its pictures" : ":" + seen[room]));
  }
}

std::vector<const demo::Room*> RoomsOf(const std::vector<demo::Room>& rooms, const std::vector<const char*>& words,
                                       std::vector<std::string>& out) {
  std::vector<const demo::Room*> own;
  for (const char* w : words) {
    const demo::Room* room = RoomNamed(rooms, w);
    if (room == nullptr)
      out.push_back(std::string("no room \"") + w + "\"");
    else
      own.push_back(room);
  }
  return own;
}

// The places in `rooms` must each be where the game drew that picture (one draw of a
// picture the room's patterns answer, at the place of one of the room's copies), every
// picture the interface laid out on a screen must stand in a room of that screen, and
// each must keep clear of what its room says.
std::vector<std::string> RoomsNotAsDrawn(const std::vector<demo::Room>& rooms,
                                         const std::vector<Screen>& screens, bool everyRoomShown = true) {
  const LoadedPictures known = KnownPictures();
  std::vector<std::string> out;
  std::set<const demo::Room*> shown;
  for (const Screen& s : screens) {
    ResetSaveSlot(0);
    CurrentSlot = 0;
    SetParty({0, 1, 2, 3});
    s.setUp();
    plat::StartRecordingImages();
    plat::StartRecordingTexts();
    const int shift = s.draw();
    const std::vector<plat::DrawnText> texts = plat::StopRecordingTexts();
    const std::vector<plat::DrawnImage> drawn = plat::StopRecordingImages();
    const std::vector<const demo::Room*> own = RoomsOf(rooms, s.rooms, out);
    DrawnOutOfRooms(own, s.what, shift, drawn, texts, known, out);
    shown.insert(own.begin(), own.end());
  }
  if (everyRoomShown)
    for (const demo::Room& r : rooms)
      if (!shown.count(&r) && !NotDrawnHere.count(r.place))
        out.push_back(std::string(r.place) + ": no screen here draws it");
  return out;
}

TEST_F(DemoRoomsTest, EveryRoomIsWhereTheGameDrawsItsPicture) {
  const std::vector<demo::Room> rooms = demo::Rooms();
  const std::vector<std::string> problems = RoomsNotAsDrawn(rooms, Screens());
  for (const std::string& p : problems) ADD_FAILURE() << p;

  // A place typed one pixel off is caught, by its room.
  std::vector<demo::Room> slipped = rooms;
  demo::Room* header = nullptr;
  for (demo::Room& r : slipped)
    if (std::string(r.place).find("its faces") != std::string::npos) header = &r;
  ASSERT_NE(header, nullptr);
  header->at.x += 1;
  const std::vector<std::string> caught = RoomsNotAsDrawn(slipped, Screens());
  ASSERT_GT(caught.size(), problems.size());
  bool named = false;
  for (const std::string& p : caught) named = named || p.find("its faces") != std::string::npos;
  EXPECT_TRUE(named);
}

// Who can stand at each place: the leader heads the party from a new game on, and the
// others join behind her and close up when one leaves.
std::vector<int> CharactersThatStandAt(int place) {
  if (place == 0) return {0};
  std::vector<int> all;
  for (int c = 1; c < PlayableCharacters; ++c) all.push_back(c);
  return all;
}

// What a member at home can show while her command cross is open: standing, still
// guarding from her last turn, struck while she chooses, turned to run while L and R are
// held; and the poses of a run-in that keeps her on her home point, when her gauge fills
// before it ends.
struct Choosing {
  int state;
  const char* what;
};
constexpr std::array<Choosing, 4> WhileChoosing = {{{StateIdle, "standing"},
                                                    {StateDefend, "still guarding"},
                                                    {StateHit, "struck while she chooses"},
                                                    {StateRunAway, "turned to run"}}};

// The turn marker over the member at `place`, in every frame of every pose she can show at
// home while her command cross is open, held to its room and kept clear of the figures.
void CheckMarkerOverEveryPose(const demo::Room& marker, int place, const std::set<Pose>& runIn,
                              const LoadedPictures& known, std::vector<std::string>& out) {
  const int c = GetPartyMember(place);
  Actor& a = ActorTable[static_cast<std::size_t>(place)];
  std::vector<std::pair<Pose, std::string>> poses;
  for (const Choosing& choosing : WhileChoosing) {
    SetActorState(place, choosing.state);
    a.stateFrame = 0;
    UpdateBattleMemberActor(choosing.state, c, place);
    poses.push_back({{a.motion, a.facing}, choosing.what});
  }
  for (const Pose& pose : runIn) poses.push_back({pose, "in her run-in"});
  OpenCommandCrossOf(place);
  CommandCursor = 0;
  CommandMenuState = ScreenCross;
  for (const auto& [pose, what] : poses)
    for (int f = 0; f < AnimFrameCount(ActorKind::Player, c, pose.first); ++f) {
      SetActorState(place, StateIdle);
      a.motion = pose.first;
      a.facing = pose.second;
      a.animFrame = f;
      a.animTick = 0;
      plat::StartRecordingImages();
      plat::StartRecordingTexts();
      for (int layer = -1; layer <= 1; ++layer) DrawActorsOfLayer(layer);
      DrawCommandMenu();
      const std::vector<plat::DrawnText> texts = plat::StopRecordingTexts();
      const std::vector<plat::DrawnImage> drawn = plat::StopRecordingImages();
      const std::string at = "character " + std::to_string(c) + " at place " + std::to_string(place) + ", " +
                             what + " (motion " + std::to_string(pose.first) + " frame " + std::to_string(f) +
                             (pose.second ? ", turned round" : "") + "),";
      bool shown = false;
      for (const plat::DrawnImage& d : drawn) {
        const auto laidOut = known.laidOut.find(d.image);
        if (laidOut == known.laidOut.end() || !demo::Matches(marker.patterns[0], laidOut->second.c_str()))
          continue;
        shown = true;
        if (AtACopy(marker, PlacingOf(d)))
          CheckKeepClear(marker, d, laidOut->second, drawn, known, texts, at, out);
        else
          out.push_back(std::string(marker.place) + ": " + at + " drew it " + Describe(PlacingOf(d)) +
                        ", out of its room");
      }
      if (!shown) out.push_back(std::string(marker.place) + ": " + at + " drew no marker");
    }
  SetActorState(place, StateIdle);
  a.stateFrame = 0;
  UpdateBattleMemberActor(StateIdle, c, place);
  a.facing = 0;
}

// Every character that can stand at each place, brought home by the game in a battle of
// her own party, the marker held over her in every pose. `battle` runs the battle.
std::vector<std::string> MarkersNotAboveTheirMembers(
    const std::vector<demo::Room>& rooms,
    const std::function<bool(std::array<std::set<Pose>, BattlePlaces>&)>& battle = [](auto& runIns) {
      return BattleAtHomeOfItsParty(&runIns);
    }) {
  const LoadedPictures known = KnownPictures();
  std::vector<std::string> out;
  const std::vector<const demo::Room*> own = RoomsOf(rooms, {"turn marker"}, out);
  if (own.empty()) return out;
  const demo::Room* marker = own.front();
  std::set<Pose> checked;  // (character, place)
  for (int k = 0; k < PlayableCharacters - 1; ++k) {
    // Each recruit stands once at each of the places behind the leader.
    std::array<int, PartyPlaces> party{};
    for (int p = 0; p < PartyPlaces; ++p) {
      const std::vector<int> can = CharactersThatStandAt(p);
      party[static_cast<std::size_t>(p)] = can[static_cast<std::size_t>(k + p) % can.size()];
    }
    ResetSaveSlot(0);
    CurrentSlot = 0;
    SetParty({party[0], party[1], party[2], party[3]});
    std::array<std::set<Pose>, BattlePlaces> runIns;
    if (!battle(runIns)) out.push_back("the party " + std::to_string(party[0]) + ", " + std::to_string(party[1]) +
                                       ", " + std::to_string(party[2]) + ", " + std::to_string(party[3]) +
                                       " never came home");
    for (int p = 0; p < PartyPlaces; ++p)
      if (checked.insert({party[static_cast<std::size_t>(p)], p}).second)
        CheckMarkerOverEveryPose(*marker, p, runIns[static_cast<std::size_t>(p)], known, out);
  }
  for (int p = 0; p < PartyPlaces; ++p)
    for (int c : CharactersThatStandAt(p))
      if (!checked.count({c, p}))
        out.push_back("character " + std::to_string(c) + " was never held at place " + std::to_string(p));
  return out;
}

TEST_F(DemoRoomsTest, TheTurnMarkerStandsAboveItsMembersFigureInEveryPose) {
  for (const std::string& p : MarkersNotAboveTheirMembers(demo::Rooms())) ADD_FAILURE() << p;
}

// Slips in what a screen draws, each caught by name: a picture moved in the game's code, a
// new one with no room, one from no table, a pointer with a text run onto it, a marker with
// its figure moved up under it or gone.
TEST_F(DemoRoomsTest, PicturesOutOfTheirRoomsAreCaught) {
  const std::vector<demo::Room> rooms = demo::Rooms();
  const auto recruit = [] {
    OpenRecruitMember = 4;
    DialoguePage = 0;
    DrawRecruitDialogue();
  };
  const auto figureOfFirstMember = [] {
    const Actor& a = ActorTable[0];
    const AnimMotion* m = FindAnimMotion(ActorKind::Player, a.number, 0);
    return m ? (*m)[0].image : 0;
  };
  struct Slip {
    Screen screen;
    const char* expected;
  };
  const std::vector<Slip> slips = {
      {{"the recruit's face drawn a pixel right",
        [] {
          DrawImage(51, 374, FaceImages[4], 1);
          return 0;
        },
        {"the face box (40, 365)"}},
       "img/charaface/04.png top-left at (51, 374) at 100%, in none of its screen's rooms"},
      {{"a recruit's page with a new mark beside the face",
        [recruit] {
          recruit();
          DrawImage(300, 380, UiImages[11], 1);
          return 0;
        },
        {"the face box (40, 365)"}},
       "drew img/ui/11.png top-left at (300, 380) at 100%, in none"},
      {{"a recruit's page with a picture loaded on the side",
        [recruit] {
          recruit();
          DrawImage(300, 380, LoadImageFile("img/ui/11.png", 0), 1);
          return 0;
        },
        {"the face box (40, 365)"}},
       "of no picture table"},
      {{"the trophy list with a line run onto its pointer",
        [] {
          TitleCursor = 0;
          RunTrophyList();
          DrawTextWithFont(50, 120, "X", ColourWhite, FontHandles[5], 0);
          return 0;
        },
        {"title's background", "trophy list's heading", "trophy list's icons", "trophy list's pointer"}},
       "on the text \"X\""},
      {{"the battle with the first member's figure drawn up under the marker",
        [figureOfFirstMember] {
          CommandMenuState = ScreenCross;
          CommandCursor = 0;
          DrawBattleBackground();
          DrawImageRotated(static_cast<int>(HomePos[0][0]), static_cast<int>(HomePos[0][1]) - 40, 1.0, 0.0,
                           figureOfFirstMember(), 1, 0);
          DrawCommandMenu();
          return 0;
        },
        {"battle's ground", "turn marker", "battle's command window", "pointer at its first word"},
        BattleAtHome},
       "over character 0's figure, motion 0 frame 0"},
      {{"the battle with no figures drawn",
        [] {
          CommandMenuState = ScreenCross;
          CommandCursor = 0;
          DrawBattleBackground();
          DrawCommandMenu();
          return 0;
        },
        {"battle's ground", "turn marker", "battle's command window", "pointer at its first word"},
        BattleAtHome},
       "not above its member's figure (character 0 at place 0), who is drawn nowhere on the screen"},
  };
  for (const Slip& slip : slips) {
    const std::vector<std::string> caught = RoomsNotAsDrawn(rooms, {slip.screen}, false);
    EXPECT_TRUE(std::any_of(caught.begin(), caught.end(),
                            [&](const std::string& p) { return p.find(slip.expected) != std::string::npos; }))
        << slip.screen.what << ": expected \"" << slip.expected << "\" among:\n"
        << [&] {
             std::string all;
             for (const std::string& p : caught) all += p + "\n";
             return all;
           }();
  }
}

}  // namespace

namespace {

// A picture the game lays over the scene to hide it, drawn by the game's own routine over
// a black screen and over a white one: where it must hide, the two screens must come out
// the same, or the scene reads through it.
struct Cover {
  const char* what;
  std::function<void()> draw;
  demo::ScreenBox hides;
};

std::vector<std::string> ScreenShowsThrough(const Cover& c) {
  std::vector<std::uint32_t> over[2];
  for (int pass = 0; pass < 2; ++pass) {
    SelectBlendMode(0, 0);
    ResetClipRect();
    DrawRect(0, 0, plat::ScreenWidth, plat::ScreenHeight, pass == 0 ? 0x000000u : 0xFFFFFFu, 1);
    c.draw();
    const std::uint32_t* pixels = plat::Framebuffer();
    over[pass].assign(pixels, pixels + plat::ScreenWidth * plat::ScreenHeight);
  }
  SelectBlendMode(0, 0);
  int through = 0, firstX = 0, firstY = 0;
  for (int y = c.hides.top; y < c.hides.bottom; ++y)
    for (int x = c.hides.left; x < c.hides.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * plat::ScreenWidth + x);
      if (over[0][i] == over[1][i]) continue;
      if (through++ == 0) firstX = x, firstY = y;
    }
  if (through == 0) return {};
  return {std::string(c.what) + " lets the screen under it show through at " + std::to_string(through) +
          " pixels of " + Describe(c.hides) + ", the first at (" + std::to_string(firstX) + ", " +
          std::to_string(firstY) + ")"};
}

// Where a picture drawn centred on (cx, cy) or from its top-left corner lands.
demo::ScreenBox Landing(int image, int x, int y, bool centred) {
  int w = 0, h = 0;
  GetImageDimensions(image, &w, &h);
  if (centred) x -= w / 2, y -= h / 2;
  return {x, y, x + w, y + h};
}

void ShowTrophyBanner(int trophy) {
  TrophyBannerPending.fill(0);
  TrophyBannerQueue.fill(0);
  TrophyBannerPending[static_cast<std::size_t>(trophy)] = 1;
  TrophyBannerTimer = 20;  // the wipe open
  DrawTrophyBanner();
}

std::vector<Cover> Covers() {
  std::vector<Cover> covers = {
      {"the trophy banner", [] { ShowTrophyBanner(0); }, Landing(UiImages[21], 1124, 33, true)},
      {"the all-trophies banner", [] { ShowTrophyBanner(TrophyAll); }, Landing(UiImages[22], 1124, 33, true)},
      {"the floor banner, faded in",
       [] {
         CurrentFloor = 9;
         FloorBannerFrame = 50;
         DrawFloorBanner();
       },
       Landing(UiImages[13], 1050, 10, false)},
  };
  // A cut-in's band, from its upper white edge to its lower one, across the screen.
  for (const int image : {0, 1, 3, 4, 6})
    covers.push_back({"a cut-in's band",
                      [image] {
                        CutInImage = image;
                        CutInFrame = 20;
                        DrawCutIn();
                      },
                      {0, 196, plat::ScreenWidth, 524}});
  return covers;
}

TEST_F(DemoRoomsTest, PicturesLaidOverTheSceneHideIt) {
  for (const Cover& c : Covers())
    for (const std::string& p : ScreenShowsThrough(c)) ADD_FAILURE() << p;

  // The banner inherits the blend it is drawn in: left translucent by what came before, it
  // is caught.
  Cover translucent = Covers()[0];
  translucent.draw = [] {
    SelectBlendMode(1, 230);
    ShowTrophyBanner(0);
  };
  const std::vector<std::string> caught = ScreenShowsThrough(translucent);
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_NE(caught[0].find("the trophy banner lets the screen under it show through"), std::string::npos)
      << caught[0];
}

}  // namespace
