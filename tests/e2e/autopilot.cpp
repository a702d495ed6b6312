/*
 * Plays the headless game as a person would, one frame per Step through the step_ callback,
 * reading the game's globals after each frame to pick the next keys. Paths come from Dijkstra over
 * a 256x128 cell grid built from block collisions and objects. They are walked with held arrow
 * keys, or by steering velocity on ice. On top of walking it opens chests, talks, buys, recruits
 * and equips through the camp menu, and fights battles with a heal-below-two-fifths-else-attack
 * policy. The road routines chain these, log failures to log_, and count frames, battles, defeats
 * and heals. StartHeadlessProgram must prepare the seeded headless platform first.
 */
#include "e2e/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <queue>

#include "archive/file_layer.h"
#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/block_collision.h"
#include "core/block_tables.h"
#include "core/chest_table.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "field/camp_menu_state.h"
#include "field/field_shop.h"
#include "field/field_state.h"
#include "field/floor_state.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "scenes/ending.h"
#include "world/effect_numbers.h"

namespace autopilot {

namespace {

// Cells are CellSize pixels square, and cells outside this grid are treated as walls.
constexpr int GridWidth = 256, GridHeight = 128;
// How close, per axis, the box centre must come to a waypoint; ice gets more slack because the
// player slides past.
constexpr float Tolerance = 5;
constexpr float IceTolerance = 10;

int CellIndex(int cx, int cy) { return cy * GridWidth + cx; }
bool InGrid(int cx, int cy) { return cx >= 0 && cy >= 0 && cx < GridWidth && cy < GridHeight; }
// Uses floor, so a negative coordinate lands in a negative cell and fails InGrid instead of
// rounding to cell 0.
int CellOf(float v) { return static_cast<int>(std::floor(v / CellSize)); }

const Actor& Player() { return ActorTable[0]; }
WorldPoint BoxCentre() {
  const Actor& p = Player();
  return {(p.boxLeft + p.boxRight) / 2, (p.boxTop + p.boxBottom) / 2};
}

// Cells a damaging or sliding floor covers, so a path can go round them.
std::vector<int> HazardCosts() {
  std::vector<int> cost(static_cast<std::size_t>(GridWidth) * GridHeight, 0);
  for (int i = 0; i < BlockCollisionCount && i < BlockCollisionCapacity; ++i) {
    const BlockCollision& r = BlockCollisionTable[i];
    int extra = 0;
    switch (r.CollisionId) {
      case CollisionLava:
      case CollisionSwamp: extra = 30; break;
      case CollisionPit: extra = 1000; break;
      case CollisionIce: extra = 2; break;
      default: continue;
    }
    for (int cy = CellOf(r.y1); cy <= CellOf(r.y2 - 1); ++cy)
      for (int cx = CellOf(r.x1); cx <= CellOf(r.x2 - 1); ++cx)
        if (InGrid(cx, cy)) cost[static_cast<std::size_t>(CellIndex(cx, cy))] += extra;
  }
  return cost;
}

// Scans only up to the high-water mark, where effect actors in use end, and keeps live effects of
// the given number.
std::vector<int> Actors(int number) {
  std::vector<int> out;
  for (int s = FirstEffectSlot; s < ActorHighWater && s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    if (a.kind == ActorKind::Effect && a.life > 0 && a.number == number) out.push_back(s);
  }
  return out;
}

// Sums Manhattan steps from the start through each waypoint. Since waypoints are the corners of an
// axis-aligned walk, this is the length walked.
float PathLength(const std::vector<WorldPoint>& path, WorldPoint from) {
  float total = 0;
  for (const WorldPoint& p : path) {
    total += std::fabs(p.x - from.x) + std::fabs(p.y - from.y);
    from = p;
  }
  return total;
}

}  // namespace

// Runs one FindPath per goal, so the cost grows with the number of goals. Ties keep the earlier
// goal, and path is only written when a shorter one is found, so it is untouched when -1 is
// returned.
int NearestByPath(const std::vector<WorldPoint>& goals, std::vector<WorldPoint>& path) {
  int best = -1;
  float bestLength = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < goals.size(); ++i) {
    std::vector<WorldPoint> p = FindPath(BoxCentre(), goals[i]);
    if (p.empty()) continue;
    const float length = PathLength(p, BoxCentre());
    if (length < bestLength) {
      bestLength = length;
      best = static_cast<int>(i);
      path = std::move(p);
    }
  }
  return best;
}

std::vector<bool> BlockedCells() {
  std::vector<bool> blocked(static_cast<std::size_t>(GridWidth) * GridHeight, false);
  for (int i = 0; i < BlockCollisionCount && i < BlockCollisionCapacity; ++i) {
    const BlockCollision& r = BlockCollisionTable[i];
    if (!IsSolidCollisionId(r.CollisionId)) continue;
    // Bounds are inclusive; a rectangle ending on a cell's edge does not take that cell.
    for (int cy = CellOf(r.y1); cy <= CellOf(r.y2 - 1); ++cy)
      for (int cx = CellOf(r.x1); cx <= CellOf(r.x2 - 1); ++cx)
        if (InGrid(cx, cy)) blocked[static_cast<std::size_t>(CellIndex(cx, cy))] = true;
  }
  return blocked;
}

// Blocks exits other than the target, then runs Dijkstra over four-neighbour cells with step
// costs. It goes to the reachable open cell nearest the goal and returns only the first point, the
// turns and the last point.
std::vector<WorldPoint> FindPath(WorldPoint from, WorldPoint to) {
  std::vector<bool> blocked = BlockedCells();
  // An exit takes the player away at a touch: a path passes round every exit but the one
  // it leads to.
  for (int i = 0; i < BlockObjectCount && i < BlockObjectCapacity; ++i) {
    const BlockObject& o = BlockObjectTable[i];
    // Types 60 and 61 are the exits; TakeExit walks to 61 going forward and 60 going back.
    if (o.type != 60 && o.type != 61) continue;
    // An exit within a pixel of the target is the one being walked to, so its cells stay open.
    if (std::fabs(o.x - to.x) < 1 && std::fabs(o.y - to.y) < 1) continue;
    for (int cy = CellOf(o.y - 20 - 25 - CellSize); cy <= CellOf(o.y + 20 + 25); ++cy)
      for (int cx = CellOf(o.x - 2 - 24 - CellSize); cx <= CellOf(o.x + 2 + 24); ++cx)
        if (InGrid(cx, cy)) blocked[static_cast<std::size_t>(CellIndex(cx, cy))] = true;
  }
  const std::vector<int> hazard = HazardCosts();
  auto free = [&](int cx, int cy) {
    return InGrid(cx, cy) && !blocked[static_cast<std::size_t>(CellIndex(cx, cy))];
  };
  const int sx = CellOf(from.x), sy = CellOf(from.y);
  const int gx = CellOf(to.x), gy = CellOf(to.y);
  // A start outside the grid has no cell to search from. A blocked start cell is still expanded,
  // so a box overlapping a wall can walk out.
  if (!InGrid(sx, sy)) return {};
  // Cells beside a wall cost more: the box is narrower than a cell, but a path that
  // keeps to the middle of a corridor never scrapes a corner.
  auto stepCost = [&](int cx, int cy) {
    // For example, a corridor cell one wide with walls on both sides has six blocked neighbours
    // and costs 10 + 6 × 4 = 34. An open cell costs 10 plus any hazard.
    int c = 10 + hazard[static_cast<std::size_t>(CellIndex(cx, cy))];
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (!free(cx + dx, cy + dy)) c += 4;
    return c;
  };
  std::vector<int> dist(blocked.size(), std::numeric_limits<int>::max()), prev(blocked.size(), -1);
  using Entry = std::pair<int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int start = CellIndex(sx, sy);
  dist[static_cast<std::size_t>(start)] = 0;
  open.push({0, start});
  while (!open.empty()) {
    const auto [d, c] = open.top();
    open.pop();
    // Stale queue entries, pushed before a shorter distance was found, are skipped rather than
    // removed.
    if (d != dist[static_cast<std::size_t>(c)]) continue;
    const int cx = c % GridWidth, cy = c / GridWidth;
    static constexpr int Dx[] = {1, -1, 0, 0}, Dy[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const int nx = cx + Dx[k], ny = cy + Dy[k];
      if (!free(nx, ny)) continue;
      const int n = CellIndex(nx, ny);
      const int nd = d + stepCost(nx, ny);
      if (nd < dist[static_cast<std::size_t>(n)]) {
        dist[static_cast<std::size_t>(n)] = nd;
        prev[static_cast<std::size_t>(n)] = c;
        open.push({nd, n});
      }
    }
  }
  // A goal inside a wall (a figure, a chest) is met from the nearest open cell that the
  // walk can reach.
  int goal = -1, bestNear = std::numeric_limits<int>::max(), bestCost = 0;
  // Searches the 5x5 cells around the goal, picking the smallest squared offset, then the lower
  // cost. Unreached cells still hold INT_MAX and are passed over.
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      if (!free(gx + dx, gy + dy)) continue;
      const int c = CellIndex(gx + dx, gy + dy);
      const int cost = dist[static_cast<std::size_t>(c)];
      if (cost == std::numeric_limits<int>::max()) continue;
      const int near = dx * dx + dy * dy;
      if (near < bestNear || (near == bestNear && cost < bestCost)) {
        bestNear = near;
        bestCost = cost;
        goal = c;
      }
    }
  if (goal < 0) return {};
  std::vector<int> cells;
  // Follows prev back to the start, whose prev stays -1.
  for (int c = goal; c != -1; c = prev[static_cast<std::size_t>(c)]) cells.push_back(c);
  std::reverse(cells.begin(), cells.end());
  // Corners only: a straight run is walked with one key held.
  std::vector<WorldPoint> path;
  auto centre = [](int c) {
    return WorldPoint{static_cast<float>((c % GridWidth) * CellSize + CellSize / 2),
                      static_cast<float>((c / GridWidth) * CellSize + CellSize / 2)};
  };
  // A cell is kept when the step into it differs from the step out. For cells 10, 11, 12, 268, 11
  // is dropped (11-10 = 12-11) and 12 is kept as a turn. A path of one cell yields one point.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i == 0 || i + 1 == cells.size()) {
      path.push_back(centre(cells[i]));
      continue;
    }
    const int a = cells[i - 1], b = cells[i], c = cells[i + 1];
    const bool straight = (b - a) == (c - b);
    if (!straight) path.push_back(centre(b));
  }
  return path;
}

// ---- keys ----

void Autopilot::Step(const std::vector<int>& keys) {
  // Every Step is one game frame, so frames_ counts the frames run by all the helpers.
  step_(keys);
  ++frames_;
}

void Autopilot::Idle(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

// Each press is followed by a frame with no keys, so consecutive presses register as separate
// key-downs.
void Autopilot::Press(int key, int times) {
  for (int i = 0; i < times; ++i) {
    Step({key});
    Step();
  }
}

// Checks done before each frame and presses only on frames that are multiples of every. A last
// check after the limit catches a change made by the final frame.
bool Autopilot::PressUntil(const std::function<bool()>& done, int key, int limit, int every) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    Step(i % every == 0 ? std::vector<int>{key} : std::vector<int>{});
  }
  return done();
}

bool Autopilot::WaitUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit && !done(); ++i) Step();
  return done();
}

// ---- the field ----

bool Autopilot::FieldFree() {
  return CurrentScene == SceneField && Player().frozen == 0 && CampMenuOpen == 0 && ShopOpen == 0 &&
         ChestMessageOpen == 0 && OpenTalkSpot == -1 && SpecialPowersOpen == 0 && OpenRecruitMember == -1 &&
         CurrentStoryEvent == -1 && OpenStone == -1 && PartyRemovalOpen == 0 && FieldQuitFrame == 0 &&
         FieldFrame > 2;
}

// Story, chest, talk and recruit windows are advanced with Z, and menus are backed out with X,
// both every fourth frame. A battle is fought to its end. Returns once the field is free or
// another scene is in play.
void Autopilot::SettleField(int limit) {
  for (int i = 0; i < limit; ++i) {
    if (CurrentScene == SceneBattle) {
      FightBattle();
      continue;
    }
    if (CurrentScene != SceneField || FieldFree()) return;
    if (CurrentStoryEvent >= 0 || ChestMessageOpen != 0 || OpenTalkSpot >= 0 || OpenRecruitMember >= 0) {
      Step(i % 4 == 0 ? std::vector<int>{KeyZ} : std::vector<int>{});
    } else if (ShopOpen != 0 || CampMenuOpen != 0 || SpecialPowersOpen != 0 || OpenStone >= 0 ||
               PartyRemovalOpen != 0) {
      Step(i % 4 == 0 ? std::vector<int>{KeyX} : std::vector<int>{});
    } else {
      Step();
    }
  }
}

// The target becomes the last waypoint. Several waypoints can be passed in one frame. Arrival on
// ice also needs both speeds below 0.5, or the slide carries the player off. budget is shared by
// reference, so replanning in WalkTo draws on the same limit.
bool Autopilot::WalkPath(std::vector<WorldPoint> path, WorldPoint target, int& budget) {
  path.push_back(target);
  const int floor = CurrentFloor;
  std::size_t next = 0;
  WorldPoint last = BoxCentre();
  int still = 0;
  while (budget-- > 0) {
    if (CurrentScene == SceneBattle || CurrentFloor != floor || !FieldFree()) return false;
    const WorldPoint at = BoxCentre();
    const float tol = OnIce ? IceTolerance : Tolerance;
    while (next < path.size() && std::fabs(path[next].x - at.x) <= tol &&
           std::fabs(path[next].y - at.y) <= tol)
      ++next;
    const Actor& p = Player();
    if (next == path.size()) {
      if (!OnIce || (std::fabs(p.velocityX) < 0.5f && std::fabs(p.velocityY) < 0.5f)) return true;
    }
    const WorldPoint aim = path[std::min(next, path.size() - 1)];
    const float dx = aim.x - at.x, dy = aim.y - at.y;
    int key = -1;
    if (OnIce) {
      // Sliding: steer the velocity, one axis a frame, toward a speed that shrinks
      // with the distance left, and brake the other axis's drift.
      const float wantX = std::clamp(dx * 0.08f, -5.0f, 5.0f), wantY = std::clamp(dy * 0.08f, -5.0f, 5.0f);
      const float ex = wantX - p.velocityX, ey = wantY - p.velocityY;
      if (std::fabs(ex) >= std::fabs(ey) && std::fabs(ex) > 0.3f) {
        key = ex > 0 ? KeyRight : KeyLeft;
      } else if (std::fabs(ey) > 0.3f) {
        key = ey > 0 ? KeyDown : KeyUp;
      }
    } else if (std::fabs(dx) > tol) {
      key = dx > 0 ? KeyRight : KeyLeft;
    } else if (std::fabs(dy) > tol) {
      key = dy > 0 ? KeyDown : KeyUp;
    }
    Step(key >= 0 ? std::vector<int>{key} : std::vector<int>{});
    const WorldPoint now = BoxCentre();
    // Counts frames with a key held and no movement; thirteen in a row ends the walk for a new
    // plan.
    still = (key >= 0 && now.x == last.x && now.y == last.y) ? still + 1 : 0;
    last = now;
    if (still > 12) return false;  // against something the map did not show: plan again
  }
  return false;
}

// Plans up to 12 times within one frame budget, settling any open window between tries. It fails
// at once on a floor change or when no path exists, and logs why.
bool Autopilot::WalkTo(WorldPoint target, int limit) {
  const int floor = CurrentFloor;
  if (std::getenv("AUTOPILOT_TRACE"))
    std::printf("walk f%d (%.0f,%.0f) -> (%.0f,%.0f) frame %d\n", floor, BoxCentre().x, BoxCentre().y,
                target.x, target.y, frames_);
  int budget = limit;
  for (int attempt = 0; attempt < 12 && budget > 0; ++attempt) {
    if (CurrentFloor != floor) return false;
    if (CurrentScene != SceneField || !FieldFree()) {
      SettleField();
      if (CurrentScene != SceneField) return false;
      continue;
    }
    std::vector<WorldPoint> path = FindPath(BoxCentre(), target);
    if (path.empty()) {
      char line[128];
      std::snprintf(line, sizeof line, "floor %d: no way from (%.0f,%.0f) to (%.0f,%.0f)\n", CurrentFloor,
                    BoxCentre().x, BoxCentre().y, target.x, target.y);
      log_ += line;
      return false;
    }
    // A goal inside a wall ends at the open cell found for it.
    const WorldPoint end = path.back();
    // When the path ends in the target's own cell, the walk goes to the exact target; otherwise it
    // stops at the centre of the open cell found beside it.
    const bool goalOpen = CellOf(end.x) == CellOf(target.x) && CellOf(end.y) == CellOf(target.y);
    if (WalkPath(path, goalOpen ? target : end, budget)) return true;
    // Nudged off the path by a symbol's battle, a wall corner or a slide: plan again.
    if (attempt >= 3) Step();
  }
  char line[128];
  std::snprintf(line, sizeof line, "floor %d: gave up walking to (%.0f,%.0f) at (%.0f,%.0f)\n", CurrentFloor,
                target.x, target.y, BoxCentre().x, BoxCentre().y);
  log_ += line;
  return false;
}

bool Autopilot::TakeExit(bool forward) {
  // Forward uses exit type 61 and back uses 60. When a floor has two, the nearer by path is
  // chosen.
  const int wanted = forward ? 61 : 60;
  const int from = CurrentFloor;
  // The nearest by path when a floor has two.
  std::vector<WorldPoint> exits;
  for (int i = 0; i < BlockObjectCount && i < BlockObjectCapacity; ++i) {
    const BlockObject& o = BlockObjectTable[i];
    if (o.type == wanted) exits.push_back({static_cast<float>(o.x), static_cast<float>(o.y)});
  }
  std::vector<WorldPoint> unused;
  const int nearest = NearestByPath(exits, unused);
  if (nearest < 0) {
    log_ += "floor " + std::to_string(from) + ": no exit to walk to\n";
    return false;
  }
  const WorldPoint best = exits[static_cast<std::size_t>(nearest)];
  // Each WalkTo can stop short of the exit, so it is retried up to six times until the floor
  // changes.
  for (int tries = 0; tries < 6 && CurrentFloor == from; ++tries) WalkTo(best);
  if (CurrentFloor == from) {
    // On the exit's box but not yet taken: a step across it.
    for (int i = 0; i < 30 && CurrentFloor == from; ++i) Step({KeyUp});
  }
  if (CurrentFloor == from) return false;
  // After arriving, waits for the new field to run its first frames, then settles any story shown
  // on arrival.
  WaitUntil([] { return FieldFrame > 2; }, 200);
  SettleField();
  return WaitUntil([] { return FieldFree(); }, 600);
}

// The first ChestsPerFloor collision records are scanned for chests. A record's index doubles as
// the chest's number in ChestFlags at floor * ChestsPerFloor + index. Each round walks to the
// nearest shut chest, so at most ChestsPerFloor chests are tried. Returns the number whose message
// opened.
int Autopilot::OpenAllChests() {
  int opened = 0;
  const int floor = CurrentFloor;
  if (floor < 0 || floor >= ChestFloors) return 0;
  for (int round = 0; round < ChestsPerFloor; ++round) {
    // The nearest chest still shut.
    std::vector<int> shut;
    std::vector<WorldPoint> centres;
    for (int i = 0; i < ChestsPerFloor && i < BlockCollisionCount; ++i) {
      const BlockCollision& r = BlockCollisionTable[i];
      if (r.CollisionId != CollisionChest) continue;
      if (CurrentRecord().ChestFlags()[floor * ChestsPerFloor + i] != 0) continue;
      shut.push_back(i);
      centres.push_back({(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2});
    }
    std::vector<WorldPoint> bestPath;
    const int nearest = NearestByPath(centres, bestPath);
    const int chest = nearest < 0 ? -1 : shut[static_cast<std::size_t>(nearest)];
    if (chest < 0) break;
    const BlockCollision r = BlockCollisionTable[chest];
    const WorldPoint c{(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2};
    // A failed walk on the same floor still tries the chest from where the player stands; only a
    // floor change ends the floor.
    if (!WalkTo(bestPath.back()) && CurrentFloor != floor) return opened;
    // Lean toward the chest, then away from a neighbouring chest that the reach would
    // find first.
    const WorldPoint at = BoxCentre();
    const int toward = std::fabs(c.x - at.x) > std::fabs(c.y - at.y) ? (c.x > at.x ? KeyRight : KeyLeft)
                                                                     : (c.y > at.y ? KeyDown : KeyUp);
    Step({toward});
    Step();
    // OpenChestIndex shows which chest the reach would open. When it is a neighbour, the step goes
    // away from it: sideways when the neighbour is level (within a pixel), else up or down.
    for (int nudge = 0; nudge < 6 && OpenChestIndex != chest; ++nudge) {
      const int other = OpenChestIndex;
      if (other < 0) {
        Step({toward});
      } else {
        const BlockCollision& o = BlockCollisionTable[other];
        const bool otherLeft = (o.x1 + o.x2) / 2 < c.x, otherAbove = (o.y1 + o.y2) / 2 < c.y;
        const bool sideways = std::fabs((o.y1 + o.y2) / 2 - c.y) < 1;
        Step({sideways ? (otherLeft ? KeyRight : KeyLeft) : (otherAbove ? KeyDown : KeyUp)});
      }
      Step();
    }
    // An unreachable chest ends the whole floor, since later rounds would pick it again.
    if (OpenChestIndex != chest) {
      log_ += "floor " + std::to_string(floor) + ": chest " + std::to_string(chest) + " out of reach\n";
      return opened;
    }
    Press(KeyZ);
    if (ChestMessageOpen != 0) ++opened;
    SettleField();
  }
  return opened;
}

namespace {

// Returns the first live fairy effect whose param1 is the spot, or -1.
int TalkSpotActor(int spot) {
  for (int s : Actors(EffectFairy))
    if (ActorTable[s].param1 == spot) return s;
  return -1;
}

}  // namespace

bool Autopilot::TalkTo(int spot) {
  const int s = TalkSpotActor(spot);
  if (s < 0) return false;
  WalkTo({ActorTable[s].centerX, ActorTable[s].centerY});
  PressUntil([] { return OpenTalkSpot >= 0; }, KeyZ, 8);
  return OpenTalkSpot >= 0;
}

// Talks, opens the shop with Z, waits 12 frames for it to open and switches to buying. It then
// moves down line rows and buys count times. Success means the purse went down.
bool Autopilot::Buy(int spot, int line, int count) {
  if (!TalkTo(spot)) return false;
  const int money = CurrentRecord().money();
  PressUntil([] { return ShopOpen != 0; }, KeyZ, 40, 4);
  if (ShopOpen == 0) {
    SettleField();
    return false;
  }
  Idle(12);
  PressUntil([] { return ShopMode == ShopBuying; }, KeyZ, 20, 4);
  Press(KeyDown, line);
  Press(KeyZ, count);
  const bool bought = CurrentRecord().money() < money;
  SettleField();
  return bought;
}

bool Autopilot::Recruit(int character) {
  int figure = -1;
  // When several figures match, the last one found is used.
  for (int s : Actors(EffectPartyFigure))
    if (ActorTable[s].param1 == character) figure = s;
  if (figure < 0) return false;
  const Actor& f = ActorTable[figure];
  // Its feet stand on a low wall; it is spoken to from the cell above it.
  WalkTo({f.centerX, static_cast<float>((CellOf(f.centerY) - 1) * CellSize + CellSize / 2)});
  // Each try steps down to face the figure, then presses Z, up to eight times.
  for (int i = 0; i < 8 && OpenRecruitMember < 0; ++i) {
    Step({KeyDown});
    Press(KeyZ);
  }
  // Another character's window is closed and counts as a failure.
  if (OpenRecruitMember != character) {
    SettleField();
    return false;
  }
  PressUntil([] { return OpenRecruitMember < 0; }, KeyZ, 200, 4);
  SettleField();
  // Joining is confirmed by the party itself, not by the window closing.
  for (int p = 0; p < PartyPlaces; ++p)
    if (GetPartyMember(p) == character) return true;
  return false;
}

namespace {

constexpr int LastWearer = 4;  // characters past this wear their own clothes only

// Where the best piece of a kind (0 weapon, 1 armour, 2 shoes) stands in the camp's list
// for character c (row 0 takes the piece off, then owned pieces by number), or -1 when
// nothing in the bag beats what c wears.
int BetterPieceRow(int c, int slot) {
  const int worn = CurrentRecord().Member(c)[static_cast<MemberWord>(MemberWeapon + slot)];
  int best = IsItemId(worn) ? ItemTable.bonus[static_cast<std::size_t>(worn)] : 0, row = -1, n = 0;
  for (int id = 0; id < ItemIdCount; ++id) {
    if (CurrentRecord().ItemCounts()[id] <= 0 || ItemTable.kind[id] != slot + 3) continue;
    if (ItemTable.wearer[id] != c && ItemTable.wearer[id] != WearerAnyone) continue;
    ++n;
    if (ItemTable.bonus[id] > best) {
      best = ItemTable.bonus[id];
      row = n;
    }
  }
  return row;
}

}  // namespace

// Returns true without acting when nothing is worth changing or the field is busy, and false only
// when the camp menu fails to open. The row is recomputed for each slot, because equipping changes
// the bag.
bool Autopilot::EquipBest() {
  bool any = false;
  for (int p = 0; p < CountPartyMembers(); ++p)
    for (int slot = 0; slot < 3; ++slot)
      if (GetPartyMember(p) <= LastWearer && BetterPieceRow(GetPartyMember(p), slot) >= 0) any = true;
  if (!any || !FieldFree()) return true;
  Press(KeyV);
  Idle(25);
  if (CampMenuOpen == 0) return false;
  // The top cursor is moved to entry 2 and chosen, and the loop runs while the camp shows page 3.
  for (int i = 0; i < 6 && CampTopCursor != 2; ++i) Press(CampTopCursor < 2 ? KeyDown : KeyUp);
  Press(KeyZ);
  Idle(4);
  for (int p = 0; p < CountPartyMembers() && CampPage == 3; ++p) {
    const int c = GetPartyMember(p);
    if (c > LastWearer) continue;
    for (int i = 0; i < 6 && CampMemberCursor != p; ++i) Press(CampMemberCursor < p ? KeyRight : KeyLeft);
    Press(KeyZ);
    for (int slot = 0; slot < 3 && CampStep == 1; ++slot) {
      const int row = BetterPieceRow(c, slot);
      if (row < 0) continue;
      for (int i = 0; i < 6 && CampListCursor != slot; ++i) Press(CampListCursor < slot ? KeyDown : KeyUp);
      Press(KeyZ);
      // Moves the choice cursor down until it reaches the row from BetterPieceRow, bounded at 64
      // presses.
      for (int i = 0; i < 64 && CampChoiceCursor < row; ++i) Press(KeyDown);
      Press(KeyZ);
    }
    Press(KeyX);
  }
  SettleField();
  return true;
}

// Walks to a point 30 pixels right and below each type-50 object. The visit counts only if the
// save count rises within 60 frames; the other save points are tried in turn.
bool Autopilot::VisitSavePoint() {
  for (int i = 0; i < BlockObjectCount && i < BlockObjectCapacity; ++i) {
    const BlockObject& o = BlockObjectTable[i];
    if (o.type != 50) continue;
    const int saves = CurrentRecord().saveCount();
    if (!WalkTo({static_cast<float>(o.x + 30), static_cast<float>(o.y + 30)})) continue;
    if (WaitUntil([&] { return CurrentRecord().saveCount() > saves; }, 60)) {
      Idle(10);
      return true;
    }
  }
  return false;
}

// ---- battles ----

namespace {

// The party place lowest in health below two fifths, -1 when everyone standing is above.
int MemberToHeal() {
  int best = -1;
  double lowest = 0.4;
  for (int p = 0; p < PartyPlaces; ++p) {
    const int c = GetPartyMember(p);
    if (c < 0) continue;
    const MemberRecord m = CurrentRecord().Member(c);
    if (m.hp() <= 0 || m.maxHp() <= 0) continue;
    const double share = static_cast<double>(m.hp()) / m.maxHp();
    if (share < lowest) {
      lowest = share;
      best = p;
    }
  }
  return best;
}

// Where the strongest healing food stands in the battle's recovery list (owned items of
// the first kind, by number), -1 when the bag holds none.
int HealingItemPlace() {
  static constexpr int Preferred[] = {3, 2, 1, 0, 8};
  std::vector<int> list;
  for (int id = 0; id < ItemIdCount; ++id)
    if (CurrentRecord().ItemCounts()[id] > 0 && ItemTable.kind[id] == 0) list.push_back(id);
  for (int want : Preferred)
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == want) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<int> Autopilot::BattleKeys() {
  // Keys go out on even frames only, so each press is followed by a released frame.
  if (frames_ % 2 == 1) return {};
  if (BattleResult != BattleFighting) return frames_ % 40 == 0 ? std::vector<int>{KeyZ} : std::vector<int>{};
  // The command window must be fully open, slid in and not under a speech line, or any speech is
  // advanced with Z every eighth frame.
  const bool menuReady =
      MenuMember >= 0 && MenuWindowState == MenuWindowOpen && MenuSlide == 10 && SpeechActive <= 0;
  if (!menuReady) {
    menuSeenMember_ = -1;
    targetSeenAt_ = -1;
    return SpeechActive > 0 && frames_ % 8 == 0 ? std::vector<int>{KeyZ} : std::vector<int>{};
  }
  // A person reads the cross before the first key of each command.
  if (menuSeenMember_ != MenuMember) {
    menuSeenMember_ = MenuMember;
    menuSeenAt_ = frames_;
  }
  // Thinking delays come from manner_: one before the first key of each member's turn, another
  // before striking a target.
  if (CommandMenuState == ScreenCross && frames_ - menuSeenAt_ < manner_.thinkingFrames) return {};
  if (CommandMenuState != ScreenEnemyTarget && CommandMenuState != ScreenGroupTarget) targetSeenAt_ = -1;
  const int patient = manner_.attackOnly ? -1 : MemberToHeal();
  const int item = patient >= 0 ? HealingItemPlace() : -1;
  const bool heal = item >= 0;
  switch (CommandMenuState) {
    case ScreenCross:
      // Healing takes the cross's entry 2, then tab 1, the item and the patient's place; attacking
      // takes entry 0 and confirms a target.
      if (heal) return {CommandCursor != 2 ? KeyDown : KeyZ};
      return {CommandCursor != 0 ? KeyUp : KeyZ};
    case ScreenEnemyTarget:
    case ScreenGroupTarget:
      // A heal that became due after target choice began backs out with X.
      if (heal) return {KeyX};
      // and looks the enemies over before striking one
      if (targetSeenAt_ < 0) targetSeenAt_ = frames_;
      if (frames_ - targetSeenAt_ < manner_.targetThinkingFrames) return {};
      targetSeenAt_ = -1;
      return {KeyZ};
    case ScreenItemTabs:
      if (!heal) return {KeyX};
      return {ItemTab < 1 ? KeyRight : ItemTab > 1 ? KeyLeft : KeyZ};
    case ScreenItemList:
      if (!heal) return {KeyX};
      // The list has two columns, so an item's index parity is its column. The column is matched
      // first, then the row is stepped to the index.
      if (ListCursor % 2 != item % 2) return {ListCursor % 2 < item % 2 ? KeyRight : KeyLeft};
      if (ListCursor != item) return {ListCursor < item ? KeyDown : KeyUp};
      return {KeyZ};
    case ScreenAllyTarget:
      if (!heal) return {KeyX};
      if (TargetCursor != patient) return {TargetCursor < patient ? KeyDown : KeyUp};
      ++heals_;
      return {KeyZ};
    default: return {KeyX};
  }
}

// lastBattleFrames_ counts only frames while this battle is being fought, so a result left over
// from the previous battle is not taken for this one's. With untilDecided, the loop stops once
// this battle has a result instead of waiting for the scene to leave.
int Autopilot::FightBattle(int limit, bool untilDecided) {
  int result = 0;
  ++battles_;
  lastBattleFrames_ = 0;
  const int floor = CurrentFloor, start = frames_;
  std::string enemies;
  for (int i = 0; i < limit && CurrentScene == SceneBattle; ++i) {
    // The result of the battle before stays set until this one's first frame.
    if (BattleResult == BattleFighting) {
      lastBattleFrames_ = frames_ - start + 1;
      result = 0;
    } else {
      result = BattleResult;
      if (untilDecided && lastBattleFrames_ > 0) break;
    }
    // Enemy types are recorded once, after the battle's second frame, and at most eight of them.
    if (enemies.empty() && EnemyCount > 0 && BattleFrame > 1)
      for (int e = 0; e < EnemyCount && e < 8; ++e) enemies += ' ' + std::to_string(BattleEnemyTypes[e]);
    Step(BattleKeys());
  }
  if (std::getenv("AUTOPILOT_TRACE")) {
    std::printf("battle f%d:%s, %d frames, result %d, hp", floor, enemies.c_str(), frames_ - start, result);
    for (int p = 0; p < PartyPlaces; ++p) {
      const int c = GetPartyMember(p);
      if (c >= 0) std::printf(" %d/%d", CurrentRecord().Member(c).hp(), CurrentRecord().Member(c).maxHp());
    }
    std::printf("\n");
  }
  if (result == BattleDefeat) {
    ++defeats_;
    log_ += "battle lost on floor " + std::to_string(floor) + " against" + enemies + "\n";
  }
  // Logs when the frame limit ran out with the battle still undecided.
  if (CurrentScene == SceneBattle && result == 0) log_ += "battle still going at the limit\n";
  lastBattleResult_ = result;
  return result;
}

// ---- the road ----

bool Autopilot::NewGame() {
  if (!WaitUntil([] { return CurrentScene == SceneTitle; }, 300)) return false;
  Idle(2);
  Press(KeyZ);
  Press(KeyUp);
  Press(KeyZ);
  Press(KeyZ);
  if (!WaitUntil([] { return CurrentScene == SceneOpening; }, 30)) return false;
  if (!PressUntil([] { return CurrentScene == SceneField; }, KeyZ, 6000)) return false;
  SettleField();
  return WaitUntil([] { return FieldFree(); }, 600);
}

bool Autopilot::LoadSlot() {
  if (!WaitUntil([] { return CurrentScene == SceneTitle; }, 300)) return false;
  Idle(2);
  Press(KeyZ);
  Press(KeyZ);  // the menu opens on "load"
  Idle(1);
  Press(KeyZ);  // slot 0
  // The three presses take six frames, and the field must already be showing after them.
  if (CurrentScene != SceneField) return false;
  WaitUntil([] { return FieldFree(); }, 300);
  SettleField();
  return FieldFree();
}

// Recruits characters 1, 2 and 5 in turn and logs each failure. Returns true only when all joined
// and the forward exit was taken.
bool Autopilot::PlayHub() {
  bool all = true;
  for (int c : {1, 2, 5}) {
    if (Recruit(c)) continue;
    log_ += "no recruit " + std::to_string(c) + "\n";
    all = false;
  }
  OpenAllChests();
  if (!EquipBest()) log_ += "the camp menu did not open\n";
  if (TakeExit(true)) return all;
  log_ += "the hub's exit was not taken\n";
  return false;
}

// Retries only after a defeat. The defeat sends the player back, so up to four forward exits lead
// again to the floor. A failed exit with no new defeat ends at once.
bool Autopilot::PlayFloor(int floor, bool onward, int retries) {
  for (int attempt = 0; attempt <= retries; ++attempt) {
    const int lost = defeats_;
    // Sent back by a defeat: forward again through the floors between.
    for (int hop = 0; hop < 4 && CurrentFloor != floor && CurrentFloor < floor; ++hop) TakeExit(true);
    if (CurrentFloor != floor) return false;
    OpenAllChests();
    if (defeats_ > lost) continue;
    EquipBest();
    VisitSavePoint();
    if (defeats_ > lost) continue;
    if (!onward) return true;
    if (TakeExit(true)) return true;
    if (defeats_ == lost) return false;
  }
  return false;
}

// Loops for up to 400000 steps. Floors 13 and 24 are where the player stays and walks north; on
// any other free field the forward exit is taken. Fails once defeats pass retries.
bool Autopilot::PlayToTheEnding(int retries) {
  for (int i = 0; i < 400000 && CurrentScene != SceneEnding; ++i) {
    if (defeats_ > retries) return false;
    if (CurrentScene == SceneBattle) {
      FightBattle();
    } else if (CurrentScene == SceneField && CurrentStoryEvent >= 0) {
      Step(i % 4 == 0 ? std::vector<int>{KeyZ} : std::vector<int>{});
    } else if (FieldFree() && CurrentFloor != 13 && CurrentFloor != 24) {
      TakeExit(true);  // sent back by a defeat to the floor before
    } else if (FieldFree() && Player().centerY >= 620) {
      // The line lies across the walk north from the arrival point.
      WalkTo({Player().centerX, 560});
    } else {
      Step();
    }
  }
  return CurrentScene == SceneEnding;
}

bool Autopilot::FinishTheEnding() {
  if (CurrentScene != SceneEnding) return false;
  // The words with Cancel held; the roll skipped where it may be, else watched.
  if (!PressUntil([] { return EndingStage == EndingRoll; }, KeyX, 20000, 1)) return false;
  Idle(300);
  Press(KeySpace);
  if (!PressUntil([] { return EndingStage == EndingClearSave; }, KeyZ, 12000)) return false;
  Idle(80);
  return PressUntil([] { return CurrentScene == SceneTitle; }, KeyZ, 3000);
}

// Talking to spot 5 leads to the special powers menu, where the entry two rows down is chosen.
// Success means floor 20 with the field free.
bool Autopilot::EnterHiddenDungeon() {
  // The fairy that stands at the hub once the game is cleared.
  if (!TalkTo(5)) return false;
  if (!PressUntil([] { return SpecialPowersOpen != 0; }, KeyZ, 40, 4)) return false;
  Idle(4);
  Press(KeyDown, 2);
  Press(KeyZ);
  return WaitUntil([] { return CurrentFloor == 20 && FieldFree(); }, 600);
}

bool StartHeadlessProgram(unsigned seed) {
  // The build folder becomes the working directory, so relative data paths resolve. Game state and
  // options are reset before the seed is set, and fonts are created only after the platform
  // starts.
  std::filesystem::current_path(VELMORA_BUILD_DIR);
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  plat::Options().headless = true;
  plat::Options().haveSeed = true;
  plat::Options().seed = seed;
  std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", GetLocalAppDataFolder().c_str());
  ConfigureDataArchive();
  BgmEnabled = 1;
  SoundEffectsEnabled = 1;
  if (InitPlatform() != 0) return false;
  CreateFonts();
  return true;
}

}  // namespace autopilot
