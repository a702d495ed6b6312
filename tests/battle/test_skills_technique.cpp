// Character 6's techniques through the skill state: their last frames, the steal's three
// outcomes and the counters they touch, the hug's drain and the finisher's trophy.
#include "battle/battle_hits.h"
#include "battle/member_states.h"
#include "battle/skill_blocks.h"
#include "battle_fixture.h"
#include "core/item_table.h"
#include "core/save_files.h"
#include "core/trophy.h"

namespace battletest {
namespace {

// Setup runs before each Perform so the shared actor tables and the two result globals start from
// the same point every run.
struct TechniqueTest : BattleUnitFixture {
  static Actor& Enemy(int e) { return ActorTable[EnemySlot(e)]; }

  void Setup(std::initializer_list<int> party, std::initializer_list<int> enemies) {
    ResetAllActors();
    Party(party);
    Enemies(enemies);
    // Life 100000 keeps enemies standing through any technique, so damage can be read as 100000
    // minus life.
    for (int e = 0; e < EnemyCount; ++e) Enemy(e).life = 100000;
    StealResult = -1;
    BannerKind = -1;
  }
  // Runs her technique from place 0; the frames until she stands idle, -1 if she never does.
  int Perform(int spell, int target, int limit = 600) { return PerformSkillFromPlace0(spell, target, limit); }
};

TEST_F(TechniqueTest, EachTechniqueEndsOnItsFrameBackOnHerPlace) {
  struct Case {
    int spell;
    int endFrame;
  };
  // Perform reports two frames past each listed end frame: spell 3 ends on 80, so 82 is expected.
  const Case cases[] = {{2, 235}, {3, 80}, {4, 280}, {5, 235}, {6, 260}, {7, 360}, {8, 375}};
  // Taken once before all seven cases, so a debug line written by any technique fails the final
  // check.
  const int debugLines = BattleFixture::DebugLineCount();
  for (const Case& c : cases) {
    Setup({6}, {0});
    EXPECT_EQ(Perform(c.spell, 0), c.endFrame + 2) << c.spell;
    EXPECT_EQ(MemberQueued[0], 0) << c.spell;
    EXPECT_NEAR(ActorTable[0].centerX, HomePos[0][0], 1.0) << c.spell;
    EXPECT_NEAR(ActorTable[0].centerY, HomePos[0][1], 1.0) << c.spell;
    EXPECT_EQ(CutInFrame, 0) << c.spell;
  }
  EXPECT_EQ(BattleFixture::DebugLineCount(), debugLines);
}

TEST_F(TechniqueTest, TheNapLeavesHerAsleepInTheSkillState) {
  Setup({6}, {0});
  PartyTurnGauges[0] = 50;
  // 300 frames pass without her standing idle, so Perform gives -1 and she is still in the skill
  // state, asleep.
  EXPECT_EQ(Perform(1, 0, 300), -1);
  EXPECT_EQ(ActorTable[0].state, StateSkill);
  EXPECT_GT(ActorTable[0].statusCounters[StatusSleep], 0);
  EXPECT_EQ(MemberQueued[0], 0);
  EXPECT_EQ(PartyTurnGauges[0], 0);
  EXPECT_EQ(MemberCmdState[0], StateIdle);
}

TEST_F(TechniqueTest, StealOutcomesAndTheCountersTheyTouch) {
  struct Case {
    const char* name;
    int boss;
    float stolenBefore;
    int drop;
    int result;  // the only result possible
  };
  // Three ways to a result of 1: a boss battle, an enemy already robbed (stealCount 1) and an
  // enemy type with no drop item (-1); none changes a counter or an item.
  const Case cases[] = {
      {"boss", 1, 0, 3, 1},
      {"robbed already", 0, 1, 3, 1},
      {"carries nothing", 0, 0, -1, 1},
  };
  for (const Case& c : cases) {
    Setup({6}, {5});
    BossBattleCode = c.boss;
    EnemyTable[5].dropItem = c.drop;
    Enemy(0).stealCount = c.stolenBefore;
    SaveRecord& rec = CurrentRecord();
    Perform(5, 0);
    EXPECT_EQ(StealResult, c.result) << c.name;
    EXPECT_EQ(BannerKind, 1) << c.name;
    EXPECT_EQ(rec.DropCounts()[5], 0) << c.name;
    EXPECT_EQ(Enemy(0).stealCount, c.stolenBefore) << c.name;
    for (int id = 0; id < ItemIdCount; ++id) ASSERT_EQ(rec.ItemCounts()[id], 0) << c.name << " item " << id;
  }
  BossBattleCode = 0;

  // Until it lands, failures change nothing; once it has, the enemy has nothing left.
  Setup({6}, {5});
  EnemyTable[5].dropItem = 3;
  SaveRecord& rec = CurrentRecord();
  int tries = 0;
  // Up to 40 tries, stopping at the first result of 2; a 1 before then would mean the enemy
  // counted as empty, and a 0 must leave item 3 untouched.
  for (; tries < 40 && StealResult != 2; ++tries) {
    Perform(5, 0);
    ASSERT_NE(StealResult, 1);
    if (StealResult == 0) {
      ASSERT_EQ(rec.ItemCounts()[3], 0);
    }
  }
  ASSERT_EQ(StealResult, 2);
  // The landing adds one to the item count, to its obtained total and to type 5's drop count, and
  // records type 5 in StealType.
  EXPECT_EQ(rec.ItemCounts()[3], 1);
  EXPECT_EQ(rec.ItemObtainedTotals()[3], 1);
  EXPECT_EQ(rec.DropCounts()[5], 1);
  EXPECT_EQ(StealType, 5);
  // The same enemy again: it has nothing left, so the result is 1 and the count stays at one.
  Perform(5, 0);
  EXPECT_EQ(StealResult, 1);
  EXPECT_EQ(rec.ItemCounts()[3], 1);
}

TEST_F(TechniqueTest, TheHugDrainsOnlyFromAStandingEnemy) {
  Setup({6}, {0});
  CurrentRecord().Member(6).hp() = 100;
  Perform(6, 0);
  // Damage may fall anywhere from 95 to 105, and her hp must rise by exactly that amount.
  const int taken = 100000 - Enemy(0).life;
  EXPECT_GE(taken, 95);
  EXPECT_LE(taken, 105);
  EXPECT_EQ(CurrentRecord().Member(6).hp(), 100 + taken);

  Setup({6}, {0});
  CurrentRecord().Member(6).hp() = 100;
  Enemy(0).life = 0;
  Perform(6, 0);
  EXPECT_EQ(CurrentRecord().Member(6).hp(), 100);
}

TEST_F(TechniqueTest, APunchOnHerselfOrAFallenMemberStillHopsBackAndEnds) {
  Setup({6, 1}, {0});
  CurrentRecord().Member(1).hp() = 0;
  // Twelve runs, each of which must end on frame 82 (80 + 2) whichever way the punch goes, without
  // raising member 1 or her hp.
  for (int i = 0; i < 12; ++i) {
    CurrentRecord().Member(6).hp() = 500;
    ASSERT_EQ(Perform(3, 0), 82) << i;
    EXPECT_EQ(CurrentRecord().Member(1).hp(), 0);
    EXPECT_LE(CurrentRecord().Member(6).hp(), 500);
  }
}

TEST_F(TechniqueTest, TheFinisherEarnsItsTrophyEvenOnABossThatSurvives) {
  Setup({6}, {40});
  BossBattleCode = 1;
  Perform(8, 0);
  // Exactly 2000 taken from 100000: the boss survives and the trophy is still set to 1.
  EXPECT_EQ(Enemy(0).life, 98000);
  EXPECT_EQ(TrophyData[TrophyFinishingMove], 1);
  BossBattleCode = 0;
}

TEST_F(TechniqueTest, TheAuraLowersBothOnAllButTheStrongestBosses) {
  struct Case {
    int boss;
    int type;
    bool canLand;
  };
  // Type 40 outside a boss battle and type 29 in one can be lowered; type 30 in a boss battle
  // never is.
  const Case cases[] = {{0, 40, true}, {1, 29, true}, {1, 30, false}};
  for (const Case& c : cases) {
    int landed = 0;
    // Six runs per case, as one run may miss; a case that can land must land at least once, one
    // that cannot must never land.
    for (int i = 0; i < 6; ++i) {
      Setup({6}, {c.type});
      BossBattleCode = c.boss;
      Perform(4, 0);
      const bool low =
          Enemy(0).statusCounters[StatusAttackDown] > 0 && Enemy(0).statusCounters[StatusDefenceDown] > 0;
      landed += low;
    }
    if (c.canLand) {
      EXPECT_GT(landed, 0) << c.type;
    } else {
      EXPECT_EQ(landed, 0) << c.type;
    }
  }
  BossBattleCode = 0;
}

}  // namespace
}  // namespace battletest
