// The skills' numbers at their ends: every fixed blow and heal at the lowest and the
// highest draw of its spread, the power item on the spells it multiplies and not on the
// one beside them, the instant kills, an enemy brought to exactly no life, the last place
// a random target can fall on, and a caster with SP for exactly one more cast.
#include <functional>
#include <string>
#include <vector>

#include "battle/action_runner.h"
#include "battle/magic_mastery.h"
#include "battle/member_states.h"
#include "battle/skill_seam.h"
#include "core/trophy.h"
#include "field/field_state.h"
#include "script_scene.h"
#include "skill_fixture.h"

namespace battletest {
namespace {

using ExactEndTest = ScriptScene;

TEST_F(ExactEndTest, EveryFixedBlowIsItsBaseLessItsDrawAtBothEnds) {
  struct Row {
    const char* what;
    int character, spell, frame;
    int spread;           // the draw's bound
    int atLeast, atMost;  // the blow at the highest draw and at the lowest
  };
  const Row rows[] = {
      {"claw", 5, 2, 140, 10, 95, 105},
      {"destroy", 5, 6, 155, 20, 190, 210},
      {"dark rain", 5, 8, 240, 40, 380, 420},
      {"spear tower", 8, 6, 190, 400, 600, 1000},
      {"white upper", 4, 6, 210, 200, 1900, 2100},
      {"sleeping strike", 1, 8, 170, 10, 195, 205},
      {"hug", 6, 6, 160, 10, 95, 105},
      {"weakening summon", 5, 14, 250, 10, 95, 105},
  };
  for (const Row& r : rows) {
    for (bool top : {false, true}) {
      SCOPED_TRACE(::testing::Message() << r.what << (top ? " highest draw" : " lowest draw"));
      Scene({r.character}, {0});
      CurrentRecord().Member(r.character).hp() = 100;
      SeedDraws({top ? Draw::High(r.spread, r.spread) : Draw::Is(r.spread, 0), Draw::Any(15)});
      CastFrame(r.character, r.spell, r.frame);
      const int blow = top ? r.atLeast : r.atMost;
      EXPECT_EQ(Lost(0), blow);
      // The hug gives her back what it took.
      if (r.character == 6) {
        EXPECT_EQ(CurrentRecord().Member(6).hp(), 100 + blow);
      }
    }
  }

  // The slash strikes two steps after its dash stops.
  for (bool top : {false, true}) {
    SCOPED_TRACE(top ? "slash, highest draw" : "slash, lowest draw");
    Scene({0}, {0});
    SlashStep = 11;
    SeedDraws({top ? Draw::High(6, 6) : Draw::Is(6, 0), Draw::Any(15)});
    CastFrame(0, 4, 50);
    EXPECT_EQ(Lost(0), top ? 97 : 103);
  }
}

// Character 3's sparks are tripled while the power item is owned, except the weakest
// falling sword; any other item does nothing.
TEST_F(ExactEndTest, ThePowerItemMultipliesEverySparkButTheWeakestSword) {
  struct Row {
    int spell, frame;
    int spread;
    int atMost;  // at the lowest draw
    bool tripled;
    bool sword;  // dealt by the falling sword, which carries the blow
  };
  const Row rows[] = {
      {1, 115, 20, 210, true, false}, {4, 115, 40, 420, true, false}, {7, 115, 60, 630, true, false},
      {3, 270, 20, 210, true, false}, {8, 270, 40, 420, true, false}, {2, 100, 10, 105, false, true},
      {5, 100, 20, 210, true, true},  {6, 100, 40, 420, true, true},
  };
  for (const Row& r : rows) {
    for (int item : {-1, 24, 25}) {
      for (bool top : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "spell " << r.spell << " item " << item << " top " << top);
        Scene({3}, {0});
        if (item >= 0) CurrentRecord().ItemCounts()[item] = 1;
        if (r.sword) {
          SeedDraws({top ? Draw::High(r.spread, r.spread) : Draw::Is(r.spread, 0)});
        } else {
          SeedDraws({top ? Draw::High(r.spread, r.spread) : Draw::Is(r.spread, 0), Draw::Any(15)});
        }
        CastFrame(3, r.spell, r.frame);
        const int m = item == 25 && r.tripled ? 3 : 1;
        const int blow = (r.atMost - (top ? r.spread : 0)) * m;
        if (r.sword) {
          const int sword = FirstEffect(43);
          ASSERT_GE(sword, 0);
          EXPECT_EQ(ActorTable[sword].param2, blow);
          EXPECT_EQ(Lost(0), 0);
        } else {
          EXPECT_EQ(Lost(0), blow);
        }
      }
    }
  }
}

// The rains and the rush: her attack worked as a critical blow, drawn in the middle of its
// spread; attack up on the caster raises it by half and attack down halves it.
TEST_F(ExactEndTest, TheRainsAndTheRushFollowTheCastersAttackAndStatuses) {
  struct Row {
    const char* what;
    int character, spell, frame;
    bool up, down;
    int blow;  // attack 20
  };
  const Row rows[] = {
      {"light rain", 0, 8, 270, false, false, 200},
      {"light rain, attack up", 0, 8, 270, true, false, 300},
      {"light rain, attack down", 0, 8, 270, false, true, 100},
      {"light rain, both", 0, 8, 270, true, true, 150},
      {"spear rain", 8, 7, 250, false, false, 200},
      {"spear rain, attack up", 8, 7, 250, true, false, 300},
      {"rush", 6, 7, 290, false, false, 200},
      {"rush, attack up", 6, 7, 290, true, false, 200},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Scene({r.character}, {0});
    ActorTable[0].statusCounters[StatusAttackUp] = r.up ? 5 : 0;
    ActorTable[0].statusCounters[StatusAttackDown] = r.down ? 5 : 0;
    const int w = r.blow / 10 + 1;
    SeedDraws({Draw::Is(w, w / 2), Draw::Any(15)});
    CastFrame(r.character, r.spell, r.frame);
    EXPECT_EQ(Lost(0), r.blow);
  }
  // With no attack at all the blow is a bare 0..9.
  Scene({8}, {0});
  CurrentRecord().Member(8).attack() = 0;
  SeedDraws({Draw::High(9, 9), Draw::Any(15)});
  CastFrame(8, 7, 250);
  EXPECT_EQ(Lost(0), 9);
}

TEST_F(ExactEndTest, EveryHealIsItsBasePlusItsDrawAtBothEnds) {
  struct Row {
    const char* what;
    int character, spell, frame, target;
    int spread;
    int atLeast, atMost;  // -1: the target's whole health
  };
  const Row rows[] = {
      {"heal", 1, 1, 150, 1, 30, 285, 315},       {"heal", 5, 4, 150, 1, 30, 285, 315},
      {"great heal", 2, 5, 150, 1, 80, 560, 640}, {"great heal", 5, 7, 150, 1, 80, 560, 640},
      {"full heal", 2, 8, 150, 1, 0, -1, -1},     {"her full heal", 8, 4, 150, 1, 0, -1, -1},
      {"heal all", 2, 7, 155, 1, 30, 285, 315},   {"pressure", 4, 7, 165, 1, 30, 285, 315},
  };
  for (const Row& r : rows) {
    for (bool top : {false, true}) {
      SCOPED_TRACE(::testing::Message() << r.what << " by " << r.character << (top ? " highest" : " lowest"));
      Scene({r.character, 3}, {0});
      CurrentRecord().Member(3).maxHp() = 2000;
      CurrentRecord().Member(3).hp() = 100;
      if (r.spread > 0) SeedDraws({top ? Draw::High(r.spread, r.spread) : Draw::Is(r.spread, 0)});
      CastFrame(r.character, r.spell, r.frame, r.target);
      const int healed = r.atLeast < 0 ? 1900 : (top ? r.atMost : r.atLeast);
      EXPECT_EQ(CurrentRecord().Member(3).hp(), 100 + healed);
    }
  }
}

TEST_F(ExactEndTest, TheMagicsPowerVariesByATwentiethEitherWay) {
  MagicMasteryThresholds = {20, 40, 60, 80};
  // At the top level the heal's power is 400: 400 + 20 - 0..40.
  for (bool top : {false, true}) {
    SCOPED_TRACE(top ? "heal, highest draw" : "heal, lowest draw");
    Scene({7, 3}, {0});
    for (int i = 0; i < 8; ++i) CurrentRecord().MagicUseCounts()[i] = 140;
    CurrentRecord().Member(3).maxHp() = 2000;
    CurrentRecord().Member(3).hp() = 100;
    SeedDraws({top ? Draw::High(40, 40) : Draw::Is(40, 0)});
    CastFrame(7, 1, 155);
    EXPECT_EQ(CurrentRecord().Member(3).hp(), 100 + (top ? 380 : 420));
  }
  // The attack's 500 is varied anew for each living enemy from the one before; a fallen
  // enemy between them is passed over without a draw.
  struct Row {
    std::vector<Draw> draws;
    int first, third;
  };
  const Row rows[] = {
      {{Draw::Is(50, 0), Draw::Any(15), Draw::Is(52, 0), Draw::Any(15)}, 525, 551},
      {{Draw::High(50, 50), Draw::Any(15), Draw::High(47, 47), Draw::Any(15)}, 475, 451},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.first);
    Scene({7}, {0, 1, 2});
    for (int i = 0; i < 8; ++i) CurrentRecord().MagicUseCounts()[i] = 140;
    Enemy(1).life = 0;
    SeedDraws(r.draws);
    CastFrame(7, 2, 170);
    EXPECT_EQ(Lost(0), r.first);
    EXPECT_EQ(Enemy(1).life, 0);
    EXPECT_EQ(Lost(2), r.third);
  }
}

TEST_F(ExactEndTest, TheSpDrainGivesSeventeenLessItsDraw) {
  for (int c : {4, 5}) {
    for (bool top : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c << (top ? " highest draw" : " lowest draw"));
      Scene({c}, {0});
      MemberRecord m = CurrentRecord().Member(c);
      m.maxSp() = 100;
      m.sp() = 10;
      SeedDraws({top ? Draw::High(4, 4) : Draw::Is(4, 0)});
      CastFrame(c, 5, 160);
      EXPECT_EQ(m.sp(), 10 + (top ? 13 : 17));
      EXPECT_EQ(Enemy(0).life, Life);
    }
  }
}

TEST_F(ExactEndTest, InstantKillsDealTheirFixedBlow) {
  struct Row {
    const char* what;
    int character, spell, frame;
    int boss;
    int blow;
  };
  const Row rows[] = {
      {"death magic", 7, 8, 160, 0, 9999},   {"death magic", 7, 8, 160, 1, 1000},
      {"finisher", 6, 8, 230, 0, 9999},      {"finisher", 6, 8, 230, 1, 2000},
      {"death summon", 5, 10, 280, 0, 9999}, {"death summon", 5, 10, 280, 1, 1000},
  };
  MagicMasteryThresholds = {20, 40, 60, 80};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.what << " boss " << r.boss);
    Scene({r.character}, {33}, r.boss);
    SeedDraws({Draw::Is(99, 0)});
    CastFrame(r.character, r.spell, r.frame);
    EXPECT_EQ(Lost(0), r.blow);
  }
}

// The fraction takes its share of the life left, rounded down, and the last point of an
// enemy on one.
TEST_F(ExactEndTest, TheFractionTakesItsShareRoundedDownAndTheLastPoint) {
  MagicMasteryThresholds = {20, 40, 60, 80};
  struct Row {
    int character;
    int life, left;  // c7 at the first level: ten per cent
  };
  const Row rows[] = {{7, 2, 2}, {7, 19, 18}, {7, 20, 18}, {7, 1, 0}, {8, 3, 2}, {8, 2, 1}, {8, 1, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.character << " life " << r.life);
    Scene({r.character}, {0});
    Enemy(0).life = r.life;
    CastFrame(r.character, r.character == 7 ? 3 : 2, 176);
    EXPECT_EQ(Enemy(0).dying ? 0 : Enemy(0).life, r.left);
  }
}

// The slash's dash stops once the target is less than 150 pixels ahead.
TEST_F(ExactEndTest, TheSlashStopsItsDashWithinAHundredAndFiftyPixels) {
  for (float ahead : {149.0f, 151.0f}) {
    SCOPED_TRACE(ahead);
    Scene({0}, {0});
    MoveActorCentreTo(EnemySlot(0), ActorTable[0].centerX - ahead, ActorTable[0].centerY);
    SlashStep = 99999;
    CastFrame(0, 4, 33);
    EXPECT_EQ(SlashStep == 1, ahead < 150);
  }
}

// The mastery trophy needs every one of the eight kinds at the fifth level.
TEST_F(ExactEndTest, TheMasteryTrophyWaitsForEveryKindToReachItsLevel) {
  MagicMasteryThresholds = {20, 40, 60, 80};
  for (int lagging = 1; lagging <= 8; ++lagging) {
    SCOPED_TRACE(lagging);
    TrophyData[TrophyMagicMastery] = 0;
    for (int i = 0; i < 8; ++i) CurrentRecord().MagicUseCounts()[i] = i + 1 == lagging ? 79 : 80;
    CheckMagicMasteryTrophy();
    EXPECT_EQ(TrophyData[TrophyMagicMastery], 0);
  }
  for (int i = 0; i < 8; ++i) CurrentRecord().MagicUseCounts()[i] = 80;
  CheckMagicMasteryTrophy();
  EXPECT_EQ(TrophyData[TrophyMagicMastery], 1);
}

// A blow of exactly an enemy's life fells it; one point more and it stands on one.
TEST_F(ExactEndTest, ABlowOfExactlyItsLifeFellsTheEnemy) {
  Scene({5}, {0, 1});
  Enemy(0).life = 105;
  Enemy(1).life = 106;
  SeedDraws({Draw::Is(10, 0), Draw::Any(15), Draw::Is(10, 0), Draw::Any(15)});
  CastFrame(5, 2, 140);
  EXPECT_EQ(Enemy(0).dying, 1);
  EXPECT_FALSE(IsStandingEnemy(EnemySlot(0)));
  EXPECT_EQ(Enemy(1).dying, 0);
  EXPECT_EQ(Enemy(1).life, 1);
}

// Random targets drawn over the enemies or the party can fall on the last of them.
TEST_F(ExactEndTest, RandomTargetsReachTheLastPlace) {
  struct Row {
    const char* what;
    std::function<void()> run;
    std::vector<Draw> draws;
    std::function<bool()> struckLast;
  };
  auto hitMarkOnLast = [] {
    return EffectsNear(5, Enemy(3).centerX, Enemy(3).centerY, 20.5f) > 0 &&
           EffectsNear(5, Enemy(2).centerX, Enemy(2).centerY, 20.5f) == 0;
  };
  const Row rows[] = {
      {"light rain's strikes", [] { CastFrame(0, 8, 228); }, {Draw::High(3, 3)}, hitMarkOnLast},
      {"attack magic's sparks",
       [] { CastFrame(7, 2, 102); },
       {Draw::High(3, 3), Draw::Any(40), Draw::Any(40)},
       hitMarkOnLast},
      {"death summon's flinches", [] { CastFrame(5, 10, 170); }, {Draw::High(3, 3)}, hitMarkOnLast},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Scene({0, 5, 7}, {0, 1, 2, 3});
    // The scene puts the second and third caster at places 1 and 2; the script runs as
    // place 0's, which is all the targeting reads.
    SeedDraws(r.draws);
    r.run();
    EXPECT_TRUE(r.struckLast());
  }

  // The last boss's rain makes a random member flinch.
  Scene({0, 1, 2, 3}, {34});
  SeedDraws({Draw::High(3, 3)});
  RunEnemySkill(6, EnemySkillFrame{150, 0, EnemySlot(0), 0});
  EXPECT_EQ(ActorTable[3].state, StateHit);
  EXPECT_NE(ActorTable[2].state, StateHit);
}

// The skill state pays the cost at its first frame: SP equal to it is enough.
struct SpEndTest : SkillFixture {};

TEST_F(SpEndTest, ACasterWithExactlyTheCostCastsAndOneShortFizzles) {
  struct Row {
    int character, spell;
    int powerItem;
    int sp;  // with the cost at 7
    bool casts;
  };
  const Row rows[] = {
      {5, 2, 0, 7, true},  {5, 2, 0, 6, false},  {5, 2, 1, 7, true},  // only character 3 pays three times
      {3, 1, 1, 21, true}, {3, 1, 1, 20, false}, {3, 1, 0, 7, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "character " << r.character << " item " << r.powerItem << " sp " << r.sp);
    ResetSaveSlot(0);
    ResetAllActors();
    Party({r.character});
    Enemies({0});
    ActorTable[FirstEnemySlot].life = 100000;
    CurrentRecord().ItemCounts()[25] = r.powerItem;
    Cast(0, r.spell, 0);
    CurrentRecord().Member(r.character).sp() = r.sp;
    RunCast(0);
    EXPECT_EQ(ActorTable[FirstEnemySlot].life < 100000, r.casts);
    EXPECT_EQ(Sp(0), r.casts ? 0 : r.sp);
  }
}

}  // namespace
}  // namespace battletest
