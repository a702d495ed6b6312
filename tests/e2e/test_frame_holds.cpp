// Each animation frame is held as long as its kind wants, as the game plays the tables it
// loaded from the demo archive (e2e/frame_holds.h); and the rule seen failing on slips
// planted in the tables as loaded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/resources.h"
#include "demo_archive_fixture.h"
#include "e2e/frame_holds.h"
#include "support/problem_lines.h"

namespace {

using FrameHolds = DemoArchiveTest;

TEST_F(FrameHolds, EveryFrameIsHeldAsLongAsItsKindWants) {
  const std::vector<std::string> found = holds::CheckFrameHolds();
  EXPECT_TRUE(found.empty()) << Joined(found);
}

// What the rule reads is what is drawn: a walk played is timed from its pictures.
TEST_F(FrameHolds, AWalkIsTimedFromThePicturesDrawn) {
  const std::vector<int> pictures = holds::PlayMotion(ActorKind::Player, 2, 4, 200);
  ASSERT_GT(pictures.size(), 20u);
  const AnimMotion& walk = *FindAnimMotion(ActorKind::Player, 2, 4);
  // Every frame of the walk shows its own picture, in order, round and round.
  std::vector<int> order;
  for (const int p : pictures)
    if (order.empty() || order.back() != p) order.push_back(p);
  for (std::size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(order[i], walk[i % static_cast<std::size_t>(AnimFrameCount(ActorKind::Player, 2, 4))].image)
        << i;
}

struct Slip {
  const char* what;
  std::function<void()> plant;
  const char* caught;  // the start of the line that must report it
};

TEST_F(FrameHolds, AFrameHeldTooLongOrTooShortIsCaughtForItsKind) {
  auto motion = [](int kind, int number, int m) -> AnimMotion& {
    return *FindAnimMotionForWrite(kind, number, m);
  };
  const std::vector<Slip> slips = {
      {"a stance that twitches", [&] { motion(ActorKind::Player, 3, 0)[1].ticks = 2; },
       "img/player/Player03Anime.csv: motion 0 (a stance): frame 1 is held 2 frames"},
      {"a walk in slow motion", [&] { motion(ActorKind::Player, 0, 16)[2].ticks = 30; },
       "img/player/Player00Anime.csv: motion 16 (a walk): frame 2 is held more than 12 frames"},
      {"a spark that flickers every frame", [&] { motion(ActorKind::Effect, 13, 0)[3].ticks = 1; },
       "img/effect/Effect13Anime.csv: motion 0 (an effect): frame 3 is held 1 frames"},
      {"an enemy's stance that never moves on", [&] { motion(ActorKind::Enemy, 7, 0)[0].ticks = 0; },
       "img/enemy/Enemy07Anime.csv: motion 0 (a stance): frame 0 is held more than 40 frames"},
      {"a standing figure's set that twitches", [&] { motion(ActorKind::Effect, 182, 0)[0].ticks = 1; },
       "img/effect/Effect182Anime.csv: motion 0 (a stance)"},
      {"a torch tile that flickers", [&] { BlockAnimTable[7][1].ticks = 1; },
       "img/block/BlockAnime.csv: tile type 7 (a tile): frame 1 is held 1 frames"},
  };
  for (const Slip& slip : slips) {
    SCOPED_TRACE(slip.what);
    const auto kept = std::make_unique<AnimTableType>(AnimTable);
    const auto keptBlocks = BlockAnimTable;
    slip.plant();
    const std::vector<std::string> found = holds::CheckFrameHolds();
    EXPECT_TRUE(AnyProblemMentions(found, slip.caught)) << Joined(found);
    EXPECT_EQ(found.size(), 1u) << Joined(found);
    AnimTable = *kept;
    BlockAnimTable = keptBlocks;
  }
}

}  // namespace
