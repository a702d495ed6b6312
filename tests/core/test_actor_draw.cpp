#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/draw_actors.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "test_actor_support.h"

namespace {

using actortest::Pixel;
using actortest::SetFrame;

constexpr std::uint32_t Red = 0xE01010, Green = 0x10E010, Blue = 0x1010E0, Grey = 0x808080;

struct DrawTest : actortest::ScratchFolderTest {
  int red = 0, green = 0, blue = 0;
  void SetUp() override {
    ScratchFolderTest::SetUp();
    WritePicture("img/t/r.png", 8, 8, Red);
    WritePicture("img/t/g.png", 8, 8, Green);
    WritePicture("img/t/b.png", 8, 8, Blue);
    red = LoadImageFile("img/t/r.png", 0);
    green = LoadImageFile("img/t/g.png", 0);
    blue = LoadImageFile("img/t/b.png", 0);
    ASSERT_GT(red, 0);
    InitColours();
    InitSinCosTables();
  }
  // A live actor of kind Player, number 0, at a screen position (the camera is at 0).
  int Place(int slot, int motion, float x, float y, int layer = 0) {
    Actor& a = ActorTable[slot];
    a.kind = ActorKind::Player;
    a.life = 1;
    a.motion = motion;
    a.layer = layer;
    a.scale = 1;
    a.alpha = 255;
    a.centerX = x;
    a.centerY = y;
    UpdateActorHighWater();
    return slot;
  }
  static void Clear() { std::fill_n(plat::Framebuffer(), plat::ScreenWidth * plat::ScreenHeight, 0u); }
};

TEST_F(DrawTest, AnimationStepsWhenDrawnAndLoopsAfterTheLastFrame) {
  SetFrame(1, 0, 0, 0, red, 2, 0, 3);
  SetFrame(1, 0, 0, 1, green, 2);
  SetFrame(1, 0, 0, 2, blue, 2);
  Place(5, 0, 100, 100);
  std::vector<int> frames;
  std::vector<std::uint32_t> colours;
  for (int i = 0; i < 8; ++i) {
    DrawActorsOfLayer(0);
    frames.push_back(ActorTable[5].animFrame);
    colours.push_back(Pixel(100, 100));
    UpdateActors();
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0}));
  EXPECT_EQ(colours, (std::vector<std::uint32_t>{Red, Red, Green, Green, Blue, Blue, Red, Red}));
}

TEST_F(DrawTest, ARunningAwayMemberStepsAtHalfTheTicks) {
  SetFrame(1, 0, 0, 0, red, 6, 0, 2);
  SetFrame(1, 0, 0, 1, green, 6);
  Place(1, 0, 100, 100);
  ActorTable[1].state = 14;
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) {
    ActorTable[1].animTick = i == 0 ? 0 : ActorTable[1].animTick + 1;
    DrawActor(0, 1, 100, 100, 0, 1);
    frames.push_back(ActorTable[1].animFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 0, 0}));
}

TEST_F(DrawTest, EmptyMotionsAndFramesPastTheEndAreSafe) {
  // No frames: nothing drawn, nothing stepped, however often it is drawn.
  Place(5, 3, 100, 100);
  for (int i = 0; i < 40; ++i) DrawActor(0, 1, 100, 100, 3, 5);
  EXPECT_EQ(ActorTable[5].animFrame, 0);
  EXPECT_EQ(Pixel(100, 100), 0u);
  // A frame number left from a longer motion starts this one again.
  SetFrame(1, 0, 0, 0, red, 4, 0, 1);
  ActorTable[5].motion = 0;
  ActorTable[5].animFrame = 12;
  DrawActor(0, 1, 100, 100, 0, 5);
  EXPECT_EQ(ActorTable[5].animFrame, 0);
  EXPECT_EQ(Pixel(100, 100), Red);
  // A frame count beyond the table is held to it; a last frame of one tick wraps.
  AnimTable[1][0][1][0].frameCount = 99;
  for (int j = 0; j < 16; ++j) SetFrame(1, 0, 1, j, green, 1);
  ActorTable[5].motion = 1;
  for (int i = 0; i < 100; ++i) {
    ActorTable[5].animTick = 1;
    DrawActor(0, 1, 100, 100, 1, 5);
    ASSERT_LT(ActorTable[5].animFrame, 16);
  }
}

TEST_F(DrawTest, LayersDrawOnlyTheirActorsInSlotOrder) {
  SetFrame(1, 0, 0, 0, red, 5, 0, 1);
  SetFrame(1, 0, 1, 0, green, 5, 0, 1);
  SetFrame(1, 0, 2, 0, blue, 5, 0, 1);
  Place(3, 0, 100, 100, 1);   // red, layer 1
  Place(4, 1, 100, 100, -1);  // green, layer -1
  Place(6, 2, 100, 100, 1);   // blue, layer 1, later slot
  Place(7, 2, 300, 100, 1);
  ActorTable[7].frozen = 1;  // frozen actors are still drawn
  Place(8, 0, 500, 100, 1);
  ActorTable[8].life = 0;  // free ones are not
  UpdateActorHighWater();
  ActorTable[8].life = 0;

  DrawActorsOfLayer(-1);
  EXPECT_EQ(Pixel(100, 100), Green);
  DrawActorsOfLayer(1);
  EXPECT_EQ(Pixel(100, 100), Blue);
  EXPECT_EQ(Pixel(300, 100), Blue);
  EXPECT_EQ(Pixel(500, 100), 0u);
  Clear();
  DrawActorsOfLayer(0);
  EXPECT_EQ(Pixel(100, 100), 0u);
}

// The whole pass sorts each layer's actors out once; the picture must be the one the
// layer-by-layer calls give, with the hook between each layer's tiles and actors.
TEST_F(DrawTest, TheLayerPassDrawsWhatLayerByLayerCallsDraw) {
  SetFrame(1, 0, 0, 0, red, 5, 0, 1);
  SetFrame(1, 0, 1, 0, green, 5, 0, 1);
  SetFrame(1, 0, 2, 0, blue, 5, 0, 1);
  Place(3, 0, 100, 100, 1);
  Place(4, 1, 100, 100, -1);
  Place(6, 2, 100, 100, 1);  // over slot 3 in the same layer
  Place(7, 1, 300, 100, 1);
  Place(9, 2, 290, 95, -1);   // under slot 7: a lower layer, a later slot
  Place(11, 0, 500, 100, 5);  // outside the pass
  Place(12, 0, 600, 100, 0);
  ActorTable[12].life = 0;
  UpdateActorHighWater();

  for (int layer = -2; layer <= 2; ++layer) DrawActorsOfLayer(layer);
  const std::vector<std::uint32_t> expected(plat::Framebuffer(),
                                            plat::Framebuffer() + plat::ScreenWidth * plat::ScreenHeight);
  Clear();
  static std::vector<int> hooked;
  hooked.clear();
  DrawWorldLayers(-2, 2, [](int layer) { hooked.push_back(layer); });
  EXPECT_EQ(hooked, (std::vector<int>{-2, -1, 0, 1, 2}));
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), plat::Framebuffer()));
  EXPECT_EQ(Pixel(100, 100), Blue);
  EXPECT_EQ(Pixel(300, 100), Green);
  EXPECT_EQ(Pixel(500, 100), 0u);
  EXPECT_EQ(Pixel(600, 100), 0u);
}

TEST_F(DrawTest, OffsetsMirrorWithTheFacingAndTheCameraShiftsTheWorld) {
  SetFrame(1, 0, 0, 0, red, 5, 0, 1);
  AnimTable[1][0][0][0].offsetX = 20;
  AnimTable[1][0][0][0].offsetY = 10;
  Place(5, 0, 300, 300);
  CameraX = 100;
  CameraY = 50;
  DrawActorsOfLayer(0);  // facing left: the image sits offsetX to the right
  EXPECT_EQ(Pixel(220, 260), Red);
  EXPECT_EQ(Pixel(180, 260), 0u);
  Clear();
  ActorTable[5].facing = 1;
  DrawActorsOfLayer(0);
  EXPECT_EQ(Pixel(180, 260), Red);
  EXPECT_EQ(Pixel(220, 260), 0u);
}

// Offsets and positions from damaged data, at the ends of the int range and past it:
// nothing shows, and no arithmetic or conversion on the way overflows.
TEST_F(DrawTest, OffsetsAndPositionsPastTheIntRangeDrawNothing) {
  constexpr int top = std::numeric_limits<int>::max();
  constexpr int bottom = std::numeric_limits<int>::min();
  struct Case {
    int offsetX, offsetY, facing;
    float x, y;
  };
  const Case cases[] = {
      {bottom, top, 0, 300, 300}, {top, bottom, 0, 300, 300}, {bottom, bottom, 1, 300, 300},
      {top, top, 1, 300, 300},    {0, 0, 0, 3e9f, -3e9f},     {0, 0, 1, -1e30f, 1e30f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offsetX << "," << c.offsetY << " facing " << c.facing);
    SetFrame(1, 0, 0, 0, red, 5, 0, 1);
    AnimTable[1][0][0][0].offsetX = c.offsetX;
    AnimTable[1][0][0][0].offsetY = c.offsetY;
    Place(5, 0, c.x, c.y);
    ActorTable[5].facing = c.facing;
    Clear();
    DrawActorsOfLayer(0);
    for (int y = 0; y < plat::ScreenHeight; y += 7)
      for (int x = 0; x < plat::ScreenWidth; x += 7) ASSERT_EQ(Pixel(x, y), 0u) << x << "," << y;
  }
  // A figure's barrier far out on the floor stays a rectangle of numbers that exist.
  ResetAllActors();
  BlockCollisionCount = 0;
  const int slot = SpawnActor(20, ActorKind::Effect, 3e9f, -3e9f, 54, 0, 0, 0, -1, 0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(BlockCollisionCount, 1);
  EXPECT_LT(BlockCollisionTable[0].x1, BlockCollisionTable[0].x2);
}

TEST_F(DrawTest, TheBattleStartWipeIsClippedToItsHalfOfTheScreen) {
  // Effects show row 0 of the image set named by their motion.
  SetFrame(4, 9, 0, 0, red, 5, 0, 1);
  Actor& a = ActorTable[20];
  a.kind = ActorKind::Effect;
  a.number = 34;
  a.motion = 9;
  a.life = 1;
  a.scale = 1;
  a.alpha = 255;
  DrawActor(34, 4, 642, 100, 9, 20);
  EXPECT_EQ(Pixel(638, 100), Red);
  EXPECT_EQ(Pixel(641, 100), 0u);
  EXPECT_EQ(plat::CurrentDrawState().clipX2, plat::ScreenWidth);  // restored afterwards
}

struct TileTest : DrawTest {
  void SetUp() override {
    DrawTest::SetUp();
    BlockAnimTable[7][0] = {red, 1, 0, 0, 2, 8, 8, 0};
    BlockAnimTable[7][1] = {green, 1, 0, 0, 0, 8, 8, 0};
    BlockAnimTable[105][0] = {red, 100, 0, 0, 1, 8, 8, 0};
    BlockAnimTable[106][0] = {blue, 100, 0, 0, 1, 8, 8, 0};
    CurrentFloor = 2;
  }
  static void AddTile(float x, float y, int type, int layer = 0, int alpha = 255) {
    BlockTileTable[BlockTileCount++] = {x, y, type, alpha, layer, 0, 0};
  }
};

TEST_F(TileTest, TilesAnimateOnlyWhenTheirLayerIsDrawn) {
  AddTile(100, 100, 7, 2);
  AddTile(200, 100, 7, 3);
  std::vector<std::uint32_t> seen;
  for (int i = 0; i < 4; ++i) {
    DrawBlockTilesOfLayer(2);
    seen.push_back(Pixel(100, 100));
  }
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{Green, Red, Green, Red}));
  EXPECT_EQ(BlockTileTable[1].animTick, 0);
  EXPECT_EQ(Pixel(200, 100), 0u);

  CameraX = 50;
  BlockTileTable[0].alpha = 128;
  Clear();
  DrawBlockTilesOfLayer(2);
  const std::uint32_t half = Pixel(50, 100);
  EXPECT_NE(half, 0u);
  EXPECT_NE(half, Red);
  EXPECT_NE(half, Green);
}

TEST_F(TileTest, ChestsOpenByTheirFlagAndStayOpen) {
  // Eleven chest tiles on floor 2: chest k reads flag 20 + k; the eleventh has no flag.
  for (int k = 0; k < 11; ++k) AddTile(10 + 20.0f * k, 300, 105);
  auto flags = CurrentRecord().ChestFlags();
  flags[20 + 1] = 1;
  flags[30] = 1;  // floor 3's first chest: never floor 2's eleventh
  DrawBlockTilesOfLayer(0);
  EXPECT_EQ(BlockTileTable[0].type, 105);
  EXPECT_EQ(BlockTileTable[1].type, 106);
  EXPECT_EQ(BlockTileTable[10].type, 105);
  EXPECT_EQ(Pixel(32, 300), Blue);
  flags[20 + 1] = 0;
  DrawBlockTilesOfLayer(0);
  EXPECT_EQ(BlockTileTable[1].type, 106);

  CurrentFloor = -1;  // no floor: no flag is read
  BlockTileTable[0].type = 105;
  flags[0] = 1;
  DrawBlockTilesOfLayer(0);
  EXPECT_EQ(BlockTileTable[0].type, 105);
}

TEST_F(TileTest, TilesOutsideTheViewAndUnknownTypesAreNotDrawn) {
  AddTile(-104, 100, 7);  // reaches to x -96: just outside the margin
  AddTile(100, 100, 300);
  AddTile(100, 200, 42);  // a type with no frames
  DrawBlockTilesOfLayer(0);
  EXPECT_EQ(Pixel(100, 100), 0u);
  EXPECT_EQ(Pixel(100, 200), 0u);
  BlockTileCount = BlockTileCapacity + 5;  // a count past the table is held to it
  DrawBlockTilesOfLayer(0);
}

TEST(Digits, TopDigitAndDigits) {
  struct Case {
    int n, top;
    std::vector<int> digits;  // positions 0..7
  };
  const Case cases[] = {
      {0, 0, {0, 16, 16, 16, 16, 16, 16, 16}},
      {1234, 3, {4, 3, 2, 1, 16, 16, 16, 16}},
      {10000000, 7, {0, 0, 0, 0, 0, 0, 0, 1}},
      {123456789, 7, {9, 8, 7, 6, 5, 4, 3, 12}},  // the top position takes what is left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTopDigitIndex(c.n), c.top) << c.n;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(GetDigit(c.n, i), c.digits[i]) << c.n << " @" << i;
  }
  EXPECT_EQ(GetDigit(5, 9), 16);
  EXPECT_EQ(GetDigit(5, -1), 16);
}

TEST_F(DrawTest, NumberPopupsLayTheirDigitsRightToLeft) {
  const std::uint32_t colours[10] = {0x101010, 0x202020, 0x303030, 0x404040, 0x505050,
                                     0x606060, 0x707070, 0x808080, 0x909090, 0xA0A0A0};
  for (int d = 0; d < 10; ++d) {
    const std::string path = "img/num/00/0" + std::to_string(d) + ".png";
    WritePicture(path, 4, 4, colours[d]);
  }
  LoadNumberFonts();
  ASSERT_GT(NumberFontImages[0][9], 0);
  EXPECT_EQ(NumberFontImages[0][10], -1);  // the series stops at the first gap

  auto popup = [](int slot, int number, float x, float y, int value, int set) {
    Actor& a = ActorTable[slot];
    a.kind = ActorKind::Effect;
    a.life = 1;
    a.number = number;
    a.centerX = x;
    a.centerY = y;
    a.param1 = value;
    a.param3 = set;
  };
  popup(20, 0, 200, 115, 1234, 0);
  popup(21, 0, 200, 215, 0, 0);
  popup(22, 0, 400, 115, -57, 0);         // no glyph for a negative digit
  popup(23, 0, 400, 215, 7, 9);           // no such digit set
  popup(24, 0, 600, 115, 2000000000, 0);  // a top digit of 20 has no glyph
  DrawNumberPopups();
  EXPECT_EQ(Pixel(182, 100), colours[1]);
  EXPECT_EQ(Pixel(200, 100), colours[2]);
  EXPECT_EQ(Pixel(218, 100), colours[3]);
  EXPECT_EQ(Pixel(236, 100), colours[4]);
  EXPECT_EQ(Pixel(209, 200), colours[0]);
  EXPECT_EQ(Pixel(200, 200), 0u);
  EXPECT_EQ(Pixel(427, 200), 0u);
  EXPECT_EQ(Pixel(600 + 9 * 8 - 18 * 7, 100), 0u);
  EXPECT_EQ(Pixel(600 + 9 * 8, 100), colours[0]);
  EXPECT_EQ(plat::CurrentDrawState().blendMode, 0);
}

// The pop-ups a layer pass noted are the ones drawn: in slot order (a fading pop-up's
// blend carries to the next pop-up, so order shows), one spawned after the pass still
// shows, one cleared after it does not, and the picture is the same with or without
// a pass before it.
TEST_F(DrawTest, NumberPopupsAfterALayerPassAreThoseOfTheWholePool) {
  WritePicture("img/num/00/00.png", 4, 4, 0x808080);
  WritePicture("img/num/00/01.png", 4, 4, 0x404040);
  LoadNumberFonts();
  ASSERT_GT(NumberFontImages[0][1], 0);
  auto popup = [](int slot, int number, float x, int value, int frame) {
    const int s = SpawnActor(slot, ActorKind::Effect, x, 100, number, 0, value, 0, 0, 0);
    ASSERT_EQ(s, slot);
    ActorTable[s].stateFrame = frame;
  };
  auto picture = [] { return std::vector<std::uint32_t>(plat::Framebuffer(), plat::Framebuffer() + 120 * 1280); };
  struct Case {
    bool pass, spawnAfter, clearAfter;
  };
  std::vector<std::uint32_t> plain;
  for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, false},
                       Case{true, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "pass " << c.pass << " spawn " << c.spawnAfter << " clear "
                                      << c.clearAfter);
    ResetAllActors();
    Clear();
    std::fill_n(plat::Framebuffer(), 120 * 1280, 0x202020u);
    popup(30, 23, 100, 1, 40);  // fading: strength 100, left on for the next
    popup(31, 0, 100, 0, 0);
    popup(40, 0, 300, 1, 0);
    if (c.spawnAfter) ResetActor(40);
    UpdateActorHighWater();
    if (c.pass) DrawWorldLayers(-1, 1, nullptr);
    if (c.spawnAfter) popup(40, 0, 300, 1, 0);
    if (c.clearAfter) ResetActor(31);
    std::fill_n(plat::Framebuffer(), 120 * 1280, 0x202020u);
    DrawNumberPopups();
    if (!c.pass) {
      plain = picture();
      EXPECT_NE(Pixel(110, 86), 0x202020u);  // the counting pop-up, blended by the fading one
      EXPECT_NE(Pixel(310, 86), 0x202020u);  // the last slot's
      continue;
    }
    std::vector<std::uint32_t> want = plain;
    if (c.clearAfter) {  // slot 31's pop-up is gone: draw the others alone for the picture
      ResetAllActors();
      popup(30, 23, 100, 1, 40);
      popup(40, 0, 300, 1, 0);
      std::fill_n(plat::Framebuffer(), 120 * 1280, 0x202020u);
      DrawNumberPopups();
      want = picture();
      EXPECT_NE(want, plain);
    }
    EXPECT_EQ(picture(), want);
  }
}

TEST_F(DrawTest, WindowBoxesAndColourSchemes) {
  SaveRecord& rec = CurrentRecord();
  ApplyWindowColourScheme(2);
  EXPECT_EQ(static_cast<unsigned>(rec.windowFillColour()), MakeColor(40, 80, 160));
  EXPECT_EQ(static_cast<unsigned>(rec.windowFrameColour()), ColourWhite);
  EXPECT_EQ(static_cast<unsigned>(rec.windowTextColour()), ColourWhite);
  rec.windowType() = 4;
  ApplyWindowColourScheme(-1);
  EXPECT_EQ(static_cast<unsigned>(rec.windowFillColour()), MakeColor(153, 105, 102));
  EXPECT_EQ(rec.windowType(), 4);
  ApplyWindowColourScheme(7);  // unknown: nothing changes
  EXPECT_EQ(static_cast<unsigned>(rec.windowTextColour()), ColourBlack);

  rec.windowFillColour() = static_cast<int>(Grey);
  rec.windowFrameColour() = static_cast<int>(Red);
  DrawWindowBox(10, 10, 60, 40, -1, -1, 2);
  EXPECT_EQ(Pixel(10, 10), Red);
  EXPECT_EQ(Pixel(11, 11), Red);
  EXPECT_EQ(Pixel(12, 12), Grey);
  EXPECT_EQ(Pixel(30, 25), Grey);
  // An explicit white frame is white, not the slot's colour.
  DrawWindowBox(100, 10, 150, 40, static_cast<int>(Blue), static_cast<int>(MakeColor(255, 255, 255)), 1);
  EXPECT_EQ(Pixel(100, 10), 0xFFFFFFu);
  EXPECT_EQ(Pixel(120, 20), Blue);
}

}  // namespace
