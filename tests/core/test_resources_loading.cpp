#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/file_layer.h"
#include "core/actor.h"
#include "core/logo.h"
#include "core/resources.h"
#include "core/table_clear.h"
#include "platform/data_file_hook.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "test_actor_support.h"

namespace {

using actortest::AnimRow;

std::vector<std::string> g_opened;

// Records every data file the game asks for, then reads it from the disk.
bool RecordingReader(const char* path, std::vector<std::uint8_t>& out) {
  g_opened.emplace_back(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

struct LoadingTest : actortest::ScratchFolderTest {
  void SetUp() override {
    ScratchFolderTest::SetUp();
    g_opened.clear();
    plat::SetFileReadHook(&RecordingReader);
  }
  void TearDown() override {
    plat::SetFileReadHook(nullptr);
    ScratchFolderTest::TearDown();
  }
  static long Position(const std::string& path) {
    const auto it = std::find(g_opened.begin(), g_opened.end(), path);
    return it == g_opened.end() ? -1 : static_cast<long>(it - g_opened.begin());
  }
};

TEST_F(LoadingTest, SlashLinesSeparateMotions) {
  WriteText("img/player/Player03Anime.csv", "header one\nheader two\n" + AnimRow(-1, 6, 2, -3, 48, 96, 1) +
                                                AnimRow(-1, 6) + "/ running\n" + AnimRow(2, 4) + "/\n/\n" +
                                                AnimRow(5, 9, 0, 0, 0, 0, 30));
  LoadAnimCsv(ActorKind::Player, 3);
  const auto& m = AnimTable[ActorKind::Player][3];
  EXPECT_EQ(m[0][0].frameCount, 2);
  EXPECT_EQ(m[0][0].layer, -1);
  EXPECT_EQ(m[0][0].offsetY, -3);
  EXPECT_EQ(m[0][0].boxHeight, 96);
  EXPECT_EQ(m[0][0].life, 1);
  EXPECT_EQ(m[1][0].frameCount, 1);
  EXPECT_EQ(m[1][0].layer, 2);
  EXPECT_EQ(m[2][0].frameCount, 0);
  EXPECT_EQ(m[3][0].frameCount, 1);
  EXPECT_EQ(m[3][0].life, 30);

  WriteText("img/player/Player04Anime.csv", "h\nh\n" + AnimRow(0, 1) + AnimRow(0, 1));
  LoadAnimCsv(ActorKind::Player, 4);
  EXPECT_EQ(AnimTable[ActorKind::Player][4][0][0].frameCount, 2);
  EXPECT_EQ(AnimTable[ActorKind::Player][4][1][0].frameCount, 0);

  LoadAnimCsv(ActorKind::Player, 5);  // missing: empty, silent
  EXPECT_EQ(AnimTable[ActorKind::Player][5][0][0].frameCount, 0);
  EXPECT_EQ(plat::DebugLinesPrinted(), 0);
}

TEST_F(LoadingTest, TooManyFramesOrMotionsAreCutWithOneLine) {
  std::string text = "h\nh\n";
  for (int i = 0; i < 20; ++i) text += AnimRow(1, 1 + i);      // 20 frames in motion 0
  for (int m = 1; m < 40; ++m) text += "/\n" + AnimRow(m, 2);  // 40 motions
  WriteText("img/enemy/Enemy63Anime.csv", text);
  AnimTable[ActorKind::Enemy][63][0][15].ticks = 0;
  AnimTable[ActorKind::Boss][0][0][0].ticks = 77;  // the next table in memory
  LoadAnimCsv(ActorKind::Enemy, 63);
  const auto& m = AnimTable[ActorKind::Enemy][63];
  EXPECT_EQ(m[0][0].frameCount, 16);
  EXPECT_EQ(m[0][15].ticks, 16);
  EXPECT_EQ(m[31][0].frameCount, 1);
  EXPECT_EQ(m[31][0].layer, 31);
  EXPECT_EQ(AnimTable[ActorKind::Boss][0][0][0].ticks, 77);
  EXPECT_EQ(plat::DebugLinesPrinted(), 1);
  LoadAnimCsv(ActorKind::Enemy, 64);  // no such number: nothing happens
  LoadAnimCsv(7, 0);
}

TEST_F(LoadingTest, OffsetsAndBoxSizesPastTheBoundAreHeldThereWithOneLinePerTable) {
  // Three rows past the bound (one past even a 32-bit cell) and one inside it.
  WriteText("img/player/Player02Anime.csv",
            "h\nh\n" + AnimRow(0, 1, 2147483647, -2147483647, 2147483647, -2147483647) +
                AnimRow(0, 1, -2147483647 - 1, 2147483647) +
                "/\n0,1,99999999999,-99999999999,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n" +
                AnimRow(0, 1, -32767, 32767, 48, 96));
  LoadAnimCsv(ActorKind::Player, 2);
  const auto& m = AnimTable[ActorKind::Player][2];
  struct Expect {
    int motion, frame, offX, offY, boxW, boxH;
  };
  for (const Expect& e : {Expect{0, 0, 32767, -32767, 32767, -32767}, Expect{0, 1, -32767, 32767, 0, 0},
                          Expect{1, 0, 32767, -32767, 0, 0}, Expect{1, 1, -32767, 32767, 48, 96}}) {
    SCOPED_TRACE(testing::Message() << "motion " << e.motion << " frame " << e.frame);
    const AnimFrame& f = m[e.motion][e.frame];
    EXPECT_EQ(f.offsetX, e.offX);
    EXPECT_EQ(f.offsetY, e.offY);
    EXPECT_EQ(f.boxWidth, e.boxW);
    EXPECT_EQ(f.boxHeight, e.boxH);
  }
  ASSERT_EQ(plat::DebugLinesPrinted(), 1);
  EXPECT_EQ(plat::DebugOverlayLines().back(),
            "img/player/Player02Anime.csv: offsets or sizes beyond 32767 either way held there");

  // The map-tile table is bounded the same way, with its own line.
  WriteText("img/block/BlockAnime.csv", "h\nh\n0,1,2147483647,-2147483648,0\n0,1,-5,7,0\n/\n");
  LoadBlockAnimCsv();
  EXPECT_EQ(BlockAnimTable[0][0].offsetX, 32767);
  EXPECT_EQ(BlockAnimTable[0][0].offsetY, -32767);
  EXPECT_EQ(BlockAnimTable[0][1].offsetX, -5);
  EXPECT_EQ(BlockAnimTable[0][1].offsetY, 7);
  EXPECT_EQ(plat::DebugLinesPrinted(), 2);
}

TEST_F(LoadingTest, AnimationPicturesAreLoadedAndMeasuredPerFrame) {
  WriteText("img/effect/Effect05Anime.csv", "h\nh\n" + AnimRow(0, 3) + AnimRow(0, 3) + "/\n" + AnimRow(0, 3));
  WritePicture("img/effect/effect05_00.png", 12, 7, 0x123456);
  WritePicture("img/effect/effect05_01.png", 5, 5, 0x123456);
  WriteText("img/player/Player00Anime.csv", "h\nh\n/\n" + AnimRow(0, 3));
  WritePicture("img/player/player00_01_00.png", 9, 9, 0x654321);
  LoadAllAnimCsv();
  LoadAnimImages();
  const auto& e = AnimTable[ActorKind::Effect][5];
  EXPECT_GT(e[0][0].image, 0);
  EXPECT_EQ(e[0][0].imageWidth, 12);
  EXPECT_EQ(e[0][0].imageHeight, 7);
  EXPECT_EQ(e[0][1].imageWidth, 5);
  EXPECT_EQ(e[1][0].imageWidth, 12);  // every motion of a set shows the same pictures
  EXPECT_GT(AnimTable[ActorKind::Player][0][1][0].image, 0);
  EXPECT_EQ(AnimTable[ActorKind::Player][0][1][0].imageWidth, 9);
  // Motions without frames ask for no pictures.
  EXPECT_EQ(Position("img/player/player00_00_00.png"), -1);
  EXPECT_EQ(Position("img/effect/effect06_00.png"), -1);
}

TEST_F(LoadingTest, NumbersWithoutATableLeaveTheirRowsUnbackedAndStaleCountsAreStillCleared) {
  // Most numbers of every kind have no table. Their rows of the animation table, many
  // megabytes of it, are not brought into memory by the loading, as long as nothing wrote
  // them before; a count that something did write is still cleared as before.
  WriteText("img/effect/Effect05Anime.csv", "h\nh\n" + AnimRow(0, 3));
  WritePicture("img/effect/effect05_00.png", 4, 4, 0x123456);
  AnimTable[ActorKind::Enemy][40][0][0].frameCount = 3;  // left by an earlier table
  AnimTable[ActorKind::Enemy][41][2][0].frameCount = 1;  // a motion a fixture filled in
  const TouchedPages before(&AnimTable, sizeof AnimTable);
  LoadAllAnimCsv();
  LoadAnimImages();
  EXPECT_EQ(AnimTable[ActorKind::Enemy][40][0][0].frameCount, 0);
  // The motion's frame count is still read, and its picture asked for.
  EXPECT_NE(Position("img/enemy/enemy41_02_00.png"), -1);
  EXPECT_EQ(AnimTable[ActorKind::Effect][5][0][0].imageWidth, 4);

  const TouchedPages after(&AnimTable, sizeof AnimTable);
  int checked = 0;
  // Players are left out, as the loading frames show one of them running, and so is
  // every effect set that may share a page with set 5, whose table was read.
  for (int kind : {ActorKind::Enemy, ActorKind::Boss, ActorKind::Effect}) {
    for (int number = 0; number < AnimNumbers; ++number) {
      if (kind == ActorKind::Effect && number >= 4 && number <= 6) continue;
      for (int motion = 0; motion < AnimMotions; ++motion) {
        const void* row = &AnimTable[kind][number][motion][0].frameCount;
        if (before.MayHoldWrites(row)) continue;
        ++checked;
        ASSERT_FALSE(after.MayHoldWrites(row))
            << "kind " << kind << " number " << number << " motion " << motion;
      }
    }
  }
  // Without the system's page map every page counts as touched, and nothing is checked.
  if (checked == 0) GTEST_SKIP() << "no untouched rows to watch";
}

TEST_F(LoadingTest, BlockAnimationAndItsPictures) {
  WriteText("img/block/BlockAnime.csv", "h\nh\n0,5,1,2,9\n0,6,0,0,9\n/\n/\n0,1,0,0,0\n0,1,0,0,0\n/\n");
  WritePicture("img/block/Block00_00.png", 64, 64, 0x111111);
  WritePicture("img/block/Block00_01.png", 64, 32, 0x111111);
  WritePicture("img/block/Block02_01.png", 64, 64, 0x111111);  // frame 0 missing
  const long long before = plat::PresentedFrames();
  LoadBlockAnimCsv();
  LoadBlockImages();
  // One loading frame for the table, and one before each picture of types 0, 10, 20 ...
  EXPECT_EQ(plat::PresentedFrames() - before, 1 + 2);
  EXPECT_EQ(BlockAnimTable[0][0].frameCount, 2);
  EXPECT_EQ(BlockAnimTable[0][0].ticks, 5);
  EXPECT_EQ(BlockAnimTable[0][0].offsetY, 2);
  EXPECT_EQ(BlockAnimTable[0][0].layer, 9);
  EXPECT_EQ(BlockAnimTable[0][1].imageHeight, 32);
  EXPECT_EQ(BlockAnimTable[1][0].frameCount, 0);
  EXPECT_EQ(BlockAnimTable[2][0].frameCount, 2);
  // Without its first picture a type is given up after that picture.
  EXPECT_EQ(BlockAnimTable[2][0].image, -1);
  EXPECT_EQ(Position("img/block/Block02_01.png"), -1);
  EXPECT_EQ(plat::DebugLinesPrinted(), 0);
}

TEST_F(LoadingTest, AMissingBlockTableSaysSo) {
  LoadBlockAnimCsv();
  EXPECT_EQ(plat::DebugLinesPrinted(), 1);
  ASSERT_FALSE(plat::DebugOverlayLines().empty());
  EXPECT_EQ(plat::DebugOverlayLines().back(), "Block Anime read error");
  LoadBlockImages();
  EXPECT_EQ(BlockAnimTable[0][0].image, 0);
}

TEST_F(LoadingTest, PictureSeriesStopAtTheFirstGapButMapsAreAllTried) {
  for (int i = 0; i < 8; ++i) {
    if (i != 5) WritePicture("img/ui/0" + std::to_string(i) + ".png", 2, 2, 0x444444);
  }
  LoadUiImages();
  EXPECT_GT(UiImages[4], 0);
  EXPECT_EQ(UiImages[5], -1);
  EXPECT_EQ(UiImages[6], 0);
  EXPECT_EQ(Position("img/ui/06.png"), -1);

  WritePicture("img/map/03.png", 2, 2, 0x444444);
  WritePicture("img/map/15.png", 3, 3, 0x444444);
  WritePicture("img/map/04a.png", 5, 4, 0x444444);
  LoadMapImages();
  EXPECT_EQ(MapImages[0], -1);
  EXPECT_GT(MapImages[3], 0);
  int w = 0, h = 0;
  GetImageDimensions(MapImages[15], &w, &h);
  EXPECT_EQ(w, 5);  // the replacement, though a map 15 exists
  EXPECT_NE(Position("img/map/31.png"), -1);
}

TEST_F(LoadingTest, EverythingLoadsInItsFixedOrderFromAnEmptyFolder) {
  ActorCapacity = 0;
  const long long before = plat::PresentedFrames();
  LoadAllResources();
  // Colours 1, animation tables 1, their pictures 22 + 1 + 1 + 6 (every twelfth number of
  // each kind), key names 1, collision sizes 1, digits 1, title 1, sound effects 1, sine 1,
  // music 15, trophies 1, faces 2, skills 1, interface 1, sort texts 1, battle grounds 1,
  // maps 1, manual 1; the missing tables and the empty block table add none.
  EXPECT_EQ(plat::PresentedFrames() - before, 62);
  EXPECT_EQ(LoadingFrameCount, 0);
  const char* order[] = {
      "img/effect/Effect00Anime.csv",
      "img/effect/Effect255Anime.csv",
      "img/player/Player00Anime.csv",
      "img/player/Player08Anime.csv",
      "img/boss/boss00Anime.csv",
      "img/boss/boss07Anime.csv",
      "img/enemy/Enemy00Anime.csv",
      "img/enemy/Enemy63Anime.csv",
      "img/block/BlockAnime.csv",
      "img/num/00/00.png",
      "img/num/07/00.png",
      "img/title/00.png",
      "img/title/chara/00.png",
      "img/title/text/00.png",
      "img/title/text/00a.png",
      "img/clear/00.png",
      "img/charaface/00.png",
      "img/charaface/dot/00.png",
      "img/ui/00.png",
      "img/sorttext/00.png",
      "img/battlebg/00.png",
      "img/map/00.png",
      "img/map/31.png",
      "img/map/04a.png",
      "img/manual/00.png",
  };
  long last = -1;
  for (const char* path : order) {
    const long at = Position(path);
    EXPECT_GT(at, last) << path;
    last = at;
  }
  EXPECT_EQ(ActorCapacity, ActorTableSize);
  EXPECT_FLOAT_EQ(SinTable[90], 1.0f);
  EXPECT_NEAR(CosTable[180], -1.0f, 1e-7);
  EXPECT_EQ(CollisionSizeTable[5][1], 64);
  EXPECT_EQ(ColourOrange, MakeColor(200, 128, 5));
  // Before the missing tables report themselves, one line says where the data was looked
  // for, and Log.txt keeps it.
  ASSERT_FALSE(plat::DebugOverlayLines().empty());
  const std::string looked = "no game data in " + std::filesystem::current_path().string() +
                             ": neither the archive img.kwb nor the folder img/ is there";
  EXPECT_EQ(plat::DebugOverlayLines().front(), looked);
  std::ifstream log("Log.txt");
  std::string logged;
  std::getline(log, logged);
  EXPECT_EQ(logged.substr(logged.find(' ') + 1), looked);
}

TEST_F(LoadingTest, DataInAnArchiveOrALooseFolderIsFoundInAnyLetterCase) {
  for (const char* place : {"IMG/", "img.KWB", "Img.kwb"}) {
    SCOPED_TRACE(place);
    std::error_code ec;
    std::filesystem::remove_all(dir / "IMG", ec);
    std::filesystem::remove(dir / "img.KWB", ec);
    std::filesystem::remove(dir / "Img.kwb", ec);
    if (place[3] == '/') {
      std::filesystem::create_directories(dir / place);
    } else {
      WriteText(place, "");
    }
    std::string looked;
    EXPECT_TRUE(FindDataFolder("img", looked));
    EXPECT_TRUE(looked.empty());
  }
  // A file named like the loose folder is no folder.
  std::filesystem::remove(dir / "Img.kwb");
  WriteText("img", "");
  std::string looked;
  EXPECT_FALSE(FindDataFolder("img", looked));
}

}  // namespace
