// The party's skills that land by chance, fed the draw at their threshold and the draws
// beside it: the spells and techniques that weaken enemies, the magic's success rolls by
// mastery level, the steal, the random punch and the summons that come by themselves.
#include <vector>

#include "battle/magic_mastery.h"
#include "battle/skill_seam.h"
#include "core/item_table.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "platform/sound_mixer.h"
#include "script_scene.h"

namespace battletest {
namespace {

using ChanceTest = ScriptScene;

// Each row seeds the draws, runs the skill's script at its frame, and checks enemy 0's statuses
// and miss marker against `lands`.
TEST_F(ChanceTest, WeakeningSpellsLandFromTheirDrawAndMissJustBelowIt) {
  struct Row {
    const char* skill;
    int caster;
    void (*script)(int);
    int frame;
    int boss, type;
    std::vector<Draw> draws;
    std::vector<int> statuses;  // set on enemy 0 when it lands
    bool lands;
  };
  // Lambdas without captures convert to the row's plain function pointer. This lets techniques
  // stand beside the spell scripts.
  auto demoralize = [](int p) { RunTechniqueDemoralize(p); };
  auto blind = [](int p) { RunTechniqueBlind(p); };
  const std::vector<int> silence{StatusSilence}, guard{StatusDefenceDown}, blinded{StatusBlind},
      both{StatusAttackDown, StatusDefenceDown};
  // In a boss battle the enemy type decides too. Silence lands on type 30 but not on 31, defence
  // down lands on 30 but not on 42, and the aura lands on 29 but not on 30. The blinding attack
  // never lands on a boss.
  const Row rows[] = {
      // Two chances in three.
      {"silence", 1, RunSkillSilenceAll, 150, 0, 0, {Draw::High(2, 0)}, silence, false},
      {"silence", 1, RunSkillSilenceAll, 150, 0, 0, {Draw::Low(2, 1)}, silence, true},
      {"silence", 1, RunSkillSilenceAll, 150, 0, 0, {Draw::Is(2, 2)}, silence, true},
      {"silence", 1, RunSkillSilenceAll, 150, 1, 30, {Draw::Is(2, 2)}, silence, true},
      {"silence", 1, RunSkillSilenceAll, 150, 1, 31, {Draw::Is(2, 2)}, silence, false},
      {"silence", 1, RunSkillSilenceAll, 150, 0, 31, {Draw::Is(2, 2)}, silence, true},
      {"defence down", 1, RunSkillDefenceDownAll, 100, 0, 0, {Draw::High(2, 0)}, guard, false},
      {"defence down", 1, RunSkillDefenceDownAll, 100, 0, 0, {Draw::Low(2, 1)}, guard, true},
      {"defence down", 1, RunSkillDefenceDownAll, 100, 0, 0, {Draw::Is(2, 2)}, guard, true},
      {"defence down", 5, RunSkillDefenceDownAll, 100, 1, 30, {Draw::Is(2, 2)}, guard, true},
      {"defence down", 5, RunSkillDefenceDownAll, 100, 1, 42, {Draw::Is(2, 2)}, guard, false},
      // Three in four for the enemies; the caster's own draw follows in the same step.
      {"defence down on everyone",
       4,
       RunSkillDefenceDownEveryone,
       100,
       0,
       0,
       {Draw::High(3, 0), Draw::Any(3)},
       guard,
       false},
      {"defence down on everyone",
       4,
       RunSkillDefenceDownEveryone,
       100,
       0,
       0,
       {Draw::Low(3, 1), Draw::Any(3)},
       guard,
       true},
      {"defence down on everyone",
       4,
       RunSkillDefenceDownEveryone,
       100,
       0,
       0,
       {Draw::Is(3, 3), Draw::Any(3)},
       guard,
       true},
      {"defence down on everyone", 4, RunSkillDefenceDownEveryone, 100, 1, 31, {Draw::Any(3)}, guard, false},
      // Four in five, never on a boss.
      {"blinding attack", 6, blind, 135, 0, 0, {Draw::High(4, 0)}, blinded, false},
      {"blinding attack", 6, blind, 135, 0, 0, {Draw::Low(4, 1)}, blinded, true},
      {"blinding attack", 6, blind, 135, 0, 0, {Draw::Is(4, 4)}, blinded, true},
      {"blinding attack", 6, blind, 135, 1, 0, {Draw::Is(4, 4)}, blinded, false},
      // Three in four; in a boss battle only types from 30 shrug it off.
      {"aura", 6, demoralize, 250, 0, 0, {Draw::High(3, 0)}, both, false},
      {"aura", 6, demoralize, 250, 0, 0, {Draw::Low(3, 1)}, both, true},
      {"aura", 6, demoralize, 250, 0, 0, {Draw::Is(3, 3)}, both, true},
      {"aura", 6, demoralize, 250, 1, 29, {Draw::Is(3, 3)}, both, true},
      {"aura", 6, demoralize, 250, 1, 30, {Draw::Is(3, 3)}, both, false},
      {"aura", 6, demoralize, 250, 0, 40, {Draw::Is(3, 3)}, both, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message()
                 << r.skill << " boss " << r.boss << " type " << r.type << " draw " << r.draws[0].lo);
    // Enemy 0 has the row's type, and a second enemy of type 3 stands beside it.
    Scene({r.caster}, {r.type, 3}, r.boss);
    SeedDraws(r.draws);
    At(r.frame, r.script);
    // Each listed status must be raised exactly when the row lands and stay at zero otherwise.
    for (int s : r.statuses) EXPECT_EQ(Enemy(0).statusCounters[s] > 0, r.lands) << "status " << s;
    // Her miss marker sits on the centre, the spells' a little lower.
    const bool missShown =
        r.caster == 6 ? EffectsNear(25, Enemy(0).centerX, Enemy(0).centerY) > 0 : MissMarkBelow(EnemySlot(0));
    // A shown miss marker must mean the skill missed, and a missing marker that it landed.
    EXPECT_EQ(missShown, !r.lands);
  }
}

// The member's draw comes after the enemy's: a 0 leaves the member's defence alone, while 1 or 3
// lowers it.
TEST_F(ChanceTest, TheDefenceDownOnEveryoneMissesAMemberOnlyOnTheLowestDraw) {
  struct Row {
    Draw draw;
    bool lowered;
  };
  const Row rows[] = {{Draw::High(3, 0), false}, {Draw::Low(3, 1), true}, {Draw::Is(3, 3), true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.draw.lo);
    Scene({4}, {0});
    // The first draw goes to enemy 0 and the second to the member.
    SeedDraws({Draw::Any(3), r.draw});
    At(100, RunSkillDefenceDownEveryone);
    EXPECT_EQ(ActorTable[0].statusCounters[StatusDefenceDown] > 0, r.lowered);
  }
}

// One crash sound a step: the member's is skipped when an enemy's cursor stands on the
// same number, which happens only once the enemies have run out.
TEST_F(ChanceTest, TheDefenceDownOnEveryoneSoundsOncePerStruckStep) {
  // Ten seconds of a constant mono signal, long enough that a voice started during the step is
  // still playing when voices are counted.
  auto samples = std::make_shared<plat::SoundSamples>();
  samples->channels = 1;
  samples->rate = plat::MixRate;
  samples->pcm.assign(plat::MixRate * 10, 1000);
  struct Row {
    int enemies;
    int sounds;  // at the third step, both draws landing
  };
  const Row rows[] = {{3, 2}, {2, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.enemies);
    Scene({4, 1, 2}, {});
    // The scene is built without enemies, and then 3 or 2 enemies of type 0 are added.
    Enemies(r.enemies == 3 ? std::initializer_list<int>{0, 0, 0} : std::initializer_list<int>{0, 0});
    const int crash = plat::CreateSoundFromSamples(samples, 3);
    // The crash sound is installed in slot 28 so the skill plays this handle.
    SoundEffectHandles[28] = crash;
    // Both cursors point at 2, which is the third step.
    SkillCursor = SkillCursor2 = 2;
    // With two enemies only one draw is seeded, so both runs consume exactly the draws they need.
    SeedDraws(r.enemies == 3 ? std::vector<Draw>{Draw::Is(3, 3), Draw::Is(3, 3)}
                             : std::vector<Draw>{Draw::Is(3, 3)});
    At(110, RunSkillDefenceDownEveryone);
    EXPECT_GT(ActorTable[2].statusCounters[StatusDefenceDown], 0);
    int played = 0;
    // A voice with a position of 0 or more is counted as playing.
    for (int v = 0; v < plat::MaxVoicesPerSound; ++v) played += plat::VoicePositionForTest(crash, v) >= 0;
    EXPECT_EQ(played, r.sounds);
  }
}

// The per-level counts sit on the thresholds 20, 40, 60 and 80, and 140 gives level 6. Each kind's
// roll at t - 1 must succeed and at t must fail.
TEST_F(ChanceTest, MagicSuccessRollsMeetTheirThresholdAtEveryMasteryLevel) {
  MagicMasteryThresholds = {20, 40, 60, 80};
  const int countsForLevel[6] = {0, 20, 40, 60, 80, 140};
  struct Kind {
    int kind;
    int below[6];  // a roll of 0..99 below this succeeds
  };
  // Worked example: kind 7 at level 3 has t = 20, so a roll of 19 succeeds and 20 fails.
  const Kind kinds[] = {
      {4, {15, 30, 50, 65, 80, 100}}, {5, {10, 20, 30, 40, 50, 75}}, {6, {10, 20, 30, 40, 50, 75}},
      {7, {5, 10, 20, 30, 40, 50}},   {8, {10, 20, 30, 40, 50, 75}},
  };
  for (const Kind& k : kinds) {
    for (int level = 1; level <= 6; ++level) {
      SCOPED_TRACE(::testing::Message() << "kind " << k.kind << " level " << level);
      // Every kind's count is set alike, so whichever count a kind reads, it sits at the row's
      // level.
      for (int i = 0; i < 8; ++i) CurrentRecord().MagicUseCounts()[i] = countsForLevel[level - 1];
      const int t = k.below[level - 1];
      SeedDraws({Draw::High(99, t - 1)});
      EXPECT_EQ(GetMagicPower(k.kind), 1) << "roll " << t - 1;
      // A threshold of 100 leaves no failing roll in 0..99, so the failure check is skipped.
      if (t <= 99) {
        SeedDraws({Draw::Low(99, t)});
        EXPECT_EQ(GetMagicPower(k.kind), 0) << "roll " << t;
      }
    }
  }
  // The top awakening never fails, and cures everything on a roll below 25.
  for (int i = 0; i < 8; ++i) CurrentRecord().MagicUseCounts()[i] = 140;
  // At the top level, rolls of 0 and 24 give power 2, the full cure, while 25 and 99 give 1.
  const std::pair<Draw, int> top[] = {
      {Draw::Is(99, 0), 2}, {Draw::High(99, 24), 2}, {Draw::Low(99, 25), 1}, {Draw::Is(99, 99), 1}};
  for (const auto& [draw, power] : top) {
    SeedDraws({draw});
    EXPECT_EQ(GetMagicPower(4), power) << draw.lo;
  }
}

// Rows with roll 0 show the enemy type deciding: sleep lands on types 30 and 35 but not 31, 34 or
// 42, and slow lands on 30 but not 34.
TEST_F(ChanceTest, EachMagicRollsOnTheMasteryOfItsOwnKind) {
  MagicMasteryThresholds = {20, 40, 60, 80};
  // Every kind at another level, so a roll read from the wrong kind meets another
  // threshold: awaken 50, sleep 10, slow 20, revive 30, death 50.
  auto setCounts = [] {
    const int counts[8] = {0, 0, 0, 40, 0, 20, 60, 80};
    for (int i = 0; i < 8; ++i) CurrentRecord().MagicUseCounts()[i] = counts[i];
  };
  struct Row {
    const char* magic;
    int type;
    int roll;
    bool lands;
  };
  const Row rows[] = {
      {"sleep", 0, 9, true},    {"sleep", 0, 10, false}, {"sleep", 30, 0, true},   {"sleep", 31, 0, false},
      {"sleep", 34, 0, false},  {"sleep", 35, 0, true},  {"sleep", 42, 0, false},  {"slow", 0, 19, true},
      {"slow", 0, 20, false},   {"slow", 30, 0, true},   {"slow", 34, 0, false},   {"death", 0, 49, true},
      {"death", 0, 50, false},  {"revive", 0, 29, true}, {"revive", 0, 30, false}, {"awaken", 0, 49, true},
      {"awaken", 0, 50, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.magic << " type " << r.type << " roll " << r.roll);
    const std::string m = r.magic;
    if (m == "revive" || m == "awaken") {
      // Revive and awaken act on a member, so the scene holds a second member.
      Scene({7, 1}, {0});
    } else {
      Scene({7}, {r.type});
    }
    setCounts();
    if (m == "sleep") {
      // A queued enemy is set up so the test can see a landed sleep clear its queue flag.
      EnemyQueued[0] = 1;
      SeedDraws({Draw::Is(99, r.roll)});
      At(180, RunMagicSleep);
      EXPECT_EQ(Enemy(0).statusCounters[StatusSleep] > 0, r.lands);
      EXPECT_EQ(EnemyQueued[0], r.lands ? 0 : 1);
    } else if (m == "slow") {
      // A landed slow must take the enemy's haste counter to zero.
      Enemy(0).statusCounters[StatusHaste] = 30;
      SeedDraws({Draw::Is(99, r.roll)});
      At(100, RunMagicSlow);
      EXPECT_EQ(Enemy(0).statusCounters[StatusHaste] == 0, r.lands);
    } else if (m == "death") {
      SeedDraws({Draw::Is(99, r.roll)});
      At(160, [](int p) { RunMagicDeath(7, p); });
      // A landed death takes 9999 hp, and a miss takes none.
      EXPECT_EQ(Lost(0), r.lands ? 9999 : 0);
    } else if (m == "revive") {
      CurrentRecord().Member(1).hp() = 0;
      ActorTable[1].state = StateKnockedOut;
      SeedDraws({Draw::Is(99, r.roll)});
      At(
          160, [](int p) { RunMagicRevive(7, p); }, 1);
      // A landed revive brings the fallen member back to 500 hp and the idle state.
      EXPECT_EQ(CurrentRecord().Member(1).hp(), r.lands ? 500 : 0);
      EXPECT_EQ(ActorTable[1].state, r.lands ? StateIdle : StateKnockedOut);
    } else {
      // Below the top level the first roll can never cure all; the second decides.
      ActorTable[0].statusCounters[StatusSleep] = 30;
      // The first draw is consumed by the full-cure roll, and the second decides the plain
      // awakening.
      SeedDraws({Draw::Any(99), Draw::Is(99, r.roll)});
      At(152, RunMagicAwaken);
      EXPECT_EQ(ActorTable[0].statusCounters[StatusSleep] == 0, r.lands);
    }
  }
}

// At the top level, a roll of 24 clears sleep, confusion and silence and grants regen. A roll of
// 25 clears only sleep and confusion, and a second draw is used.
TEST_F(ChanceTest, TheTopAwakeningCuresSilenceAndBringsRegenOnlyOnItsFullCure) {
  MagicMasteryThresholds = {20, 40, 60, 80};
  struct Row {
    std::vector<Draw> draws;
    bool full;
  };
  const Row rows[] = {{{Draw::High(99, 24)}, true}, {{Draw::Low(99, 25), Draw::Any(99)}, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.draws[0].lo);
    Scene({7}, {0});
    for (int i = 0; i < 8; ++i) CurrentRecord().MagicUseCounts()[i] = 140;
    Actor& me = ActorTable[0];
    me.statusCounters[StatusSleep] = me.statusCounters[StatusConfusion] = me.statusCounters[StatusSilence] =
        30;
    SeedDraws(r.draws);
    At(152, RunMagicAwaken);
    EXPECT_EQ(me.statusCounters[StatusSleep], 0);
    EXPECT_EQ(me.statusCounters[StatusConfusion], 0);
    EXPECT_EQ(me.statusCounters[StatusSilence] == 0, r.full);
    EXPECT_EQ(me.statusCounters[StatusRegen] > 0, r.full);
  }
}

TEST_F(ChanceTest, HerWheelOfFateKillsOnOneDrawInTwo) {
  struct Row {
    int boss;
    Draw draw;
    int lost;
  };
  // With bound 1, a draw of 0 misses and 1 kills. On a boss the same draw takes 1000 instead of
  // 9999.
  const Row rows[] = {{0, Draw::High(1, 0), 0}, {0, Draw::Is(1, 1), 9999}, {1, Draw::Is(1, 1), 1000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "boss " << r.boss << " draw " << r.draw.lo);
    Scene({8}, {33}, r.boss);
    SeedDraws({r.draw});
    At(160, [](int p) { RunMagicDeath(8, p); });
    EXPECT_EQ(Lost(0), r.lost);
    // The miss marker shows only when no hp was lost.
    EXPECT_EQ(MissMarkBelow(EnemySlot(0)), r.lost == 0);
  }
}

TEST_F(ChanceTest, TheStealTakesOneDrawInFour) {
  struct Row {
    int boss;
    float robbed;
    Draw draw;
    int result;
  };
  // With bound 3 only a draw of 1 steals, giving result 2. On a boss, or on an enemy already
  // robbed, the same draw gives 1. A stealCount of 0.5 counts as robbed too.
  const Row rows[] = {
      {0, 0, Draw::High(3, 0), 0}, {0, 0, Draw::Low(3, 1), 2},   {0, 0, Draw::High(3, 1), 2},
      {0, 0, Draw::Low(3, 2), 0},  {0, 0, Draw::Is(3, 3), 0},    {1, 0, Draw::Is(3, 1), 1},
      {0, 1, Draw::Is(3, 1), 1},   {0, 0.5f, Draw::Is(3, 1), 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "boss " << r.boss << " robbed " << r.robbed << " draw " << r.draw.lo);
    Scene({6}, {5}, r.boss);
    EnemyTable[5].dropItem = 3;
    Enemy(0).stealCount = r.robbed;
    SeedDraws({r.draw});
    At(135, [](int p) { RunTechniqueSteal(p); });
    EXPECT_EQ(StealResult, r.result);
    EXPECT_EQ(BannerKind, 1);
    // A successful steal adds one of the drop item 3 to the count and the obtained total, and one
    // to the drop count of enemy type 5.
    const int got = r.result == 2 ? 1 : 0;
    EXPECT_EQ(CurrentRecord().ItemCounts()[3], got);
    EXPECT_EQ(CurrentRecord().ItemObtainedTotals()[3], got);
    EXPECT_EQ(CurrentRecord().DropCounts()[5], got);
    // stealCount goes up by 1 only when the steal succeeds.
    EXPECT_FLOAT_EQ(Enemy(0).stealCount, r.robbed + got);
    if (got) {
      EXPECT_EQ(StealType, 5);
    }
  }
}

// Her punch is her own attack turned on a random place of the party; blindness, attack up
// and down on her and defence up on the victim all change it.
TEST_F(ChanceTest, TheRandomPunchPicksAnyPlaceAndHitsByHerStatuses) {
  struct Row {
    const char* what;
    Draw victim;  // the place drawn
    Draw miss, crit;
    int damage;  // before the spread, which the rows draw in its middle; 0: no hit
    bool blind, attackUp, attackDown, guardUp;
  };
  // By the rows below, `hits` keeps the miss roll clear of even the blind misses, and `plain`
  // keeps the critical roll clear of criticals.
  const Draw hits = Draw::In(99, 40, 99), plain = Draw::In(99, 2, 99);
  // Attack 100 against defence 20: (2 * 100 - 20) * 2.5 = 450.
  const Row rows[] = {
      {"a hit", Draw::Is(3, 1), Draw::Is(99, 2), plain, 450, false, false, false, false},
      {"her sure miss", Draw::Is(3, 1), Draw::Is(99, 1), plain, 0, false, false, false, false},
      {"blind, missing", Draw::Is(3, 1), Draw::Is(99, 39), plain, 0, true, false, false, false},
      {"blind, hitting", Draw::Is(3, 1), Draw::Is(99, 40), plain, 450, true, false, false, false},
      {"critical", Draw::Is(3, 2), hits, Draw::Is(99, 1), 1000, false, false, false, false},
      {"just not critical", Draw::Is(3, 2), hits, Draw::Is(99, 2), 450, false, false, false, false},
      {"critical under attack up", Draw::Is(3, 2), hits, Draw::Is(99, 0), 1500, false, true, false, false},
      {"victim's defence up", Draw::Is(3, 1), hits, plain, 400, false, false, false, true},
      {"attack up", Draw::Is(3, 1), hits, plain, 700, false, true, false, false},
      {"attack down", Draw::Is(3, 1), hits, plain, 200, false, false, true, false},
      {"attack up and down", Draw::Is(3, 1), hits, plain, 325, false, true, true, false},
      {"the last place", Draw::High(3, 3), hits, plain, 450, false, false, false, false},
      {"herself", Draw::Is(3, 0), hits, plain, 450, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Scene({6, 1, 2, 3}, {0});
    // Every place gets 5000 hp and defence 20 and is put to sleep, so the test can see which one
    // the blow wakes.
    for (int place = 0; place < 4; ++place) {
      MemberRecord m = Member(place);
      m.maxHp() = m.hp() = 5000;
      m.defence() = 20;
      ActorTable[place].statusCounters[StatusSleep] = 40;
    }
    // The attack is set on character 6's record, while statuses go on place 0, where she stands.
    CurrentRecord().Member(6).attack() = 100;
    ActorTable[0].statusCounters[StatusBlind] = r.blind ? 10 : 0;
    ActorTable[0].statusCounters[StatusAttackUp] = r.attackUp ? 10 : 0;
    ActorTable[0].statusCounters[StatusAttackDown] = r.attackDown ? 10 : 0;
    // The place drawn is the victim's place.
    const int v = r.victim.lo;
    ActorTable[v].statusCounters[StatusDefenceUp] = r.guardUp ? 10 : 0;
    // The spread draw is seeded at its middle, w / 2. For 450 that is w = 46 and a draw of 23, so
    // the hp check below can be exact.
    const int w = r.damage / 10 + 1;
    // A miss consumes no critical or spread draw, so those are not seeded.
    if (r.damage == 0) {
      SeedDraws({r.victim, r.miss});
    } else {
      SeedDraws({r.victim, r.miss, r.crit, Draw::Is(w, w / 2)});
    }
    At(60, [](int p) { RunTechniqueRandomPunch(6, p); });
    for (int place = 0; place < 4; ++place) {
      const bool struck = place == v && r.damage > 0;
      EXPECT_EQ(Member(place).hp(), 5000 - (struck ? r.damage : 0)) << "place " << place;
      // The blow wakes whoever it lands on.
      EXPECT_EQ(ActorTable[place].statusCounters[StatusSleep] == 0, struck) << "place " << place;
    }
    // On herself the blow does not stop her hop back.
    if (v == 0) {
      // Striking herself leaves her in the skill state rather than the hit state.
      EXPECT_EQ(ActorTable[0].state, StateSkill);
    } else if (r.damage > 0) {
      EXPECT_EQ(ActorTable[v].state, StateHit);
    }
  }
}

TEST_F(ChanceTest, APunchDrawnOntoAKnockedOutPlaceOnlyMisses) {
  Scene({6, 1}, {0});
  CurrentRecord().Member(1).hp() = 0;
  // Place 1 is drawn while knocked out. The blow must leave its hp at 0 and show one miss marker
  // on it.
  SeedDraws({Draw::High(1, 1), Draw::Is(99, 50)});
  At(60, [](int p) { RunTechniqueRandomPunch(6, p); });
  EXPECT_EQ(CurrentRecord().Member(1).hp(), 0);
  EXPECT_EQ(EffectsNear(25, ActorTable[1].centerX, ActorTable[1].centerY), 1);
}

// Each summon she does not own yet is tried in turn: floor and level strictly above its
// bounds, its own condition, then one draw that comes on 0.
TEST_F(ChanceTest, ASummonComesByItselfOnlyPastItsBoundsAndOnTheLowestDraw) {
  struct Rule {
    int summon, floorAbove, levelAbove, draw, bossDraw;
  };
  // Worked example: summon 13 is tried at floor 3 and level 5, one past its bounds of 2 and 4. It
  // comes on a 0 drawn with bound 10, or bound 20 in a boss battle. A boss bound of -1 means
  // summon 9 never comes in a boss battle.
  const Rule rules[] = {{9, 0, 2, 10, -1},   {13, 2, 4, 10, 20}, {16, 4, 7, 10, 20},  {14, 6, 9, 10, 20},
                        {12, 6, 14, 10, 20}, {11, 9, 19, 5, 10}, {10, 11, 21, 5, 10}, {15, 11, 24, 5, 10}};
  auto scene = [this](int summon, int floor, int level, int boss) {
    Scene({5, 1}, {0}, boss);
    // SummonOwned is indexed by summon - 9. Every summon except the tested one is marked owned, so
    // only that one is tried.
    for (int s = 9; s <= 16; ++s) CurrentRecord().SummonOwned()[s - 9] = s == summon ? 0 : 1;
    CurrentFloor = floor;
    CurrentRecord().Member(5).level() = level;
    // One member short of full health; the other fallen, for the revival summon.
    CurrentRecord().Member(1).hp() = summon == 15 ? 0 : 499;
  };
  for (const Rule& r : rules) {
    for (int boss : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "summon " << r.summon << " boss " << boss);
      // Boss battles use their own bound for the draw.
      const int bound = boss ? r.bossDraw : r.draw;
      // Even a draw of 0 must not bring a summon that is barred from boss battles.
      if (bound < 0) {
        scene(r.summon, r.floorAbove + 1, r.levelAbove + 1, boss);
        SeedDraws({Draw::Is(10, 0)});
        EXPECT_EQ(RollSummonAppearance(), -1);
        continue;
      }
      scene(r.summon, r.floorAbove + 1, r.levelAbove + 1, boss);
      // Only the lowest draw brings the summon. A draw of 1 must not.
      SeedDraws({Draw::High(bound, 0)});
      EXPECT_EQ(RollSummonAppearance(), r.summon);
      scene(r.summon, r.floorAbove + 1, r.levelAbove + 1, boss);
      SeedDraws({Draw::Low(bound, 1)});
      EXPECT_EQ(RollSummonAppearance(), -1);
      // At either bound it is not even tried.
      scene(r.summon, r.floorAbove, r.levelAbove + 1, boss);
      SeedDraws({Draw::Is(bound, 0)});
      EXPECT_EQ(RollSummonAppearance(), -1);
      scene(r.summon, r.floorAbove + 1, r.levelAbove, boss);
      SeedDraws({Draw::Is(bound, 0)});
      EXPECT_EQ(RollSummonAppearance(), -1);
    }
  }
}

TEST_F(ChanceTest, TheHealingAndRevivingSummonsWaitForTheirMoment) {
  struct Row {
    int summon;
    int hp0, hp1;  // of the two members, maxHp 500
    bool comes;
  };
  // Summon 12 needs at least one member below full hp. Summon 15 needs a member at 0 hp and does
  // not come for one at 1.
  const Row rows[] = {
      {12, 500, 499, true},   // one member at full health
      {12, 500, 500, false},  // two
      {12, 499, 1, true},    {15, 500, 0, true}, {15, 500, 1, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "summon " << r.summon << " hp " << r.hp0 << "/" << r.hp1);
    Scene({5, 1}, {0});
    for (int s = 9; s <= 16; ++s) CurrentRecord().SummonOwned()[s - 9] = s == r.summon ? 0 : 1;
    // Floor 20 and level 40 lie past every bound in the table above, so only the hp condition and
    // the draw decide.
    CurrentFloor = 20;
    CurrentRecord().Member(5).level() = 40;
    CurrentRecord().Member(5).hp() = r.hp0;
    CurrentRecord().Member(1).hp() = r.hp1;
    SeedDraws({Draw::Is(10, 0)});
    EXPECT_EQ(RollSummonAppearance(), r.comes ? r.summon : -1);
  }
}

}  // namespace
}  // namespace battletest
