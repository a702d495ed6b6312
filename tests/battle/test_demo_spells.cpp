// Every character's every spell on the demo data, in three battles of a full party: each
// chosen through the command menu, played by its script to the end, paid for, with its
// numbers and its effects, and with every effect it spawned gone again afterwards.
#include "demo_cast_driver.h"

namespace battletest {
namespace {

using O = Outcome;
constexpr int No = -1;

}  // namespace

// Effects listed are the ones a cast spawns whatever its rolls; {a, b} takes either.
// Then the phase, and the end frame with its frames per enemy.
const std::vector<SpellPlan>& AllSpellPlans() {
  static const std::vector<SpellPlan> plans = {
      {0, 1, O::Cured, StatusPoison, false, {{9, No}}, 0, 250, 0},
      {0, 2, O::Sweets, 0, false, {{27, No}, {28, No}}, 0, 220, 0},
      {0, 4, O::Damage, 0, false, {{1, No}}, 0, -1, 0},
      {0, 8, O::Damage, 0, false, {{29, No}, {1, No}}, 0, 360, 0},
      // The double action would cast her next spell twice: her shadow comes last.
      {0, 7, O::CasterStatus, StatusDoubleAction, false, {{56, No}}, 1, 230, 0},
      {1, 1, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 220, 0},
      {1, 2, O::PartyStatus, StatusHaste, false, {{31, No}}, 0, 250, 0},
      {1, 3, O::EnemyStatus, StatusSilence, true, {{24, No}}, 0, 220, 0},
      {1, 4, O::EnemyStatus, StatusDefenceDown, true, {{55, MissEffect}}, 0, 210, 5},
      {1, 5, O::PartyStatus, StatusDefenceUp, false, {{26, No}}, 0, 290, 0},
      {1, 7, O::PartyStatus, StatusAttackUp, false, {{69, No}}, 0, 300, 0},
      {1, 8, O::Damage, 0, false, {{58, No}, {59, No}}, 0, 310, 0},
      {2, 1, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 220, 0},
      {2, 4, O::PartyStatus, StatusDefenceUp, false, {{26, No}}, 0, 290, 0},
      {2, 5, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 220, 0},
      {2, 6, O::Cured, StatusSleep, false, {{63, No}}, 0, 250, 0},
      {2, 7, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 260, 0},
      {2, 8, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 220, 0},
      {3, 1, O::Damage, 0, false, {{11, No}, {39, No}, {5, No}}, 0, 220, 0},
      {3, 2, O::Damage, 0, false, {{43, No}}, 0, 220, 0},
      {3, 3, O::Damage, 0, false, {{42, No}, {5, No}}, 0, 420, 0},
      {3, 4, O::Damage, 0, false, {{11, No}, {39, No}, {5, No}}, 0, 220, 0},
      {3, 5, O::Damage, 0, false, {{43, No}}, 0, 220, 0},
      {3, 6, O::Damage, 0, false, {{43, No}}, 0, 220, 0},
      {3, 7, O::Damage, 0, false, {{11, No}, {39, No}, {5, No}}, 0, 220, 0},
      {3, 8, O::Damage, 0, false, {{42, No}, {5, No}}, 0, 420, 0},
      {4, 1, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 220, 0},
      {4, 3, O::EnemyStatus, StatusDefenceDown, true, {{55, MissEffect}}, 0, 230, 0},
      {4, 4, O::EnemyStatus, StatusDefenceDown, true, {{55, MissEffect}}, 0, 210, 5},
      {4, 5, O::SpGain, 0, false, {{72, No}, {23, No}, {0, No}}, 0, 220, 0},
      {4, 6, O::Damage, 0, false, {{90, No}, {1, No}}, 0, 360, 0},
      {4, 7, O::Heal, 0, false, {{91, No}, {11, MissEffect}, {23, No}}, 0, 260, 0},
      // Everyone sleeps after it, so nothing may come after it.
      {4, 2, O::EnemyStatus, StatusSleep, false, {{73, No}}, 2, 240, 0},
      {5, 1, O::PartyStatus, StatusHaste, false, {{31, No}}, 0, 250, 0},
      {5, 2, O::Damage, 0, false, {{99, No}}, 0, 180, 0},
      {5, 3, O::EnemyStatus, StatusDefenceDown, true, {{55, MissEffect}}, 0, 210, 5},
      {5, 4, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 220, 0},
      {5, 5, O::SpGain, 0, false, {{72, No}, {23, No}, {0, No}}, 0, 220, 0},
      {5, 6, O::Damage, 0, false, {{100, No}}, 0, 210, 0},
      {5, 7, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 220, 0},
      {5, 8, O::Damage, 0, false, {{101, No}, {5, No}}, 0, 290, 0},
      {5, 10, O::Damage, 0, false, {{117, No}, {5, No}}, 0, 330, 0},
      {5, 11, O::Dispelled, 0, false, {{118, No}, {37, No}}, 0, 310, 0},
      {5, 12, O::PartyStatus, StatusRegen, false, {{107, No}, {37, No}, {10, No}}, 0, 310, 0},
      {5, 13, O::EnemyStatus, StatusSleep, false, {{114, No}}, 0, 310, 0},
      {5, 14, O::Damage, 0, false, {{108, No}}, 0, 310, 0},
      {5, 15, O::FullHp, 0, false, {{112, No}, {97, No}, {23, No}}, 0, 380, 0},
      {5, 16, O::EnemyStatus, StatusEnemySlow, false, {{110, No}, {96, No}}, 0, 310, 0},
      // The escape ends the battle.
      {5, 9, O::Escaped, 0, false, {{103, No}, {37, No}}, 2, 280, 0},
      {6, 2, O::EnemyStatus, StatusBlind, true, {{24, No}}, 0, 235, 0},
      {6, 3, O::None, 0, false, {{14, MissEffect}}, 0, 80, 0},
      {6, 4, O::EnemyStatus, StatusAttackDown, true, {{33, No}}, 0, 280, 0},
      {6, 5, O::StealTried, 0, false, {}, 0, 235, 0},
      {6, 6, O::Damage, 0, false, {{23, No}}, 0, 260, 0},
      {6, 7, O::Damage, 0, false, {{95, No}, {1, No}}, 0, 360, 0},
      {6, 8, O::Damage, 0, false, {{93, No}, {94, No}, {5, No}}, 0, 375, 0},
      {6, 1, O::CasterStatus, StatusSleep, false, {{73, No}}, 1, 110, 0},
      {7, 1, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 260, 0},
      {7, 2, O::Damage, 0, false, {{5, No}}, 0, 260, 0},
      {7, 3, O::Damage, 0, true, {{81, No}, {80, No}}, 0, 290, 0},
      {7, 4, O::Cured, StatusSleep, true, {{63, No}}, 0, 260, 0},
      {7, 5, O::EnemyStatus, StatusSleep, true, {{73, No}}, 0, 300, 0},
      {7, 6, O::EnemyStatus, StatusEnemySlow, true, {{96, No}}, 0, 250, 0},
      {7, 8, O::Damage, 0, true, {{98, No}}, 0, 260, 0},
      {7, 7, O::Revived, 0, true, {{97, No}}, 1, 270, 0},
      {8, 1, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 260, 0},
      {8, 2, O::Damage, 0, true, {{81, No}, {80, No}}, 0, 290, 0},
      {8, 3, O::PartyStatus, StatusRegen, false, {{106, No}, {10, No}}, 0, 230, 0},
      {8, 4, O::Heal, 0, false, {{10, No}, {23, No}}, 0, 220, 0},
      {8, 5, O::Damage, 0, true, {{98, No}}, 0, 260, 0},
      {8, 6, O::Damage, 0, false, {{124, No}, {5, No}}, 0, 220, 0},
      {8, 7, O::Damage, 0, false, {{127, No}, {125, No}}, 0, 360, 0},
      {8, 8, O::Revived, 0, false, {{97, No}, {23, No}}, 1, 270, 0},
  };
  return plans;
}

namespace {

struct DemoSpellsTest : DemoCastBattle {
  void PlayWholePlan(std::initializer_list<int> party, const std::vector<int>& casters) {
    StartPlannedBattle(party, casters);
    if (HasFatalFailure()) return;
    const int planned = static_cast<int>(todo.size());
    const int took = PlayPlan(40000);
    ASSERT_GE(took, 0) << "stuck; not cast: " << CastsNotMade() << "\n" << failures << DebugLines();
    // The pool settles: every effect a cast spawned has ended by itself.
    for (int i = 0; i < 600 && !UnfreedEffects().empty(); ++i) {
      EnemyTurnGauges.fill(0);
      Step();
      Watch();
    }
    EXPECT_EQ(static_cast<int>(done.size()), planned);
    EXPECT_GE(static_cast<int>(casts.size()), planned) << CastsNotMade();
    EXPECT_EQ(failures, "");
    EXPECT_EQ(UnfreedEffects(), "");
    EXPECT_EQ(DebugLineCount(), debugLinesAtStart) << DebugLines();
  }
};

TEST_F(DemoSpellsTest, TheFirstFourCastEverySpellTheyHave) {
  // A heal with its numbers, a damage spell as it strikes, and the marks of a silence.
  shots = {{2, 7, 178, "spell_heal_all.png"},
           {3, 1, 118, "spell_spark_damage.png"},
           {1, 3, 200, "spell_silence_marks.png"}};
  PlayWholePlan({0, 1, 2, 3}, {0, 1, 2, 3});
}

TEST_F(DemoSpellsTest, TheNextFourCastEverySpellAndTechniqueTheyHave) {
  shots = {{7, 5, 262, "spell_sleep_marks.png"}, {8, 7, 252, "spell_spear_rain.png"}};
  PlayWholePlan({4, 6, 7, 8}, {4, 6, 7, 8});
  // She naps on in the skill state; once awake, her turn still comes.
  const int place = PlaceOf(6);
  ASSERT_TRUE(RunBattleUntil([&] { return MenuReady() && MenuMember == place; }, 2000,
                             [&] {
                               EnemyTurnGauges.fill(0);
                               return frames % 2 == 0 && MenuReady() ? std::vector<int>{KeyC}
                                                                     : std::vector<int>{};
                             }));
}

TEST_F(DemoSpellsTest, TheSummonerCastsEverySpellAndCallsEverySummon) { PlayWholePlan({5, 0, 1, 2}, {5}); }

}  // namespace
}  // namespace battletest
