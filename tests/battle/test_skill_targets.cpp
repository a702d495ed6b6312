// Whom the skills pass over: the fallen members, the caster of the mass sleep until its
// own turn, the types the summons cannot touch, and the group code an all-enemy spell
// carries instead of an enemy.
#include <functional>

#include "battle/skill_seam.h"
#include "script_scene.h"

namespace battletest {
namespace {

using SkillTargetTest = ScriptScene;

TEST_F(SkillTargetTest, TheFallenGetNoStatusFromTheGroupSkills) {
  struct Row {
    const char* what;
    int character, spell;
    std::function<void()> run;
    int status;
  };
  const Row rows[] = {
      {"regen", 8, 3, [] { CastFrame(8, 3, 185); }, StatusRegen},
      {"defence down on everyone", 4, 3,
       [] {
         SeedDraws({Draw::Any(3), Draw::Is(3, 3), Draw::Is(3, 3)});
         CastFrame(4, 3, 100);
         CastFrame(4, 3, 105);
       },
       StatusDefenceDown},
      {"mass sleep", 4, 2, [] { CastFrame(4, 2, 168); }, StatusSleep},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Scene({r.character, 1}, {0});
    CurrentRecord().Member(1).hp() = 0;
    SkillCursor = SkillCursor2 = 1;
    r.run();
    EXPECT_EQ(ActorTable[1].statusCounters[r.status], 0);
  }
}

TEST_F(SkillTargetTest, TheMassSleepTakesItsCasterOnlyAtTheEnd) {
  Scene({4, 1}, {0});
  CastFrame(4, 2, 160);
  EXPECT_EQ(ActorTable[0].statusCounters[StatusSleep], 0);
  SkillCursor = 1;
  SkillCursor2 = 1;
  CastFrame(4, 2, 168);
  EXPECT_GT(ActorTable[1].statusCounters[StatusSleep], 0);
  EXPECT_EQ(ActorTable[0].statusCounters[StatusSleep], 0);
  CastFrame(4, 2, 230);
  EXPECT_GT(ActorTable[0].statusCounters[StatusSleep], 0);
}

// Types 31 to 34 and 42 are beyond the summons' sleep and slow; 30 is not.
TEST_F(SkillTargetTest, TheSleepAndSlowSummonsSpareOnlyTheProtectedTypes) {
  struct Row {
    int type;
    bool touched;
  };
  const Row rows[] = {{29, true}, {30, true}, {31, false}, {34, false}, {35, true}, {42, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    Scene({5}, {r.type});
    CastFrame(5, 13, 250);
    EXPECT_EQ(Enemy(0).statusCounters[StatusSleep] > 0, r.touched);
    Enemy(0).statusCounters[StatusHaste] = 30;
    CastFrame(5, 16, 250);
    EXPECT_EQ(Enemy(0).statusCounters[StatusHaste] == 0, r.touched);
  }
}

// The great pressure weighs only on the enemies still fighting: a dying one gets no ray.
TEST_F(SkillTargetTest, ThePressurePassesOverADyingEnemy) {
  Scene({4}, {0, 0});
  Enemy(0).dying = 1;
  CastFrame(4, 7, 160);
  EXPECT_EQ(EffectsNear(11, Enemy(0).centerX, Enemy(0).centerY), 0);
  EXPECT_EQ(Enemy(0).statusCounters[StatusAttackDown], 0);
  EXPECT_EQ(EffectsNear(11, Enemy(1).centerX, Enemy(1).centerY), 1);
  EXPECT_GT(Enemy(1).statusCounters[StatusAttackDown], 0);
}

// The all-enemy sparks mark their target only when it names an enemy.
TEST_F(SkillTargetTest, TheFallingStarsMarkOnlyARealEnemy) {
  for (int target : {0, 1, 2}) {
    SCOPED_TRACE(target);
    Scene({3}, {0, 1});
    CastFrame(3, 3, 270, target);
    const bool named = target < 2;
    EXPECT_EQ(
        EffectsNear(5, ActorTable[EnemySlot(target)].centerX, ActorTable[EnemySlot(target)].centerY) > 0,
        named);
  }
}

}  // namespace
}  // namespace battletest
