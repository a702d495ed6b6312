// The generator's floor rules, each seen failing on a slip planted in a sound floor, and
// the view rule the build does not run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "floor_rules.h"
#include "floors.h"
#include "support/problem_lines.h"
#include "tiles.h"

namespace {

// A mutation of a sound floor and the rule it must trip.
struct Breakage {
  const char* what;
  int floor;
  std::function<void(demo::FloorFiles&)> apply;
  const char* expected;
};

// The camera follows the player without a bound: from wherever she can stand, the whole
// 1280 x 720 view must fall on tiles of the floor (walls at its edge), never on the
// black behind them. The generator lays that wall; nothing in the build checks it.
// Returns how many views show black, and the first cell standing in which one does.
int ViewsShowingBlack(const demo::FloorFiles& f, std::pair<int, int>& example) {
  std::set<std::pair<int, int>> tiles, solid;
  auto cell = [](float v) { return static_cast<int>(std::floor(v / 64)); };
  for (const demo::TileRecord& t : f.tiles) {
    tiles.insert({cell(t.x), cell(t.y)});
    if (t.type == demo::tile::ThemeWall + demo::ThemeOfFloor(f.floor)) solid.insert({cell(t.x), cell(t.y)});
  }
  for (const demo::RectRecord& r : f.rects)
    if (r.id == demo::collision::Solid) solid.insert({cell(r.x), cell(r.y)});
  int uncovered = 0;
  for (const auto& [x, y] : tiles) {
    if (solid.count({x, y})) continue;
    // A centre anywhere in this cell sees cells x - 10 .. x + 10 and y - 6 .. y + 6.
    for (int vy = y - 6; vy <= y + 6; ++vy)
      for (int vx = x - 10; vx <= x + 10; ++vx)
        if (!tiles.count({vx, vy}) && uncovered++ == 0) example = {x, y};
  }
  return uncovered;
}

TEST(DemoDataChecks, TheViewFromEveryFloorCellIsCoveredByTiles) {
  for (int floor : demo::FloorNumbers) {
    std::pair<int, int> example{};
    EXPECT_EQ(ViewsShowingBlack(demo::BuildFloor(floor), example), 0)
        << "floor " << floor << ": standing in cell " << example.first << "," << example.second
        << " shows black";
  }
  // Seen failing: the wall's outermost column taken away.
  demo::FloorFiles f = demo::BuildFloor(3);
  const float left = std::min_element(f.tiles.begin(), f.tiles.end(), [](const auto& a, const auto& b) {
                       return a.x < b.x;
                     })->x;
  std::erase_if(f.tiles, [&](const demo::TileRecord& t) { return t.x == left; });
  std::pair<int, int> example{};
  EXPECT_GT(ViewsShowingBlack(f, example), 0);
}

// Puts the floor's first exit of a type at an offset from a point.
void MoveExit(demo::FloorFiles& f, int type, demo::Point from, int dx, int dy) {
  const auto exit =
      std::find_if(f.objects.begin(), f.objects.end(), [&](const auto& o) { return o.type == type; });
  ASSERT_NE(exit, f.objects.end());
  exit->x = from.x + dx;
  exit->y = from.y + dy;
}

// The n-th object of a type in the floor's file.
demo::ObjectRecord& NthObject(demo::FloorFiles& f, int type, int n = 0) {
  for (demo::ObjectRecord& o : f.objects)
    if (o.type == type && n-- == 0) return o;
  ADD_FAILURE() << "floor " << f.floor << " has no object " << type;
  static demo::ObjectRecord none;
  return none;
}

// The n-th chest moved, its tile and its rectangle together, to a world place.
void MoveChest(demo::FloorFiles& f, int n, float x, float y) {
  int tile = n, rect = n;
  for (demo::TileRecord& t : f.tiles)
    if (t.type == demo::tile::Chest && tile-- == 0) t.x = x, t.y = y;
  for (demo::RectRecord& r : f.rects)
    if (r.id == demo::collision::Chest && rect-- == 0) r.x = x, r.y = y;
  if (tile >= 0 || rect >= 0) ADD_FAILURE() << "floor " << f.floor << " has no chest " << n;
}

TEST(DemoDataChecks, BrokenFloorsAreCaught) {
  using demo::FloorFiles;
  const std::vector<Breakage> cases = {
      {"chest rectangles out of their tiles' order", 0,
       [](FloorFiles& f) { std::swap(f.rects[0], f.rects[1]); }, "different places"},
      {"a chest tile too few", 2,
       [](FloorFiles& f) {
         f.tiles.erase(
             std::find_if(f.tiles.begin(), f.tiles.end(), [](const auto& t) { return t.type == 105; }));
       },
       "chest tiles where"},
      {"a way back from the hub", 0,
       [](FloorFiles& f) {
         f.objects.push_back({2720, 517, 60});
       },
       "way back from a first floor"},
      {"no way on", 5,
       [](FloorFiles& f) { std::erase_if(f.objects, [](const auto& o) { return o.type == 61; }); },
       "no way on"},
      {"an encounter on the shop floor", 1,
       [](FloorFiles& f) {
         f.objects.push_back({6000, 500, 0});
       },
       "without enemies"},
      {"the real grey boss not first", 11, [](FloorFiles& f) { std::swap(f.objects[0], f.objects[1]); },
       "real grey boss"},
      {"a stone on a floor that does not number stones", 3,
       [](FloorFiles& f) {
         f.objects.push_back({640, 640, 20});
       },
       "breakable stones"},
      {"a sixth talk spot in the hub", 0,
       [](FloorFiles& f) {
         f.objects.push_back({2600, 700, 10});
       },
       "6 talk spots"},
      {"the boss of floor 2 missing", 2,
       [](FloorFiles& f) { std::erase_if(f.objects, [](const auto& o) { return o.type == 99; }); },
       "boss is missing"},
      {"a tile after floor 4's vanishing lava", 4,
       [](FloorFiles& f) {
         f.tiles.push_back({640, 640, 30});
       },
       "lost once the boss falls"},
      {"a wall across the arrival point", 7,
       [](FloorFiles& f) {
         const demo::Point p = demo::ArrivalPoint(7, 1);
         f.rects.push_back(
             {static_cast<float>(p.x / 64 * 64), static_cast<float>((p.y + 25) / 64 * 64), 1000});
       },
       "stands in a wall"},
      {"a hole in the outer wall", 12,
       [](FloorFiles& f) {
         // a wall straight above a floor cell, not a corner the player cannot pass
         auto floorBelow = [&](const demo::RectRecord& r) {
           return std::any_of(f.tiles.begin(), f.tiles.end(), [&](const auto& t) {
             return t.x == r.x && t.y == r.y + 64 &&
                    t.type == demo::tile::ThemeGround + demo::ThemeOfFloor(12);
           });
         };
         const auto wall = std::find_if(f.rects.begin(), f.rects.end(),
                                        [&](const auto& r) { return r.id == 1000 && floorBelow(r); });
         f.rects.erase(wall);
       },
       "opens onto the void"},
      {"a chest walled in", 20,
       [](FloorFiles& f) {
         const auto& c = f.rects[0];  // chest 0, against the room's top wall
         for (float dx : {-64.0f, 64.0f}) f.rects.push_back({c.x + dx, c.y, 1000});
         f.rects.push_back({c.x, c.y + 64, 1000});
       },
       "chest 0 cannot be reached"},
      {"an arena cut off from its start", 13,
       [](FloorFiles& f) {
         for (int x = 10; x <= 16; ++x) f.rects.push_back({static_cast<float>(x * 64), 30 * 64, 1000});
       },
       "arena above y 620"},
      {"a pit off floor 11", 9,
       [](FloorFiles& f) {
         f.rects.push_back({640, 640, 1005});
       },
       "pit off floor 11"},
      // An arrow held on from the exit taken to get here must not walk her into another.
      {"the way back level with the arrival point, to its left", 2,
       [](FloorFiles& f) { MoveExit(f, 60, demo::ArrivalPoint(2, 0), -192, 25); },
       "walking left from the arrival"},
      {"the hub's second way down level with the gallery's arrival point", 0,
       [](FloorFiles& f) {
         auto second =
             std::find_if(f.objects.begin(), f.objects.end(), [](const auto& o) { return o.type == 61; });
         second = std::find_if(second + 1, f.objects.end(), [](const auto& o) { return o.type == 61; });
         second->x = 832;
         second->y = 2993;
       },
       "walking right from the arrival"},
      {"the arena's way back straight below its arrival point", 13,
       [](FloorFiles& f) { MoveExit(f, 60, demo::ArrivalPoint(13, 0), 0, 25 + 192); },
       "walking down from the arrival"},
      {"the way on straight above the far arrival point", 7,
       [](FloorFiles& f) { MoveExit(f, 61, demo::ArrivalPoint(7, 1), 0, 25 - 128); },
       "walking up from the arrival"},
      // A chest in the room's top row, moved a cell up into the wall above it: still
      // beside a cell the player reaches, but no longer on the floor.
      {"a chest in the wall course", 2,
       [](FloorFiles& f) {
         const auto chest =
             std::find_if(f.tiles.begin(), f.tiles.end(), [](const auto& t) { return t.type == 105; });
         chest->y -= 64;
         f.rects[0].y -= 64;
       },
       "chest 0 at"},
      {"an encounter inside the corridor's wall", 2, [](FloorFiles& f) { NthObject(f, 0).y -= 128; },
       "symbol (type 0)"},
      {"the boss out in the void", 2,
       [](FloorFiles& f) {
         NthObject(f, 99).x = 200;
         NthObject(f, 99).y = 200;
       },
       "symbol (type 99)"},
      // A fairy two rows above the room's last let down 200 pixels, into the wall below:
      // her cell still lies beside the room, but her box no longer reaches into it.
      {"a talk spot inside the wall below her room", 3, [](FloorFiles& f) { NthObject(f, 10).y += 200; },
       "talk spot at"},
      // Seen from where the player arrives, no chest may lie under the minimap in the
      // screen's top-left corner: a chest put back in the hub hall's corner, one moved
      // up-left of the first floor's arrival from the hub, and one touching only the
      // minimap's frame from a loaded save's arrival.
      {"the hub's first chest back in the hall's top-left corner", 0,
       [](FloorFiles& f) { MoveChest(f, 0, 35 * 64, 3 * 64); },
       "chest 0 at (2240, 192) lies under the minimap"},
      {"a chest up-left of the arrival from the hub", 1,
       [](FloorFiles& f) {
         const demo::Point a = demo::ArrivalPoint(1, 0);
         MoveChest(f, 1, static_cast<float>(a.x - 640 + 150), static_cast<float>(a.y - 360 + 100));
       },
       "chest 1 at"},
      {"a chest whose cell meets only the minimap's frame", 7,
       [](FloorFiles& f) {
         const demo::Point a = demo::ArrivalPoint(7, 1);
         MoveChest(f, 0, static_cast<float>(a.x - 640 + 210), static_cast<float>(a.y - 360 + 50));
       },
       "lies under the minimap as the player arrives at (512, 408)"},
      // A talker is talked to from below, walking up into her talk box from open floor.
      {"a talker let down a row, her feet on her room's last row and the wall right below them", 3,
       [](FloorFiles& f) { NthObject(f, 10).y += 64; }, "no floor to stand on below her feet"},
      {"a shop's talker with a pillar below her feet", 1,
       [](FloorFiles& f) {
         const demo::ObjectRecord& o = NthObject(f, 10, 3);
         f.rects.push_back({static_cast<float>(o.x - 32), static_cast<float>(o.y + 96), 1000});
       },
       "no floor to stand on below her feet"},
      // An exit stands where walking stops her on its trigger: out in a hall's floor, a walk
      // across its circle beside the middle misses it.
      {"the way back out of its niche, two cells into the hall", 3,
       [](FloorFiles& f) {
         demo::ObjectRecord& exit = NthObject(f, 60);
         exit.x += exit.x < demo::ArrivalPoint(3, 0).x ? 128 : -128;
       },
       "without stepping on it"},
      {"the hub's first way down a cell short of its niche, on the carpet", 0,
       [](FloorFiles& f) { NthObject(f, 61).x -= 64; }, "without stepping on it"},
      // A lost battle returns the party to the far arrival point: the way on lies past the
      // boss from there as from the near one.
      {"the first boss waiting in the far hall beside the arrival point", 2,
       [](FloorFiles& f) {
         const demo::Point a = demo::ArrivalPoint(2, 1);
         NthObject(f, 99).x = a.x - 192;
         NthObject(f, 99).y = a.y;
       },
       "reached without passing the boss"},
      {"floor 9's way on moved into the far hall", 9,
       [](FloorFiles& f) {
         const demo::Point a = demo::ArrivalPoint(9, 1);
         NthObject(f, 61).x = a.x + 32;
         NthObject(f, 61).y = a.y - 128;
       },
       "reached without passing the boss"},
      // Broken stones open what they guard.
      {"floor 6's stone one that leaves remains, in its one-wide passage", 6,
       [](FloorFiles& f) { NthObject(f, 20).type = 21; }, "are still cut off"},
      {"the pocket behind floor 5's first stone sealed by wall", 5,
       [](FloorFiles& f) {
         // the passage's last cell before the pocket's flowers, both ways along its column
         const auto flowers = std::find_if(f.tiles.begin(), f.tiles.end(), [](const demo::TileRecord& t) {
           return t.type == demo::tile::Flowers;
         });
         ASSERT_NE(flowers, f.tiles.end());
         for (float dy : {-128.0f, 128.0f}) f.rects.push_back({flowers->x, flowers->y + dy, 1000});
       },
       "reached from nowhere"},
      {"two fairies side by side", 1,
       [](FloorFiles& f) {
         NthObject(f, 10, 1) = NthObject(f, 10, 0);
         NthObject(f, 10, 1).x += 64;
       },
       "too close for the player to step between"},
  };
  for (const Breakage& b : cases) {
    FloorFiles f = demo::BuildFloor(b.floor);
    b.apply(f);
    const auto problems = demo::CheckFloor(f);
    EXPECT_TRUE(AnyProblemMentions(problems, b.expected)) << b.what << ":\n" << Joined(problems);
  }
}

// Every floor's rooms as the rule sees them, for the eye: how many, and how many sizes
// and shapes among them.
TEST(DemoDataChecks, NoTwoRoomsOfAFloorLookAlike) {
  for (int floor : demo::FloorNumbers) {
    const demo::FloorFiles f = demo::BuildFloor(floor);
    const auto cells = demo::floorcells::CellsOf(f);
    const auto rooms = demo::floorcells::RoomsOf(f, cells);
    std::set<std::pair<int, int>> sizes;
    std::set<std::string> shapes;
    for (const auto& r : rooms) {
      sizes.insert({std::min(r.width, r.height), std::max(r.width, r.height)});
      std::string shape = r.look;
      for (char& c : shape) c = c == ' ' ? ' ' : '#';
      shapes.insert(std::to_string(r.width) + "x" + std::to_string(r.height) + shape);
    }
    std::printf("floor %2d: %zu rooms, %zu sizes, %zu shapes\n", floor, rooms.size(), sizes.size(),
                shapes.size());
    std::vector<std::string> problems;
    demo::floorcells::CheckRoomsDiffer(f, cells, problems);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
  }
}

// A room of floor 3 copied to an empty part of the grid, as it is, mirrored, and mirrored
// with its chest a cell to the side: the first two look alike, the third does not.
TEST(DemoDataChecks, ACopiedRoomIsToldFromADifferentOne) {
  const demo::FloorFiles sound = demo::BuildFloor(3);
  const auto rooms = demo::floorcells::RoomsOf(sound, demo::floorcells::CellsOf(sound));
  // a room with a chest in it
  const auto room = std::find_if(rooms.begin(), rooms.end(),
                                 [](const auto& r) { return r.look.find('C') != std::string::npos; });
  ASSERT_NE(room, rooms.end());
  const int x0 = (room->corner.x - 1) * 64, y0 = (room->corner.y - 1) * 64;
  const int x1 = (room->corner.x + room->width + 1) * 64, y1 = (room->corner.y + room->height + 1) * 64;
  constexpr int Down = 90 * 64;  // below everything the floor lays
  struct Case {
    const char* what;
    bool mirrored, chestMoved, alike;
  };
  for (const Case& c : {Case{"copied as it is", false, false, true}, Case{"mirrored", true, false, true},
                        Case{"mirrored, its chest a cell to the side", true, true, false}}) {
    demo::FloorFiles f = sound;
    auto place = [&](float x, float w) { return c.mirrored ? static_cast<float>(x0 + x1) - x - w : x; };
    bool moved = false;
    for (const demo::TileRecord& t : sound.tiles)
      if (t.x >= x0 && t.x < x1 && t.y >= y0 && t.y < y1) {
        demo::TileRecord copy{place(t.x, 64), t.y + Down, t.type};
        if (c.chestMoved && t.type == demo::tile::Chest && !moved) {
          f.tiles.push_back({copy.x, copy.y, demo::ThemeOfFloor(3) + demo::tile::ThemeGround});
          copy.x += 64;
          moved = true;
        }
        f.tiles.push_back(copy);
      }
    for (const demo::ObjectRecord& o : sound.objects)
      if (o.x >= x0 && o.x < x1 && o.y >= y0 && o.y < y1)
        f.objects.push_back({static_cast<int>(place(static_cast<float>(o.x), 0)), o.y + Down, o.type});
    std::vector<std::string> problems;
    demo::floorcells::CheckRoomsDiffer(f, demo::floorcells::CellsOf(f), problems);
    EXPECT_EQ(AnyProblemMentions(problems, "look alike"), c.alike) << c.what << ":\n" << Joined(problems);
  }
}

TEST(DemoDataChecks, FileTextsTheGameWouldMisreadAreCaught) {
  const demo::FloorFiles f = demo::BuildFloor(3);
  const std::string pos = demo::PosCsv(f), col = demo::ColCsv(f), ene = demo::EneCsv(f);
  struct Case {
    const char* what;
    std::string pos, col, ene;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"no line feed at the end", pos.substr(0, pos.size() - 1), col, ene, "no line feed"},
      {"a comment with a slash", pos, col + "640,640,1000 // wall\n", ene, "'/' inside data"},
      {"a blank line", pos, col, ene + "\n", "blank line"},
      {"an over-long cell", pos, col + std::string(70, '1') + ",0,1000\n", ene, "64 bytes"},
      {"a stray cell", pos, col, ene + "640,640\n", "whole records"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    demo::ParseFloorFiles(3, c.pos, c.col, c.ene, problems);
    EXPECT_TRUE(AnyProblemMentions(problems, c.expected)) << c.what << ":\n" << Joined(problems);
  }
}

// The rules on what the floors look like, over the floors' files and pictures and the
// tiles' animations as the generator makes them.
TEST(DemoDataChecks, BrokenFloorPicturesAreCaught) {
  demo::DataSet sound;
  demo::AddBlockAnimations(sound);
  demo::AddFloors(sound);
  {
    // Of the effect sets, only the shadow's: the fairies' shadow rule reads it.
    demo::DataSet effects;
    demo::AddEffectAnimations(effects);
    for (const char* path : {"img/effect/Effect183Anime.csv", "img/effect/effect183_00.png"})
      sound.Add(path, effects.files.at(path));
  }
  EXPECT_TRUE(demo::CheckFloorPictures(sound).empty()) << Joined(demo::CheckFloorPictures(sound));
  auto replaceText = [](demo::DataSet& set, const std::string& path, const std::string& from,
                        const std::string& to) {
    const demo::Bytes& bytes = set.files.at(path);
    std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    set.AddText(path, text.replace(at, from.size(), to));
  };
  // The floor's map as the generator draws it, moved right by a cell of the minimap.
  auto shifted = [](const demo::Canvas& map) {
    demo::Canvas c(map.Width() + demo::MapCellPixels, map.Height());
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x) c.Set(x + demo::MapCellPixels, y, map.Get(x, y));
    return c;
  };
  struct Case {
    const char* what;
    std::function<void(demo::DataSet&)> apply;
    const char* expected;
  };
  // A fairy's place in the floor's object file, rewritten.
  auto moveFairy = [&](demo::DataSet& s, int floor, const std::string& from, const std::string& to) {
    replaceText(s,
                "img/script/Block" + std::string(floor < 10 ? "0" : "") + std::to_string(floor) + "Ene.csv",
                from + ",10\n", to + ",10\n");
  };
  const std::vector<Case> cases = {
      // A fairy's shadow is drawn a row below her centre: from a room's last row it lies on
      // the wall, and beside a side wall it reaches into it.
      {"the gallery's fairy back on its last row",
       [&](demo::DataSet& s) { moveFairy(s, 0, "608,3040", "608,3168"); },
       "floor 0: the shadow of the fairy at (608, 3168)"},
      {"a fairy of the first floor's far hall against its side wall",
       [&](demo::DataSet& s) { moveFairy(s, 1, "352,544", "290,544"); },
       "floor 1: the shadow of the fairy at (290, 544)"},
      {"the fairy over floor 7's own shadow stood a cell to its left",
       [&](demo::DataSet& s) { moveFairy(s, 7, "735,386", "671,386"); },
       "floor 7: the shadow the game draws of its own at (735, 450) has no fairy over it"},
      {"the shadow's picture drawn lower by its frame's offset",
       [&](demo::DataSet& s) {
         replaceText(s, "img/effect/Effect183Anime.csv", "\n1,8,0,0,", "\n1,8,0,104,");
       },
       "floor 2: the shadow of the fairy"},
      {"a pillar drawn from its cell's top, hanging over the cell below",
       [&](demo::DataSet& s) { replaceText(s, "img/block/BlockAnime.csv", "\n8,8,0,-64,", "\n8,8,0,0,"); },
       "Block08_00.png: a tile 128 pixels tall"},
      {"a pillar lifted a whole cell too far",
       [&](demo::DataSet& s) { replaceText(s, "img/block/BlockAnime.csv", "\n9,8,0,-64,", "\n9,8,0,-128,"); },
       "Block09_00.png: a tile 128 pixels tall"},
      {"a ground tile wider than its column",
       [](demo::DataSet& s) { s.AddPng("img/block/Block31_00.png", demo::Canvas(96, 64, demo::White)); },
       "Block31_00.png: the tile reaches"},
      {"a map drawn at 8 pixels a cell",
       [](demo::DataSet& s) { s.AddPng("img/map/05.png", demo::MapPicture(demo::BuildFloor(5), false, 8)); },
       "img/map/05.png"},
      {"a map a cell off the minimap's place",
       [&](demo::DataSet& s) {
         s.AddPng("img/map/12.png", shifted(demo::MapPicture(demo::BuildFloor(12), false)));
       },
       "img/map/12.png"},
      {"floor 4's map with its lava drawn at 5 pixels a cell",
       [](demo::DataSet& s) { s.AddPng("img/map/04a.png", demo::MapPicture(demo::BuildFloor(4), true, 5)); },
       "img/map/04a.png"},
  };
  for (const Case& c : cases) {
    demo::DataSet set = sound;
    c.apply(set);
    const auto problems = demo::CheckFloorPictures(set);
    EXPECT_TRUE(AnyProblemMentions(problems, c.expected)) << c.what << ":\n" << Joined(problems);
  }
}

}  // namespace
