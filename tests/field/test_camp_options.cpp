// The camp menu's options: each row's value, the volumes written to the settings files,
// the one-way difficulty, the manual, the return to the title and the quit.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "field/field_fixture.h"
#include "scenes/title_state.h"

namespace fieldtest {
namespace {

struct CampOptionsTest : CampFixture {
  void OnRow(int row) {
    Open(5);
    CampMemberCursor = row;
  }
  static std::vector<char> Bytes(const char* name) {
    std::ifstream in(SaveFilePath(name), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::int32_t Word(const std::vector<char>& bytes, int i) {
    std::int32_t w = 0;
    std::memcpy(&w, bytes.data() + 4 * i, 4);
    return w;
  }
};

TEST_F(CampOptionsTest, LeftAndRightStepEachSlotSettingWithinItsRange) {
  struct Case {
    int row;
    std::int32_t& (SaveRecord::*word)();
    int before, button, after;
  };
  const Case cases[] = {
      {0, &SaveRecord::waitMode, 0, ButtonRight, 1},    {0, &SaveRecord::waitMode, 1, ButtonRight, 1},
      {0, &SaveRecord::waitMode, 1, ButtonLeft, 0},     {1, &SaveRecord::cursorMemory, 0, ButtonRight, 1},
      {1, &SaveRecord::cursorMemory, 0, ButtonLeft, 0}, {2, &SaveRecord::windowType, 3, ButtonRight, 4},
      {2, &SaveRecord::windowType, 4, ButtonRight, 4},  {2, &SaveRecord::windowType, 0, ButtonLeft, 0},
      {5, &SaveRecord::mapDisplay, 1, ButtonRight, 2},  {5, &SaveRecord::mapDisplay, 2, ButtonRight, 2},
      {5, &SaveRecord::mapDisplay, 1, ButtonLeft, 0},   {6, &SaveRecord::difficulty, 0, ButtonRight, 0},
  };
  SaveCommonData();
  const std::vector<char> common = Bytes("Common.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " from " << c.before);
    (CurrentRecord().*c.word)() = c.before;
    OnRow(c.row);
    Press(c.button);
    EXPECT_EQ((CurrentRecord().*c.word)(), c.after);
  }
  // The slot's settings stay in the slot; the settings file is not touched.
  EXPECT_EQ(Bytes("Common.dat"), common);
}

// Eleven rows: a press goes round from the first to the last and back; a held key moves on
// its first frame, then from the 21st held frame on every third, and stops at the last row.
TEST_F(CampOptionsTest, TheRowsGoRoundOnAPressAndAHeldKeyStopsAtTheLast) {
  OnRow(0);
  Press(ButtonUp);
  EXPECT_EQ(CampMemberCursor, 10);
  Press(ButtonDown);
  EXPECT_EQ(CampMemberCursor, 0);
  std::vector<int> row;
  for (int i = 0; i < 60; ++i) {
    Step({ButtonDown});
    row.push_back(CampMemberCursor);
  }
  EXPECT_EQ(row[0], 1);
  EXPECT_EQ(row[19], 1);
  EXPECT_EQ(row[20], 2);  // held for 21 frames
  EXPECT_EQ(row[22], 2);
  EXPECT_EQ(row[23], 3);
  EXPECT_EQ(row[44], 10);
  EXPECT_EQ(row[59], 10);
  EXPECT_EQ(CampStep, 0);
}

TEST_F(CampOptionsTest, HoldingRightOnTheMusicRowStepsOnTheFirstFrameThenEveryThirdAndWritesBothFiles) {
  CommonData.musicVolume = 90;
  OnRow(3);
  std::vector<int> volume;
  for (int i = 0; i < 60; ++i) {
    Step({ButtonRight});
    volume.push_back(CommonData.musicVolume);
  }
  EXPECT_EQ(volume[0], 91);
  EXPECT_EQ(volume[31], 91);
  EXPECT_EQ(volume[32], 92);  // held for 33 frames
  EXPECT_EQ(volume[35], 93);
  EXPECT_EQ(volume[59], 100);  // and no further
  const std::vector<char> common = Bytes("Common.dat");
  ASSERT_EQ(common.size(), 16u);
  EXPECT_EQ(Word(common, 0), 100);
  EXPECT_EQ(Word(common, 1), CommonData.soundVolume);
  EXPECT_EQ(Bytes("ButtonConfig.dat").size(), 256u);

  // The effects row writes its own word; a step below 0 changes and writes nothing.
  Step();
  CommonData.soundVolume = 1;
  CampMemberCursor = 4;
  Press(ButtonLeft);
  EXPECT_EQ(Word(Bytes("Common.dat"), 1), 0);
  std::filesystem::remove(SaveFilePath("Common.dat"));
  Press(ButtonLeft);
  EXPECT_EQ(CommonData.soundVolume, 0);
  EXPECT_FALSE(std::filesystem::exists(SaveFilePath("Common.dat")));
}

TEST_F(CampOptionsTest, AFailedSettingsWriteSaysSoAndKeepsTheOldFile) {
  CommonData.musicVolume = 50;
  SaveCommonData();
  const std::vector<char> before = Bytes("Common.dat");
  const long long lines = plat::DebugLinesPrinted();
  SetSaveWriteFailureForTest(true);
  OnRow(3);
  Press(ButtonRight);
  SetSaveWriteFailureForTest(false);
  EXPECT_EQ(CommonData.musicVolume, 51);
  EXPECT_EQ(Bytes("Common.dat"), before);
  EXPECT_GT(plat::DebugLinesPrinted(), lines);
}

TEST_F(CampOptionsTest, EasyIsChosenOnceAndForAll) {
  OnRow(6);
  Press(ButtonDecide);
  ASSERT_EQ(CampStep, 1);
  EXPECT_EQ(CampListCursor, 1);  // the question starts on "no"
  Press(ButtonDecide);
  EXPECT_EQ(CurrentRecord().difficulty(), 0);
  Press(ButtonDecide);
  Press(ButtonUp);
  Press(ButtonDecide);
  EXPECT_EQ(CurrentRecord().difficulty(), 1);
  EXPECT_EQ(CampStep, 0);
  Press(ButtonDecide);
  EXPECT_EQ(CampStep, 0);  // refused from now on
}

TEST_F(CampOptionsTest, BackToTheTitleLeavesTheFieldAtOnceWithoutSaving) {
  SummonListShown = 1;
  const int player = Player().life;
  ASSERT_GT(player, 0);
  OnRow(9);
  Press(ButtonDecide);
  Press(ButtonUp);
  Step({ButtonDecide});
  EXPECT_EQ(CurrentScene, SceneTitle);
  EXPECT_EQ(TitleState, 0);
  EXPECT_EQ(CurrentFloor, -1);
  EXPECT_EQ(CampMenuOpen, 0);
  EXPECT_EQ(CampPage, 0);
  EXPECT_EQ(SummonListShown, 0);
  EXPECT_EQ(CampMenuFrames, 0);
  for (int s = 0; s < ActorTableSize; ++s) ASSERT_EQ(ActorTable[s].life, 0) << "slot " << s;
  char name[32];
  std::snprintf(name, sizeof name, "SaveData%02d.dat", CurrentSlot);
  EXPECT_FALSE(std::filesystem::exists(SaveFilePath(name)));
}

TEST_F(CampOptionsTest, QuittingStartsTheClosingCurtain) {
  OnRow(10);
  Press(ButtonDecide);
  Press(ButtonDecide);  // "no"
  EXPECT_EQ(FieldQuitFrame, 0);
  Press(ButtonDecide);
  Press(ButtonUp);
  Press(ButtonDecide);
  EXPECT_GE(FieldQuitFrame, 1);
}

TEST_F(CampOptionsTest, TheManualTurnsTwelvePagesAndTheLibraryMenuOpensItsBooks) {
  OnRow(8);
  Press(ButtonDecide);
  ASSERT_EQ(CampStep, 10);
  Press(ButtonLeft);
  EXPECT_EQ(CampListCursor, 0);
  for (int i = 0; i < 15; ++i) Press(ButtonRight);
  EXPECT_EQ(CampListCursor, 11);
  Press(ButtonCancel);
  EXPECT_EQ(CampStep, 0);

  CampMemberCursor = 7;
  Press(ButtonDecide);
  ASSERT_EQ(CampStep, 2);
  Press(ButtonUp);  // wraps to the item book
  Press(ButtonDecide);
  EXPECT_EQ(CampStep, 5);
  Press(ButtonCancel);
  EXPECT_EQ(CampStep, 2);
  Press(ButtonCancel);
  Press(ButtonCancel);
  EXPECT_EQ(CampPage, 0);
  EXPECT_EQ(CampMemberCursor, 0);
}

}  // namespace
}  // namespace fieldtest
