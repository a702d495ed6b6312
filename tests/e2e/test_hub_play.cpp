// A new game on the demo data, played in-process by a small scripted player: a fairy's
// talk, a chest, a recruit at the hub, a purchase and a weapon put on in the first
// floor's weapon shop, the first floor's stone, and a save whose file confirms each.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/actor.h"
#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "e2e/in_process_game.h"
#include "field/field_shop.h"
#include "field/field_state.h"
#include "platform/test_seams.h"
#include "support/key_codes.h"
#include "world/effect_numbers.h"

namespace fs = std::filesystem;

namespace {

using namespace testkeys;

struct HubPlayTest : e2e::InProcessGame {
  void SetUp() override {
    InProcessGame::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) StartGame();
  }

  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  static const Actor& Player() { return ActorTable[0]; }

  // Holds the arrow toward `target` on one axis until the player is there or stops: a
  // wall, a chest or a figure in the way ends the walk where it stands.
  void WalkAxis(bool horizontal, float target) {
    int still = 0;
    float last = horizontal ? Player().centerX : Player().centerY;
    for (int i = 0; i < 3000 && still < 6; ++i) {
      const float d = target - (horizontal ? Player().centerX : Player().centerY);
      if (std::fabs(d) < 9) break;
      Step({horizontal ? (d > 0 ? KeyRight : KeyLeft) : (d > 0 ? KeyDown : KeyUp)});
      const float now = horizontal ? Player().centerX : Player().centerY;
      still = now == last ? still + 1 : 0;
      last = now;
    }
    Step();
  }
  void WalkTo(float x, float y, bool horizontalFirst = true) {
    WalkAxis(horizontalFirst, horizontalFirst ? x : y);
    WalkAxis(!horizontalFirst, horizontalFirst ? y : x);
  }

  // Where the floor's talk spot `spot` stands, counted over its fairies in file order.
  static bool TalkSpotPlace(int spot, float& x, float& y) {
    int n = 0;
    for (int i = 0; i < BlockObjectCount; ++i) {
      const BlockObject& o = BlockObjectTable[i];
      if (o.type < 10 || o.type > 12) continue;
      if (n++ == spot) {
        x = static_cast<float>(o.x);
        y = static_cast<float>(o.y);
        return true;
      }
    }
    return false;
  }

  static std::vector<std::int32_t> SlotWords(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::int32_t> words(SaveRecordWords, 0);
    in.read(reinterpret_cast<char*>(words.data()), SaveRecordBytes);
    if (in.gcount() != SaveRecordBytes) words.clear();
    return words;
  }
};

TEST_F(HubPlayTest, ANewGameTalksRecruitsShopsOpensAChestBreaksTheStoneAndSaves) {
  // Title: past its intro, "new game", slot 0; the opening to its end.
  ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneTitle; }, 200));
  Idle(2);
  Press(KeyZ);
  Press(KeyUp);
  Press(KeyZ);
  Press(KeyZ);
  ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneOpening; }, 30));
  ASSERT_TRUE(RunUntil([] { return CurrentScene != SceneOpening; }, 3000, KeyZ));
  ASSERT_EQ(CurrentFloor, 0);
  ASSERT_TRUE(RunUntil([] { return CurrentStoryEvent < 0; }, 100, KeyZ));
  Idle(40);

  // What a new game cannot have yet: the leader's level for the stone's technique. And
  // the hub's wandering symbol is sent away, so no battle interrupts the walk.
  SaveRecord& rec = SaveSlots[0];
  MemberRecord leader = rec.Member(0);
  leader.level() = 8;
  leader.sp() = leader.maxSp() = 30;
  RemoveEffectsOfNumber(EffectEncounterSymbol);

  // The hub's fairy by the start, up and round the way down that lies to the right.
  float fx = 0, fy = 0;
  ASSERT_TRUE(TalkSpotPlace(0, fx, fy));
  WalkTo(fx, fy + 10, false);
  Press(KeyZ);
  ASSERT_EQ(OpenTalkSpot, 0);
  Idle(3);
  Shot("hub_talk_spot.png");
  Press(KeyZ);
  EXPECT_EQ(OpenTalkSpot, -1);
  EXPECT_EQ(Player().frozen, 0);

  // The chest in the hall's top-left corner: 200 シェガー.
  WalkTo(2400, 200, true);
  Press(KeyZ);
  ASSERT_EQ(ChestMessageOpen, 1);
  Idle(2);
  Shot("hub_chest.png");
  Press(KeyZ);
  EXPECT_EQ(rec.money(), 200);

  // Down the corridor to the gallery, where the first of the waiting stands.
  WalkTo(2336, 492, true);
  WalkTo(2336, 1880, false);
  WalkTo(480, 1880, true);
  RunUntil([] { return OpenRecruitMember >= 0; }, 3, KeyZ);
  ASSERT_EQ(OpenRecruitMember, 1);
  Idle(2);
  Shot("hub_recruit_pitch.png");
  Press(KeyZ);
  Idle(2);
  Shot("hub_recruit_question.png");
  Press(KeyZ);
  EXPECT_EQ(OpenRecruitMember, -1);
  EXPECT_EQ(rec.PartyList()[1], 1);

  // The gallery's way down to the first floor, in a niche of its right wall.
  WalkTo(832, 1880, true);
  WalkTo(832, 2720, false);
  WalkTo(1100, 2720, true);
  ASSERT_TRUE(RunUntil([] { return CurrentFloor == 1 && Player().frozen == 0; }, 200));
  Idle(30);

  // The weapon shop: one bought, one put on at once by paying the difference.
  ASSERT_TRUE(TalkSpotPlace(3, fx, fy));
  WalkTo(fx, fy, true);
  Press(KeyZ);
  ASSERT_EQ(OpenTalkSpot, 3);
  Press(KeyZ);
  ASSERT_EQ(ShopOpen, 1);
  ASSERT_EQ(ShopId, 0);
  Idle(12);
  Press(KeyZ);
  ASSERT_EQ(ShopMode, ShopBuying);
  Idle(2);
  Shot("shop_buy.png");
  Press(KeyZ);
  EXPECT_EQ(rec.ItemCounts()[128], 1);
  Press(KeyX);
  Press(KeyDown, 2);
  Press(KeyZ);
  ASSERT_EQ(ShopMode, ShopPayingDifference);
  Idle(2);
  Shot("shop_pay_difference.png");
  Press(KeyZ);
  EXPECT_EQ(rec.Member(0).weapon(), 128);
  Press(KeyX);
  Press(KeyX);
  EXPECT_EQ(ShopOpen, 0);
  EXPECT_EQ(rec.money(), 200 - 15 - 15);

  // The stone at the end of the narrow way below the first room.
  WalkTo(fx, 472, false);
  WalkTo(5230, 472, true);
  // along the room's last row, below the pillar beside the narrow way
  WalkTo(5230, 660, false);
  WalkTo(5152, 660, true);
  WalkTo(5152, 1900, false);
  Press(KeyZ);
  ASSERT_GE(OpenStone, 0);
  Idle(8);
  Shot("floor1_stone.png");
  const int spBefore = leader.sp();
  Press(KeyZ);
  EXPECT_EQ(OpenStone, -1);
  EXPECT_EQ(rec.StoneFlags()[0], 1);
  EXPECT_EQ(leader.sp(), spBefore - SkillTable.cost[0][3]);

  // Back up to the save point below the arrival from the hub.
  WalkTo(5152, 630, false);
  WalkTo(5230, 472, true);
  WalkTo(6208, 472, true);
  WalkTo(6208, 620, false);
  ASSERT_TRUE(RunUntil([&] { return rec.saveCount() == 1; }, 60));
  Idle(5);

  const std::vector<std::int32_t> words = SlotWords(SlotPath(0));
  ASSERT_EQ(words.size(), static_cast<std::size_t>(SaveRecordWords));
  auto row = [&](int r, int w) { return words[SaveHeaderWords + SaveRowWords * r + w]; };
  EXPECT_EQ(words[WordSaveCount], 1);
  EXPECT_EQ(words[WordReturnFloor], 1);
  EXPECT_EQ(words[WordMoney], 170);
  EXPECT_EQ(row(RowChestFlags, 0), 1);  // the hub's first chest
  EXPECT_EQ(row(RowPartyList, 0), 0);
  EXPECT_EQ(row(RowPartyList, 1), 1);
  EXPECT_EQ(row(RowPartyList, 2), -1);
  EXPECT_EQ(row(RowItemCounts, 128), 1);
  EXPECT_EQ(row(RowItemObtainedTotals, 128), 2);
  EXPECT_EQ(row(0, MemberWeapon), 128);
  EXPECT_EQ(row(RowStoneFlags, 0), 1);
  EXPECT_EQ(plat::DebugLinesPrinted(), 0);
}

// A cleared slot with a companion, loaded at the hub: the fairy of the special powers and
// the hub fairy's offer to let the companion go.
TEST_F(HubPlayTest, AClearedSlotMeetsTheSpecialPowersAndSendsItsCompanionBack) {
  ShutdownPlatform();
  ResetGameState();
  ResetSaveSlot(0);
  SaveRecord& prepared = SaveSlots[0];
  prepared.inUse() = 1;
  prepared.cleared() = 1;
  prepared.EventFlags()[5] = 1;
  prepared.PartyList()[1] = 4;
  fs::create_directories(SaveDir());
  {
    std::ofstream out(SlotPath(0), std::ios::binary);
    out.write(reinterpret_cast<const char*>(prepared.words.data()), SaveRecordBytes);
  }
  StartGame();
  ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneTitle; }, 200));
  Idle(2);
  Press(KeyZ);
  Press(KeyZ);  // the menu opens on "load"
  Idle(1);
  Press(KeyZ);  // slot 0
  ASSERT_EQ(CurrentScene, SceneField);
  ASSERT_EQ(CurrentFloor, 0);
  Idle(40);
  SaveRecord& rec = SaveSlots[0];

  // The fairy that stands once the game is cleared, a few steps above the start.
  float fx = 2592, fy = 320;
  WalkTo(fx, fy + 10, false);
  Press(KeyZ);
  ASSERT_EQ(OpenTalkSpot, 5);
  Press(KeyZ);
  ASSERT_EQ(SpecialPowersOpen, 1);
  Idle(2);
  Shot("hub_special_powers.png");
  Press(KeyZ);  // the new game's question, which starts on "no"
  Idle(2);
  Shot("hub_new_game_question.png");
  Press(KeyZ);
  Press(KeyX);
  EXPECT_EQ(SpecialPowersOpen, 0);
  EXPECT_EQ(CurrentScene, SceneField);
  EXPECT_EQ(Player().frozen, 0);

  ASSERT_TRUE(TalkSpotPlace(0, fx, fy));
  WalkTo(fx, fy + 10, true);
  Press(KeyZ);
  Idle(1);
  ASSERT_EQ(OpenTalkSpot, 10);  // with a companion the hub fairy offers to let it go
  Press(KeyZ);
  ASSERT_EQ(PartyRemovalOpen, 2);
  Idle(20);
  Shot("hub_party_removal.png");
  Press(KeyZ);
  EXPECT_EQ(rec.PartyList()[1], -1);
  Press(KeyX);
  EXPECT_EQ(PartyRemovalOpen, 0);
  int figures = 0;
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    if (a.life > 0 && a.number == EffectPartyFigure && a.param1 == 4) ++figures;
  }
  EXPECT_EQ(figures, 1);
  EXPECT_EQ(plat::DebugLinesPrinted(), 0);
}

}  // namespace
