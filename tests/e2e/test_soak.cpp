// Random play of the real program on the demo data: keys pressed at random, mostly
// walking and Decide, now and then a walk toward one of the floor's fairies, chests or
// exits, in stretches from five starts (a new game, a slot deep in the mansion, the shop
// floor with money, a cleared hub, the title's menu). Nothing may crash, print a debug
// line, keep a battle going or leave the game unchanged past a bound, and the heap must
// not grow.
//
// VELMORA_SOAK_FRAMES sets the frames per seed (default 4000) and VELMORA_SOAK_SEEDS the
// seeds ("1,2,3,4,5": each start once); scripts/soak runs it for a million frames under
// the sanitizers.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/block_collision.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/main_loop.h"
#include "core/report.h"
#include "core/save_record.h"
#include "e2e/in_process_game.h"
#include "field/field_shop.h"
#include "field/field_state.h"
#include "platform/test_seams.h"
#include "support/key_codes.h"
#include "world/effect_numbers.h"

extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace fs = std::filesystem;

namespace {

using namespace testkeys;

// A battle under random keys ends within a few thousand frames (the longest of 100,000
// frames of play took 9,634): Decide, pressed a quarter of the time, attacks, and a party
// that loses is sent home. The battle soak bounds a whole battle at 20,000 frames (over
// five minutes of play); a boss fought with random commands may take longer, so the bound
// here is half as long again. Only a stretch longer than that can find a battle past it.
constexpr int BattleFrameLimit = 30000;
// Every state the report shows (scenes, windows, cursors, the player's place, the
// party's life, the battle's queue) held still for 40 seconds of play while keys are
// pressed all the time: nothing in the game waits that long without taking a key (the
// longest still spell of 100,000 frames of play was 1,500 frames, in a battle).
constexpr int StuckFrameLimit = 2400;
constexpr int StuckCheckEvery = 60;
constexpr int ProgressEvery = 10000;
// The heap of the second half of a run may reach past the first half's highest point only
// by what first visits to floors and battle backgrounds load, more of them the longer the
// run; 10,000 frames of play from each start grew it by 0.3 MiB at most.
constexpr double HeapGrowthBaseMiB = 4.0;
constexpr double HeapGrowthLimitMiB = 24.0;
constexpr int FramesForWholeHeapGrowth = 50000;
double HeapGrowthAllowedMiB(long long frames) {
  return std::min(HeapGrowthLimitMiB, HeapGrowthBaseMiB + (HeapGrowthLimitMiB - HeapGrowthBaseMiB) *
                                                              static_cast<double>(frames) /
                                                              FramesForWholeHeapGrowth);
}
// Each half of a run is sampled twenty times or more.
constexpr int MemorySamplesPerRun = 40;

// Where a stretch of play begins: a new game, a slot deep in the mansion, the shop floor
// with money, a cleared game at the hub, or the title's menu itself.
enum Start { NewGame, DeepFloor, ShopFloor, ClearedHub, TitleMenus, StartCount };
// A stretch of play ends with the program closed and started again, as a player would,
// so that every seed passes through several starts. A stretch is long enough for a state
// held still from its first frames to be found.
constexpr int ShortestStretch = 4000;
static_assert(StuckFrameLimit + 1000 < ShortestStretch);
constexpr int LongestStretch = 40000;

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

std::size_t HeapBytes() {
  if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;  // large pictures are mapped, not taken from the arena
}

std::size_t ResidentBytes() {
  std::ifstream in("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

int LiveActors() {
  int n = 0;
  for (const Actor& a : ActorTable) n += a.life > 0;
  return n;
}

// The report without the counters that move on their own, so that it changes only when
// the game does something.
std::string StateFingerprint() {
  std::string s;
  for (const auto& [key, value] : CollectReport()) {
    if (key.find("frame") != std::string::npos || key.find("timer") != std::string::npos ||
        key == "actor_high_water" || key == "title_portrait")
      continue;
    s += key;
    s += '=';
    s += value;
    s += '\n';
  }
  return s;
}

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : fallback;
}

std::vector<unsigned> SoakSeeds() {
  std::vector<unsigned> seeds;
  const char* v = std::getenv("VELMORA_SOAK_SEEDS");
  std::stringstream in(v && *v ? v : "1,2,3,4,5");
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) seeds.push_back(static_cast<unsigned>(std::stoul(item)));
  return seeds;
}

// A way over the floor's walls from the player to a point, cell by cell: a cell is open
// when the player's box, centred on it, touches no solid rectangle.
class FloorPath {
 public:
  static constexpr int Cell = 32;

  // The cell centres from the player's cell to the open cell nearest the target; empty
  // when no way was found.
  std::vector<std::pair<float, float>> Find(float tx, float ty) {
    const Actor& p = ActorTable[0];
    // The box's reach from the player's centre, a pixel wider for the probes' rounding.
    const float left = p.centerX - p.boxLeft + 1, right = p.boxRight - p.centerX + 1;
    const float up = p.centerY - p.boxTop + 1, down = p.boxBottom - p.centerY + 1;
    float x1 = std::min(p.centerX, tx), y1 = std::min(p.centerY, ty);
    float x2 = std::max(p.centerX, tx), y2 = std::max(p.centerY, ty);
    const int count = std::clamp<int>(BlockCollisionCount, 0, BlockCollisionCapacity);
    for (int i = 0; i < count; ++i) {
      const BlockCollision& r = BlockCollisionTable[i];
      x1 = std::min(x1, r.x1), y1 = std::min(y1, r.y1), x2 = std::max(x2, r.x2), y2 = std::max(y2, r.y2);
    }
    originX_ = x1 - Cell;
    originY_ = y1 - Cell;
    cols_ = std::min(static_cast<int>((x2 - originX_) / Cell) + 2, 1024);
    rows_ = std::min(static_cast<int>((y2 - originY_) / Cell) + 2, 1024);
    blocked_.assign(static_cast<std::size_t>(cols_ * rows_), false);
    for (int i = 0; i < count; ++i) {
      const BlockCollision& r = BlockCollisionTable[i];
      if (!IsSolidCollisionId(r.CollisionId)) continue;
      // Cells whose centre, as the player's centre, puts the box into the rectangle.
      const int c1 = std::max(0, static_cast<int>(std::ceil((r.x1 - right - originX_) / Cell - 0.5f)));
      const int c2 =
          std::min(cols_ - 1, static_cast<int>(std::floor((r.x2 + left - originX_) / Cell - 0.5f)));
      const int r1 = std::max(0, static_cast<int>(std::ceil((r.y1 - down - originY_) / Cell - 0.5f)));
      const int r2 = std::min(rows_ - 1, static_cast<int>(std::floor((r.y2 + up - originY_) / Cell - 0.5f)));
      for (int row = r1; row <= r2; ++row)
        for (int col = c1; col <= c2; ++col) blocked_[static_cast<std::size_t>(row * cols_ + col)] = true;
    }
    const int start = CellOf(p.centerX, p.centerY), goal = CellOf(tx, ty);
    if (start < 0 || goal < 0) return {};
    std::vector<int> from(blocked_.size(), -1);
    std::vector<int> queue = {start};
    from[static_cast<std::size_t>(start)] = start;
    int best = start;
    float bestDistance = Distance(start, goal);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int cell = queue[head];
      if (const float d = Distance(cell, goal); d < bestDistance) best = cell, bestDistance = d;
      if (cell == goal) break;
      const int col = cell % cols_, row = cell / cols_;
      const int next[4][2] = {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}};
      for (const auto& [c, r] : next) {
        if (c < 0 || r < 0 || c >= cols_ || r >= rows_) continue;
        const int n = r * cols_ + c;
        if (blocked_[static_cast<std::size_t>(n)] || from[static_cast<std::size_t>(n)] >= 0) continue;
        from[static_cast<std::size_t>(n)] = cell;
        queue.push_back(n);
      }
    }
    std::vector<std::pair<float, float>> way;
    for (int cell = best; cell != start; cell = from[static_cast<std::size_t>(cell)])
      way.emplace_back(originX_ + (cell % cols_ + 0.5f) * Cell, originY_ + (cell / cols_ + 0.5f) * Cell);
    std::reverse(way.begin(), way.end());
    return way;
  }

 private:
  int CellOf(float x, float y) const {
    const int c = static_cast<int>((x - originX_) / Cell), r = static_cast<int>((y - originY_) / Cell);
    return c >= 0 && r >= 0 && c < cols_ && r < rows_ ? r * cols_ + c : -1;
  }
  float Distance(int a, int b) const {
    return std::hypot(static_cast<float>(a % cols_ - b % cols_), static_cast<float>(a / cols_ - b / cols_));
  }

  float originX_ = 0, originY_ = 0;
  int cols_ = 0, rows_ = 0;
  std::vector<bool> blocked_;
};

// A player who presses keys at random, holding the arrows for a stretch, tapping the
// rest, and sometimes heading for something on the floor.
class RandomPlayer {
 public:
  RandomPlayer(unsigned seed, int walkTowardPercent) : rng_(seed), walkTowardPercent_(walkTowardPercent) {}

  std::vector<int> Next() {
    if (CurrentScene == SceneField && targetFrames_ > 0) return WalkTowardTarget();
    if (left_-- > 0) return keys_;
    if (tapped_) {  // a tap is let go before the next, or the game sees one long press
      tapped_ = false;
      left_ = Roll(4);
      keys_.clear();
      return keys_;
    }
    Choose();
    return keys_;
  }

 private:
  int Roll(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  void Choose() {
    static constexpr int Arrows[4] = {KeyUp, KeyDown, KeyLeft, KeyRight};
    const int r = Roll(100);
    keys_.clear();
    tapped_ = true;
    if (CurrentScene == SceneField && ActorTable[0].frozen == 0 && Roll(100) < walkTowardPercent_ &&
        PickTarget())
      return;
    if (r < 45) {  // walking, now and then on a diagonal
      keys_.push_back(Arrows[Roll(4)]);
      if (Roll(6) == 0) keys_.push_back(Arrows[Roll(4)]);
      left_ = 4 + Roll(50);
      tapped_ = Roll(2) == 0;
      return;
    }
    if (r < 68) {
      keys_.push_back(KeyZ);
    } else if (r < 81) {
      keys_.push_back(KeyX);
    } else if (r < 85) {
      keys_.push_back(KeyV);
    } else if (r < 88) {
      keys_.push_back(KeyC);
    } else if (r < 91) {
      keys_.push_back(Roll(2) ? KeyA : KeyS);
    } else if (r < 92) {
      keys_.push_back(KeySpace);
    } else if (r < 93) {
      keys_.push_back(KeyEnter);
    } else if (r < 96) {  // the one way out of the pad's button configuration
      keys_.push_back(KeyEsc);
    } else {  // nothing held for a while
      tapped_ = false;
      left_ = 10 + Roll(60);
      return;
    }
    left_ = Roll(3);
  }

  // Something on the floor to head for: a fairy, a crystal or an exit, a closed chest, or
  // a wandering encounter symbol.
  bool PickTarget() {
    std::vector<std::pair<float, float>> targets;
    for (int i = 0; i < std::clamp<int>(BlockObjectCount, 0, BlockObjectCapacity); ++i)
      targets.emplace_back(BlockObjectTable[i].x, BlockObjectTable[i].y);
    for (int i = 0; i < std::clamp<int>(BlockTileCount, 0, BlockTileCapacity); ++i)
      if (BlockTileTable[i].type == 105)
        targets.emplace_back(BlockTileTable[i].x + 32, BlockTileTable[i].y + 32);
    for (const Actor& a : ActorTable)
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == EffectEncounterSymbol)
        targets.emplace_back(a.centerX, a.centerY);
    if (targets.empty()) return false;
    const auto [x, y] = targets[static_cast<std::size_t>(Roll(static_cast<int>(targets.size())))];
    way_ = path_.Find(x, y);
    std::reverse(way_.begin(), way_.end());  // the next point at the back
    targetFrames_ = 1500;
    still_ = 0;
    return true;
  }

  // Along the way's cell centres; Decide on arrival talks, opens or takes the exit. A
  // walk that stops (a figure in the way, a window opened) is given up.
  std::vector<int> WalkTowardTarget() {
    const Actor& p = ActorTable[0];
    --targetFrames_;
    still_ = (p.centerX == lastX_ && p.centerY == lastY_) ? still_ + 1 : 0;
    lastX_ = p.centerX;
    lastY_ = p.centerY;
    // A step moves several pixels: a point this near is reached.
    while (!way_.empty() && std::fabs(way_.back().first - p.centerX) < 10 &&
           std::fabs(way_.back().second - p.centerY) < 10)
      way_.pop_back();
    if (way_.empty() || still_ > 30) {
      targetFrames_ = 0;
      keys_ = {KeyZ};
      tapped_ = true;
      left_ = 1;
      return keys_;
    }
    const float dx = way_.back().first - p.centerX, dy = way_.back().second - p.centerY;
    // One arrow at a time: the field takes a second one as a change of heading.
    if (std::fabs(dx) >= std::fabs(dy)) return {dx > 0 ? KeyRight : KeyLeft};
    return {dy > 0 ? KeyDown : KeyUp};
  }

  std::mt19937 rng_;
  int walkTowardPercent_;
  std::vector<int> keys_;
  int left_ = 0;
  bool tapped_ = false;
  FloorPath path_;
  std::vector<std::pair<float, float>> way_;
  float lastX_ = 0, lastY_ = 0;
  int targetFrames_ = 0, still_ = 0;
};

struct SeedFigures {
  long long frames = 0;
  long long sceneFrames[7] = {};
  long long campMenuFrames = 0;
  int stretches = 0, battles = 0, longestBattle = 0, longestStill = 0, stillScene = -1, longestStretch = 0,
      shops = 0, campMenus = 0, titleVisits = 0, quits = 0;
  std::vector<bool> floorsSeen = std::vector<bool>(64, false);
  std::size_t rssStart = 0, rssPeak = 0, rssEnd = 0;
  std::size_t heapStart = 0, heapPeak = 0, heapEnd = 0;
  std::size_t heapPeakFirstHalf = 0, heapPeakSecondHalf = 0;
  int actorsPeak = 0;
};

struct SoakTest : e2e::InProcessGame {
  // The slots an earlier session would have left: 1 deep in the mansion, 2 on the shop
  // floor with money, 3 a cleared game at the hub with a companion; 0 stays free.
  void WriteSlot(int slot, int floor, int level, int money, bool cleared) {
    ResetSaveSlot(slot);
    SaveRecord& rec = SaveSlots[slot];
    rec.inUse() = 1;
    rec.returnFloor() = floor;
    rec.deepestFloor() = std::max(floor, 1);
    rec.money() = money;
    rec.cleared() = cleared;
    rec.EventFlags()[5] = 1;  // the hub's introduction seen
    const int party[4] = {0, 2, 1, cleared ? 4 : 3};
    for (int p = 0; p < 4; ++p) rec.PartyList()[p] = party[p];
    for (int c = 0; c < PlayableCharacters; ++c) {
      MemberRecord m = rec.Member(c);
      const int scale = std::max(1, level / 8);
      m.level() = level;
      m.maxHp() = m.hp() = std::max(m.maxHp(), 1) * scale * 2;
      m.maxSp() = m.sp() = std::max(m.maxSp(), 10) * scale;
      m.attack() *= scale;
      m.defence() *= scale;
      m.speed() += scale;
    }
    int order = 0;
    for (int id : {0, 1, 2, 3, 4, 5, 10, 11, 128, 129, 160}) {
      rec.ItemCounts()[id] = 3;
      rec.ItemObtainedTotals()[id] = 3;
      rec.ItemOrderList()[order++] = id;
    }
    fs::create_directories(SaveDir());
    std::ofstream out(SlotPath(slot), std::ios::binary);
    out.write(reinterpret_cast<const char*>(rec.words.data()), SaveRecordBytes);
  }
  void WriteCommonData(int lastSlot) {
    const std::int32_t words[4] = {7, 7, lastSlot, 0};
    std::ofstream out(SaveDir() / "Common.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(words), sizeof words);
  }

  // A fresh save folder with the prepared slots, the program started, and the title's
  // menu taken to the chosen start.
  void Begin(Start start, unsigned seed) {
    fs::remove_all(SaveDir());
    WriteSlot(1, 8, 24, 3000, false);
    WriteSlot(2, 1, 10, 60000, false);
    WriteSlot(3, 0, 30, 99999, true);
    ResetSaveSlot(0);
    const int slot = start == DeepFloor ? 1 : start == ShopFloor ? 2 : start == ClearedHub ? 3 : 0;
    WriteCommonData(slot);
    StartGame(seed);
    ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneTitle; }, 300));
    Step();
    Step();
    Press(KeyZ);  // past the intro; the menu opens on "load"
    if (start == TitleMenus) return;
    if (start == NewGame) Press(KeyUp);
    Press(KeyZ);  // the slot list, on the last slot played
    Press(KeyZ);
    ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneField || CurrentScene == SceneOpening; }, 30));
  }

  // Frames of random play from one start; a quit starts the program again. The heap's
  // highest point is kept apart for the first and second half of the seed's
  // `totalFrames`. False when a check failed.
  bool Stretch(Start start, unsigned seed, int frames, long long totalFrames, SeedFigures& fig) {
    Begin(start, seed);
    if (HasFatalFailure()) return false;
    ++fig.stretches;
    RandomPlayer player(seed * 7919u + 17u, start == ShopFloor || start == ClearedHub ? 15 : 6);
    long long debugSeen = plat::DebugLinesPrinted();
    int battleStart = -1, lastScene = CurrentScene, lastShop = 0, lastCamp = 0, lastChange = 0;
    std::string lastState = StateFingerprint();

    for (int f = 0; f < frames; ++f) {
      plat::SetHeldKeysForTest(player.Next());
      if (!RunOneFrame()) {
        // The title's or the camp menu's quit: the player starts the program again.
        ++fig.quits;
        ShutdownPlatform();
        StartGame(seed + static_cast<unsigned>(fig.quits) * 1000u);
        debugSeen = plat::DebugLinesPrinted();
        lastScene = CurrentScene;
        lastChange = f;
        continue;
      }
      const long long at = fig.frames++;
      if (at > 0 && at % ProgressEvery == 0) {  // a long run shows how far it got
        std::printf("soak: %lld frames so far, %d battles, heap %.1f MiB\n", at, fig.battles,
                    MiB(HeapBytes()));
        std::fflush(stdout);
      }
      if (CurrentScene >= 0 && CurrentScene < 7) ++fig.sceneFrames[CurrentScene];
      if (CurrentScene == SceneField && CurrentFloor >= 0 && CurrentFloor < 64)
        fig.floorsSeen[CurrentFloor] = true;

      // Every debug line must be one that data or play explains: none is, on the demo data.
      if (const long long printed = plat::DebugLinesPrinted(); printed != debugSeen) {
        const auto& lines = plat::DebugOverlayLines();
        std::string text;
        const long long fresh =
            std::min<long long>(printed - debugSeen, static_cast<long long>(lines.size()));
        for (auto it = lines.end() - fresh; it != lines.end(); ++it) text += *it + "\n";
        return Fail(seed, f, "debug line:\n" + text);
      }

      if (CurrentScene == SceneBattle && lastScene != SceneBattle) {
        battleStart = f;
        ++fig.battles;
      }
      if (CurrentScene == SceneBattle) {
        fig.longestBattle = std::max(fig.longestBattle, f - battleStart);
        if (f - battleStart > BattleFrameLimit)
          return Fail(seed, f, "a battle past " + std::to_string(BattleFrameLimit) + " frames");
      }
      if (CurrentScene == SceneTitle && lastScene != SceneTitle) ++fig.titleVisits;
      if (ShopOpen != 0 && lastShop == 0) ++fig.shops;
      if (CampMenuOpen != 0 && lastCamp == 0) ++fig.campMenus;
      fig.campMenuFrames += CampMenuOpen != 0;
      lastScene = CurrentScene;
      lastShop = ShopOpen;
      lastCamp = CampMenuOpen;

      if (f % StuckCheckEvery == 0) {
        std::string state = StateFingerprint();
        if (state != lastState) {
          lastState = std::move(state);
          lastChange = f;
        }
        if (f - lastChange > fig.longestStill)
          fig.longestStill = f - lastChange, fig.stillScene = CurrentScene;
        if (f - lastChange > StuckFrameLimit) {
          return Fail(seed, f, "no change for " + std::to_string(f - lastChange) + " frames:\n" + lastState);
        }
      }
      if (at % std::max<long long>(1, totalFrames / MemorySamplesPerRun) == 0) {
        const std::size_t heap = HeapBytes(), rss = ResidentBytes();
        if (fig.heapStart == 0) fig.heapStart = heap, fig.rssStart = rss;
        fig.heapPeak = std::max(fig.heapPeak, heap);
        fig.rssPeak = std::max(fig.rssPeak, rss);
        std::size_t& halfPeak = at < totalFrames / 2 ? fig.heapPeakFirstHalf : fig.heapPeakSecondHalf;
        halfPeak = std::max(halfPeak, heap);
        fig.actorsPeak = std::max(fig.actorsPeak, LiveActors());
      }
    }
    fig.rssEnd = ResidentBytes();
    fig.heapEnd = HeapBytes();
    return true;
  }

  // Stretches from starts drawn at random (the seed's own first) until `frames` are run.
  void Soak(unsigned seed, int frames, SeedFigures& fig) {
    std::mt19937 rng(seed);
    Start start = static_cast<Start>(seed % StartCount);
    for (unsigned n = 0; fig.frames < frames; ++n) {
      const int left = frames - static_cast<int>(fig.frames);
      int length = ShortestStretch + static_cast<int>(rng() % (LongestStretch - ShortestStretch));
      if (left - length < ShortestStretch) length = left;  // no short stretch at the end
      fig.longestStretch = std::max(fig.longestStretch, length);
      const bool ok = Stretch(start, seed + n * 100u, length, frames, fig);
      ShutdownPlatform();
      if (!ok) return;
      start = static_cast<Start>(rng() % StartCount);
    }
  }

  bool Fail(unsigned seed, int frame, const std::string& what) {
    const std::string shot = "soak-seed" + std::to_string(seed) + "-frame" + std::to_string(frame) + ".png";
    Shot(shot.c_str());
    ADD_FAILURE() << "game seed " << seed << ", frame " << frame << " of its stretch (scene " << CurrentScene
                  << ", floor " << CurrentFloor << "), screen in test-screens/" << shot << ": " << what;
    return false;
  }
};

// The seeds are shared out over five tests, so that CTest runs them side by side and none
// nears the time limit under the sanitizers.
struct SoakPart : SoakTest, ::testing::WithParamInterface<int> {};

TEST_P(SoakPart, RandomKeysFromEveryStartNeverCrashStickOrGrow) {
  const int frames = EnvInt("VELMORA_SOAK_FRAMES", ShortestStretch);
  const std::vector<unsigned> all = SoakSeeds();
  std::vector<unsigned> seeds;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < all.size(); i += StartCount)
    seeds.push_back(all[i]);
  if (seeds.empty()) GTEST_SKIP() << "no seed falls to this part";
  long long total = 0;
  int longestStretch = 0;
  for (unsigned seed : seeds) {
    SeedFigures fig;
    Soak(seed, frames, fig);
    total += fig.frames;
    longestStretch = std::max(longestStretch, fig.longestStretch);
    std::printf(
        "soak seed %u: %lld frames in %d stretches (logo/title %lld, field %lld, battle %lld, opening %lld, "
        "ending %lld); %d battles, longest %d frames; longest still %d frames (scene %d); %d shops, %d camp "
        "menus, %d "
        "title visits, %d quits, "
        "%d floors, %lld frames in the camp menu; rss start %.1f peak %.1f end %.1f MiB; heap start %.1f "
        "peak %.1f end %.1f MiB (first half "
        "peak %.1f, second half peak %.1f); live actors peak %d\n",
        seed, fig.frames, fig.stretches, fig.sceneFrames[SceneLogo] + fig.sceneFrames[SceneTitle],
        fig.sceneFrames[SceneField], fig.sceneFrames[SceneBattle], fig.sceneFrames[SceneOpening],
        fig.sceneFrames[SceneEnding], fig.battles, fig.longestBattle, fig.longestStill, fig.stillScene,
        fig.shops, fig.campMenus, fig.titleVisits, fig.quits,
        static_cast<int>(std::count(fig.floorsSeen.begin(), fig.floorsSeen.end(), true)), fig.campMenuFrames,
        MiB(fig.rssStart), MiB(fig.rssPeak), MiB(fig.rssEnd), MiB(fig.heapStart), MiB(fig.heapPeak),
        MiB(fig.heapEnd), MiB(fig.heapPeakFirstHalf), MiB(fig.heapPeakSecondHalf), fig.actorsPeak);
    std::fflush(stdout);
    if (HasFailure()) return;
    ASSERT_GT(fig.heapPeakSecondHalf, 0u)
        << "seed " << seed << ": the heap was not measured in the second half";
    EXPECT_LE(MiB(fig.heapPeakSecondHalf), MiB(fig.heapPeakFirstHalf) + HeapGrowthAllowedMiB(frames))
        << "seed " << seed << ": the heap grew";
  }
  std::printf("soak: %lld frames in all\n", total);
  if (longestStretch <= BattleFrameLimit)
    std::printf(
        "soak: no stretch outlasts the battle bound of %d frames; only longer runs (scripts/soak) test it\n",
        BattleFrameLimit);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakPart, ::testing::Range(0, static_cast<int>(StartCount)));

// A slot may hold anything: here every word the load check lets through sits at one of
// the int's ends (all at the top, all at the bottom, or the two in turn), with a full
// party wearing something. Each is loaded as a player would load it and played through
// the camp menu, a shop and a battle, again and again: nothing may crash or, under the
// sanitizers, overflow. Debug lines are expected (the load check says what it replaced).
// VELMORA_HOSTILE_SOAK_ROUNDS sets the rounds per slot (default 1).
enum class SlotEnds { Top, Bottom, InTurn };

struct HostileFigures {
  long long frames = 0;
  int battles = 0, shops = 0, campMenus = 0, loads = 0;
};

struct HostileSoakTest : SoakTest {
  static constexpr int Slot = 4;

  void WriteHostileSlot(SlotEnds ends) {
    SaveRecord& rec = SaveSlots[Slot];
    for (int i = 0; i < SaveRecordWords; ++i) {
      const bool top = ends == SlotEnds::Top || (ends == SlotEnds::InTurn && i % 2 == 0);
      rec.words[static_cast<std::size_t>(i)] = top ? 2147483647 : -2147483647 - 1;
    }
    rec.inUse() = 1;
    rec.returnFloor() = 1;  // the floor with the shops
    rec.deepestFloor() = 13;
    for (int p = 0; p < 4; ++p) rec.PartyList()[p] = p;
    for (int c = 0; c < PlayableCharacters; ++c) {
      MemberRecord m = rec.Member(c);
      m.level() = ends == SlotEnds::Top ? LevelCapHighest : ends == SlotEnds::Bottom ? 1 : 30;
      m.weapon() = 128 + 16 * (c % 4);
      m.armour() = 256;
      m.shoes() = 464;
    }
    fs::create_directories(SaveDir());
    std::ofstream out(SlotPath(Slot), std::ios::binary);
    out.write(reinterpret_cast<const char*>(rec.words.data()), SaveRecordBytes);
  }

  // The program started afresh and the slot loaded from the title's load screen.
  bool LoadHostileSlot(unsigned seed, HostileFigures& fig) {
    ShutdownPlatform();
    StartGame(seed);
    if (!RunUntil([] { return CurrentScene == SceneTitle; }, 300)) return false;
    Step();
    Step();
    Press(KeyZ);  // past the intro, onto "load"
    Press(KeyZ);  // the slot list, on the last slot played
    Press(KeyZ);
    ++fig.loads;
    if (!RunUntil([] { return CurrentScene == SceneField; }, 120)) return false;
    for (int i = 0; i < 90; ++i) Step();  // the floor's fade-in, during which the field takes no keys
    return true;
  }

  // Random keys for a number of frames; a quit or a scene left behind ends them early.
  void Play(RandomPlayer& player, int frames, int scene, HostileFigures& fig) {
    for (int f = 0; f < frames && CurrentScene == scene; ++f) {
      const int lastShop = ShopOpen, lastCamp = CampMenuOpen;
      plat::SetHeldKeysForTest(player.Next());
      if (!RunOneFrame()) return;
      ++fig.frames;
      fig.shops += ShopOpen != 0 && lastShop == 0;
      fig.campMenus += CampMenuOpen != 0 && lastCamp == 0;
    }
  }

  bool FieldIsFree() const {
    return CurrentScene == SceneField && CampMenuOpen == 0 && ShopOpen == 0 && ActorTable[0].frozen == 0;
  }

  // One round: the camp menu, every kind of shop, a battle, each under random keys.
  void Round(unsigned seed, HostileFigures& fig) {
    RandomPlayer player(seed, 0);
    if (!LoadHostileSlot(seed, fig)) return;
    for (int visit = 0; visit < 4; ++visit) {
      if (!FieldIsFree() && !LoadHostileSlot(seed + 1000u * static_cast<unsigned>(visit), fig)) return;
      switch (visit) {
        case 0:  // the camp menu, opened with its key
          Press(KeyV);
          fig.campMenus += CampMenuOpen != 0;
          Play(player, 200, SceneField, fig);
          break;
        case 1:
        case 2:  // a shop, opened as its fairy opens it
          ShopOpen = 1;
          ShopId = visit == 1 ? 3 : 8;
          SetFreezeAllActors(1);
          ++fig.shops;
          Play(player, 150, SceneField, fig);
          break;
        default:  // a battle, handed over as the encounter's wipe hands it over
          BossBattleCode = 0;
          BattleFrame = 0;
          SavedCameraX = CameraX;
          SavedCameraY = CameraY;
          FieldFrame = -1;
          CurrentScene = SceneBattle;
          ++fig.battles;
          Play(player, 800, SceneBattle, fig);
          break;
      }
      // Back out of whatever window the keys left open, as a player would.
      for (int i = 0; i < 12 && CurrentScene == SceneField && (CampMenuOpen != 0 || ShopOpen != 0); ++i)
        Press(KeyX);
      if (HasFailure()) return;
    }
  }
};

TEST_F(HostileSoakTest, SlotsAtTheIntsEndsPlayThroughMenusShopsAndBattles) {
  const int rounds = EnvInt("VELMORA_HOSTILE_SOAK_ROUNDS", 1);
  HostileFigures fig;
  for (int round = 0; round < rounds; ++round) {
    for (SlotEnds ends : {SlotEnds::Top, SlotEnds::Bottom, SlotEnds::InTurn}) {
      fs::remove_all(SaveDir());
      WriteHostileSlot(ends);
      WriteCommonData(Slot);
      Round(100u + static_cast<unsigned>(round) * 7u + static_cast<unsigned>(ends), fig);
      if (HasFailure()) return;
    }
  }
  std::printf("hostile soak: %d rounds, %lld frames, %d loads, %d battles, %d shops, %d camp menus\n", rounds,
              fig.frames, fig.loads, fig.battles, fig.shops, fig.campMenus);
  EXPECT_GE(fig.battles, 3 * rounds);
  EXPECT_GE(fig.shops, 6 * rounds);
  EXPECT_GE(fig.campMenus, 3 * rounds);
}

}  // namespace
