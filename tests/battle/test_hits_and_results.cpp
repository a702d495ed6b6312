// Damage both ways, the end tests and the accounting of a won battle.
#include <algorithm>

#include "battle/battle_hits.h"
#include "battle/battle_results.h"
#include "battle/enemy_damage.h"
#include "battle/skill_blocks.h"
#include "battle/turn_gauges.h"
#include "battle_fixture.h"
#include "core/character_tables.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/save_files.h"
#include "core/trophy.h"
#include "draw_script.h"
#include "platform/data_file_hook.h"

namespace battletest {
namespace {

// Each test starts from this party of characters 0 and 5 in places 0 and 1, facing enemies of
// types 3 and 4, with an empty action queue. The expectations below rely on members starting at
// 500 hit points and enemies at 100 life.
struct HitsTest : BattleUnitFixture {
  void SetUp() override {
    BattleUnitFixture::SetUp();
    Party({0, 5});
    Enemies({3, 4});
    ClearActionQueue();
  }
  // Reads hit points by party place, not by character number. Place 1 holds character 5.
  int Hp(int p) { return GetPartyMemberHp(p); }
};

TEST_F(HitsTest, AKillIsCountedOnceAndLaterHitsChangeNothing) {
  // FirstEnemySlot + 1 is the second enemy, of type 4. That is why DropType, exp and money are all
  // checked against type 4 below.
  const int slot = FirstEnemySlot + 1;
  // The darkness caster is set to the slot about to die, so the kill can be seen clearing it to
  // -1.
  DarknessCaster = slot;
  // Queues an action for enemy 1 so that the kill can be seen marking it Dropped rather than
  // freeing it.
  EnqueueAction(SideEnemy, 1, 0, 0);
  // 100 - 40 leaves 60, and 40 becomes the record for the most damage dealt.
  DamageEnemy(40, 1, slot);
  EXPECT_EQ(ActorTable[slot].life, 60);
  EXPECT_EQ(CurrentRecord().maxDamageDealt(), 40);
  // 500 is far past the 60 left. The life stops at 1 while the dying flag is set, and the exp and
  // money of type 4 are added once.
  DamageEnemy(500, 0, slot);
  EXPECT_EQ(ActorTable[slot].life, 1);
  EXPECT_EQ(ActorTable[slot].dying, 1);
  EXPECT_EQ(DropType, 4);
  EXPECT_EQ(DarknessCaster, -1);
  EXPECT_EQ(ActionQueue[0].state, QueueEntryState::Dropped);
  EXPECT_EQ(BattleExp, EnemyTable[4].exp);
  EXPECT_EQ(BattleMoney, EnemyTable[4].money);
  // A second blow on the dying enemy and a blow on slot 999, outside the actors, both leave the
  // battle's exp as it was.
  DamageEnemy(500, 0, slot);
  DamageEnemy(500, 0, 999);
  EXPECT_EQ(BattleExp, EnemyTable[4].exp);
  // On easy the damage is half as much again, truncated.
  CurrentRecord().difficulty() = 1;
  // 15 becomes 22.5 on easy, which truncates to 22 and leaves 78.
  DamageEnemy(15, 1, FirstEnemySlot);
  EXPECT_EQ(ActorTable[FirstEnemySlot].life, 100 - 22);
}

// Boss code 5 with an enemy numbered 31 sets story flag 4 once the fade has run its course.
TEST_F(HitsTest, TheDeathFadeFreesTheSlotAndABossLeavesItsFlag) {
  BossBattleCode = 5;
  ActorTable[FirstEnemySlot].number = 31;
  DamageEnemy(999, 1, FirstEnemySlot);
  int frames = 0;
  // The cap of 100 frames keeps the loop finite if the fade never empties the life. While it runs,
  // the green tint must never go below 0.
  while (ActorTable[FirstEnemySlot].life > 0 && frames < 100) {
    UpdateEnemyDeathFade();
    ++frames;
    EXPECT_GE(ActorTable[FirstEnemySlot].tintG, 0);
  }
  EXPECT_EQ(frames, 43);
  EXPECT_EQ(CurrentRecord().EventFlags()[4], 1);
}

TEST_F(HitsTest, EnemyHitModesAreKeptApart) {
  // The computed blow further down needs an attacker in the queue: enemy 0, aimed at place 1.
  EnqueueAction(SideEnemy, 0, 0, 1);
  SaveRecord& rec = CurrentRecord();
  // A fixed 0 is a hit of 0: counted, shown, and it does not slow character 5.
  ApplyEnemyHitToMember(1, EnemyHitMode::Fixed, 0, 0);
  EXPECT_EQ(Hp(1), 500);
  EXPECT_EQ(rec.timesDamaged(), 1);
  EXPECT_EQ(ActorTable[1].statusCounters[StatusSlow], 0);
  EXPECT_EQ(ActorTable[1].state, StateHit);
  // A flinch takes nothing.
  ApplyEnemyHitToMember(0, EnemyHitMode::Flinch, 0, 0);
  EXPECT_EQ(Hp(0), 500);
  EXPECT_EQ(rec.timesDamaged(), 1);
  // The computed blow of enemy 0 (attack 50) on defence 10: 225, varied about 5 %.
  MemberQueued[1] = 1;
  EnqueueAction(SideParty, 1, ActionAttack, 0);
  ApplyEnemyHitToMember(1, EnemyHitMode::Computed, 0, 0);
  // The spread is a draw of 0 to 225 / 10 + 1 = 23, less 23 / 2 = 11. That gives -11 to +12, so a
  // band of ±12 covers every draw.
  EXPECT_GE(500 - Hp(1), 225 - 12);
  EXPECT_LE(500 - Hp(1), 225 + 12);
  EXPECT_EQ(ActorTable[1].statusCounters[StatusSlow], 1);
  EXPECT_EQ(MemberQueued[1], 0);
  EXPECT_EQ(ActionQueue[1].state, QueueEntryState::Dropped);
}

// The 150 is first cut for easy and then halved for the guard, ending at 56. A fixed blow never
// slows, so the counter stays 0.
TEST_F(HitsTest, DefendingOnEasyHalvesTheReducedDamage) {
  CurrentRecord().difficulty() = 1;
  MemberCmdState[1] = StateDefend;
  ApplyEnemyHitToMember(1, EnemyHitMode::Fixed, 150, 0);
  EXPECT_EQ(500 - Hp(1), 56);
  EXPECT_EQ(ActorTable[1].statusCounters[StatusSlow], 0);
}

TEST_F(HitsTest, AKnockOutClearsTheMemberAndRestartsTheDefeatTimer) {
  // The command menu is open on the item list for member 0, so the knockout can be seen closing
  // it.
  MenuMember = 0;
  CommandMenuState = ScreenItemList;
  DefeatTimer = 77;
  ActorTable[0].statusCounters[StatusPoison] = 30;
  EnqueueAction(SideParty, 0, ActionAttack, 0);
  // 900 is far past the 500 left. The member falls to 0, its poison goes, the defeat timer
  // restarts from 77 to 0, and its queued attack is freed outright. The full 900, not the 500
  // actually lost, is kept as the most damage taken.
  ApplyEnemyHitToMember(0, EnemyHitMode::Fixed, 900, 0);
  EXPECT_EQ(Hp(0), 0);
  EXPECT_EQ(ActorTable[0].state, StateKnockedOut);
  EXPECT_EQ(ActorTable[0].statusCounters[StatusPoison], 0);
  EXPECT_EQ(DefeatTimer, 0);
  EXPECT_EQ(MenuMember, -1);
  EXPECT_EQ(CommandMenuState, ScreenClosed);
  EXPECT_EQ(ActionQueue[0].side, SideFree);
  EXPECT_EQ(CurrentRecord().maxDamageTaken(), 900);
  // A member already down is left alone.
  ApplyEnemyHitToMember(0, EnemyHitMode::Fixed, 50, 0);
  // A second blow on the fallen member is not counted, so the count stays at the 1 from the
  // knockout.
  EXPECT_EQ(CurrentRecord().timesDamaged(), 1);
}

TEST_F(HitsTest, AWipeOutInTheFrameTheVictoryFallsDueIsADefeatAccountedOnce) {
  // Both enemies die, and the victory falls due with its timer already at 120.
  for (int e = 0; e < 2; ++e) DamageEnemy(999, 1, FirstEnemySlot + e);
  CheckAllEnemiesDown();
  EXPECT_EQ(VictoryFlag, 1);
  VictoryTimer = 120;
  for (int p = 0; p < 2; ++p) CurrentRecord().Member(GetPartyMember(p)).hp() = 0;
  DefeatTimer = 120;
  // The party is wiped in that same frame with its own timer at 120. The defeat prevails: no exp
  // is paid, and the wipe-out is counted once, even when the end is tested a second time.
  CheckPartyWiped();
  CheckAllEnemiesDown();
  TestBattleEnd();
  EXPECT_EQ(BattleResult, BattleDefeat);
  EXPECT_EQ(CurrentRecord().wipeoutCount(), 1);
  EXPECT_EQ(CurrentRecord().totalExp(), 0);
  TestBattleEnd();
  EXPECT_EQ(CurrentRecord().wipeoutCount(), 1);
}

TEST_F(HitsTest, AVictoryPaysTheLivingAndRecordsEveryEnemy) {
  SaveRecord& rec = CurrentRecord();
  // Character 5 is down, so the one standing member takes the whole pot of 101. Exp is shared
  // among the standing, as the later case of 60 split into 30 each shows.
  rec.Member(5).hp() = 0;
  rec.Member(0).exp() = 0;
  BattleExp = 101;
  BattleMoney = 30;
  DropType = 3;
  VictoryFlag = 1;
  ResolveBattleEnd();
  EXPECT_EQ(BattleResult, BattleVictory);
  EXPECT_EQ(rec.totalExp(), 101);
  EXPECT_EQ(rec.Member(0).exp(), 101);
  EXPECT_EQ(rec.Member(5).exp(), 0);
  EXPECT_EQ(rec.money(), 30);
  // Both enemy types of the scene are recorded, although neither was felled here. Only the drop
  // type was set by hand.
  EXPECT_EQ(rec.MonsterCounts()[3], 1);
  EXPECT_EQ(rec.MonsterCounts()[4], 1);
  EXPECT_EQ(ActorTable[0].state, StateVictory);
  // Place 1 holds the fallen character 5, which takes no victory pose.
  EXPECT_NE(ActorTable[1].state, StateVictory);
}

TEST_F(HitsTest, AVictoryWithoutAKillDropsNothingAndADropOutOfRangeIsRefused) {
  SaveRecord& rec = CurrentRecord();
  // Every one of the 46 enemy types drops item 900. The 200 tries alternate no kill with a kill of
  // type 3. With a drop drawn 4 times in 100, the 100 kills would almost surely draw one, so
  // DropFlag staying 0 shows that the item is refused.
  for (int t = 0; t < 46; ++t) EnemyTable[t].dropItem = 900;
  for (int i = 0; i < 200; ++i) {
    ResetSaveSlot(0);
    BattleResult = BattleFighting;
    DropType = i % 2 == 0 ? -1 : 3;
    VictoryFlag = 1;
    ResolveBattleEnd();
    EXPECT_EQ(DropFlag, 0);
  }
  EXPECT_EQ(rec.DropCounts()[3], 0);
}

TEST_F(HitsTest, LevelUpsComeOnePerCallInPlaceOrder) {
  SaveRecord& rec = CurrentRecord();
  for (int c : {0, 5}) {
    for (int level = 1; level <= 63; ++level) {
      // Row level - 1 holds the exp that ends that level. Level 10 ends at 1000 and level 11 at
      // 1100. Hit points are kept in tens.
      PlayerData[c][PlayerColNextLevelExp][level - 1] = level * 100;
      PlayerData[c][PlayerColMaxHpTens][level - 1] = 50 + level;
      PlayerData[c][PlayerColAttackGain][level - 1] = 2;
    }
  }
  // 1150 passes both 1000 and 1100, yet each call raises at most one level.
  rec.Member(0).exp() = 1150;  // levels 10 -> 11 -> 12
  rec.Member(5).exp() = 1000;  // 10 -> 11
  const int attack = rec.Member(0).attack();
  ApplyLevelUp(0);
  EXPECT_EQ(LevelUpFlag, 1);
  EXPECT_EQ(rec.Member(0).level(), 11);
  // The row of the new level 11 gives 50 + 11 = 61 tens, so 610, and the hit points are refilled
  // to it.
  EXPECT_EQ(rec.Member(0).maxHp(), 610);
  EXPECT_EQ(rec.Member(0).hp(), 610);
  EXPECT_EQ(rec.Member(0).attack(), attack + 2);
  ApplyLevelUp(0);
  EXPECT_EQ(rec.Member(0).level(), 12);
  ApplyLevelUp(0);
  EXPECT_EQ(rec.Member(0).level(), 12);
  EXPECT_EQ(LevelUpFlag, 0);
  ApplyLevelUp(1);
  // LevelUpChar gives the character number 5, not its place 1.
  EXPECT_EQ(LevelUpChar, 5);
  EXPECT_EQ(LevelUpLevel, 11);
  // At the cap nothing more comes, and places beyond the party are refused.
  rec.Member(0).level() = 30;
  rec.Member(0).exp() = 999999;
  ApplyLevelUp(0);
  EXPECT_EQ(LevelUpFlag, 0);
  ApplyLevelUp(3);
  EXPECT_EQ(LevelUpFlag, 0);
}

// A level table of the largest numbers, read by its loader, levels a member all the way
// to the cap without overflowing the hit points (kept in tens) or the summed gains.
TEST_F(HitsTest, LevelUpsOnTheLargestTableNumbersStayInRange) {
  // The table is static so that the capture-free hook can reach it. The hook answers only the
  // PlayerData path and is removed once the loader has run, so later reads go to the real files.
  static std::string table;
  table = "header\n";
  for (int level = 1; level <= 64; ++level)
    table += "0,2147483647,2147483647,2147483647,2147483647,2147483647,1\n";
  plat::SetFileReadHook([](const char* path, std::vector<std::uint8_t>& out) {
    if (std::string(path) != "img/script/PlayerData.csv") return false;
    out.assign(table.begin(), table.end());
    return true;
  });
  LoadPlayerDataCsv();
  plat::SetFileReadHook(nullptr);

  SaveRecord& rec = CurrentRecord();
  // A clear with three trophies lifts the cap to 50. The 64 calls therefore stop at level 50, 49
  // rises from level 1.
  rec.cleared() = 1;
  for (int t = 0; t < 3; ++t) TrophyData[t] = 1;
  MemberRecord m = rec.Member(0);
  m.level() = 1;
  m.exp() = 0x7FFFFFFF;
  const int attack = m.attack();
  for (int i = 0; i < 64; ++i) ApplyLevelUp(0);
  EXPECT_EQ(m.level(), 50);
  // The tens of hit points end at 9999999, so 99999990. Each attack gain counts as 9999999, and
  // the 49 gains add up without wrapping.
  EXPECT_EQ(m.maxHp(), 99999990);
  EXPECT_EQ(m.attack(), attack + 49 * 9999999);
}

// Stats read from a save slot may sit at the int's ends; a level's gains stop there.
TEST_F(HitsTest, LevelUpGainsOnSlotStatsAtTheIntLimitsSaturate) {
  struct Case {
    int stat, gain, expected;
  };
  // 2147483600 + 9999999 passes the int's top and stays at 2147483647. The mirrored case stays at
  // its lowest. A loss of 5 from the top and a plain 100 + 7 are ordinary sums.
  const Case cases[] = {{2147483600, 9999999, 2147483647},
                        {-2147483600, -9999999, -2147483647 - 1},
                        {2147483647, -5, 2147483642},
                        {100, 7, 107}};
  SaveRecord& rec = CurrentRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stat);
    // Row 9 ends level 10 at 100 exp, and row 10 holds the gains of the new level 11.
    PlayerData[0][PlayerColNextLevelExp][9] = 100;
    PlayerData[0][PlayerColAttackGain][10] = c.gain;
    PlayerData[0][PlayerColDefenceGain][10] = c.gain;
    PlayerData[0][PlayerColSpeedGain][10] = c.gain;
    MemberRecord m = rec.Member(0);
    m.level() = 10;
    m.exp() = 1000;
    m.attack() = m.defence() = m.speed() = c.stat;
    ApplyLevelUp(0);
    ASSERT_EQ(m.level(), 11);
    EXPECT_EQ(m.attack(), c.expected);
    EXPECT_EQ(m.defence(), c.expected);
    EXPECT_EQ(m.speed(), c.expected);
  }
}

// A slot may hold the int's ends in every stat and counter: a won battle with a drop,
// hits both ways and the gauges leave each of them at its end instead of wrapping.
TEST_F(HitsTest, SlotValuesAtTheIntEndsStayThereThroughABattle) {
  constexpr int Max = 2147483647;
  constexpr int Min = -Max - 1;
  SaveRecord& rec = CurrentRecord();
  EnemyTable[3].dropItem = 17;
  rec.MonsterCounts()[3] = rec.MonsterCounts()[4] = Max;
  rec.DropCounts()[3] = rec.ItemCounts()[17] = rec.ItemObtainedTotals()[17] = Max;
  rec.money() = rec.totalMoney() = rec.totalExp() = Max;
  rec.difficulty() = 1;
  rec.Member(0).exp() = Max - 10;
  BattleExp = Max;
  BattleMoney = 30;
  // A drop comes about 4 times in 100, so up to 2000 resolves are tried. Each reset to Fighting
  // lets ResolveBattleEnd run again.
  for (int i = 0; i < 2000 && DropFlag == 0; ++i) {  // a drop comes 4 times in 100
    BattleResult = BattleFighting;
    DropType = 3;
    VictoryFlag = 1;
    ResolveBattleEnd();
  }
  ASSERT_EQ(DropFlag, 1);
  // Every counter, the money and the exp of member 0 (Max - 10 plus its share) remain at Max
  // rather than wrapping.
  for (std::int32_t v :
       {rec.MonsterCounts()[3], rec.MonsterCounts()[4], rec.DropCounts()[3], rec.ItemCounts()[17],
        rec.ItemObtainedTotals()[17], rec.money(), rec.totalMoney(), rec.totalExp(), rec.Member(0).exp()})
    EXPECT_EQ(v, Max);

  struct Case {
    int stat;    // attack, defence and speed of member 0
    int bonus;   // of the weapon it wears
    int life;    // of the enemy hit
    int damage;  // dealt to it
    int effectiveAttack, lifeAfter, gaugeAfter;
  };
  // Max + 40 and Min - 40 stop at the int's ends. 5 - Min would pass the top and stops at Max. A
  // blow of Max kills, with the life held at 1. The last case is 100 + 40 = 140, 100 - 30 = 70,
  // and 40 frames of 32 each at speed 100.
  const Case cases[] = {
      {Max, 40, Max, -5, Max, Max, TurnGaugeFull},  // a negative damage heals
      {Min, -40, 5, Min, Min, Max, Min},
      {Min, 40, 100, Max, Min + 40, 1, Min},  // dies: its life is kept at 1 while it fades
      {100, 40, 100, 30, 140, 70, 40 * 32},   // in range: the plain sums
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stat);
    ItemTable.bonus[130] = c.bonus;
    MemberRecord m = rec.Member(0);
    m.attack() = m.defence() = m.speed() = c.stat;
    m.weapon() = 130;
    EXPECT_EQ(GetEffectiveStat(0, 0), c.effectiveAttack);
    ActorTable[FirstEnemySlot].life = c.life;
    ActorTable[FirstEnemySlot].dying = 0;
    rec.difficulty() = 0;
    DamageEnemy(c.damage, 1, FirstEnemySlot);
    EXPECT_EQ(ActorTable[FirstEnemySlot].life, c.lifeAfter);
    // The gauge restarts from 0 with time running, so after 40 updates it shows what the speed
    // adds. That is capped at TurnGaugeFull for Max and left at Min for Min.
    PartyTurnGauges[0] = 0;
    TimeStop = 0;
    MenuWindowState = MenuWindowOpen;
    for (int f = 0; f < 40; ++f) UpdatePartyGauges();
    EXPECT_EQ(PartyTurnGauges[0], c.gaugeAfter);
  }

  MemberRecord m = rec.Member(0);
  m.maxHp() = Max;
  m.hp() = Max - 1;
  // Hit points of Max - 1 plus Max stop at Max. Min + 1 less 5 stops at Min.
  AddHp(0, Max);
  EXPECT_EQ(m.hp(), Max);
  m.hp() = Min + 1;
  AddHp(0, -5);
  EXPECT_EQ(m.hp(), Min);
  m.maxSp() = Max;
  m.sp() = Max;
  AddSp(0, Max);
  EXPECT_EQ(m.sp(), Max);
  for (int i = 0; i < 100; ++i) {
    // 107374183 is 5 % of 2147483647, rounded up. A value near the top is varied down by no more
    // than that. AttackSpread's 1e12 is brought to the int's top first, then varied.
    EXPECT_GE(RandomizeValue(Max - 3), Max - 3 - 107374183);
    EXPECT_GE(AttackSpread(1e12), Max - 107374183);  // a skill's damage past the int
  }
}

TEST_F(HitsTest, AnEnemyBroughtToExactlyZeroLifeDies) {
  struct Case {
    int life, damage;
    bool dies;
  };
  const Case cases[] = {{100, 99, false}, {100, 100, true}, {100, 101, true}, {1, 1, true}, {2, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.life << " - " << c.damage);
    // Each case starts from fresh actors, so no dying flag or life carries over from the previous
    // one.
    ResetAllActors();
    Party({0, 5});
    Enemies({3, 4});
    const int slot = FirstEnemySlot;
    ActorTable[slot].life = c.life;
    DarknessCaster = slot;
    BattleExp = 0;
    VictoryTimer = 50;
    DamageEnemy(c.damage, 1, slot);
    // Only a life brought to 0 or below kills. The enemy is then dying at life 1, is no longer
    // standing, clears the darkness caster, restarts the victory timer and pays type 3's exp.
    EXPECT_EQ(ActorTable[slot].dying, c.dies ? 1 : 0);
    EXPECT_EQ(ActorTable[slot].life, c.dies ? 1 : c.life - c.damage);
    EXPECT_EQ(IsStandingEnemy(slot), !c.dies);
    EXPECT_EQ(DarknessCaster, c.dies ? -1 : slot);
    EXPECT_EQ(VictoryTimer, c.dies ? 0 : 50);
    EXPECT_EQ(BattleExp, c.dies ? EnemyTable[3].exp : 0);
    CheckAllEnemiesDown();
    EXPECT_EQ(VictoryFlag, 0);  // the other enemy still stands
  }
}

TEST_F(HitsTest, AMemberBroughtToExactlyZeroHitPointsIsKnockedOut) {
  struct Case {
    int hp, damage;
    bool down;
  };
  // A fixed damage below zero is a hit of nothing, not a heal.
  const Case cases[] = {{100, 99, false}, {100, 100, true}, {1, 1, true}, {100, 101, true}, {100, -5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " - " << c.damage);
    ActorTable[0].state = StateIdle;
    CurrentRecord().Member(0).hp() = c.hp;
    DefeatTimer = 50;
    ApplyEnemyHitToMember(0, EnemyHitMode::Fixed, c.damage, 0);
    // A negative fixed amount counts as 0, so 100 - -5 is not a heal and the member is still shown
    // as hit.
    EXPECT_EQ(Hp(0), c.down ? 0 : c.hp - std::max(c.damage, 0));
    EXPECT_EQ(ActorTable[0].state, c.down ? StateKnockedOut : StateHit);
    EXPECT_EQ(DefeatTimer, c.down ? 0 : 50);
  }
}

TEST_F(HitsTest, AComputedBlowThatComesToNothingDealsADrawOfZeroToNine) {
  // Enemy attack 50 against the member's defence: 2 x 50 - 100 = 0 is not varied but drawn.
  struct Case {
    int defence;
    std::initializer_list<WantedDraw> draws;
    int damage;
  };
  // The damage is (2 × attack - defence) × 2.5. At defence 99 that is 2.5, so 2. At defence 90 it
  // is 25. The spread is a draw of 0 to damage / 10 + 1, less half that width: 1 - 1 = 0 for 25.
  const Case cases[] = {
      {100, {{9, 7}}, 7}, {100, {{9, 9}}, 9}, {101, {{9, 0}}, 0},  // nothing to vary: 0 to 9
      {99, {{1, 0}}, 2},                                           // 2.5 -> 2, varied by 0..1
      {90, {{3, 1}}, 25},                                          // 25 varied by 0..3 less 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defence);
    CurrentRecord().Member(0).hp() = 500;
    CurrentRecord().Member(0).defence() = c.defence;
    ClearActionQueue();
    EnqueueAction(SideEnemy, 0, 0, 0);
    // ArrangeDraws fails if the wanted draws cannot be arranged. The case then stops rather than
    // checking a blow made with other draws.
    ASSERT_TRUE(ArrangeDraws(c.draws));
    ApplyEnemyHitToMember(0, EnemyHitMode::Computed, 0, 0);
    EXPECT_EQ(500 - Hp(0), c.damage);
  }
}

TEST_F(HitsTest, TheRousedBossesOfTheFirstTwoFloorsHitTwiceAsHard) {
  struct Case {
    int type;
    bool roused;
    int damage;  // attack 50 (100 doubled) on defence 10, not varied
  };
  // Roused types 28 and 29 hit with attack 100: (200 - 10) × 2.5 = 475. Types 30 and 31 stay at
  // 225 even when roused, and so does type 28 when not roused.
  const Case cases[] = {{28, false, 225}, {28, true, 475}, {29, true, 475}, {30, true, 225}, {31, true, 225}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.roused);
    ResetAllActors();
    Party({0, 5});
    Enemies({c.type});
    ActorTable[FirstEnemySlot].poweredUp = c.roused ? 1 : 0;
    CurrentRecord().Member(0).hp() = 900;
    ClearActionQueue();
    EnqueueAction(SideEnemy, 0, 0, 0);
    // The draw is fixed at half the width, so the spread adds nothing. For 225 the width is 23 and
    // the draw is 11.
    const int w = c.damage / 10 + 1;
    ASSERT_TRUE(ArrangeDraws({{w, w / 2}}));
    ApplyEnemyHitToMember(0, EnemyHitMode::Computed, 0, 0);
    EXPECT_EQ(900 - Hp(0), c.damage);
  }
}

TEST_F(HitsTest, ADropComesOnADrawBelowFourWhenNothingWasStolen) {
  struct Case {
    const char* what;
    int draw;
    int dropType, steal;
    bool drops;
  };
  // The drop needs a draw of 0 to 3 out of 0 to 99, a killed type (DropType not -1) and a
  // StealResult of -1. Both a steal and a failed steal forbid it.
  const Case cases[] = {
      {"draw 0", 0, 3, -1, true},
      {"draw 3", 3, 3, -1, true},
      {"draw 4", 4, 3, -1, false},
      {"draw 99", 99, 3, -1, false},
      {"after a steal", 0, 3, 1, false},
      {"after a failed steal", 0, 3, 0, false},
      {"nobody was killed", 0, -1, -1, false},
  };
  EnemyTable[3].dropItem = 17;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSaveSlot(0);
    BattleResult = BattleFighting;
    DropFlag = 0;
    DropType = c.dropType;
    StealResult = c.steal;
    VictoryFlag = 1;
    ASSERT_TRUE(ArrangeDraws({{99, c.draw}}));
    ResolveBattleEnd();
    EXPECT_EQ(DropFlag, c.drops ? 1 : 0);
    EXPECT_EQ(CurrentRecord().ItemCounts()[17], c.drops ? 1 : 0);
    EXPECT_EQ(CurrentRecord().DropCounts()[3], c.drops ? 1 : 0);
  }
  // StealResult is put back to -1 so that later tests can still see drops.
  StealResult = -1;
}

TEST_F(HitsTest, ExperienceGoesToTheStandingBelowTheLevelCap) {
  struct Case {
    const char* what;
    int level, hp;
    bool cleared;
    int trophies;
    bool gains;
  };
  // The cap is 30, or 50 after a clear with all three trophies. 60 exp is split between the two
  // standing members, 30 each. A member at 1 hit point still shares, and a knocked-out one gets
  // nothing.
  const Case cases[] = {
      {"below the cap", 29, 10, false, 0, true},
      {"at the cap of 30", 30, 10, false, 0, false},
      {"cleared with two trophies: still 30", 30, 10, true, 2, false},
      {"cleared with three: 30 gains", 30, 10, true, 3, true},
      {"cleared with three: 49 gains", 49, 10, true, 3, true},
      {"cleared with three: 50 is the cap", 50, 10, true, 3, false},
      {"three trophies but not cleared", 30, 10, false, 3, false},
      {"at 1 hit point", 10, 1, false, 0, true},
      {"knocked out", 10, 0, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSaveSlot(0);
    Party({0, 5});
    SaveRecord& rec = CurrentRecord();
    rec.cleared() = c.cleared ? 1 : 0;
    TrophyData.fill(0);
    for (int t = 0; t < c.trophies; ++t) TrophyData[static_cast<std::size_t>(t)] = 1;
    rec.Member(0).level() = c.level;
    rec.Member(0).hp() = c.hp;
    rec.Member(0).exp() = 0;
    BattleResult = BattleFighting;
    BattleExp = 60;
    BattleMoney = 0;
    VictoryFlag = 1;
    ResolveBattleEnd();
    EXPECT_EQ(rec.Member(0).exp(), c.gains ? (c.hp > 0 ? 30 : 60) : 0);
  }
  // The trophies are cleared here because TrophyData outlives the fixture.
  TrophyData.fill(0);
}

TEST_F(HitsTest, ALevelComesAtExactlyItsExperienceAndNotAtTheCap) {
  for (int level = 1; level <= 63; ++level) {
    PlayerData[0][PlayerColNextLevelExp][level - 1] = level * 100;
    PlayerData[0][PlayerColMaxHpTens][level - 1] = 50 + level;
    PlayerData[0][PlayerColMaxSp][level - 1] = 20 + level;
  }
  struct Case {
    int level, exp;
    bool cleared;
    bool rises;
  };
  // A level rises at exactly its exp, 1000 for level 10, and never from the cap: 30 without a
  // clear, 50 with a clear and three trophies.
  const Case cases[] = {
      {10, 999, false, false}, {10, 1000, false, true}, {29, 2900, false, true}, {30, 9999, false, false},
      {30, 3000, true, true},  {49, 4900, true, true},  {50, 9999, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " exp " << c.exp);
    SaveRecord& rec = CurrentRecord();
    rec.cleared() = c.cleared ? 1 : 0;
    TrophyData.fill(0);
    if (c.cleared)
      for (int t = 0; t < 3; ++t) TrophyData[static_cast<std::size_t>(t)] = 1;
    MemberRecord m = rec.Member(0);
    m.level() = c.level;
    m.exp() = c.exp;
    m.hp() = 1;
    m.sp() = 0;
    ApplyLevelUp(0);
    EXPECT_EQ(LevelUpFlag, c.rises ? 1 : 0);
    EXPECT_EQ(m.level(), c.rises ? c.level + 1 : c.level);
    if (c.rises) {
      // The new level's row: hit points in tens, and both refilled.
      EXPECT_EQ(m.maxHp(), (50 + c.level + 1) * 10);
      EXPECT_EQ(m.hp(), m.maxHp());
      EXPECT_EQ(m.maxSp(), 20 + c.level + 1);
      EXPECT_EQ(m.sp(), m.maxSp());
    }
  }
  TrophyData.fill(0);
}

TEST_F(HitsTest, TheBattleIsDecided120FramesAfterItsLastBlow) {
  struct Case {
    const char* what;
    bool victory, defeat;
    int timer, escape;
    int result;
  };
  // Victory and defeat are decided once their timer reaches 120. An escape is decided once its
  // gauge reaches 240. A frame short leaves the battle still fighting.
  const Case cases[] = {
      {"victory at 119", true, false, 119, 0, BattleFighting},
      {"victory at 120", true, false, 120, 0, BattleVictory},
      {"defeat at 119", false, true, 119, 0, BattleFighting},
      {"defeat at 120", false, true, 120, 0, BattleDefeat},
      {"escape at 239", false, false, 0, 239, BattleFighting},
      {"escape at 240", false, false, 0, 240, BattleEscaped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleResult = BattleFighting;
    VictoryFlag = c.victory ? 1 : 0;
    DefeatFlag = c.defeat ? 1 : 0;
    VictoryTimer = DefeatTimer = c.timer;
    EscapeGauge = c.escape;
    TestBattleEnd();
    EXPECT_EQ(BattleResult, c.result);
  }
  // Both flags are cleared here so that later tests do not inherit an ended battle.
  DefeatFlag = VictoryFlag = 0;
}

TEST_F(HitsTest, AllEnemiesDownIsAVictoryThatEmptiesTheEscapeGauge) {
  EscapeGauge = 100;
  DamageEnemy(999, 1, FirstEnemySlot);
  // An enemy at life 1 without the dying flag still stands, so there is no victory yet and the
  // escape gauge is kept.
  ActorTable[FirstEnemySlot + 1].life = 1;  // standing on its last point
  CheckAllEnemiesDown();
  EXPECT_EQ(VictoryFlag, 0);
  EXPECT_EQ(EscapeGauge, 100);
  DamageEnemy(999, 1, FirstEnemySlot + 1);
  // The first has faded away and freed its slot; the second is still fading.
  ResetActor(FirstEnemySlot);
  CheckAllEnemiesDown();
  EXPECT_EQ(VictoryFlag, 1);
  EXPECT_EQ(EscapeGauge, 0);
}

TEST_F(HitsTest, TheTrophyComesWithAMemberReachingExactlyLevelThirty) {
  for (int level = 1; level <= 63; ++level) PlayerData[0][PlayerColNextLevelExp][level - 1] = level * 100;
  struct Case {
    int from;
    bool trophy;
  };
  // Only the rise from 29 to exactly 30 grants trophy 5. With the cap at 50, the rise from 30 to
  // 31 does not grant it.
  for (const Case c : {Case{28, false}, Case{29, true}, Case{30, false}}) {
    SCOPED_TRACE(c.from);
    TrophyData.fill(0);
    SaveRecord& rec = CurrentRecord();
    rec.cleared() = 1;
    for (int t = 0; t < 3; ++t) TrophyData[static_cast<std::size_t>(t)] = 1;  // the cap is 50
    rec.Member(0).level() = c.from;
    rec.Member(0).exp() = c.from * 100;
    rec.Member(5).level() = 10;
    rec.Member(5).exp() = 0;
    BattleResult = BattleVictory;
    ResultStage = 0;
    DropFlag = 0;
    // Both waits are one frame past their limits, so pressing Decide on the victory page applies
    // the level-up. Member 5 has 0 exp and does not rise.
    MessageFrames = 31;
    ResultFrames = 181;
    LogicalButtons.fill(0);
    LogicalButtons[ButtonDecide] = 1;
    RunResultInput();
    LogicalButtons.fill(0);
    EXPECT_EQ(rec.Member(0).level(), c.from + 1);
    EXPECT_EQ(TrophyData[5] != 0, c.trophy);
  }
  TrophyData.fill(0);
}

TEST_F(HitsTest, ADefendingMemberKeepsItsGuardPoseWhenHit) {
  for (const bool defending : {true, false}) {
    SCOPED_TRACE(defending);
    ResetAllActors();
    Party({0, 5});
    MemberCmdState[0] = defending ? StateDefend : StateIdle;
    SetActorState(0, defending ? StateDefend : StateIdle);
    UpdateActors();
    UpdateActors();
    // After two updates a guarding member shows motion 6 and an idle one motion 0. After the hit,
    // the guard keeps motion 6 while the idle member takes motion 5, and the guard halves 10 to 5.
    ASSERT_EQ(ActorTable[0].motion, defending ? 6 : 0);
    ApplyEnemyHitToMember(0, EnemyHitMode::Fixed, 10, 0);
    UpdateActors();
    UpdateActors();
    EXPECT_EQ(ActorTable[0].state, StateHit);
    EXPECT_EQ(ActorTable[0].motion, defending ? 6 : 5);
    EXPECT_EQ(Hp(0), defending ? 495 : 490);
  }
}

TEST_F(HitsTest, EachBossLeavesItsOwnStoryFlagAndOnlyInABossBattle) {
  struct Case {
    int type, code;
    int flag;  // -1: none
  };
  // Types 28, 29, 30, 33 and 31 with their codes set flags 0 to 4. Type 32, any type under code 0,
  // and the ordinary type 3 set none.
  const Case cases[] = {{28, 1, 0},   {29, 3, 1},    {30, 5, 2},  {33, 8, 3},
                        {31, 110, 4}, {32, 110, -1}, {28, 0, -1}, {3, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << c.code);
    ResetSaveSlot(0);
    ResetAllActors();
    Party({0, 5});
    Enemies({c.type});
    BossBattleCode = c.code;
    DamageEnemy(9999, 1, FirstEnemySlot);
    // Sixty frames cover the 43 that the fade takes, so the slot must be free before the flags are
    // read.
    for (int f = 0; f < 60; ++f) UpdateEnemyDeathFade();
    ASSERT_EQ(ActorTable[FirstEnemySlot].kind, ActorKind::Free);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(CurrentRecord().EventFlags()[k], k == c.flag ? 1 : 0) << k;
  }
  BossBattleCode = 0;
}

TEST_F(HitsTest, AHitEnemyShakesForTwentyTwoFramesAndStandsAgain) {
  const int slot = FirstEnemySlot;
  DamageEnemy(5, 1, slot);
  ASSERT_EQ(ActorTable[slot].motion, 1);
  // The frame is set by hand. On frames 0 to 21 the enemy shakes, -8 on even frames and +8 on odd
  // ones, in motion 1. At frame 22 it stops and returns to motion 0.
  for (int f = 0; f <= 21; ++f) {
    ActorTable[slot].stateFrame = f;
    UpdateEnemyActor(slot);
    EXPECT_EQ(ActorTable[slot].velocityX, f % 2 == 0 ? -8.0f : 8.0f) << f;
    EXPECT_EQ(ActorTable[slot].motion, 1);
  }
  ActorTable[slot].stateFrame = 22;
  UpdateEnemyActor(slot);
  EXPECT_EQ(ActorTable[slot].motion, 0);
  EXPECT_EQ(ActorTable[slot].velocityX, 0.0f);
}

TEST_F(HitsTest, OnlyAnOrdinaryUnguardedBlowOnCharacterFiveSlowsHerAndCostsHerTurn) {
  struct Case {
    const char* what;
    int place;  // 1 holds character 5, 0 character 0
    EnemyHitMode mode;
    bool defending;
    bool slowed;
  };
  // Only a computed blow on character 5 who is not guarding slows her. It empties her full gauge,
  // drops her queued attack, clears MemberQueued and closes her command menu. Every other case
  // leaves all of these as they were.
  const Case cases[] = {
      {"an ordinary blow", 1, EnemyHitMode::Computed, false, true},
      {"a fixed blow", 1, EnemyHitMode::Fixed, false, false},
      {"a guarded blow", 1, EnemyHitMode::Computed, true, false},
      {"another character", 0, EnemyHitMode::Computed, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllActors();
    Party({0, 5});
    Enemies({3});
    ClearActionQueue();
    EnqueueAction(SideEnemy, 0, 0, c.place);
    EnqueueAction(SideParty, c.place, ActionAttack, 0);
    PartyTurnGauges[c.place] = TurnGaugeFull;
    MemberCmdState[c.place] = c.defending ? StateDefend : StateAttackReady;
    MenuMember = c.place;
    CommandMenuState = ScreenCross;
    ApplyEnemyHitToMember(c.place, c.mode, 30, 0);
    EXPECT_EQ(ActorTable[c.place].statusCounters[StatusSlow], c.slowed ? 1 : 0);
    EXPECT_EQ(PartyTurnGauges[c.place], c.slowed ? 0 : TurnGaugeFull);
    EXPECT_EQ(MemberQueued[c.place], c.slowed ? 0 : 1);
    EXPECT_EQ(ActionQueue[1].state, c.slowed ? QueueEntryState::Dropped : QueueEntryState::Live);
    EXPECT_EQ(MenuMember, c.slowed ? -1 : c.place);
  }
}

TEST_F(HitsTest, TheResultPagesTurnOnlyAfterTheirWait) {
  struct Case {
    int result;
    int messageFrames, resultFrames;
    bool turns;
  };
  // Victory and defeat turn the page only with both waits past their limits, 31 and 181. An escape
  // still needs the message wait of 31, even at 200 result frames.
  const Case cases[] = {
      {BattleVictory, 30, 181, false}, {BattleVictory, 31, 180, false}, {BattleVictory, 31, 181, true},
      {BattleDefeat, 30, 181, false},  {BattleDefeat, 31, 180, false},  {BattleDefeat, 31, 181, true},
      {BattleEscaped, 31, 181, true},  {BattleEscaped, 30, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "result " << c.result << " frames " << c.messageFrames << "/"
                                    << c.resultFrames);
    BattleResult = c.result;
    ResultStage = 0;
    DropFlag = 0;
    MessageFrames = c.messageFrames;
    ResultFrames = c.resultFrames;
    LogicalButtons.fill(0);
    LogicalButtons[ButtonDecide] = 1;
    RunResultInput();
    LogicalButtons.fill(0);
    EXPECT_EQ(ResultStage != 0, c.turns);
  }
}

}  // namespace
}  // namespace battletest
