// What the load check keeps and what it replaces, at the ends of every range it checks: a
// value at its end is the player's and stays, the value one beyond takes its default.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/character_tables.h"
#include "core/input.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "test_save_support.h"

namespace {

using SaveLoadBounds = SaveFolderTest;

// One slot word written to the file and what the load leaves in it.
struct SlotCase {
  // Passed to SCOPED_TRACE so a failure names the case it came from.
  const char* what;
  // Returns a reference into the record it is given, so the same case sets the word before the
  // write and reads it back after the load.
  std::function<std::int32_t&(SaveRecord&)> word;
  // Equal when the file's value must survive the load; when they differ the load replaced it, and
  // exactly one debug line is expected.
  std::int32_t written, loaded;
};

TEST_F(SaveLoadBounds, SlotValuesAtTheEndsOfTheirRangesAreKeptAndOneBeyondReplaced) {
  using R = SaveRecord;
  // Each factory captures its index by value, so the returned accessor stays valid after the
  // factory returns.
  const auto level = [](int c) { return [c](R& r) -> std::int32_t& { return r.Member(c).level(); }; };
  // k counts from MemberWeapon: 0 is the weapon, 1 the armour and 2 the shoes. The cases keep ids
  // 128 to 255 as weapons, 256 to 383 as armour and 384 to 511 as shoes, and a value of the wrong
  // kind loads as -1.
  const auto piece = [](int c, int k) {
    return [c, k](R& r) -> std::int32_t& { return r.Member(c)[static_cast<MemberWord>(MemberWeapon + k)]; };
  };
  // Place 0 is the leader: the cases replace an out-of-range leader with 0, but any other
  // out-of-range place with -1.
  const auto place = [](int p) { return [p](R& r) -> std::int32_t& { return r.PartyList()[p]; }; };
  // Entries keep item ids 0 to 511 or -1; the cases check entries 0 and 31.
  const auto order = [](int i) { return [i](R& r) -> std::int32_t& { return r.ItemOrderList()[i]; }; };
  // Kept values are 0 to 13 and 20 to 24; 14 to 19, 25 and -1 load as 0.
  const auto returnFloor = [](R& r) -> std::int32_t& { return r.returnFloor(); };
  // The cases keep 13, 20 and 24 here and turn 14 and 25 into 0.
  const auto deepestFloor = [](R& r) -> std::int32_t& { return r.deepestFloor(); };
  const SlotCase cases[] = {
      {"level 1", level(0), 1, 1},
      {"level 50", level(1), 50, 50},
      {"level 51", level(2), 51, 1},
      {"the last character at level 50", level(8), 50, 50},
      {"the last character at level 51", level(8), 51, 1},
      {"the first weapon", piece(0, 0), 128, 128},
      {"the last weapon", piece(1, 0), 255, 255},
      {"a recovery item as a weapon", piece(2, 0), 127, -1},
      {"the first armour", piece(0, 1), 256, 256},
      {"the last armour", piece(1, 1), 383, 383},
      {"a weapon as armour", piece(2, 1), 255, -1},
      {"shoes as armour", piece(3, 1), 384, -1},
      {"the first shoes", piece(0, 2), 384, 384},
      {"the last shoes", piece(1, 2), 511, 511},
      {"armour as shoes", piece(2, 2), 383, -1},
      {"the last character's shoes past the ids", piece(8, 2), 512, -1},
      {"the last character leads", place(0), 8, 8},
      {"no such leader", place(0), 9, 0},
      {"the last place holds the last character", place(3), 8, 8},
      {"the last place empty", place(3), -1, -1},
      {"the last place holds no such character", place(3), 9, -1},
      {"the last place below empty", place(3), -2, -1},
      {"the last item id first in the recent list", order(0), 511, 511},
      {"the last recent entry: the last item id", order(31), 511, 511},
      {"the last recent entry: past the ids", order(31), 512, -1},
      {"the last recent entry: below empty", order(31), -2, -1},
      {"return to floor 0", returnFloor, 0, 0},
      {"return to floor 13", returnFloor, 13, 13},
      {"return to floor 14", returnFloor, 14, 0},
      {"return to floor 19", returnFloor, 19, 0},
      {"return to the hidden dungeon's first floor", returnFloor, 20, 20},
      {"return to the hidden dungeon's last floor", returnFloor, 24, 24},
      {"return past the hidden dungeon", returnFloor, 25, 0},
      {"return to floor -1", returnFloor, -1, 0},
      {"deepest floor 13", deepestFloor, 13, 13},
      {"deepest floor 14", deepestFloor, 14, 0},
      {"deepest floor 20", deepestFloor, 20, 20},
      {"deepest floor 24", deepestFloor, 24, 24},
      {"deepest floor 25", deepestFloor, 25, 0},
  };
  // Each case starts from a new game in slot 5, so the one word set below is the only difference
  // from new-game contents and an earlier case's value is never written again.
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSaveSlot(5);
    c.word(SaveSlots[5]) = c.written;
    ASSERT_TRUE(WriteSaveSlot(5));
    // Zeroing the words in memory makes the checked value come from the file rather than from the
    // value just set.
    SaveSlots[5].words.fill(0);
    // Taken after the write so only lines printed by the read are counted.
    const long long lines = plat::DebugLinesPrinted();
    ASSERT_TRUE(ReadSaveSlot(5));
    EXPECT_EQ(c.word(SaveSlots[5]), c.loaded);
    // One line when something was replaced, none when everything was in range.
    EXPECT_EQ(plat::DebugLinesPrinted() - lines, c.written == c.loaded ? 0 : 1);
  }
}

// A whole new game in the last slot comes back word for word, without a line.
TEST_F(SaveLoadBounds, ANewGameInTheLastSlotLoadsAsItWasSaved) {
  ResetSaveSlot(5);
  // A copy of every new-game word, kept before the write so the comparison covers the whole
  // record.
  const SaveRecord written = SaveSlots[5];
  ASSERT_TRUE(WriteSaveSlot(5));
  SaveSlots[5].words.fill(0);
  const long long lines = plat::DebugLinesPrinted();
  ASSERT_TRUE(ReadSaveSlot(5));
  // No debug line shows that every new-game word is inside the ranges the load checks.
  EXPECT_EQ(plat::DebugLinesPrinted(), lines);
  EXPECT_TRUE(SaveSlots[5].words == written.words);
}

// Slots 0 to 5 have files; the slot after the last has none and no file is made for it.
TEST_F(SaveLoadBounds, OnlySlotsZeroToFiveHaveFiles) {
  ResetSaveSlot(5);
  EXPECT_TRUE(WriteSaveSlot(5));
  EXPECT_TRUE(std::filesystem::exists(saveData / "SaveData05.dat"));
  // A value the test can look for, showing that the failed read below leaves slot 6's record
  // alone.
  SaveSlots[6].money() = 123;
  EXPECT_FALSE(WriteSaveSlot(6));
  EXPECT_FALSE(ReadSaveSlot(6));
  EXPECT_EQ(SaveSlots[6].money(), 123);
  EXPECT_FALSE(std::filesystem::exists(saveData / "SaveData06.dat"));
  // A negative slot is rejected as well.
  EXPECT_FALSE(ReadSaveSlot(-1));
}

TEST_F(SaveLoadBounds, SettingsAtTheEndsOfTheirRangesAreKeptAndOneBeyondReplaced) {
  struct Case {
    const char* what;
    // Words in file order: music volume, sound volume, last slot, full screen.
    std::vector<std::int32_t> written, loaded;
  };
  // The cases keep volumes 0 to 100, last slot 0 to 5 and screen mode 0 or 1; a volume outside
  // loads as 7, and a slot or screen mode outside loads as 0.
  const Case cases[] = {
      {"volumes at the top, the last slot, full screen", {100, 100, 5, 1}, {100, 100, 5, 1}},
      {"volumes at the bottom, the first slot, a window", {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"music one past the top", {101, 100, 5, 1}, {7, 100, 5, 1}},
      {"sound one past the top", {100, 101, 5, 1}, {100, 7, 5, 1}},
      {"music one below the bottom", {-1, 0, 0, 0}, {7, 0, 0, 0}},
      {"sound one below the bottom", {0, -1, 0, 0}, {0, 7, 0, 0}},
      {"the slot after the last", {50, 50, 6, 0}, {50, 50, 0, 0}},
      {"the slot before the first", {50, 50, -1, 0}, {50, 50, 0, 0}},
      {"a screen mode past full screen", {50, 50, 2, 2}, {50, 50, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is written as raw little-endian words, bypassing the save code, so out-of-range
    // values reach the loader.
    WriteBytes(saveData / "Common.dat", WordsToBytes(c.written));
    // The first three preset words are values no case expects, so each result has to come from the
    // file or from a default.
    CommonData = CommonRecord{1, 2, 3, 1};
    const long long lines = plat::DebugLinesPrinted();
    LoadCommonData();
    const std::vector<std::int32_t> loaded = {CommonData.musicVolume, CommonData.soundVolume,
                                              CommonData.lastSlot, CommonData.fullScreen};
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(plat::DebugLinesPrinted() - lines, c.written == c.loaded ? 0 : 1);
  }
}

TEST_F(SaveLoadBounds, BindingsAtTheEndsOfTheirRangesAreKeptAndOneBeyondReplaced) {
  struct Case {
    const char* what;
    int word;  // 0..31 pad bits, 32..63 key codes
    std::int32_t written, loaded;
  };
  const Case cases[] = {
      {"the highest pad bit", ButtonDecide, 15, 15},
      {"one past the highest pad bit", ButtonDecide, 16, DefaultPadBindings[ButtonDecide]},
      {"the highest key code", 32 + ButtonCancel, 255, 255},
      {"one past the highest key code", 32 + ButtonCancel, 256, DefaultKeyBindings[ButtonCancel]},
      {"a key code below 0", 32 + ButtonUp, -1, DefaultKeyBindings[ButtonUp]},
      {"the last pad word at its top", 31, 15, 15},
      {"the last pad word past its top", 31, 16, 0},
      {"the last key word at its top", 63, 255, 255},
      {"the last key word past its top", 63, 256, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Words past LogicalButtonCount in each half stay 0, so only the word named by the case
    // differs from the defaults.
    std::vector<std::int32_t> config(64, 0);
    // Pad bindings fill words 0 onward and key bindings words 32 onward, one of each per logical
    // button.
    for (int k = 0; k < LogicalButtonCount; ++k) {
      config[static_cast<std::size_t>(k)] = DefaultPadBindings[k];
      config[static_cast<std::size_t>(32 + k)] = DefaultKeyBindings[k];
    }
    config[static_cast<std::size_t>(c.word)] = c.written;
    WriteBytes(saveData / "ButtonConfig.dat", WordsToBytes(config));
    LoadButtonConfig();
    // Both the raw word and the binding array split out from it must agree on the loaded value.
    EXPECT_EQ(ButtonConfig[static_cast<std::size_t>(c.word)], c.loaded);
    EXPECT_EQ(c.word < 32 ? PadBindings[static_cast<std::size_t>(c.word)]
                          : KeyBindings[static_cast<std::size_t>(c.word - 32)],
              c.loaded);
  }
}

}  // namespace
