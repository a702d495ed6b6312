/*
 * Tests the per-frame status upkeep, UpdateStatusEffects, through RunStatusFrames, which first
 * grows every nonzero counter of party slots 0 to 3 and enemy slots 10 to 13 by one. Each test
 * sets a counter, runs frames and checks when the counter returns to 0, how poison and
 * regeneration move hp in the save record, and how sleep drops queued actions. ArrangeDraws fixes
 * a random draw wherever a result depends on one. The table-driven tests call ResetAllActors for
 * each row, because counters and queues are shared globals.
 */
#include "battle/battle_state.h"
#include "battle/status_effects.h"
#include "battle_fixture.h"
#include "core/actor.h"
#include "core/save_record.h"
#include "draw_script.h"

namespace battletest {
namespace {

using StatusEffectsTest = BattleUnitFixture;

// Frames of the battle as the statuses see them: the counters grow as UpdateActors grows
// them, then the upkeep runs.
void RunStatusFrames(int n) {
  for (int i = 0; i < n; ++i) {
    for (int slot : {0, 1, 2, 3, 10, 11, 12, 13}) {
      Actor& a = ActorTable[slot];
      for (auto& s : a.statusCounters)
        if (s > 0) ++s;
    }
    UpdateStatusEffects();
    ++BattleFrame;
    ++FrameCounter;
  }
}

TEST_F(StatusEffectsTest, TimedStatusesWearOffAfterTheirFrames) {
  struct Case {
    int status;
    int level;
    int lastsFrames;  // frames it lasts, the frame it lands on counted: then the counter is 0
  };
  const Case cases[] = {
      {StatusSleep, 10, 580},                             // (10 * 5 + 240) * 2
      {StatusSleep, 30, 780},     {StatusSlow, 20, 460},  // 480 - level
      {StatusConfusion, 10, 480}, {StatusRegen, 10, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " level " << c.level);
    ResetAllActors();
    Party({5});
    CurrentRecord().Member(5).level() = c.level;
    ActorTable[0].statusCounters[c.status] = 1;
    // The counter starts at 1 for the landing frame, so after lastsFrames - 2 more frames it is
    // lastsFrames - 1 and still on (579 for sleep at level 10), and the next frame clears it.
    RunStatusFrames(c.lastsFrames - 2);
    EXPECT_GT(ActorTable[0].statusCounters[c.status], 0);
    RunStatusFrames(1);
    EXPECT_EQ(ActorTable[0].statusCounters[c.status], 0);
  }
}

TEST_F(StatusEffectsTest, PoisonTicksOnlyWhileNothingIsQueuedAndCanKnockOut) {
  Party({0});
  MemberRecord m = CurrentRecord().Member(0);
  ActorTable[0].statusCounters[StatusPoison] = 1;
  // While the member's action is queued, poison takes nothing even as its counter passes 240.
  MemberQueued[0] = 1;
  RunStatusFrames(300);
  EXPECT_EQ(m.hp(), 500);  // held off while its action waits
  MemberQueued[0] = 0;
  RunStatusFrames(1);  // the first tick after the pause comes at once
  EXPECT_LT(m.hp(), 500);
  // One tick takes at most 25 (a twentieth of 500) plus the top draw of 500 / 50 = 10.
  EXPECT_GE(m.hp(), 500 - 25 - 10);
  m.hp() = 5;
  // 240 grows to 241, past the tick point, so this frame's tick takes more than the 5 hp left;
  // regen at 3 reaches its healing count 4 too, yet the knockout ends with every counter at 0.
  ActorTable[0].statusCounters[StatusPoison] = 240;
  ActorTable[0].statusCounters[StatusRegen] = 3;
  RunStatusFrames(1);
  EXPECT_EQ(m.hp(), 0);
  EXPECT_EQ(ActorTable[0].state, StateKnockedOut);
  for (int s : ActorTable[0].statusCounters) EXPECT_EQ(s, 0);
}

TEST_F(StatusEffectsTest, RegenerationHealsAPointEveryFiveFramesButNotTheFallen) {
  Party({0, 1});
  CurrentRecord().Member(0).hp() = 100;
  CurrentRecord().Member(1).hp() = 0;
  ActorTable[1].state = StateKnockedOut;
  ActorTable[0].statusCounters[StatusRegen] = 1;
  ActorTable[1].statusCounters[StatusRegen] = 1;
  RunStatusFrames(1200);
  EXPECT_EQ(CurrentRecord().Member(0).hp(), 340);  // 240 points over its 1200 frames
  EXPECT_EQ(CurrentRecord().Member(1).hp(), 0);
}

TEST_F(StatusEffectsTest, AnEnemyAsleepLessThan240FramesNeverWakesByItself) {
  Party({0});
  Enemies({3});
  ActorTable[10].statusCounters[StatusSleep] = 1;
  // 238 frames bring the counter to 239, one short of the first wake draw at 240.
  RunStatusFrames(238);
  EXPECT_GT(ActorTable[10].statusCounters[StatusSleep], 0);
  RunStatusFrames(20000);
  EXPECT_EQ(ActorTable[10].statusCounters[StatusSleep], 0);  // 1 in 361 a frame wakes it
}

TEST_F(StatusEffectsTest, PoisonTakesATwentiethAndADrawEvery240FramesAndKnocksOutAtZero) {
  struct Case {
    const char* what;
    int maxHp, hp, counter;
    bool queued, timeStop;
    int draw;  // the draw of 0..maxHp/50, or -1 when none is made
    int hpAfter;
    bool knockedOut;
  };
  // A tick takes maxHp / 20 plus the draw: 500 - 25 - 10 = 465 and 1000 - 50 - 20 = 930; 25 hp
  // left at 500 max falls to exactly 0 and knocks out.
  const Case cases[] = {
      {"the tick at 240, draw 0", 500, 500, 239, false, false, 0, 475, false},
      {"the tick at 240, top draw", 500, 500, 239, false, false, 10, 465, false},
      {"a larger member", 1000, 1000, 239, false, false, 20, 930, false},
      {"not at 239", 500, 500, 238, false, false, -1, 500, false},
      {"not while its action waits", 500, 500, 239, true, false, -1, 500, false},
      {"not while time stands", 500, 500, 239, false, true, -1, 500, false},
      {"down to exactly 1", 500, 26, 239, false, false, 0, 1, false},
      {"down to exactly 0", 500, 25, 239, false, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllActors();
    Party({0});
    MemberRecord m = CurrentRecord().Member(0);
    m.maxHp() = c.maxHp;
    m.hp() = c.hp;
    MemberQueued[0] = c.queued ? 1 : 0;
    TimeStop = c.timeStop ? 1 : 0;
    ActorTable[0].statusCounters[StatusPoison] = c.counter;
    if (c.draw >= 0) {
      // Fixes the next draw over 0..maxHp / 50 to this case's value; the case stops if it cannot
      // be arranged.
      ASSERT_TRUE(ArrangeDraws({{c.maxHp / 50, c.draw}}));
    }
    RunStatusFrames(1);
    EXPECT_EQ(m.hp(), c.hpAfter);
    EXPECT_EQ(ActorTable[0].state == StateKnockedOut, c.knockedOut);
    // A knockout clears the counter, a tick sets it back to 1, and a frame without a tick only
    // grows it.
    EXPECT_EQ(ActorTable[0].statusCounters[StatusPoison], c.knockedOut ? 0 : c.draw >= 0 ? 1 : c.counter + 1);
  }
  TimeStop = 0;
}

TEST_F(StatusEffectsTest, RegenerationStopsAtFullHealth) {
  Party({0});
  MemberRecord m = CurrentRecord().Member(0);
  m.hp() = m.maxHp() - 1;
  ActorTable[0].statusCounters[StatusRegen] = 3;
  RunStatusFrames(1);  // the counter reaches 4: a point
  EXPECT_EQ(m.hp(), m.maxHp());
  RunStatusFrames(5);
  EXPECT_EQ(m.hp(), m.maxHp());
  m.hp() = 100;
  RunStatusFrames(4);  // counters 10 to 13: none ends in 4
  EXPECT_EQ(m.hp(), 100);
  RunStatusFrames(1);
  EXPECT_EQ(m.hp(), 101);
}

TEST_F(StatusEffectsTest, ASleepingMemberLosesItsTurnEveryFrame) {
  Party({0});
  ActorTable[0].statusCounters[StatusSleep] = 1;
  for (int i = 0; i < 3; ++i) {
    MemberQueued[0] = 1;
    RunStatusFrames(1);
    EXPECT_EQ(MemberQueued[0], 0);
  }
}

TEST_F(StatusEffectsTest, ASleepingEnemyWakesFrom240OnADrawOf0In361) {
  struct Case {
    int counter;  // before the frame
    int draw;     // of 0..360, -1 when none is made
    bool awake;
  };
  // The counter grows before the upkeep: 238 becomes 239 and no draw is made, 239 becomes 240 and
  // a draw of 0 wakes it, and at 900 a draw is still made.
  const Case cases[] = {{238, -1, false}, {239, 0, true}, {239, 1, false}, {239, 360, false}, {900, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter << " draw " << c.draw);
    ResetAllActors();
    Party({0});
    Enemies({3});
    ActorTable[FirstEnemySlot].statusCounters[StatusSleep] = c.counter;
    EnemyQueued[0] = 1;
    if (c.draw >= 0) {
      ASSERT_TRUE(ArrangeDraws({{360, c.draw}}));
    } else {
      // A waking draw is arranged even here, so a draw made where none should be would show as a
      // wake.
      ASSERT_TRUE(ArrangeDraws({{360, 0}}));  // a draw, if one were made, would wake it
    }
    RunStatusFrames(1);
    EXPECT_EQ(ActorTable[FirstEnemySlot].statusCounters[StatusSleep] == 0, c.awake);
    EXPECT_EQ(EnemyQueued[0], 0);
  }
}

}  // namespace
}  // namespace battletest
