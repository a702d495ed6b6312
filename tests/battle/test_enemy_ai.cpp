// The enemies' choice of action by type, and the bosses' speeches.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "battle/battle_draw.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/boss_speeches.h"
#include "battle/enemy_ai.h"
#include "core/actor.h"
#include "core/character_tables.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "support/headless.h"

namespace {

// What the party and the enemies look like when the enemy chooses.
enum World : unsigned {
  // Each flag is its own bit so a case can combine several, as in AllSilenced | OnlyTheFallenLack;
  // Plain leaves the scene exactly as SetBattle builds it.
  Plain = 0,
  Darkness = 1u << 0,
  AllSilenced = 1u << 1,
  AllBlind = 1u << 2,
  AllAsleep = 1u << 3,
  AllAttackDown = 1u << 4,
  AllConfused = 1u << 5,
  AllDefenceDown = 1u << 6,
  EnemiesHasted = 1u << 7,
  EnemiesDefenceUp = 1u << 8,
  OneEnemyHurt = 1u << 9,
  HalfLife = 1u << 10,
  PoweredUp = 1u << 11,
  LeaderSilenced = 1u << 12,
  SecondEnemyFreed = 1u << 13,
  ExactlyHalfLife = 1u << 14,
  OnlyTheFallenLack = 1u << 15,  // member 1 is down and free of every status
  OnlyTheDyingLack = 1u << 16,   // enemy 2 is dying and free of every status
};

// Every test starts from a headless game on slot 0 in the battle scene, and each case then
// rebuilds its actors through SetBattle.
struct EnemyAiTest : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame(1);
    ResetSaveSlot(0);
    CurrentSlot = 0;
    CurrentScene = SceneBattle;
    SaveRowSpan party = CurrentRecord().PartyList();
    party[0] = 0;
    party[1] = 1;
    // Slots 2 and 3 are emptied, so the party is members 0 and 1, matching the two player actors
    // SetBattle spawns.
    party[2] = party[3] = -1;
    for (int c = 0; c < 2; ++c) CurrentRecord().Member(c).hp() = 100;
    for (int type = 0; type < EnemyTypes; ++type) EnemyTable[type].life = 40;
  }
  void TearDown() override { ShutdownPlatform(); }

  // Enemy 0 of the given type, two others beside it, and the party's two actors.
  void SetBattle(int type, unsigned world) {
    // Actors and the boss turn count are reset on each call, so statuses and boss turns from one
    // case never carry into the next.
    ResetAllActors();
    BossTurnCounter = 0;
    // Darkness names the second enemy slot as the caster; -1 means none. In the table, type 4 with
    // r 99 falls back to action 0 under it.
    DarknessCaster = (world & Darkness) ? FirstEnemySlot + 1 : -1;
    EnemyCount = 3;
    for (int p = 0; p < 2; ++p) SpawnActor(p, ActorKind::Player, 1080, 205 + 77.0f * p, p, 0, 0, 0, 0, 1);
    // Out-of-range types such as 99 and -3 spawn as type 0, while ChooseEnemyAction still gets the
    // raw type; the table expects action 0 for both. Enemies 1 and 2 are always type 3.
    const int types[3] = {type >= 0 && type < EnemyTypes ? type : 0, 3, 3};
    for (int e = 0; e < 3; ++e)
      SpawnActor(FirstEnemySlot + e, ActorKind::Enemy, 300, 300, types[e], 0, 0, 0, 0, 1);
    // A counter of 5 on every party actor, or on every enemy, is how a world flag gives all of
    // them a status.
    const auto members = [&](int status) {
      for (int p = 0; p < 2; ++p) ActorTable[p].statusCounters[status] = 5;
    };
    const auto enemies = [&](int status) {
      for (int e = 0; e < 3; ++e) ActorTable[FirstEnemySlot + e].statusCounters[status] = 5;
    };
    if (world & AllSilenced) members(StatusSilence);
    if (world & AllBlind) members(StatusBlind);
    if (world & AllAsleep) members(StatusSleep);
    if (world & AllAttackDown) members(StatusAttackDown);
    if (world & AllConfused) members(StatusConfusion);
    if (world & AllDefenceDown) members(StatusDefenceDown);
    if (world & EnemiesHasted) enemies(StatusHaste);
    if (world & EnemiesDefenceUp) enemies(StatusDefenceUp);
    if (world & LeaderSilenced) ActorTable[0].statusCounters[StatusSilence] = 5;
    if (world & OneEnemyHurt) ActorTable[FirstEnemySlot + 2].life -= 10;
    if (world & HalfLife) ActorTable[FirstEnemySlot].life = 199;  // below 400 / 2
    if (world & PoweredUp) ActorTable[FirstEnemySlot].poweredUp = 1;
    // Clearing the second enemy's slot is what the type 42 case with r 99 needs to choose action
    // 45.
    if (world & SecondEnemyFreed) ResetActor(FirstEnemySlot + 1);
    if (world & ExactlyHalfLife) ActorTable[FirstEnemySlot].life = 200;
    // Member 1's hp is set on every call, so a fallen member from an earlier case does not linger.
    CurrentRecord().Member(1).hp() = (world & OnlyTheFallenLack) ? 0 : 100;
    // This runs after the members() calls, so member 1 alone ends up without the status the other
    // member still has.
    if (world & OnlyTheFallenLack) ActorTable[1].statusCounters.fill(0);
    if (world & OnlyTheDyingLack) {
      ActorTable[FirstEnemySlot + 2].dying = 1;
      ActorTable[FirstEnemySlot + 2].statusCounters.fill(0);
    }
  }

  // Seeds the random numbers so that the next draws are exactly these: {range, value}.
  static void ArrangeDraws(std::initializer_list<std::pair<int, int>> draws) {
    // Brute force: each seed is tried by drawing in order and comparing, and the first match is
    // seeded again so ChooseEnemyAction replays the same draws. For {{99, 49}} it stops at the
    // first seed whose RandomUpTo(99) yields 49.
    for (std::uint32_t seed = 1; seed < 2000000; ++seed) {
      SeedRandom(seed);
      bool match = true;
      for (const auto& [range, value] : draws) {
        if (RandomUpTo(range) != value) {
          match = false;
          break;
        }
      }
      if (match) {
        SeedRandom(seed);
        return;
      }
    }
    // FAIL only leaves this function; the case that called it still goes on to ChooseEnemyAction.
    FAIL() << "no seed gives those draws";
  }
};

TEST_F(EnemyAiTest, ActionByTypeRollAndStatus) {
  // r is the value the first draw, RandomUpTo(99), is arranged to give; action is what
  // ChooseEnemyAction must return for it.
  struct Case {
    int type;
    int r;
    unsigned world;
    int action;
    int second = -1;  // a further draw of 0..2 where the type makes one
  };
  // Rows come in pairs at a boundary: type 1 gives 0 at r 69 and 20 at r 70. A world where every
  // target already bears a skill's status turns that roll back into action 0.
  const Case cases[] = {
      {0, 99, Plain, 0},
      {2, 0, Plain, 0},
      {99, 5, Plain, 0},
      {-3, 5, Plain, 0},
      {1, 69, Plain, 0},
      {1, 70, Plain, 20},
      {3, 70, Plain, 10},
      {7, 69, Plain, 0},
      {7, 70, Plain, 11},
      {4, 29, Plain, 0},
      {4, 30, Plain, 27},
      {4, 99, Darkness, 0},
      {5, 49, Plain, 22},
      {5, 49, AllSilenced, 0},
      {5, 50, Plain, 0},
      {8, 24, Plain, 25},
      {8, 24, EnemiesHasted, 0},
      {8, 25, Plain, 7},
      {8, 49, Plain, 7},
      {8, 50, Plain, 0},
      {9, 49, Plain, 28},
      {9, 49, AllBlind, 0},
      {9, 50, Plain, 0},
      {10, 50, OneEnemyHurt, 1},
      {10, 50, Plain, 0},
      {11, 24, Plain, 34},
      {11, 24, AllAttackDown, 0},
      {11, 25, Plain, 0},
      {12, 19, Plain, 24},
      {12, 19, AllAsleep, 0},
      {12, 20, Plain, 30},
      {12, 49, Plain, 30},
      {12, 50, Plain, 0},
      {15, 49, Plain, 32},
      {15, 49, AllConfused, 0},
      {15, 50, Plain, 0},
      {16, 90, HalfLife, 36, 0},
      {16, 39, HalfLife, 26, 1},
      {16, 40, HalfLife, 0, 2},
      {16, 39, Plain, 26},
      {16, 39, EnemiesDefenceUp, 0},
      {17, 49, Plain, 0},
      {17, 50, Plain, 16},
      {19, 64, Plain, 0},
      {19, 65, Plain, 17},
      {20, 19, Plain, 24},
      {20, 19, AllAsleep, 0},
      {20, 20, Plain, 0},
      {22, 10, OneEnemyHurt, 2, 1},
      {22, 10, OneEnemyHurt, 0, 2},
      {22, 10, Plain, 0},
      {23, 24, Plain, 22},
      {23, 24, AllSilenced, 0},
      {23, 25, Plain, 23},
      {23, 49, AllDefenceDown, 0},
      {23, 50, Plain, 0},
      {25, 49, Plain, 23},
      {25, 50, Plain, 0},
      {27, 24, Plain, 26},
      {27, 24, EnemiesDefenceUp, 0},
      {27, 25, Plain, 13},
      {27, 50, Plain, 0},
      {28, 24, Plain, 12},
      {28, 25, Plain, 0},
      {29, 69, Plain, 0},
      {29, 70, Plain, 13},
      {29, 70, PoweredUp, 14},
      {30, 99, Plain, 35},
      {30, 99, AllSilenced, 15},
      {30, 49, LeaderSilenced, 0},
      {33, 49, Plain, 0},
      {33, 50, Plain, 4},
      {35, 75, Plain, 41},
      {36, 0, Plain, 44},
      {37, 75, Plain, 38},
      {38, 75, Plain, 39},
      {39, 50, Plain, 43},
      {40, 75, Plain, 42},
      {41, 74, Plain, 0},
      {41, 75, Plain, 40},
      {42, 99, SecondEnemyFreed, 45},
      {42, 19, Plain, 26},
      {42, 19, EnemiesDefenceUp, 0},
      {42, 39, Plain, 25},
      {42, 39, EnemiesHasted, 0},
      {42, 59, Plain, 35},
      {42, 59, AllSilenced, 0},
      {42, 60, Plain, 0},
      // At exactly half its life the timid one does not yet run.
      {16, 90, ExactlyHalfLife, 0, 0},
      // Only the standing count: a fallen member or a dying enemy free of the status does not.
      {5, 49, AllSilenced | OnlyTheFallenLack, 0},
      {9, 49, AllBlind | OnlyTheFallenLack, 0},
      {8, 24, EnemiesHasted | OnlyTheDyingLack, 0},
      {27, 24, EnemiesDefenceUp | OnlyTheDyingLack, 0},
      // The last draw before each type's skill.
      {1, 69, Plain, 0},
      {3, 69, Plain, 0},
      {4, 30, Plain, 27},
      {11, 25, AllAttackDown, 0},
      {12, 20, AllAsleep, 30},
      {28, 0, Plain, 12},
      {35, 74, Plain, 0},
      {37, 74, Plain, 0},
      {38, 74, Plain, 0},
      {39, 49, Plain, 0},
      {40, 74, Plain, 0},
      {42, 20, Plain, 25},
      {42, 40, Plain, 35},
  };
  for (const Case& c : cases) {
    SetBattle(c.type, c.world);
    // The second draw uses range 2 and is arranged only for the types that make it.
    if (c.second >= 0) {
      ArrangeDraws({{99, c.r}, {2, c.second}});
    } else {
      ArrangeDraws({{99, c.r}});
    }
    // The message names the type, roll and world so a failing row can be found in the table.
    EXPECT_EQ(ChooseEnemyAction(FirstEnemySlot, c.type), c.action)
        << "type " << c.type << " r " << c.r << " world " << c.world;
  }
}

// With the roll fixed at 10, turns 4, 9 and 14 of the fifteen are special: type 31 gives 5, type
// 34 gives 6, and every other turn gives 0.
TEST_F(EnemyAiTest, BossesUseTheirOwnSkillOnEveryFifthActionFromTheFourth) {
  for (const int type : {31, 34}) {
    SetBattle(type, Plain);
    for (int turn = 1; turn <= 15; ++turn) {
      ArrangeDraws({{99, 10}});
      const int action = ChooseEnemyAction(FirstEnemySlot, type);
      // turn % 5 == 4 picks the fourth action and every fifth after it: 4, 9, 14.
      const bool special = turn % 5 == 4;
      EXPECT_EQ(action, special ? (type == 31 ? 5 : 6) : 0) << type << " turn " << turn;
    }
    // One count per call: fifteen calls leave the counter at 15.
    EXPECT_EQ(BossTurnCounter, 15);
  }
}

// SetFloorBattle clears speech, time stop, banner and queue state, and leaves the menu on
// ScreenEnemyTarget so a switch to ScreenCross shows that a speech began.
struct BossSpeechTest : EnemyAiTest {
  void SetFloorBattle(int floor, std::initializer_list<int> types) {
    ResetAllActors();
    CurrentFloor = floor;
    SpeechActive = SpeechPage = SpeechFrames = 0;
    TimeStop = 0;
    BannerKind = -1;
    QueueFrame = 0;
    CommandMenuState = ScreenEnemyTarget;
    ClearActionQueue();
    EnemyCount = static_cast<int>(types.size());
    int e = 0;
    for (const int type : types)
      SpawnActor(FirstEnemySlot + e++, ActorKind::Enemy, 300, 300, type, 0, 0, 0, 0, 1);
  }
};

// For each row one enemy action is queued and the triggers run once; a speech must also power the
// boss up, stop time and move the menu to the cross screen. Type 34 speaks only at battle frame
// 90, not at 89 or 91.
TEST_F(BossSpeechTest, TriggersByBossTypeLifeAndFrame) {
  struct Case {
    int type;
    int life;
    int queueFrame;
    int battleFrame;
    bool speaks;
  };
  const Case cases[] = {
      {28, 299, 0, 500, true},  {28, 300, 0, 500, false}, {28, 2, 1, 500, true},    {28, 1, 0, 500, false},
      {28, 150, 2, 500, false}, {29, 799, 1, 500, true},  {29, 800, 0, 500, false}, {34, 4000, 50, 90, true},
      {34, 4000, 0, 89, false}, {34, 4000, 0, 91, false}, {32, 400, 0, 90, true},   {32, 400, 0, 91, false},
      {30, 10, 0, 90, false},
  };
  for (const Case& c : cases) {
    // Type 32 is placed on floor 11, every other type on floor 2.
    SetFloorBattle(c.type == 32 ? 11 : 2, {c.type});
    ActorTable[FirstEnemySlot].life = c.life;
    QueueFrame = c.queueFrame;
    BattleFrame = c.battleFrame;
    // The queued action is what shows whether a speech empties the queue.
    EnqueueAction(SideEnemy, 0, 0, 0);
    UpdateBossSpeechTriggers();
    const std::string what = std::to_string(c.type) + " life " + std::to_string(c.life);
    EXPECT_EQ(SpeechActive == 1, c.speaks) << what;
    EXPECT_EQ(ActorTable[FirstEnemySlot].poweredUp == 1, c.speaks) << what;
    EXPECT_EQ(TimeStop == 1, c.speaks) << what;
    EXPECT_EQ(CommandMenuState == ScreenCross, c.speaks) << what;
    // Only the copy's speeches empty the queue.
    EXPECT_EQ(ActionQueue[0].state == QueueEntryState::Live, !(c.speaks && c.type == 32)) << what;
  }
}

// At frame 89 nothing happens; at frame 90 one speech starts, all three enemies power up and the
// queued action is taken away.
TEST_F(BossSpeechTest, TheFloorElevenTrioIsRousedTogetherAndSpeaksOnce) {
  SetFloorBattle(11, {32, 31, 32});
  EnqueueAction(SideEnemy, 1, 0, 0);
  BattleFrame = 89;
  UpdateBossSpeechTriggers();
  EXPECT_EQ(SpeechActive, 0);
  BattleFrame = 90;
  UpdateBossSpeechTriggers();
  EXPECT_EQ(SpeechActive, 1);
  for (int e = 0; e < 3; ++e) EXPECT_EQ(ActorTable[FirstEnemySlot + e].poweredUp, 1) << e;
  EXPECT_NE(ActionQueue[0].state, QueueEntryState::Live);

  // Two pages of about three seconds; time stands still until the last frame of them.
  int frames = 0;
  // Each call draws one frame of the speech; the 1000 cap makes a speech that never ends fail the
  // count instead of hanging.
  while (SpeechActive > 0 && frames < 1000) {
    EXPECT_EQ(TimeStop, 1);
    DrawBossSpeech();
    ++frames;
  }
  // 364 frames is two pages of 182.
  EXPECT_EQ(frames, 364);
  EXPECT_EQ(TimeStop, 0);
  EXPECT_EQ(SpeechActive, -1);
  EXPECT_EQ(SpeechPage, 0);
  EXPECT_EQ(BannerKind, 0);

  // The trio's power-up has no words, yet its banner window stands for 180 frames.
  CurrentRecord().windowFillColour() = 0x123456;
  // Each call clears the screen and draws the banner once, then checks two points inside the
  // window for the fill colour and one at x 1270 for nothing. Counting calls to 180 means each
  // call is one banner frame.
  const auto bannerShown = [] {
    std::fill(plat::Framebuffer(), plat::Framebuffer() + plat::ScreenWidth * plat::ScreenHeight, 0u);
    DrawTimedBanner();
    // The mask drops the top byte so only the colour is compared.
    const auto at = [](int x, int y) { return plat::Framebuffer()[y * plat::ScreenWidth + x] & 0xFFFFFFu; };
    return at(30, 40) == 0x123456u && at(1250, 40) == 0x123456u && at(1270, 40) == 0u;
  };
  int shown = 0;
  while (bannerShown() && shown < 1000) ++shown;
  EXPECT_EQ(shown, 180);
  EXPECT_EQ(BannerKind, -1);

  // A boss put back unroused by its own skill does not speak again.
  ActorTable[FirstEnemySlot].poweredUp = 0;
  BattleFrame = 400;
  UpdateBossSpeechTriggers();
  EXPECT_EQ(SpeechActive, -1);
  EXPECT_EQ(TimeStop, 0);
}

TEST_F(BossSpeechTest, TheLastBossSpeaksThreePagesWithoutABanner) {
  SetFloorBattle(13, {34});
  BattleFrame = 90;
  UpdateBossSpeechTriggers();
  int frames = 0;
  while (SpeechActive > 0 && frames < 1000) {
    DrawBossSpeech();
    ++frames;
  }
  // Three pages of 182 frames each: 364 for two, plus 182.
  EXPECT_EQ(frames, 364 + 182);
  EXPECT_EQ(BannerKind, -1);
  EXPECT_EQ(TimeStop, 0);
}

}  // namespace
