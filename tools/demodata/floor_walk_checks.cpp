// The rules that walk a built floor: to its talkers, onto its exits, past its boss and
// through its broken stones, the way the game moves the player.
#include <algorithm>
#include <cmath>
#include <optional>

#include "data_set.h"
#include "floor_rules.h"
#include "world/drop_shadow.h"

namespace demo::floorcells {

namespace {

bool StandsFree(const std::vector<Rect>& solids, const Rect& box) {
  return std::none_of(solids.begin(), solids.end(), [&](const Rect& b) { return Overlaps(box, b); });
}

// The boss symbols of a floor: any symbol but an encounter and the grey boss's copies
// (the first record of a floor is the real grey boss).
std::vector<const ObjectRecord*> BossesOf(const FloorFiles& f) {
  std::vector<const ObjectRecord*> out;
  for (std::size_t k = 0; k < f.objects.size(); ++k) {
    const ObjectRecord& o = f.objects[k];
    const bool named = o.type == object::Fairy || o.type == 11 || o.type == 12 || o.type == object::Stone ||
                       o.type == object::StoneWithRemains || o.type == object::Barrier ||
                       o.type == object::SavePoint || IsExit(o);
    if (named || o.type == object::Symbol) continue;
    if (o.type == object::GreyBoss && k != 0) continue;
    out.push_back(&o);
  }
  return out;
}

}  // namespace

void CheckTalkFromBelow(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out) {
  const std::vector<Rect> solids = SolidsOf(f);
  const std::vector<Span> stoppers = PlayerStoppers(f);
  for (const ObjectRecord& o : f.objects) {
    if (!IsTalkSpot(o.type)) continue;
    const Rect talk = TalkBoxOf(o);
    // Her feet are where her shadow lies, a row below her centre: the player stands with
    // her box's top below them, on floor she walks to, and walks up into the talk box.
    const Rect below = PlayerBoxAt({o.x, o.y + DropShadowBelowCentre + 1});
    if (!StandsFree(solids, below) || !cells.ReachedAt(o.x, below.y1 + 25)) {
      out.push_back(
          Format("floor %d: the talker at (%d, %d) has no floor to stand on below her feet: "
                 "she cannot be walked up to and talked to from below",
                 f.floor, o.x, o.y));
      continue;
    }
    Span player = SpanOf(below);
    bool met = false;
    for (int frame = 0; frame < 2 * Cell / WalkSpeed && !met; ++frame)
      met = StepPlayer(stoppers, player, Headings[3]) && SpansMeet(player, SpanOf(talk));
    if (!met)
      out.push_back(
          Format("floor %d: walking up to the talker at (%d, %d) from below does not meet her talk box",
                 f.floor, o.x, o.y));
  }
}

void CheckExitsStopHer(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out) {
  const std::vector<Rect> solids = SolidsOf(f);
  const std::vector<Span> stoppers = PlayerStoppers(f);
  for (const ObjectRecord& o : f.objects) {
    if (!IsExit(o)) continue;
    const int ex = CellOfPixel(o.x), ey = CellOfPixel(o.y);
    const Rect cell{ex * Cell, ey * Cell, ex * Cell + Cell, ey * Cell + Cell};
    const Span trigger = ExitTrigger(o);
    std::optional<std::string> miss;
    for (const Heading& h : Headings) {
      // Every place, across the way in, from which her box walks onto the exit's cell:
      // just short of it on the side she comes from.
      for (int across = -24 - 1; across <= Cell + 24 && !miss; across += 2) {
        Point centre{};
        if (h.dx == 0) {
          centre.x = cell.x1 + across;
          centre.y = h.dy < 0 ? cell.y2 + 1 : cell.y1 - 51;
        } else {
          centre.x = h.dx < 0 ? cell.x2 + 25 : cell.x1 - 25;
          centre.y = cell.y1 + across - 25;
        }
        const Rect start = PlayerBoxAt(centre);
        if (!StandsFree(solids, start) || !cells.ReachedAt(centre.x, centre.y + 25)) continue;
        Span player = SpanOf(start);
        bool entered = false, touched = SpansMeet(player, trigger);
        for (int frame = 0; frame < 3 * Cell / WalkSpeed && !touched; ++frame) {
          if (!StepPlayer(stoppers, player, h)) break;
          // on the cell: the middle of her box is, not a sliver of its edge
          const int mx = static_cast<int>((player.x1 + player.x2) / 2),
                    my = static_cast<int>((player.y1 + player.y2) / 2);
          entered = entered || (cell.x1 <= mx && mx < cell.x2 && cell.y1 <= my && my < cell.y2);
          touched = SpansMeet(player, trigger);
        }
        if (entered && !touched)
          miss = Format(
              "floor %d: walking %s from (%d, %d) she crosses the cell of the exit at (%d, %d) "
              "without stepping on it: no wall stops her on its trigger",
              f.floor, h.name, centre.x, centre.y, o.x, o.y);
      }
    }
    if (miss) out.push_back(*miss);
  }
}

void CheckBossBeforeTheWayOn(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out) {
  const std::vector<const ObjectRecord*> bosses = BossesOf(f);
  if (bosses.empty()) return;
  // A boss chases a player whose centre comes within 100 pixels of his: every cell with a
  // point that near is his.
  constexpr int Reach = 100;
  std::vector<std::uint8_t> closed(cells.ground.size(), 0);
  for (const ObjectRecord* b : bosses)
    for (int y = CellOfPixel(b->y - Reach); y <= CellOfPixel(b->y + Reach); ++y)
      for (int x = CellOfPixel(b->x - Reach); x <= CellOfPixel(b->x + Reach); ++x) {
        if (!Cells::Inside(x, y)) continue;
        const int nx = std::clamp(b->x, x * Cell, x * Cell + Cell),
                  ny = std::clamp(b->y, y * Cell, y * Cell + Cell);
        if ((nx - b->x) * (nx - b->x) + (ny - b->y) * (ny - b->y) < Reach * Reach)
          closed[Cells::At(x, y)] = 1;
      }
  for (int entry = 0; entry < 2; ++entry) {
    const Point a = ArrivalPoint(f.floor, entry);
    const std::vector<std::uint8_t> reached =
        cells.ReachFrom({CellOfPixel(a.x), CellOfPixel(a.y + 25)}, closed);
    for (const ObjectRecord& o : f.objects)
      if (o.type == object::ExitForward && cells.Is(reached, CellOfPixel(o.x), CellOfPixel(o.y)))
        out.push_back(
            Format("floor %d: from the arrival point (%d, %d) the way on at (%d, %d) is reached "
                   "without passing the boss at (%d, %d)",
                   f.floor, a.x, a.y, o.x, o.y, bosses.front()->x, bosses.front()->y));
  }
}

void CheckStonesOpenTheWay(const FloorFiles& f, const Cells& cells, std::vector<std::string>& out) {
  const Cells broken = CellsOf(f, SolidsWithStonesBroken(f));
  // Each stone by itself taken away: what it stood in front of.
  const std::vector<Rect> standing = SolidsOf(f);
  const std::vector<Rect> brokenSolids = SolidsWithStonesBroken(f);
  for (const Rect& stone : standing) {
    const bool isStone =
        std::none_of(brokenSolids.begin(), brokenSolids.end(),
                     [&](const Rect& b) {
                       return b.x1 == stone.x1 && b.y1 == stone.y1 && b.x2 == stone.x2 && b.y2 == stone.y2;
                     }) ||
        std::any_of(f.objects.begin(), f.objects.end(), [&](const ObjectRecord& o) {
          return o.type == object::StoneWithRemains && o.x == stone.x1 && o.y + 24 == stone.y1;
        });
    if (!isStone) continue;
    std::vector<Rect> without;
    for (const Rect& b : standing)
      if (&b != &stone) without.push_back(b);
    const Cells away = CellsOf(f, without);
    int cut = 0;
    Point first{};
    for (int y = 0; y < GridHeight; ++y)
      for (int x = 0; x < GridWidth; ++x) {
        // the stone's own cell is not behind it: its remains may stand there
        const bool own = Overlaps(stone, {x * Cell, y * Cell, x * Cell + Cell, y * Cell + Cell});
        if (!own && away.Is(away.reached, x, y) && !cells.Is(cells.reached, x, y) &&
            !broken.Is(broken.reached, x, y) && cut++ == 0)
          first = {x * Cell, y * Cell};
      }
    if (cut > 0)
      out.push_back(
          Format("floor %d: with the stone at (%d, %d) broken, %d cells it stood in front of, the "
                 "first at (%d, %d), are still cut off",
                 f.floor, stone.x1 + 32, stone.y1 + 8, cut, first.x, first.y));
  }
  // With the barriers open as well, no floor is left that nobody walks to.
  std::vector<Rect> open = brokenSolids;
  std::erase_if(open, [&](const Rect& b) {
    return std::any_of(f.objects.begin(), f.objects.end(), [&](const ObjectRecord& o) {
      return o.type == object::Barrier && o.x == b.x1 && o.y + 24 == b.y1;
    });
  });
  const Cells all = CellsOf(f, open);
  int sealed = 0;
  Point first{};
  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x)
      if (all.Walkable(x, y) && !all.Is(all.reached, x, y) && sealed++ == 0) first = {x * Cell, y * Cell};
  if (sealed > 0)
    out.push_back(
        Format("floor %d: %d floor cells, the first at (%d, %d), are reached from nowhere, even with "
               "every stone broken and every barrier open",
               f.floor, sealed, first.x, first.y));
}

}  // namespace demo::floorcells
