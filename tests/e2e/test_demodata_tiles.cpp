// Tiles look like what they do: the rule seen failing on slips planted in the floors and
// in the tile pictures, each reported by floor, place and picture; and the floors where it
// holds each hazard to its look held against the floors where the game gives it its effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "core/block_collision.h"
#include "data_set.h"
#include "field/field_fixture.h"
#include "floors.h"
#include "support/problem_lines.h"
#include "tile_checks.h"
#include "tiles.h"

namespace {

// Actor and effect pictures are left out: only the block pictures and the floors' files are
// loaded, which is all the tile checks read.
demo::DataSet TilesAndFloors() {
  demo::DataSet set;
  demo::AddBlockAnimations(set);
  demo::AddFloors(set);
  return set;
}

// A floor rebuilt with a change and written back.
void ChangeFloor(demo::DataSet& set, int floor, const std::function<void(demo::FloorFiles&)>& change) {
  // The floor is rebuilt from its generator, not read back from `set`, so an earlier change to the
  // same floor's files in `set` is dropped. Both the tile and the rectangle tables are written
  // again, so the two stay in step.
  demo::FloorFiles f = demo::BuildFloor(floor);
  change(f);
  set.AddText(demo::Format("img/script/Block%02dPos.csv", floor), demo::PosCsv(f));
  set.AddText(demo::Format("img/script/Block%02dCol.csv", floor), demo::ColCsv(f));
}

// One tile picture drawn as another.
void DrawAs(demo::DataSet& set, const std::string& path, const std::string& like) {
  // Copies the bytes of `like` under `path`; `at` throws if `like` is not in the set.
  set.Add(path, set.files.at(like));
}

// Every frame of a tile type painted as another picture, each pixel changed by `paint`.
void PaintAs(demo::DataSet& set, int type, const std::string& like,
             const std::function<demo::Rgba(demo::Rgba)>& paint) {
  // A failed decode ends only this helper, not the test, and nothing is painted.
  std::optional<demo::Canvas> c = demo::Canvas::DecodePng(set.files.at(like));
  ASSERT_TRUE(c) << like;
  for (int y = 0; y < c->Height(); ++y)
    for (int x = 0; x < c->Width(); ++x) c->Set(x, y, paint(c->Get(x, y)));
  // Frames are counted from 00 up to the first missing one. A type with no frame 00 is left
  // untouched, and each frame present gets the same painted picture.
  for (int frame = 0; set.files.count(demo::Format("img/block/Block%02d_%02d.png", type, frame)); ++frame)
    set.AddPng(demo::Format("img/block/Block%02d_%02d.png", type, frame), *c);
}

// Moves every rectangle with collision id `id`, leaving its tiles where they were.
void MoveRects(demo::FloorFiles& f, int id, float dx, float dy) {
  for (demo::RectRecord& r : f.rects)
    if (r.id == id) r.x += dx, r.y += dy;
}

struct Slip {
  const char* what;
  std::function<void(demo::DataSet&)> plant;
  std::vector<const char*> expected;  // words some reported line holds, each
};

// Each slip is planted on its own copy of the sound data. The test then asks only that some
// reported line holds each expected phrase; it does not check how many lines there are.
TEST(DemoDataTileChecks, TilesThatDoNotLookLikeWhatTheyDoAreCaught) {
  using namespace demo;
  const DataSet sound = TilesAndFloors();
  // The unchanged data must pass, and the test stops here if it does not, so the later lines can
  // be blamed on their slips.
  ASSERT_TRUE(CheckTileLooks(sound).empty()) << Joined(CheckTileLooks(sound));

  const std::vector<Slip> slips = {
      {"floor 3's lava rectangles a row below their tiles",
       [](DataSet& s) { ChangeFloor(s, 3, [](FloorFiles& f) { MoveRects(f, collision::Lava, 0, 64); }); },
       {"floor 3: a rectangle of lava on Block33_00.png, which looks like the floor's plain ground "
        "(Block33_00.png), "
        "at",
        "floor 3: Block10_00.png looks like the lava at", "but lies on no lava rectangle"}},
      {"floor 10's swamp tiles laid without their rectangles",
       [](DataSet& s) {
         ChangeFloor(s, 10, [](FloorFiles& f) {
           std::erase_if(f.rects, [](const RectRecord& r) { return r.id == collision::Swamp; });
         });
       },
       {"floor 10: Block12_00.png looks like the swamp at", "but lies on no swamp rectangle"}},
      {"the ice picture painted as the swamp",
       [](DataSet& s) { DrawAs(s, "img/block/Block11_00.png", "img/block/Block12_00.png"); },
       {"looks like the swamp at", "(Block11_00.png)"}},
      {"the lava's second frame painted as floor 3's ground",
       [](DataSet& s) { DrawAs(s, "img/block/Block10_01.png", "img/block/Block33_00.png"); },
       {"floor 3: a rectangle of lava on Block10_00.png, which looks like the floor's plain ground "
        "(Block33_00.png)"}},
      {"floor 3's wall painted as its ground",
       [](DataSet& s) { DrawAs(s, "img/block/Block53_00.png", "img/block/Block33_00.png"); },
       {"floor 3: Block53_00.png blocks but looks like the floor's plain ground (Block33_00.png)"}},
      {"a ground tile laid in floor 5's wall",
       [](DataSet& s) {
         ChangeFloor(s, 5, [](FloorFiles& f) {
           // Takes the first solid rectangle. Every tile laid at its corner becomes floor 5's
           // ground tile, which the check should name as Block35_00.png.
           const auto wall = std::find_if(f.rects.begin(), f.rects.end(),
                                          [](const RectRecord& r) { return r.id == collision::Solid; });
           for (TileRecord& t : f.tiles)
             if (t.x == wall->x && t.y == wall->y) t.type = tile::ThemeGround + 5;
         });
       },
       {"floor 5: Block35_00.png blocks but looks like the floor's plain ground (Block35_00.png)"}},
      {"floor 8's torches hung on floor 3's bricks",
       [](DataSet& s) {
         ChangeFloor(s, 8, [](FloorFiles& f) {
           for (TileRecord& t : f.tiles)
             if (t.type == tile::ThemeTorch + 8) t.type = tile::ThemeTorch + 3;
         });
       },
       {"floor 8: Block73_00.png blocks but does not look like the wall course it stands in "
        "(Block58_00.png)"}},
      {"floor 3's lava rectangles given the ice's id",
       [](DataSet& s) {
         ChangeFloor(s, 3, [](FloorFiles& f) {
           for (RectRecord& r : f.rects)
             if (r.id == collision::Lava) r.id = collision::Ice;
         });
       },
       {"floor 3: a rectangle of ice where ice does nothing", "looks like the ice at",
        "floor 3 (Block10_00.png)"}},
      {"a swamp rectangle on floor 4 left where no tile is laid",
       [](DataSet& s) {
         // A swamp rectangle far off the laid tiles, at (-640, -640), which the check must report
         // with those coordinates.
         ChangeFloor(s, 4, [](FloorFiles& f) { f.rects.push_back({-640, -640, collision::Swamp}); });
       },
       {"floor 4: a rectangle of swamp on a cell with no tile, at (-640, -640)"}},
      {"the lava painted as floor 3's ground, 36 levels lighter",
       [](DataSet& s) {
         PaintAs(s, tile::Lava, "img/block/Block33_00.png", [](Rgba p) {
           const auto lighter = [](std::uint8_t v) {
             // `v + 36` is computed as an int and clamped before narrowing, so bright channels
             // stop at 255 rather than wrapping: 230 gives 255, and 100 gives 136.
             return static_cast<std::uint8_t>(std::min(255, v + 36));
           };
           return Rgba{lighter(p.r), lighter(p.g), lighter(p.b), p.a};
         });
       },
       {"floor 3: a rectangle of lava on Block10_00.png, which looks more like the floor's plain ground than "
        "like lava (molten red)"}},
      {"the lava painted a dull brown",
       [](DataSet& s) {
         // Every pixel becomes one opaque brown, which the check should judge nearer to swamp than
         // to lava.
         PaintAs(s, tile::Lava, "img/block/Block10_00.png", [](Rgba) { return Rgba{110, 70, 40, 255}; });
       },
       {"a rectangle of lava on Block10_00.png, which looks more like swamp (murky violet) than like lava"}},
      {"the pit painted as floor 11's wall",
       [](DataSet& s) { DrawAs(s, "img/block/Block13_00.png", "img/block/Block61_00.png"); },
       {"floor 11: Block61_00.png looks like the pit at"}},
  };
  for (const Slip& slip : slips) {
    SCOPED_TRACE(slip.what);
    // A fresh copy for each slip, so slips never pile up on one another.
    DataSet broken = sound;
    slip.plant(broken);
    const std::vector<std::string> problems = CheckTileLooks(broken);
    for (const char* words : slip.expected)
      EXPECT_TRUE(AnyProblemMentions(problems, words)) << words << "\n" << Joined(problems);
  }
}

// Every hazard laid over a room around each floor's start, the player walked across it:
// where the game burns, sinks, slides or drops her must be where the tile rule says the
// hazard acts, or a floor the rule leaves alone shows a hazard the player cannot see.
struct HazardFloorsTest : fieldtest::FieldFixture {
  // What the game did to the player on the hazard; "" when nothing.
  std::string WhatTheHazardDid(int floor, int id) {
    // Only the floor's first start position (index 0) is used.
    const CameraStart c = FloorStartCamera(floor, 0);
    // For a camera start of (0, 0) this gives x = 640 - 32 - 192 = 416 and y = 360 - 16 - 128 =
    // 216. The 7 x 5 room of 64-px cells then spans x 416..864 and y 216..536, three cells to the
    // left and two rows above the middle cell.
    const int x = static_cast<int>(c.x) + 640 - 32 - 3 * 64, y = static_cast<int>(c.y) + 360 - 16 - 2 * 64;
    std::vector<std::string> hazard;
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 7; ++i) hazard.push_back(Cell(x + 64 * i, y + 64 * j, id));
    // The room is written before `Enter`, so the floor it loads holds the hazard cells.
    WriteRoom(floor, x, y, 7, 5, hazard, {});
    Enter(floor);
    Step();  // nothing moves on the frame after a load
    const float startX = Player().centerX;
    std::string did;
    // Up to six steps to the right, stopping at the first step that shows an effect. Within one
    // step the later checks override the earlier ones, so a drop beats a slide, and a slide beats
    // damage.
    for (int i = 0; i < 6 && did.empty(); ++i) {
      Step({ButtonRight});
      if (FloorDamage > 0) did = "hurt her";
      if (OnIce == 1) did = "slid her";
      if (FloorExitTimer > 0) did = "dropped her";
    }
    // Without this, a player who never moved would return "" and pass as a floor where the hazard
    // does nothing.
    EXPECT_TRUE(!did.empty() || Player().centerX > startX) << "the player never walked on floor " << floor;
    return did;
  }
};

TEST_F(HazardFloorsTest, EachHazardActsOnTheFloorsTheTileRuleGivesIt) {
  struct Hazard {
    int id;
    const char* name;
    const char* does;
  };
  const Hazard hazards[] = {{demo::collision::Lava, "lava", "hurt her"},
                            {demo::collision::Swamp, "swamp", "hurt her"},
                            {demo::collision::Ice, "ice", "slid her"},
                            {demo::collision::Pit, "pit", "dropped her"}};
  // Each floor is tried with each hazard, and each pair gets its own freshly written room and a
  // new entry.
  for (int floor : demo::FloorNumbers)
    for (const Hazard& h : hazards) {
      const std::string did = WhatTheHazardDid(floor, h.id);
      const bool acts = demo::HazardActsOn(h.id, floor);
      // The hazard must show exactly its own effect where the rule says it acts, and no effect at
      // all where it does not.
      EXPECT_EQ(did, acts ? h.does : "")
          << "floor " << floor << ": the tile rule says " << h.name << (acts ? " acts" : " does nothing");
    }
}

}  // namespace
