// The helping spells run to their ends in a bare battle: frames, SP, and what they change.
#include <functional>

#include "core/actor.h"
#include "skill_fixture.h"

namespace battletest {
namespace {

struct SupportSkillTest : SkillFixture {
  // A fresh pool with the caster at place 0 and an ally at place 1 down to 100 HP.
  void Scene(int caster, int ally = 3) {
    ResetAllActors();
    Party({caster, ally});
    Enemies({0});
    SetHp(1, 100);
  }
  // Counts the effect actors showing the given number that still have life, scanning from the
  // first effect slot to the end of the table.
  int EffectCount(int number) const {
    int n = 0;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s)
      if (ActorTable[s].kind == ActorKind::Effect && ActorTable[s].number == number && ActorTable[s].life > 0)
        ++n;
    return n;
  }
};

TEST_F(SupportSkillTest, EveryPairEndsIdleOnItsFramePaysAndHelps) {
  struct Case {
    int character, spell, target, end;
    std::function<void()> arrange;
    std::function<void()> verify;
  };
  SaveRecord& rec = CurrentRecord();
  // Returns a check that the ally's HP rose from 100 by between lo and hi.
  auto healedBy = [this](int lo, int hi) {
    return [this, lo, hi] {
      EXPECT_GE(Hp(1), 100 + lo);
      EXPECT_LE(Hp(1), 100 + hi);
    };
  };
  // Full health for character 3 reads as 500.
  auto full = [this] { EXPECT_EQ(Hp(1), 500); };
  auto onBoth = [this](int status) {
    return [this, status] {
      // Set to 1, then the status clock counts on.
      EXPECT_GT(Status(0, status), 0);
      EXPECT_GT(Status(1, status), 0);
    };
  };
  const Case cases[] = {
      {0, 1, 1, 250,
       [&] {
         ActorTable[1].statusCounters[StatusPoison] = 40;
         ActorTable[1].tintR = ActorTable[1].tintB = 90;
         rec.Member(3).poisoned() = 1;
       },
       [&] {
         EXPECT_EQ(Status(1, StatusPoison), 0);
         EXPECT_EQ(ActorTable[1].tintR, 255);
         EXPECT_EQ(ActorTable[1].tintB, 255);
         EXPECT_EQ(rec.Member(3).poisoned(), 0);
       }},
      {0, 2, 0, 220, [&] { rec.ItemCounts()[1] = 99; },
       [&] {
         EXPECT_EQ(rec.ItemCounts()[1], 100);
         EXPECT_EQ(rec.ItemObtainedTotals()[1], 1);
         EXPECT_EQ(rec.ItemOrderList()[0], 1);
       }},
      {0, 7, 0, 230, [] {}, [this] { EXPECT_GT(Status(0, StatusDoubleAction), 0); }},
      {1, 1, 1, 220, [] {}, healedBy(285, 315)},
      {2, 1, 1, 220, [] {}, healedBy(285, 315)},
      {4, 1, 1, 220, [] {}, healedBy(285, 315)},
      {5, 4, 1, 220, [] {}, healedBy(285, 315)},
      {2, 5, 1, 220, [] {}, [this] { EXPECT_EQ(Hp(1), 500); }},  // 560 or more caps at 500
      {5, 7, 1, 220, [this] { CurrentRecord().Member(3).maxHp() = 2000; }, healedBy(560, 640)},
      {2, 8, 1, 220, [] {}, full},
      {8, 4, 1, 220, [] {}, full},
      {2, 7, 0, 260, [this] { SetHp(0, 50); },
       [this] {
         EXPECT_GE(Hp(0), 335);
         EXPECT_LE(Hp(0), 365);
         EXPECT_GE(Hp(1), 385);
         EXPECT_LE(Hp(1), 415);
       }},
      {8, 1, 0, 260, [] {}, healedBy(285, 315)},
      {1, 2, 0, 250, [] {}, onBoth(StatusHaste)},
      {5, 1, 0, 250, [] {}, onBoth(StatusHaste)},
      {1, 5, 0, 290, [] {}, onBoth(StatusDefenceUp)},
      {2, 4, 0, 290, [] {}, onBoth(StatusDefenceUp)},
      {1, 7, 1, 300, [this] { ActorTable[1].statusCounters[StatusAttackDown] = 30; },
       [this] {
         EXPECT_GT(Status(1, StatusAttackUp), 0);
         EXPECT_GT(Status(1, StatusAttackDown), 0);
       }},
      {2, 6, 1, 250,
       [this] {
         ActorTable[1].statusCounters[StatusSleep] = 20;
         ActorTable[1].statusCounters[StatusConfusion] = 20;
       },
       [this] {
         EXPECT_EQ(Status(1, StatusSleep), 0);
         EXPECT_EQ(Status(1, StatusConfusion), 0);
       }},
      {8, 3, 0, 230, [] {}, onBoth(StatusRegen)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "character " << c.character << " spell " << c.spell);
    // The save slot is reset before each case, so the item counts and flags changed by earlier
    // rows' arrange steps start fresh.
    ResetSaveSlot(0);
    Scene(c.character);
    c.arrange();
    Cast(0, c.spell, c.target);
    // SP is sampled after Cast and before RunCast, so the cost is taken during the run.
    const int sp = Sp(0);
    EXPECT_EQ(RunCast(0), c.end);
    EXPECT_EQ(ActorTable[0].state, StateIdle);
    EXPECT_EQ(MemberQueued[0], 0);
    EXPECT_EQ(PartyTurnGauges[0], 0);
    EXPECT_EQ(Sp(0), sp - Cost);
    EXPECT_NEAR(ActorTable[0].centerX, HomePos[0][0], 0.01);
    c.verify();
  }
  EXPECT_EQ(NewDebugLines(), 0);
}

TEST_F(SupportSkillTest, ASilencedOrPennilessCasterHelpsNobody) {
  for (bool silenced : {true, false}) {
    SCOPED_TRACE(silenced ? "silenced" : "short of SP");
    Scene(2);
    Cast(0, 8, 1);
    // The silence or the SP shortfall is applied after the cast is queued. A silenced caster still
    // pays Cost; a caster short of SP pays nothing.
    if (silenced) {
      ActorTable[0].statusCounters[StatusSilence] = 10;
    } else {
      CurrentRecord().Member(2).sp() = Cost - 1;
    }
    const int sp = Sp(0);
    // Either way the run must end, not time out, and the ally must stay at 100 HP.
    EXPECT_NE(RunCast(0), -1);
    EXPECT_EQ(Hp(1), 100);
    EXPECT_EQ(Sp(0), silenced ? sp - Cost : sp);
  }
}

TEST_F(SupportSkillTest, AKnockedOutAllyIsNotHealedYetTheCasterStillEndsOnTime) {
  for (int c : {2, 8}) {
    SCOPED_TRACE(c);
    Scene(c);
    SetHp(1, 0);
    // Character 2 uses spell 8 and character 8 uses spell 4; both must still end at frame 220.
    Cast(0, c == 2 ? 8 : 4, 1);
    bool numberShown = false;
    // Effect number 23 must never appear during the run on a knocked-out ally.
    EXPECT_EQ(RunCast(0, [&](int) { numberShown = numberShown || EffectCount(23) > 0; }), 220);
    EXPECT_EQ(Hp(1), 0);
    EXPECT_FALSE(numberShown);
  }
}

TEST_F(SupportSkillTest, GroupBuffsPassOverTheKnockedOutWithoutSpendingAStep) {
  ResetAllActors();
  Party({1, 3, 4});
  Enemies({0});
  SetHp(1, 0);
  Cast(0, 2, 0);
  int hastedAt = -1;
  RunCast(0, [&](int f) {
    // The callback sees the haste at frame f, so it is credited to the frame before.
    if (hastedAt < 0 && f > 0 && Status(2, StatusHaste) > 0) hastedAt = f - 1;
  });
  // Member 1 is skipped without delay, so member 2 is hasted at frame 104.
  EXPECT_EQ(hastedAt, 104);
  EXPECT_EQ(Status(1, StatusHaste), 0);
}

TEST_F(SupportSkillTest, DefenceUpOnlyCancelsADefenceDown) {
  Scene(1);
  // A defence down on the ally is cancelled by the defence up, which then sets no up of its own;
  // the caster, who had no down, does gain it.
  ActorTable[1].statusCounters[StatusDefenceDown] = 25;
  Cast(0, 5, 0);
  RunCast(0);
  EXPECT_EQ(Status(1, StatusDefenceDown), 0);
  EXPECT_EQ(Status(1, StatusDefenceUp), 0);
  EXPECT_GT(Status(0, StatusDefenceUp), 0);
}

TEST_F(SupportSkillTest, ACloneCastDuringADoubleActionTogglesThePhaseOnceAndRestartsIt) {
  Scene(0);
  ActorTable[0].statusCounters[StatusDoubleAction] = 50;
  DoubleActionPhase = 0;
  Cast(0, 7, 0);
  int phaseAfter100 = -1, counterAt131 = -1;
  RunCast(0, [&](int f) {
    // Frame 101 is the first frame after the toggle at frame 100, and the phase must read 1 there.
    if (f == 101) phaseAfter100 = DoubleActionPhase;
    if (f == 131) counterAt131 = Status(0, StatusDoubleAction);
  });
  EXPECT_EQ(phaseAfter100, 1);
  EXPECT_LE(counterAt131, 2);  // set to 1 at 130, the status clock may have run once since
  EXPECT_GE(counterAt131, 1);
}

}  // namespace
}  // namespace battletest
