// Save points heal and write the slot once per stay; exits move the party one floor.
#include <fstream>
#include <iterator>
#include <limits>

#include "field/field_fixture.h"
#include "world/effect_numbers.h"

namespace fieldtest {
namespace {

// Floor 2's start: the player stands at (576, 2328), box x 552..600, y 2328..2378.
constexpr int Floor2RoomX = 384;
constexpr int Floor2RoomY = 2176;

struct SaveExitTest : FieldFixture {
  void Floor2Room(const std::vector<std::string>& ene) {
    WriteRoom(2, Floor2RoomX, Floor2RoomY, 8, 5, {}, ene);
  }

  std::vector<char> SlotFileBytes() {
    std::ifstream in(SaveFilePath("SaveData00.dat"), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<char> SlotBytesInMemory() {
    const auto* p = reinterpret_cast<const char*>(SaveSlots[0].words.data());
    return std::vector<char>(p, p + SaveRecordBytes);
  }
  void ExpectHealedAndCured() {
    for (int c = 0; c < PlayableCharacters; ++c) {
      MemberRecord m = CurrentRecord().Member(c);
      EXPECT_EQ(m.hp(), m.maxHp()) << c;
      EXPECT_EQ(m.sp(), m.maxSp()) << c;
      EXPECT_EQ(m.poisoned(), 0) << c;
    }
  }
};

// A save point at centre (700, 2320): its box is x 690..710, y 2320..2380.
const std::string SavePointRecord = "670,2320,50";

TEST_F(SaveExitTest, StandingOnASavePointSavesOnceAndWritesTheSlot) {
  Floor2Room({SavePointRecord});
  CurrentRecord().Member(4).poisoned() = 1;
  Enter(2);
  ASSERT_TRUE(SlotFileBytes().empty());
  Steps(8, {ButtonRight});
  EXPECT_EQ(CurrentRecord().saveCount(), 0);
  int popups = 0;
  for (int i = 0; i < 100; ++i) {
    Step(i < 6 ? std::initializer_list<int>{ButtonRight} : std::initializer_list<int>{});
    if (FindEffect(EffectSavedPopup) >= 0 && ActorTable[FindEffect(EffectSavedPopup)].stateFrame == 1)
      ++popups;
  }
  EXPECT_EQ(CurrentRecord().saveCount(), 1);
  EXPECT_EQ(CurrentRecord().returnFloor(), 2);
  EXPECT_EQ(popups, 1);
  ExpectHealedAndCured();
  EXPECT_EQ(SlotFileBytes(), SlotBytesInMemory());

  // Off and on again: a second save.
  Steps(12, {ButtonLeft});
  Steps(14, {ButtonRight});
  Steps(5);
  EXPECT_EQ(CurrentRecord().saveCount(), 2);
}

TEST_F(SaveExitTest, APlayerPlacedOnASavePointMustStepOffFirst) {
  // The save point right under the start.
  Floor2Room({"546,2320,50"});
  Enter(2);
  Steps(60);
  EXPECT_EQ(CurrentRecord().saveCount(), 0);
  Steps(10, {ButtonRight});
  Steps(10, {ButtonLeft});
  Steps(3);
  EXPECT_EQ(CurrentRecord().saveCount(), 1);
}

TEST_F(SaveExitTest, TwoSavePointsOnOneFloorSaveOnce) {
  Floor2Room({SavePointRecord, "470,2200,50"});
  Enter(2);
  Steps(12, {ButtonRight});
  Steps(60);
  EXPECT_EQ(CurrentRecord().saveCount(), 1);
  EXPECT_LE(CountEffects(EffectSavedPopup), 1);
}

// Two save points under the player at once (they overlap, or the player's box reaches
// both) must not write the slot twice and count two saves.
TEST_F(SaveExitTest, TwoSavePointsTouchedInOneFrameSaveOnce) {
  Floor2Room({SavePointRecord, SavePointRecord});
  Enter(2);
  Steps(12, {ButtonRight});
  Steps(5);
  EXPECT_EQ(CurrentRecord().saveCount(), 1);
  EXPECT_EQ(CountEffects(EffectSavedPopup), 1);
  EXPECT_EQ(SlotFileBytes(), SlotBytesInMemory());

  // Off and on again: one more save, and the count stops at its limit.
  CurrentRecord().saveCount() = std::numeric_limits<std::int32_t>::max();
  Steps(12, {ButtonLeft});
  Steps(14, {ButtonRight});
  Steps(5);
  EXPECT_EQ(CurrentRecord().saveCount(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(SlotFileBytes(), SlotBytesInMemory());
}

TEST_F(SaveExitTest, AFailedWriteHealsButNeitherCountsNorAnnouncesTheSave) {
  Floor2Room({SavePointRecord});
  Enter(2);
  SetSaveWriteFailureForTest(true);
  const long long linesBefore = plat::DebugLinesPrinted();
  Steps(12, {ButtonRight});
  Steps(5);
  ExpectHealedAndCured();
  EXPECT_EQ(CurrentRecord().saveCount(), 0);
  EXPECT_EQ(CountEffects(EffectSavedPopup), 0);
  EXPECT_GT(CountEffects(EffectSparkleBurst), 0);
  EXPECT_GT(plat::DebugLinesPrinted(), linesBefore);
  EXPECT_TRUE(SlotFileBytes().empty());
}

TEST_F(SaveExitTest, AnExitForwardLoadsTheNextFloorAtItsStartAfterThirtyOneFrames) {
  // An exit at (700, 2350): box x 698..702, y 2330..2370.
  Floor2Room({"700,2350,61"});
  WriteRoom(3, 9600, 256, 6, 5, {}, {"9700,420,60", SavePointRecord});
  Enter(2);
  int firstTouch = -1;
  for (int i = 0; i < 20 && firstTouch < 0; ++i) {
    Step({ButtonRight});
    if (FloorExitTimer > 0) firstTouch = i;
  }
  ASSERT_GE(firstTouch, 0);
  EXPECT_EQ(Player().frozen, 1);
  EXPECT_EQ(Player().alpha, 0);
  EXPECT_EQ(CountEffects(EffectWarpFlash, 0), 1);
  Steps(18);
  EXPECT_NE(FadeState, FadeOut);
  Step();
  EXPECT_EQ(FloorExitTimer, 20);
  EXPECT_EQ(FadeState, FadeOut);
  Steps(10);
  EXPECT_EQ(CurrentFloor, 2);
  Step();
  EXPECT_EQ(CurrentFloor, 3);
  EXPECT_EQ(FloorExitTimer, 0);
  EXPECT_FLOAT_EQ(Player().centerX, 9728);
  EXPECT_FLOAT_EQ(Player().centerY, 408);
  EXPECT_EQ(CurrentRecord().deepestFloor(), 3);
  // Nothing of the new floor was aged before its own first run.
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
    if (ActorTable[s].life > 0) {
      EXPECT_EQ(ActorTable[s].stateFrame, 0) << s;
    }
  }
}

TEST_F(SaveExitTest, AnExitUnderTheArrivalWaitsUntilThePlayerHasLeftIt) {
  // Floor 3's start is (9728, 408); its exit back stands right there.
  WriteRoom(3, 9600, 256, 6, 5, {}, {"9728,420,60"});
  Floor2Room({});
  Enter(3);
  Steps(50);
  EXPECT_EQ(FloorExitTimer, 0);
  Steps(6, {ButtonRight});
  Steps(6, {ButtonLeft});
  EXPECT_GT(FloorExitTimer, 0);
  Steps(40);
  // Back from floor 3 arrives at floor 2's far end.
  EXPECT_EQ(CurrentFloor, 2);
  EXPECT_FLOAT_EQ(CameraX, 8640);
  EXPECT_FLOAT_EQ(CameraY, 48);
  EXPECT_FLOAT_EQ(Player().centerX, 9280);
}

TEST_F(SaveExitTest, AnExitToAFloorThatDoesNotExistLeadsNowhere) {
  WriteRoom(0, 2560, 320, 6, 5, {}, {"2720,510,60"});
  Enter(0);
  Steps(1);
  Steps(6, {ButtonRight});
  Steps(6, {ButtonLeft});
  Steps(40);
  EXPECT_EQ(CurrentFloor, 0);
  EXPECT_EQ(FloorExitTimer, 0);
  EXPECT_EQ(Player().frozen, 0);
}

TEST_F(SaveExitTest, TheSavedPopupKeepsOverThePlayerThenRisesAndGoes) {
  RoomAtStart(2);
  Enter(2);
  Step();
  const int popup = SpawnActor(FirstEffectSlot, ActorKind::Effect, 0, 0, EffectSavedPopup, 0, 0, 0, 0, 0);
  Steps(10, {ButtonRight});
  const Actor& p = ActorTable[popup];
  EXPECT_FLOAT_EQ(p.centerX, Player().centerX);
  EXPECT_FLOAT_EQ(p.centerY, Player().boxTop - 80);
  EXPECT_EQ(p.alpha, 255);
  EXPECT_DOUBLE_EQ(p.scale, 1.0);
  while (p.stateFrame < 70) Step({ButtonDown});
  // From its 65th frame it rises on its own and no longer follows the player's y.
  EXPECT_FLOAT_EQ(p.centerY, Player().boxTop - 80 - 4);
  EXPECT_FLOAT_EQ(p.centerX, Player().centerX);
  int lastAge = p.stateFrame;
  while (p.life > 0 && p.number == EffectSavedPopup && lastAge < 130) {
    lastAge = p.stateFrame;
    Step();
  }
  EXPECT_EQ(lastAge, 121);  // freed on its 121st frame
}

TEST_F(SaveExitTest, NobodySavesWithoutAPlayer) {
  Floor2Room({"546,2320,50"});
  Enter(2);
  Steps(3);
  ActorTable[0].life = 0;
  SavePointLatch = 0;
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) ActorTable[s].state = 0;
  Steps(30);
  EXPECT_EQ(CurrentRecord().saveCount(), 0);
}

}  // namespace
}  // namespace fieldtest
