// The demo data: the generated archive loads cleanly through the game, every floor loads
// as the floor rules read it, and the generator's own checks catch broken tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/chest_table.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/manual_pages.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "data_checks.h"
#include "demo_archive_fixture.h"
#include "e2e/room_checks.h"
#include "field/field_dialogue_texts.h"
#include "field/field_loading.h"
#include "field/field_minimap.h"
#include "field/field_state.h"
#include "field/field_talk.h"
#include "figures.h"
#include "floors.h"
#include "page_text.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/demo_archive.h"
#include "support/problem_lines.h"
#include "tiles.h"
#include "world/effect_numbers.h"

namespace fs = std::filesystem;

namespace {

TEST_F(DemoArchiveTest, LoadsWithoutADebugLineAndFillsEveryTable) {
  EXPECT_EQ(plat::DebugLinesPrinted(), 0) << Joined(plat::DebugOverlayLines());

  auto filled = [](const auto& table, int count, const char* name) {
    for (int i = 0; i < count; ++i) EXPECT_GT(table[static_cast<std::size_t>(i)], 0) << name << " " << i;
  };
  filled(UiImages, 32, "UiImages");
  filled(TitleImages, 4, "TitleImages");
  filled(TitleCharaImages, 11, "TitleCharaImages");
  filled(TitleTextImages, 18, "TitleTextImages");
  filled(TitleTextHighlightImages, 18, "TitleTextHighlightImages");
  filled(FaceImages, 11, "FaceImages");
  filled(FaceDotImages, 11, "FaceDotImages");
  filled(SortTextImages, 7, "SortTextImages");
  filled(BattleBackgroundImages, 6, "BattleBackgroundImages");
  filled(ClearImages, 10, "ClearImages");
  filled(ManualImages, ManualPageCount, "ManualImages");
  filled(SoundEffectHandles, 64, "SoundEffectHandles");
  filled(BgmHandles, 15, "BgmHandles");
  for (std::size_t font = 0; font < 8; ++font) filled(NumberFontImages[font], 16, "NumberFontImages");
  for (int floor : demo::FloorNumbers)
    EXPECT_GT(MapImages[static_cast<std::size_t>(floor)], 0) << "map " << floor;
  EXPECT_GT(MapImages[15], 0) << "map 04a";

  // Every frame of every animation we wrote has its picture.
  auto framesHaveImages = [](int kind, int number, int motion) {
    const int frames = AnimFrameCount(kind, number, motion);
    EXPECT_GT(frames, 0) << kind << "/" << number << "/" << motion;
    const AnimMotion* m = FindAnimMotion(kind, number, motion);
    for (int f = 0; m && f < frames; ++f) {
      EXPECT_GT((*m)[static_cast<std::size_t>(f)].image, 0)
          << kind << "/" << number << "/" << motion << "/" << f;
      EXPECT_GE((*m)[static_cast<std::size_t>(f)].ticks, 1);
    }
  };
  for (int ch = 0; ch < 9; ++ch)
    for (int motion = 0; motion < 17; ++motion) framesHaveImages(1, ch, motion);
  for (int type = 0; type < 46; ++type) framesHaveImages(2, type, 0);
  for (int set = 0; set < 256; ++set) framesHaveImages(4, set, 0);
  for (int type : {0, 2, 8, 69, 104, 105, 106})
    EXPECT_GT(BlockAnimTable[static_cast<std::size_t>(type)][0].image, 0) << type;
}

TEST_F(DemoArchiveTest, EveryFloorLoadsAtBothEnds) {
  for (int floor : demo::FloorNumbers) {
    const demo::FloorFiles files = demo::BuildFloor(floor);
    for (int entry : {0, 1}) {
      CurrentFloor = -1;
      LoadFieldBlock(floor, entry);
      EXPECT_EQ(CurrentFloor, floor);
      EXPECT_EQ(BlockTileCount, static_cast<int>(files.tiles.size())) << "floor " << floor;
      EXPECT_GE(BlockCollisionCount, static_cast<int>(files.rects.size())) << "floor " << floor;
      EXPECT_EQ(BlockObjectCount, static_cast<int>(files.objects.size())) << "floor " << floor;
    }
  }
  EXPECT_EQ(plat::DebugLinesPrinted(), 0) << Joined(plat::DebugOverlayLines());
}

// One frame as the main loop runs the field, with the given buttons held.
void StepField(std::vector<int>& counts, std::initializer_list<int> held) {
  for (int b = 0; b < LogicalButtonCount; ++b) {
    const bool on = std::find(held.begin(), held.end(), b) != held.end();
    counts[static_cast<std::size_t>(b)] = on ? counts[static_cast<std::size_t>(b)] + 1 : 0;
    LogicalButtons[b] = counts[static_cast<std::size_t>(b)];
  }
  RunFieldScene();
  UpdateScreenFade();
  FrameCounter += 1;
}

// The way the other tests walk: from the new game's start a few steps right to the first
// floor, and there a few steps down onto its save point.
TEST_F(DemoArchiveTest, TheStartLeadsStraightToTheFirstFloorAndItsSavePoint) {
  NewGameOnTheHub();
  EXPECT_EQ(ActorTable[0].centerX, 2720);
  EXPECT_EQ(ActorTable[0].centerY, 492);

  std::vector<int> counts(LogicalButtonCount, 0);
  int frames = 0;
  for (; frames < 120 && CurrentFloor != 1; ++frames) StepField(counts, {ButtonRight});
  ASSERT_EQ(CurrentFloor, 1) << "after " << frames << " frames of walking right";
  for (int i = 0; i < 40; ++i) StepField(counts, {});  // the floor's fade-in
  EXPECT_EQ(ActorTable[0].centerX, 6208);
  EXPECT_EQ(ActorTable[0].centerY, 472);

  const int saves = CurrentRecord().saveCount();
  for (frames = 0; frames < 60 && CurrentRecord().saveCount() == saves; ++frames)
    StepField(counts, {ButtonDown});
  EXPECT_EQ(CurrentRecord().saveCount(), saves + 1) << "after " << frames << " frames of walking down, at "
                                                    << ActorTable[0].centerX << ", " << ActorTable[0].centerY;
  EXPECT_EQ(plat::DebugLinesPrinted(), 0) << Joined(plat::DebugOverlayLines());
}

// A new game in slot 0 arriving on a floor at an entry, the hub's introduction already seen.
void NewGameArrivingAt(int floor, int entry) {
  ResetSaveSlot(0);
  CurrentSlot = 0;
  CurrentScene = SceneField;
  CurrentRecord().EventFlags()[5] = 1;
  CurrentFloor = -1;
  LoadFieldBlock(floor, entry);
}

// The floor rules reason from copies of what the game holds: where the player arrives and
// her box, a fairy's box, the rectangles the game adds while loading a floor, the
// minimap's scale, the chest rows and the talk spots the game speaks for. Each is held
// here against the game itself, so that a change on one side only shows. And the game
// must read every record of the floor files as the rules read it, which the build,
// running the rules alone, cannot see.
TEST_F(DemoArchiveTest, TheFloorRulesReadEveryFloorAsTheGameHoldsIt) {
  auto sameBox = [](const demo::Rect& r, float left, float top, float right, float bottom) {
    return r.x1 == left && r.y1 == top && r.x2 == right && r.y2 == bottom;
  };
  for (int floor : demo::FloorNumbers) {
    SCOPED_TRACE("floor " + std::to_string(floor));
    const demo::FloorFiles built = demo::BuildFloor(floor);
    std::vector<std::string> problems;
    const demo::FloorFiles f =
        demo::ParseFloorFiles(floor, demo::PosCsv(built), demo::ColCsv(built), demo::EneCsv(built), problems);
    for (int entry : {1, 0}) {
      NewGameArrivingAt(floor, entry);
      FieldFrame = 1;
      const Actor& player = ActorTable[0];
      const demo::Point at = demo::ArrivalPoint(floor, entry);
      EXPECT_EQ(player.centerX, at.x) << "entry " << entry;
      EXPECT_EQ(player.centerY, at.y) << "entry " << entry;
      EXPECT_TRUE(
          sameBox(demo::PlayerBoxAt(at), player.boxLeft, player.boxTop, player.boxRight, player.boxBottom))
          << "entry " << entry << ": the player's box " << player.boxLeft << ", " << player.boxTop << " to "
          << player.boxRight << ", " << player.boxBottom;
    }

    // Record by record, as the rules read them.
    ASSERT_EQ(BlockTileCount, static_cast<int>(f.tiles.size()));
    for (std::size_t i = 0; i < f.tiles.size(); ++i) {
      const BlockTile& t = BlockTileTable[i];
      ASSERT_TRUE(t.x == f.tiles[i].x && t.y == f.tiles[i].y && t.type == f.tiles[i].type) << "tile " << i;
    }
    ASSERT_GE(BlockCollisionCount, static_cast<int>(f.rects.size()));
    for (std::size_t i = 0; i < f.rects.size(); ++i) {
      const BlockCollision& r = BlockCollisionTable[i];
      ASSERT_TRUE(r.x1 == f.rects[i].x && r.y1 == f.rects[i].y && r.CollisionId == f.rects[i].id)
          << "rectangle " << i;
    }
    ASSERT_EQ(BlockObjectCount, static_cast<int>(f.objects.size()));
    for (std::size_t i = 0; i < f.objects.size(); ++i) {
      const BlockObject& o = BlockObjectTable[i];
      ASSERT_TRUE(o.x == f.objects[i].x && o.y == f.objects[i].y && o.type == f.objects[i].type)
          << "object " << i;
    }
    // The rectangles added while loading: figures, stones, barriers.
    std::vector<std::array<float, 4>> added, expected;
    for (int i = static_cast<int>(f.rects.size()); i < BlockCollisionCount; ++i) {
      const BlockCollision& r = BlockCollisionTable[static_cast<std::size_t>(i)];
      added.push_back({r.x1, r.y1, r.x2, r.y2});
    }
    for (const demo::Rect& r : demo::RuntimeSolids(f))
      expected.push_back({static_cast<float>(r.x1), static_cast<float>(r.y1), static_cast<float>(r.x2),
                          static_cast<float>(r.y2)});
    std::sort(added.begin(), added.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(added, expected);

    // A frame on: each fairy has her talk box, and the minimap has placed the player.
    std::vector<int> counts(LogicalButtonCount, 0);
    StepField(counts, {});
    std::vector<const demo::ObjectRecord*> talkSpots;
    for (const demo::ObjectRecord& o : f.objects)
      if (o.type >= demo::object::Fairy && o.type <= demo::object::Fairy + 2) talkSpots.push_back(&o);
    int fairies = 0;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life <= 0 || a.kind != ActorKind::Effect || a.number != EffectFairy) continue;
      ++fairies;
      ASSERT_GE(a.param1, 0);
      ASSERT_LT(a.param1, static_cast<int>(talkSpots.size()));
      const demo::Rect box = demo::TalkBoxOf(*talkSpots[static_cast<std::size_t>(a.param1)]);
      EXPECT_TRUE(sameBox(box, a.boxLeft, a.boxTop, a.boxRight, a.boxBottom))
          << "talk spot " << a.param1 << ": " << a.boxLeft << ", " << a.boxTop << " to " << a.boxRight << ", "
          << a.boxBottom;
    }
    EXPECT_EQ(fairies, static_cast<int>(talkSpots.size()));
    const Actor& player = ActorTable[0];
    EXPECT_EQ(MinimapX, static_cast<int>(player.centerX) / 64 * demo::MapCellPixels);
    EXPECT_EQ(MinimapY, static_cast<int>(player.centerY + 16) / 64 * demo::MapCellPixels);
  }

  for (int floor = 0; floor < ChestFloors; ++floor) {
    int chests = 0;
    while (chests < ChestsPerFloor && ChestEntry(floor, chests) != 0) ++chests;
    EXPECT_EQ(demo::ChestCountOfFloor(floor), chests) << "chests of floor " << floor;
  }

  // The talk spots a floor's file must hold, numbered from 0 in file order: every spot
  // the game has words for, but the ones another spot becomes as the story moves on and
  // the hub's two that stand without a record.
  ResetSaveSlot(0);
  CurrentSlot = 0;
  std::ranges::fill(CurrentRecord().EventFlags(), 1);
  std::ranges::fill(CurrentRecord().ChestFlags(), 1);
  for (int floor = 0; floor < TalkFloors; ++floor) {
    std::set<int> held, becomes;
    for (int spot = 0; spot < TalkSpots; ++spot) {
      if (!PageEnds(TalkPage(floor, spot, 0))) held.insert(spot);
      if (TalkSpotAfterStory(floor, spot) != spot) becomes.insert(TalkSpotAfterStory(floor, spot));
    }
    if (floor == 0) becomes.insert({SpecialPowersSpot, HubLeaveOfferSpot});
    for (int spot : becomes) held.erase(spot);
    std::set<int> first;
    for (int spot = 0; spot < static_cast<int>(held.size()); ++spot) first.insert(spot);
    EXPECT_EQ(held, first) << "floor " << floor << ": a talk spot with words and none before it";
    const int wanted = demo::FairyCountOfFloor(floor);
    if (wanted >= 0) {
      EXPECT_EQ(wanted, static_cast<int>(held.size())) << "talk spots of floor " << floor;
    } else {
      // Any number: every spot of the floor opens its shop.
      EXPECT_GE(static_cast<int>(held.size()), 1) << "floor " << floor;
      for (int spot = 0; spot < TalkSpots; ++spot) EXPECT_GE(ShopOfTalkSpot(floor, spot), 0) << floor;
    }
  }
}

// What the game draws of chests as the player arrives on a floor at an entry, held to the
// minimap's square: a line for each chest drawn under it. `plant` runs after the loading.
std::vector<std::string> ChestsUnderTheMinimap(
    int floor, int entry, int& chestsSeen, const std::function<void()>& plant = [] {}) {
  std::set<int> chestPictures;
  for (const int type : {demo::tile::Chest, demo::tile::OpenChest})
    for (int f = 0; f < BlockFrameCount(type); ++f)
      chestPictures.insert(BlockAnimTable[static_cast<std::size_t>(type)][static_cast<std::size_t>(f)].image);
  const demo::ScreenBox minimap{MinimapLeft - 1, MinimapLeft - 1, MinimapLeft + MinimapSize + 1,
                                MinimapLeft + MinimapSize + 1};
  NewGameArrivingAt(floor, entry);
  plant();
  std::vector<int> counts(LogicalButtonCount, 0);
  plat::StartRecordingImages();
  StepField(counts, {});
  std::vector<std::string> under;
  for (const plat::DrawnImage& d : plat::StopRecordingImages()) {
    if (!chestPictures.count(d.image)) continue;
    const std::optional<demo::ScreenBox> ink = roomcheck::InkOf(d);
    if (!ink) continue;
    ++chestsSeen;
    if (roomcheck::Overlap(*ink, minimap))
      under.push_back("floor " + std::to_string(floor) + ", entry " + std::to_string(entry) +
                      ": a chest inked over " + roomcheck::Describe(*ink) + ", under the minimap " +
                      roomcheck::Describe(minimap));
  }
  return under;
}

// A chest must not stand half under the minimap where the player arrives on a floor. The
// floor rules reason from the chest's cell and the arrival point; here the game draws each
// arrival, and every chest picture it draws is held to the minimap's square.
TEST_F(DemoArchiveTest, NoChestIsDrawnUnderTheMinimapWhereThePlayerArrives) {
  std::vector<std::string> under;
  int chestsSeen = 0;
  for (int floor : demo::FloorNumbers)
    for (int entry : {0, 1}) {
      const std::vector<std::string> lines = ChestsUnderTheMinimap(floor, entry, chestsSeen);
      under.insert(under.end(), lines.begin(), lines.end());
    }
  EXPECT_GT(chestsSeen, 0) << "no arrival shows a chest: the check saw nothing";
  EXPECT_TRUE(under.empty()) << Joined(under);

  // The hub's top-left chest where it stood before, two cells to the left, and the same
  // chest a few pixels into the minimap's frame, are caught.
  for (const float left : {2.0f * 64, 1.0f * 64 + 40}) {
    int seen = 0;
    const std::vector<std::string> slip = ChestsUnderTheMinimap(0, 0, seen, [left] {
      for (int i = 0; i < BlockTileCount; ++i) {
        BlockTile& t = BlockTileTable[static_cast<std::size_t>(i)];
        if (t.type == demo::tile::Chest && t.y < 5 * 64 && t.x < 40 * 64) t.x -= left;
      }
    });
    EXPECT_EQ(slip.size(), 1u) << "moved left by " << left << ": " << Joined(slip);
  }
}

// The reset leaves the large tables untouched where they hold nothing; after loading and
// a few steps of play, every byte that play wrote must be cleared all the same, leaving
// each table exactly as a fresh one.
TEST_F(DemoArchiveTest, AResetAfterPlayLeavesTheLargeTablesAsFresh) {
  NewGameOnTheHub();
  std::vector<int> counts(LogicalButtonCount, 0);
  for (int i = 0; i < 30; ++i) StepField(counts, {ButtonRight});
  SaveSlots.back().words.back() = 7;  // the table's last byte, in the last page

  auto fresh = [](const auto& table) {
    using Table = std::remove_cvref_t<decltype(table)>;
    static const Table empty{};
    return std::memcmp(&table, &empty, sizeof table) == 0;
  };
  struct Table {
    const char* name;
    std::function<bool()> isFresh;
  };
  const std::vector<Table> tables = {
      {"AnimTable", [&] { return fresh(AnimTable); }},
      {"BlockAnimTable", [&] { return fresh(BlockAnimTable); }},
      {"SaveSlots", [&] { return fresh(SaveSlots); }},
      {"TalkTextTable", [&] { return fresh(TalkTextTable); }},
      {"RecruitTextTable", [&] { return fresh(RecruitTextTable); }},
      {"StoryScriptTable", [&] { return fresh(StoryScriptTable); }},
      {"ItemTable", [&] { return fresh(ItemTable); }},
      {"SkillTable", [&] { return fresh(SkillTable); }},
  };
  for (const Table& t : tables) ASSERT_FALSE(t.isFresh()) << t.name << " was not filled, so proves nothing";
  ResetGameState();
  for (const Table& t : tables) EXPECT_TRUE(t.isFresh()) << t.name;
}

// A figure standing just above the player is behind her: the player's own colour shows
// wherever the two overlap, as much as with the figure gone. The frame is kept as a PNG
// for a look.
TEST_F(DemoArchiveTest, AFigureAboveThePlayerIsDrawnBehindHer) {
  NewGameOnTheHub();
  int figure = -1;
  for (int s = 0; s < ActorTableSize && figure < 0; ++s)
    if (ActorTable[s].life > 0 && ActorTable[s].kind == ActorKind::Effect &&
        ActorTable[s].number == EffectPartyFigure && ActorTable[s].param1 == 1)
      figure = s;
  ASSERT_GE(figure, 0);
  std::vector<int> counts(LogicalButtonCount, 0);
  for (int i = 0; i < 40; ++i) StepField(counts, {});  // the floor's fade-in

  // The player's centre 30 pixels below the figure's, on the middle of the screen.
  Actor& player = ActorTable[0];
  const float dx = ActorTable[figure].centerX - player.centerX;
  const float dy = ActorTable[figure].centerY + 30 - player.centerY;
  player.centerX += dx, player.boxLeft += dx, player.boxRight += dx;
  player.centerY += dy, player.boxTop += dy, player.boxBottom += dy;
  CameraX = player.centerX - 640;
  CameraY = player.centerY - 360;

  const demo::Rgba body = demo::CharacterColour(0);
  const std::uint32_t bodyPixel = MakeColor(body.r, body.g, body.b);
  auto playerPixels = [&] {
    StepField(counts, {});
    int n = 0;
    for (int y = 360 - 60; y < 360 + 60; ++y)
      for (int x = 640 - 40; x < 640 + 40; ++x)
        n += plat::Framebuffer()[y * plat::ScreenWidth + x] == bodyPixel;
    return n;
  };
  const int withFigure = playerPixels();
  const fs::path shot = saves / "figure_above_player.png";
  plat::WriteFramebufferPng(shot.string());
  EXPECT_LT(ActorTable[figure].centerY, player.centerY);
  ActorTable[figure].centerX += 2000;  // out of the picture
  const int alone = playerPixels();
  ASSERT_GT(alone, 200);
  EXPECT_GE(withFigure, alone * 9 / 10) << withFigure << " of " << alone << " pixels of the player show";
  if (::testing::Test::HasFailure() || std::getenv("KEEP_SCREENSHOTS")) {
    fs::copy_file(shot, fs::temp_directory_path() / shot.filename(), fs::copy_options::overwrite_existing);
    std::printf("screenshot kept: %s\n", (fs::temp_directory_path() / shot.filename()).c_str());
  }
}

// The floor banner draws its plate at (1050, 10) and each floor's digits over it, where
// the game's own table puts them: the plate lies under every digit's place, and its label's
// light letters keep out of them. The manual viewer centres a page on the screen under the
// page number at y 20.
TEST_F(DemoArchiveTest, TheBannerPlateHoldsTheDigitsAndEveryManualPageIsItsOwn) {
  int width = 0, height = 0, digitWidth = 0, digitHeight = 0;
  ASSERT_EQ(GetImageDimensions(NumberFontImages[3][0], &digitWidth, &digitHeight), 0);
  DrawRect(0, 0, 1280, 720, 0, 1);
  DrawImage(1050, 10, UiImages[13], 1);
  for (int floor : {0, 8, 9, 13, 20, 24}) {
    const FloorBannerDigits digits = FloorBannerDigitsOf(floor);
    for (int k = 0; k < digits.count; ++k) {
      int bare = 0, lettered = 0;
      for (int y = 10; y < 10 + digitHeight; ++y)
        for (int x = digits.x[k]; x < digits.x[k] + digitWidth; ++x) {
          const std::uint32_t p = plat::Framebuffer()[y * plat::ScreenWidth + x];
          bare += (p & 0xFFFFFF) == 0;
          lettered += (299 * (p >> 16 & 0xFF) + 587 * (p >> 8 & 0xFF) + 114 * (p & 0xFF)) / 1000 >= 160;
        }
      EXPECT_EQ(bare, 0) << "floor " << floor << ": digit " << k << " at x " << digits.x[k]
                         << " stands off the plate";
      EXPECT_EQ(lettered, 0) << "floor " << floor << ": the plate's label runs into digit " << k;
    }
  }

  std::set<std::string> pages;
  for (int page = 0; page < 12; ++page) {
    ASSERT_EQ(GetImageDimensions(ManualImages[static_cast<std::size_t>(page)], &width, &height), 0);
    EXPECT_LE(width, 1280) << page;
    EXPECT_LE(height, 720 - 2 * 64) << page;  // clear of the page number, 20 to 63, above it
    DrawRect(0, 0, 1280, 720, 0, 1);
    DrawImage(640 - width / 2, 360 - height / 2, ManualImages[static_cast<std::size_t>(page)], 1);
    const auto* pixels = reinterpret_cast<const char*>(plat::Framebuffer());
    pages.insert(std::string(pixels, pixels + plat::ScreenWidth * 720 * 4));
  }
  EXPECT_EQ(pages.size(), 12u) << "two manual pages are the same picture";
}

// The manual's Japanese is measured and drawn with the game's own face: a full-width letter
// is one em, a half-width one half of it, whatever the length of its UTF-8 sequence.
TEST(DemoManual, PageTextMeasuresAndDrawsByCharacter) {
  // The generator's texts are UTF-8, unlike this file's plain literals.
  auto utf8 = [](const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); };
  const demo::PageFont font(24);
  ASSERT_TRUE(font.Loaded()) << demo::PageFontPath();
  EXPECT_EQ(font.Width(utf8(u8"説明書")), 72);
  EXPECT_EQ(font.Width(utf8(u8"ＳＰ")), 48);
  EXPECT_EQ(font.Width(utf8(u8"Z ○")), 12 + 12 + 24);
  EXPECT_EQ(font.Width(utf8(u8"ｲﾙﾒｰﾀﾞ")), 6 * 12);
  EXPECT_EQ(font.Width(""), 0);

  demo::Canvas c(120, 40, demo::White);
  font.Draw(c, 10, 8, utf8(u8"説明書"), demo::Black);
  int inked = 0, outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      const bool ink = c.Get(x, y).r < 128;
      inked += ink;
      outside += ink && (x < 10 || x >= 10 + 72 || y < 8 || y >= 8 + 24);
    }
  EXPECT_GT(inked, 150);
  EXPECT_EQ(outside, 0);
}

// The manual's paragraphs break by the rules of print: an opening bracket goes down with
// what it opens, a closing mark takes the character before it to the next line rather than
// start that line or stand past the end of its own.
TEST(DemoManual, LinesBreakByTheRulesOfPrint) {
  auto utf8 = [](const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); };
  // One unit a character, so that a case reads as the lines it gives.
  const auto characters = [](const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char b) { return (b & 0xC0) != 0x80; }));
  };
  struct Case {
    const char* what;
    const char8_t* text;
    int width;
    std::vector<const char8_t*> lines;
  };
  const std::vector<Case> cases = {
      {"a plain break", u8"あいうえおか", 3, {u8"あいう", u8"えおか"}},
      {"an opening bracket goes down", u8"あいう（えお）", 4, {u8"あいう", u8"（えお）"}},
      {"two opening marks go down together", u8"あい「（うえ", 4, {u8"あい", u8"「（うえ"}},
      {"a bracket after a word goes down", u8"SELECT（Enter）", 7, {u8"SELECT", u8"（Enter）"}},
      {"a closing mark takes the character before it down", u8"あいうえ。お", 4, {u8"あいう", u8"え。お"}},
      {"two closing marks go down with the character before them",
       u8"あいう」。え",
       3,
       {u8"あい", u8"う」。", u8"え"}},
      {"a line of closing marks alone stays", u8"。。。。あ", 2, {u8"。。。。", u8"あ"}},
      {"a line of opening brackets alone stays", u8"（（（（あ", 2, {u8"（（", u8"（（", u8"あ"}},
      {"a space where a line breaks is dropped", u8"ab cd", 2, {u8"ab", u8"cd"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const char8_t* line : c.lines) expected.push_back(utf8(line));
    EXPECT_EQ(demo::WrapText(utf8(c.text), c.width, characters), expected) << c.what;
  }

  // In the page's own font, at the width where the bracket would have ended the line.
  const demo::PageFont font(25);
  ASSERT_TRUE(font.Loaded()) << demo::PageFontPath();
  const std::string before = utf8(u8"通った場所だけが映ります。SELECT"), after = utf8(u8"（Enter）を押す");
  const std::vector<std::string> lines =
      demo::WrapText(before + after, font, font.Width(before + utf8(u8"（")));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], before);
  EXPECT_EQ(lines[1], after);
}

// A line keeps its characters' set width inside its text area, not only their ink: a
// closing mark hung past the column's end stands past its rule though its ink is a dot
// in the corner of its box.
TEST(DemoManual, AMarkStandingPastItsColumnRunsOutOfItsTextArea) {
  auto utf8 = [](const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); };
  const demo::PageFont font(25);
  ASSERT_TRUE(font.Loaded()) << demo::PageFontPath();
  const std::string words = utf8(u8"画面（SCREEN）"), mark = utf8(u8"。");
  // The mark's box passes the column by a pixel; its ink, in the left of the box, does not.
  const int column = font.Width(words + mark) - 1;
  for (const bool hung : {false, true}) {
    SCOPED_TRACE(hung ? "the mark hung past the column" : "the words alone");
    demo::Canvas c(column + 60, 40);
    c.SetTextArea(demo::PixelBox{0, 0, column, 40});
    font.Draw(c, 0, 4, hung ? words + mark : words, demo::Rgba{0, 0, 0, 255});
    const std::string crowding = c.TextCrowding();
    EXPECT_EQ(crowding.find("runs out of its text area") != std::string::npos, hung) << crowding;
  }
}

// The generator replaces only an archive its stamp says it made: a player's own archive,
// or one changed since, stays as it is.
TEST(DemoDataGenerator, LeavesAnArchiveItDidNotMakeAlone) {
  const fs::path tool = fs::path(VELMORA_BUILD_DIR) / "tools" / "demodata" / "demodata";
  ASSERT_TRUE(fs::exists(tool)) << "the generator is not built at " << tool;
  const fs::path dir = fs::temp_directory_path() / ("velmora-demodata-own-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path archive = dir / "img.kwb", stamp = dir / "img.kwb.demo";
  struct Case {
    const char* what;
    const char* stampText;  // nullptr: no stamp
  };
  for (const Case& c :
       {Case{"no stamp", nullptr}, Case{"a stamp of another archive", "0123456789abcdef\n"}}) {
    { std::ofstream(archive, std::ios::binary) << "a player's own archive"; }
    fs::remove(stamp);
    if (c.stampText) std::ofstream(stamp, std::ios::binary) << c.stampText;
    const std::string cmd = '\'' + tool.string() + "' --archive '" + archive.string() + "' > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << c.what;
    std::ifstream in(archive, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "a player's own archive") << c.what;
    EXPECT_EQ(fs::exists(stamp), c.stampText != nullptr) << c.what;
  }
  fs::remove_all(dir);
}

TEST(DemoDataChecks, BrokenTablesAreCaught) {
  const std::string header = "h\nh\n";
  auto row = [](int ticks) { return "1," + std::to_string(ticks) + ",0,0,0,0,0,0,0,0,0,0.0,0,0,0,0,0,0\n"; };
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += row(2);
  EXPECT_TRUE(
      AnyProblemMentions(demo::CheckAnimationCsv("hit spark", header + nine, 10), "fewer than 10 frames"));
  EXPECT_TRUE(AnyProblemMentions(demo::CheckAnimationCsv("stall", header + row(2) + row(0), 1), "0 ticks"));
  EXPECT_TRUE(demo::CheckAnimationCsv("sound", header + row(2) + "/\n" + row(3), 1).empty());

  std::string levels = "header\n";
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 64; ++r)
      levels += "1,18,0,0,0,0," + std::to_string(c == 4 && r == 30 ? 5 : 100 + r) + "\n";
    levels += "/\n";
  }
  EXPECT_TRUE(AnyProblemMentions(demo::CheckPlayerData(levels), "character 4 level 31"));

  std::string enemies = "header\n";
  for (int t = 0; t < 46; ++t) enemies += "X," + std::to_string(t == 7 ? 0 : 5) + ",1,1,1,1,20,-1,-1,-1,0\n";
  EXPECT_TRUE(AnyProblemMentions(demo::CheckEnemyData(enemies), "enemy 7 has no life"));
}

}  // namespace

// A walk into an ordinary symbol on floor 2: the wipe closes the field, the battle scene
// takes over with the floor's enemies, and a party blow shows its number.
TEST_F(DemoArchiveTest, ASymbolStartsTheWipeAndTheBattleShowsHitNumbers) {
  const char* shots = std::getenv("VELMORA_ENCOUNTER_PNG");  // a folder for screenshots
  const auto shoot = [&](const char* name) {
    if (shots) {
      EXPECT_TRUE(plat::WriteFramebufferPng((fs::path(shots) / name).string()));
    }
  };
  ResetSaveSlot(0);
  CurrentSlot = 0;
  SaveRowSpan party = CurrentRecord().PartyList();
  party[0] = 0;
  party[1] = 1;
  party[2] = 2;
  party[3] = 5;
  CurrentRecord().EventFlags()[5] = 1;
  CurrentScene = SceneField;
  CurrentFloor = -1;
  LoadFieldBlock(2, 0);
  FieldFrame = 1;
  int symbol = -1;
  for (int s = FirstEffectSlot; s < ActorTableSize && symbol < 0; ++s) {
    const Actor& a = ActorTable[s];
    if (a.life > 0 && a.number == 33 && a.param1 == 0) symbol = s;
  }
  ASSERT_GE(symbol, 0);
  const int record = ActorTable[symbol].param2;
  // Brought beside the player before its first run, which sets its box.
  Actor& sym = ActorTable[symbol];
  sym.centerX = sym.boxLeft = sym.boxRight = ActorTable[0].centerX + 150;
  sym.centerY = sym.boxTop = sym.boxBottom = ActorTable[0].centerY;

  int frames = 0;
  int touched = -1;
  while (CurrentScene == SceneField && frames < 400) {
    plat::SetHeldKeysForTest({205});  // the right arrow
    ASSERT_TRUE(RunOneFrame());
    ++frames;
    if (touched < 0 && ActorTable[0].frozen == 1) touched = frames;
    if (touched > 0 && frames == touched + 12) shoot("wipe_12.png");
    if (touched > 0 && frames == touched + 40) shoot("wipe_40.png");
  }
  plat::SetHeldKeysForTest({});
  ASSERT_EQ(CurrentScene, SceneBattle);
  EXPECT_EQ(frames, touched + 70);
  EXPECT_EQ(CurrentRecord().PartyList()[0], 0);
  EXPECT_EQ(BlockObjectTable[record].active, 0);
  EXPECT_EQ(BossBattleCode, 0);

  for (int i = 0; i < 90; ++i) ASSERT_TRUE(RunOneFrame());
  shoot("battle_90.png");
  // A blow of the leader on enemy 0.
  const Actor& enemy = ActorTable[FirstEnemySlot];
  ASSERT_GT(enemy.life, 0);
  ASSERT_GE(enemy.number, 0);
  ASSERT_LE(enemy.number, 2);
  const int life = enemy.life;
  SpawnActor(FirstEffectSlot, ActorKind::Effect, enemy.centerX, enemy.centerY, 2, 0, 30, 5, FirstEnemySlot,
             0);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(RunOneFrame());
  shoot("hit_number.png");
  EXPECT_LT(ActorTable[FirstEnemySlot].life, life);
  EXPECT_EQ(plat::DebugLinesPrinted(), 0) << Joined(plat::DebugOverlayLines());
}
