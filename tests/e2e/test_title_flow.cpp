// The title, the slot screens and the opening played on the demo data, in-process, with
// keys held through the real input path and a private save folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "archive/file_layer.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/main_loop.h"
#include "core/report.h"
#include "core/save_record.h"
#include "e2e/in_process_game.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "scenes/opening.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"
#include "support/key_codes.h"

namespace fs = std::filesystem;

namespace {

using namespace testkeys;

struct TitleFlowTest : e2e::InProcessGame {
  static std::vector<char> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The word is read only when the file is long enough to hold it (word 2 needs at least 12
  // bytes); otherwise it reads as 0, so a missing or short file looks like a blank field.
  static std::int32_t WordOf(const std::vector<char>& bytes, int word) {
    std::int32_t v = 0;
    if (bytes.size() >= static_cast<std::size_t>(word + 1) * 4) std::memcpy(&v, bytes.data() + word * 4, 4);
    return v;
  }

  // A slot file written before the game starts, as an earlier session would have left it.
  void PrepareSlotFile(int slot, int returnFloor, std::vector<int> party, int level) {
    // The save folder may not exist yet in a fresh private folder, so it is created before the
    // slot file is opened for writing.
    fs::create_directories(SaveDir());
    // Every word starts at zero, and only the fields a test reads are set, so anything else in the
    // record stays blank.
    std::vector<std::int32_t> words(SaveRecordWords, 0);
    words[WordInUse] = 1;
    words[WordReturnFloor] = returnFloor;
    words[WordMoney] = 1234;
    words[WordWindowFrameColour] = 0xFFFFFF;
    // Places beyond the given party hold -1; for example, {0, 3} writes 0 and 3 and then -1 in
    // each remaining place.
    for (int k = 0; k < PartyPlaces; ++k)
      words[SaveHeaderWords + SaveRowWords * RowPartyList + k] =
          k < static_cast<int>(party.size()) ? party[k] : -1;
    // Every playable character's row gets the same level, full HP of 100 and no equipment (-1),
    // not only the party's members.
    for (int c = 0; c < PlayableCharacters; ++c) {
      std::int32_t* row = words.data() + SaveHeaderWords + SaveRowWords * c;
      row[MemberLevel] = level;
      row[MemberHp] = row[MemberMaxHp] = 100;
      row[MemberWeapon] = row[MemberArmour] = row[MemberShoes] = -1;
    }
    // All 256 entries of the item order list are set to -1.
    for (int i = 0; i < 256; ++i) words[SaveHeaderWords + SaveRowWords * RowItemOrderList + i] = -1;
    std::ofstream out(SlotPath(slot), std::ios::binary);
    // The words are written in host byte order, which is the same order WordOf reads them back in.
    out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
  }
  void PrepareCommonData(int lastSlot) {
    fs::create_directories(SaveDir());
    // Word 2 holds the last slot used; the new-game test reads that word back after choosing slot
    // 0.
    const std::int32_t words[4] = {7, 7, lastSlot, 0};
    std::ofstream out(SaveDir() / "Common.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(words), sizeof words);
  }

  static std::string ReportValue(const char* key) {
    for (const auto& [k, v] : CollectReport())
      if (k == key) return v;
    // A missing key gives an empty string, which the load test uses to skip its optional slot
    // check.
    return "";
  }

  // From the start to the title menu, the slots read.
  void ToTitleMenu() {
    // Waits up to 200 steps for the title scene, then two more steps so the shot shows a settled
    // frame.
    ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneTitle; }, 200));
    Step();
    Step();
    Shot("title_intro.png");
    // Z opens the menu, whose cursor starts on entry 1.
    Press(KeyZ);
    ASSERT_EQ(TitleState, TitleMenu);
    ASSERT_EQ(TitleCursor, 1);
  }
};

TEST_F(TitleFlowTest, NewGameInSlot0PlaysTheOpeningAndStartsFloor0) {
  StartGame();
  ToTitleMenu();
  // Before anything is chosen, every used slot file already exists at full record size and is
  // marked not in use.
  for (int slot = 0; slot < SaveSlotsUsed; ++slot) {
    std::vector<char> file = Bytes(SlotPath(slot));
    EXPECT_EQ(file.size(), static_cast<std::size_t>(SaveRecordBytes)) << slot;
    EXPECT_EQ(WordOf(file, WordInUse), 0) << slot;
  }
  Press(KeyUp);
  Press(KeyZ);
  ASSERT_EQ(TitleState, TitleNewGameSlots);
  // With no common data, the slot cursor starts on slot 0.
  ASSERT_EQ(TitleCursor, 0);
  Step();
  Shot("title_new_game_slots.png");
  Press(KeyZ);
  ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneOpening; }, 20));
  // Choosing the slot records it as the last slot in Common.dat.
  EXPECT_EQ(WordOf(Bytes(SaveDir() / "Common.dat"), 2), 0);

  // Z is held through RunUntil so that the pages advance.
  ASSERT_TRUE(RunUntil([] { return OpeningPageIndex == 5; }, 400, KeyZ));
  for (int i = 0; i < 40; ++i) Step();
  Shot("opening_page5.png");
  ASSERT_TRUE(RunUntil([] { return CurrentScene != SceneOpening; }, 3000, KeyZ));
  EXPECT_EQ(CurrentScene, SceneField);
  EXPECT_EQ(CurrentFloor, 0);
  EXPECT_EQ(CurrentSlot, 0);
  SaveRecord& slot = SaveSlots[0];
  EXPECT_EQ(slot.inUse(), 1);
  EXPECT_EQ(slot.PartyList()[0], 0);
  for (int k = 1; k < PartyPlaces; ++k) EXPECT_EQ(slot.PartyList()[k], -1);
  EXPECT_EQ(slot.Member(0).level(), 1);
  EXPECT_EQ(slot.waitMode(), 1);

  // The opening writes nothing: the file still holds the blank slot the title made, whose
  // party is the new game's.
  std::vector<char> file = Bytes(SlotPath(0));
  // Word 0 still reads 0 although the record in memory is in use, which shows the slot file was
  // not rewritten.
  EXPECT_EQ(WordOf(file, WordInUse), 0);
  EXPECT_EQ(WordOf(file, SaveHeaderWords + SaveRowWords * RowPartyList), 0);
  EXPECT_EQ(WordOf(file, SaveHeaderWords + SaveRowWords * RowPartyList + 1), -1);

  for (int i = 0; i < 30; ++i) Step();
  Shot("field_after_opening.png");
  EXPECT_EQ(ReportValue("scene"), "2");
  EXPECT_EQ(ReportValue("floor"), "0");
  EXPECT_EQ(ReportValue("party"), "0");
}

TEST_F(TitleFlowTest, UsedSlotAsksTwiceAndNoKeepsItsFile) {
  // Slot 2 holds return floor 5, a party of 0 and 3, and level 12.
  PrepareSlotFile(2, 5, {0, 3}, 12);
  PrepareCommonData(2);
  const std::vector<char> before = Bytes(SlotPath(2));
  StartGame();
  ToTitleMenu();
  Press(KeyUp);
  Press(KeyZ);
  ASSERT_EQ(TitleState, TitleNewGameSlots);
  // The cursor opens on slot 2 because Common.dat names it as the last slot.
  ASSERT_EQ(TitleCursor, 2);

  Press(KeyZ);
  // A used slot asks a first question (step 1); Left then Z answers it and brings up the second
  // question (step 2).
  EXPECT_EQ(ConfirmStep, 1);
  Press(KeyLeft);
  Press(KeyZ);
  EXPECT_EQ(ConfirmStep, 2);
  EXPECT_EQ(ConfirmChoice, 1);
  Step();
  Shot("title_second_question.png");
  // Z with the choice left as it is answers the second question and ends the questioning, so
  // ConfirmStep drops back to 0.
  Press(KeyZ);  // "no"
  EXPECT_EQ(ConfirmStep, 0);
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_EQ(CurrentScene, SceneTitle);
  // The file is byte-for-byte unchanged, and the money read from it is still loaded.
  EXPECT_EQ(Bytes(SlotPath(2)), before);
  EXPECT_EQ(SaveSlots[2].money(), 1234);

  // Asked again from the start; two yes lead to the opening, and still no file is written.
  Press(KeyZ);
  EXPECT_EQ(ConfirmStep, 1);
  Press(KeyLeft);
  Press(KeyZ);
  Press(KeyLeft);
  Press(KeyZ);
  ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneOpening; }, 20));
  EXPECT_EQ(CurrentSlot, 2);
  EXPECT_EQ(Bytes(SlotPath(2)), before);
}

TEST_F(TitleFlowTest, LoadingASavedSlotArrivesOnItsFloor) {
  PrepareSlotFile(1, 3, {0, 2, 1}, 7);
  PrepareCommonData(1);
  StartGame();
  ToTitleMenu();
  Press(KeyZ);  // the menu opens on "load"
  ASSERT_EQ(TitleState, TitleLoadSlots);
  ASSERT_EQ(TitleCursor, 1);
  Step();
  Shot("title_load_slots.png");
  Press(KeyZ);
  // A single press loads the slot and enters the field on the file's return floor, 3.
  EXPECT_EQ(CurrentScene, SceneField);
  EXPECT_EQ(CurrentSlot, 1);
  EXPECT_EQ(CurrentFloor, 3);
  EXPECT_EQ(SaveSlots[1].PartyList()[2], 1);
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(CurrentScene, SceneField);
  EXPECT_EQ(CurrentFloor, 3);
  EXPECT_EQ(ReportValue("floor"), "3");
  EXPECT_EQ(ReportValue("party"), "0,2,1");
  // The report may not carry a slot key at all, so the slot is checked only when the key is
  // present.
  if (std::string slot = ReportValue("slot"); !slot.empty()) {
    EXPECT_EQ(slot, "1");
  }
}

}  // namespace
