// Random play of the real program on the demo data: keys pressed at random, mostly
// walking and Decide, now and then a walk toward one of the floor's fairies, chests or
// exits, from four starts (a new game, a slot deep in the mansion, the shop floor with
// money, a cleared hub). Nothing may crash, print a debug line, keep a battle going or
// leave the game unchanged past a bound, and the heap must not grow.
//
// VELMORA_SOAK_FRAMES sets the frames per seed (default 4000) and VELMORA_SOAK_SEEDS the
// seeds ("1,2,3,4"); scripts/soak runs it for a million frames under the sanitizers.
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

#include "core/actor.h"
#include "core/main_loop.h"
#include "core/report.h"
#include "core/save_record.h"
#include "e2e/in_process_game.h"
#include "field/field_state.h"
#include "platform/test_seams.h"

extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace fs = std::filesystem;

namespace {

constexpr int KeyEsc = 1;
constexpr int KeyEnter = 28;
constexpr int KeyA = 30;
constexpr int KeyS = 31;
constexpr int KeyZ = 44;
constexpr int KeyX = 45;
constexpr int KeyC = 46;
constexpr int KeyV = 47;
constexpr int KeySpace = 57;
constexpr int KeyUp = 200;
constexpr int KeyLeft = 203;
constexpr int KeyRight = 205;
constexpr int KeyDown = 208;

// A battle under random keys ends within a few thousand frames: Decide, pressed a
// quarter of the time, attacks, and a party that loses is sent home. The battle soak
// bounds a whole battle at 20,000 frames (over five minutes of play); a boss fought with
// random commands may take longer, so the bound here is half as long again.
constexpr int BattleFrameLimit = 30000;
// Every state the report shows (scenes, windows, cursors, the player's place, the
// party's life, the battle's queue) held still for a minute of play while keys are
// pressed all the time: nothing in the game waits that long without taking a key.
constexpr int StuckFrameLimit = 3600;
constexpr int StuckCheckEvery = 60;
constexpr int MemoryCheckEvery = 1000;
// The heap of the second half of a long run may reach past the first half's highest
// point only by what a first visit to a floor or a battle background first loads.
constexpr double HeapGrowthLimitMiB = 24.0;
constexpr int FramesForMemoryCheck = 50000;

enum Start { NewGame, DeepFloor, ShopFloor, ClearedHub, StartCount };
constexpr const char* StartNames[StartCount] = {"new game", "deep floor", "shop floor", "cleared hub"};

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

std::size_t HeapBytes() {
  if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
  return mallinfo2().uordblks;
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
  std::stringstream in(v && *v ? v : "1,2,3,4");
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) seeds.push_back(static_cast<unsigned>(std::stoul(item)));
  return seeds;
}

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
    if (CurrentScene == SceneField && BlockObjectCount > 0 && Roll(100) < walkTowardPercent_) {
      const BlockObject& o = BlockObjectTable[Roll(BlockObjectCount)];
      targetX_ = static_cast<float>(o.x);
      targetY_ = static_cast<float>(o.y);
      targetFrames_ = 600;
      still_ = swapFrames_ = 0;
      keys_.clear();
      return;
    }
    if (r < 45) {  // walking, now and then on a diagonal
      keys_.push_back(Arrows[Roll(4)]);
      if (Roll(6) == 0) keys_.push_back(Arrows[Roll(4)]);
      left_ = 4 + Roll(50);
      tapped_ = Roll(2) == 0;
      return;
    }
    if (r < 72) {
      keys_.push_back(KeyZ);
    } else if (r < 81) {
      keys_.push_back(KeyX);
    } else if (r < 85) {
      keys_.push_back(KeyV);
    } else if (r < 88) {
      keys_.push_back(KeyC);
    } else if (r < 91) {
      keys_.push_back(Roll(2) ? KeyA : KeyS);
    } else if (r < 93) {
      keys_.push_back(KeySpace);
    } else if (r < 95) {
      keys_.push_back(KeyEnter);
    } else if (r < 96) {
      keys_.push_back(KeyEsc);
    } else {  // nothing held for a while
      tapped_ = false;
      left_ = 10 + Roll(60);
      return;
    }
    left_ = Roll(3);
  }

  // One axis at a time toward the target; a wall in the way turns the walk to the other
  // axis for a while. Decide on arrival talks, opens or takes the exit.
  std::vector<int> WalkTowardTarget() {
    const Actor& p = ActorTable[0];
    const float dx = targetX_ - p.centerX, dy = targetY_ - p.centerY;
    --targetFrames_;
    if (std::fabs(dx) < 24 && std::fabs(dy) < 24) {
      targetFrames_ = 0;
      keys_ = {KeyZ};
      tapped_ = true;
      left_ = 1;
      return keys_;
    }
    still_ = (p.centerX == lastX_ && p.centerY == lastY_) ? still_ + 1 : 0;
    lastX_ = p.centerX;
    lastY_ = p.centerY;
    if (still_ > 8) {
      swapFrames_ = 20 + Roll(40);
      still_ = 0;
    }
    bool horizontal = std::fabs(dx) > std::fabs(dy);
    if (swapFrames_ > 0) {
      --swapFrames_;
      horizontal = !horizontal;
    }
    const float d = horizontal ? dx : dy;
    std::vector<int> keys = {horizontal ? (d > 0 ? KeyRight : KeyLeft) : (d > 0 ? KeyDown : KeyUp)};
    return keys;
  }

  std::mt19937 rng_;
  int walkTowardPercent_;
  std::vector<int> keys_;
  int left_ = 0;
  bool tapped_ = false;
  float targetX_ = 0, targetY_ = 0, lastX_ = 0, lastY_ = 0;
  int targetFrames_ = 0, still_ = 0, swapFrames_ = 0;
};

struct SeedFigures {
  long long frames = 0;
  long long sceneFrames[7] = {};
  int battles = 0, longestBattle = 0, shops = 0, campMenus = 0, titleVisits = 0, quits = 0;
  int floorsSeen = 0;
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
    const int slot = start == NewGame ? 0 : start == DeepFloor ? 1 : start == ShopFloor ? 2 : 3;
    WriteCommonData(slot);
    StartGame(seed);
    ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneTitle; }, 300));
    Step();
    Step();
    Press(KeyZ);  // past the intro; the menu opens on "load"
    if (start == NewGame) Press(KeyUp);
    Press(KeyZ);  // the slot list, on the last slot played
    Press(KeyZ);
    ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneField || CurrentScene == SceneOpening; }, 30));
  }

  // Random play for `frames` frames after the start; a quit starts the program again.
  void Soak(Start start, unsigned seed, int frames, SeedFigures& fig) {
    Begin(start, seed);
    if (HasFatalFailure()) return;
    RandomPlayer player(seed * 7919u + 17u, start == ShopFloor || start == ClearedHub ? 12 : 4);
    const long long debugBase = plat::DebugLinesPrinted();
    long long debugSeen = debugBase;
    int battleStart = -1, lastScene = CurrentScene, lastShop = 0, lastCamp = 0;
    std::string lastState = StateFingerprint();
    int lastChange = 0;
    std::vector<bool> floorSeen(64, false);
    fig.rssStart = ResidentBytes();
    fig.heapStart = HeapBytes();

    for (int f = 0; f < frames; ++f) {
      plat::SetHeldKeysForTest(player.Next());
      if (!RunOneFrame()) {
        // The title's or the camp menu's quit: the player starts the program again.
        ++fig.quits;
        ShutdownPlatform();
        StartGame(seed + static_cast<unsigned>(fig.quits) * 1000u);
        debugSeen = plat::DebugLinesPrinted();
        battleStart = -1;
        lastScene = CurrentScene;
        lastChange = f;
        continue;
      }
      ++fig.frames;
      if (CurrentScene >= 0 && CurrentScene < 7) ++fig.sceneFrames[CurrentScene];
      if (CurrentScene == SceneField && CurrentFloor >= 0 && CurrentFloor < 64) floorSeen[CurrentFloor] = true;

      // Every debug line must be one that data or play explains: none is, on the demo data.
      if (const long long printed = plat::DebugLinesPrinted(); printed != debugSeen) {
        const auto& lines = plat::DebugOverlayLines();
        std::string text;
        const long long fresh = std::min<long long>(printed - debugSeen, static_cast<long long>(lines.size()));
        for (auto it = lines.end() - fresh; it != lines.end(); ++it) text += *it + "\n";
        Fail(seed, f, "debug line:\n" + text);
        return;
      }

      if (CurrentScene == SceneBattle && lastScene != SceneBattle) {
        battleStart = f;
        ++fig.battles;
      }
      if (CurrentScene == SceneBattle) {
        fig.longestBattle = std::max(fig.longestBattle, f - battleStart);
        if (f - battleStart > BattleFrameLimit) {
          Fail(seed, f, "a battle past " + std::to_string(BattleFrameLimit) + " frames");
          return;
        }
      }
      if (CurrentScene == SceneTitle && lastScene != SceneTitle) ++fig.titleVisits;
      if (ShopOpen != 0 && lastShop == 0) ++fig.shops;
      if (CampMenuOpen != 0 && lastCamp == 0) ++fig.campMenus;
      lastScene = CurrentScene;
      lastShop = ShopOpen;
      lastCamp = CampMenuOpen;

      if (f % StuckCheckEvery == 0) {
        std::string state = StateFingerprint();
        if (state != lastState) {
          lastState = std::move(state);
          lastChange = f;
        } else if (f - lastChange > StuckFrameLimit) {
          Fail(seed, f, "no change for " + std::to_string(f - lastChange) + " frames:\n" + lastState);
          return;
        }
      }
      if (f % MemoryCheckEvery == 0) {
        const std::size_t heap = HeapBytes(), rss = ResidentBytes();
        fig.heapPeak = std::max(fig.heapPeak, heap);
        fig.rssPeak = std::max(fig.rssPeak, rss);
        (f < frames / 2 ? fig.heapPeakFirstHalf : fig.heapPeakSecondHalf) =
            std::max(f < frames / 2 ? fig.heapPeakFirstHalf : fig.heapPeakSecondHalf, heap);
        fig.actorsPeak = std::max(fig.actorsPeak, LiveActors());
      }
    }
    fig.rssEnd = ResidentBytes();
    fig.heapEnd = HeapBytes();
    fig.floorsSeen = static_cast<int>(std::count(floorSeen.begin(), floorSeen.end(), true));
  }

  void Fail(unsigned seed, int frame, const std::string& what) {
    const std::string shot = "soak-seed" + std::to_string(seed) + "-frame" + std::to_string(frame) + ".png";
    Shot(shot.c_str());
    ADD_FAILURE() << "seed " << seed << ", frame " << frame << " (scene " << CurrentScene << ", floor "
                  << CurrentFloor << "), screen in test-screens/" << shot << ": " << what;
  }
};

TEST_F(SoakTest, RandomKeysFromFourStartsNeverCrashStickOrGrow) {
  const int frames = EnvInt("VELMORA_SOAK_FRAMES", 4000);
  long long total = 0;
  for (unsigned seed : SoakSeeds()) {
    const Start start = static_cast<Start>(seed % StartCount);
    SeedFigures fig;
    Soak(start, seed, frames, fig);
    ShutdownPlatform();
    total += fig.frames;
    std::printf(
        "soak seed %u (%s): %lld frames (logo/title %lld, field %lld, battle %lld, opening %lld, ending %lld); "
        "%d battles, longest %d frames; %d shops, %d camp menus, %d title visits, %d quits, %d floors; "
        "rss start %.1f peak %.1f end %.1f MiB; heap start %.1f peak %.1f end %.1f MiB "
        "(first half peak %.1f, second half peak %.1f); live actors peak %d\n",
        seed, StartNames[start], fig.frames, fig.sceneFrames[SceneLogo] + fig.sceneFrames[SceneTitle],
        fig.sceneFrames[SceneField], fig.sceneFrames[SceneBattle], fig.sceneFrames[SceneOpening],
        fig.sceneFrames[SceneEnding], fig.battles, fig.longestBattle, fig.shops, fig.campMenus, fig.titleVisits,
        fig.quits, fig.floorsSeen, MiB(fig.rssStart), MiB(fig.rssPeak), MiB(fig.rssEnd), MiB(fig.heapStart),
        MiB(fig.heapPeak), MiB(fig.heapEnd), MiB(fig.heapPeakFirstHalf), MiB(fig.heapPeakSecondHalf),
        fig.actorsPeak);
    std::fflush(stdout);
    if (HasFailure()) return;
    if (frames >= FramesForMemoryCheck) {
      EXPECT_LE(MiB(fig.heapPeakSecondHalf), MiB(fig.heapPeakFirstHalf) + HeapGrowthLimitMiB)
          << "seed " << seed << ": the heap grew";
    }
  }
  std::printf("soak: %lld frames in all\n", total);
}

}  // namespace
