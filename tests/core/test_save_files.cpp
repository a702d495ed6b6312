#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "test_save_support.h"

namespace fs = std::filesystem;

namespace {

using SaveFiles = SaveFolderTest;

TEST_F(SaveFiles, FirstStartCreatesFoldersDefaultsAndShortcut) {
  LoadButtonConfig();
  LoadCommonData();
  LoadTrophies();
  ReadSaveSlot(0);
  EXPECT_EQ(fs::current_path(), gameFolder);

  const auto config = ReadBytes(saveData / "ButtonConfig.dat");
  ASSERT_EQ(config.size(), 256u);
  for (int k = 0; k < 14; ++k) {
    EXPECT_EQ(WordAt(config, 4 * k), DefaultPadBindings[k]) << k;
    EXPECT_EQ(WordAt(config, 128 + 4 * k), DefaultKeyBindings[k]) << k;
  }
  EXPECT_EQ(WordAt(config, 4 * 14), 0);
  EXPECT_EQ(ReadBytes(saveData / "Common.dat"), WordsToBytes({7, 7, 0, 0}));
  EXPECT_EQ(ReadBytes(saveData / "Trophy.dat"), std::vector<std::uint8_t>(128, 0));
  EXPECT_EQ(ReadBytes(saveData / "SaveData00.dat").size(), 393344u);
  EXPECT_EQ(KeyBindings[ButtonDecide], 44);

  const fs::path link = gameFolder / "SaveData.lnk";
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), saveData);
}

TEST_F(SaveFiles, EveryFileKeepsItsByteLayoutAndReadsBack) {
  ResetSaveSlot(2);
  SaveRecord& rec = SaveSlots[2];
  rec.money() = 0x01020304;
  rec.playTime() = 864000;
  rec.hiddenBossDefeated() = 1;
  rec.Member(3).level() = 17;
  rec.Member(8).lastItemCursor() = -2;
  rec.ItemCounts()[17] = 5;
  rec.ItemOrderList()[0] = 128;
  rec.AutomapFlag(5, 10, 20) = 1;
  rec.AutomapFlag(31, 63, 31) = 7;
  ASSERT_TRUE(WriteSaveSlot(2));

  const auto b = ReadBytes(saveData / "SaveData02.dat");
  ASSERT_EQ(b.size(), 393344u);
  struct Case {
    std::size_t offset;
    std::int32_t value;
  };
  const Case cases[] = {
      {0, 0x01020304},                // money, little-endian
      {4, 864000},                    // playTime
      {16, 1},                        // waitMode of a new game
      {100, 1},                       // hiddenBossDefeated
      {128 + 2048 * 3, 17},           // character 3's level
      {128 + 2048 * 8 + 17 * 4, -2},  // character 8's last item cursor
      {128 + 2048 * 0 + 40, -1},      // character 0's weapon: none
      {65664, 0},                     // party place 0
      {65668, -1},                    // party place 1
      {67712 + 17 * 4, 5},            // ItemCounts[17]
      {75904, 128},                   // ItemOrderList[0]
      {75904 + 255 * 4, -1},          // the whole first half of that row is -1
      {75904 + 256 * 4, 0},
      {131200 + (5 * 2048 + 10 * 32 + 20) * 4, 1},  // automap floor 5, column 10, row 20
      {393340, 7},                                  // the last word
  };
  for (const Case& c : cases) EXPECT_EQ(WordAt(b, c.offset), c.value) << "offset " << c.offset;
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[3], 0x01);

  const SaveRecord written = rec;
  rec.words.fill(0);
  ASSERT_TRUE(ReadSaveSlot(2));
  EXPECT_TRUE(rec.words == written.words);

  CommonData = CommonRecord{55, 66, 3, 1};
  TrophyData.fill(0);
  TrophyData[4] = 1;
  TrophyData[20] = 1;
  TrophyData[31] = 9;  // words the game does not use are kept as they are
  KeyBindings[ButtonCancel] = 99;
  PadBindings[ButtonMenu] = 15;
  ASSERT_TRUE(SaveCommonData());
  ASSERT_TRUE(SaveTrophies());
  ASSERT_TRUE(SaveButtonConfig());
  EXPECT_EQ(ReadBytes(saveData / "Common.dat"), WordsToBytes({55, 66, 3, 1}));
  const auto t = ReadBytes(saveData / "Trophy.dat");
  EXPECT_EQ(WordAt(t, 16), 1);
  EXPECT_EQ(WordAt(t, 80), 1);
  EXPECT_EQ(WordAt(t, 124), 9);
  const auto k = ReadBytes(saveData / "ButtonConfig.dat");
  EXPECT_EQ(WordAt(k, 128 + 4 * ButtonCancel), 99);
  EXPECT_EQ(WordAt(k, 4 * ButtonMenu), 15);

  CommonData = CommonRecord{};
  TrophyData.fill(0);
  KeyBindings.fill(0);
  LoadCommonData();
  LoadTrophies();
  LoadButtonConfig();
  EXPECT_EQ(CommonData.musicVolume, 55);
  EXPECT_EQ(CommonData.soundVolume, 66);
  EXPECT_EQ(CommonData.lastSlot, 3);
  EXPECT_EQ(CommonData.fullScreen, 1);
  EXPECT_EQ(TrophyData[20], 1);
  EXPECT_EQ(TrophyData[31], 9);
  EXPECT_EQ(KeyBindings[ButtonCancel], 99);
}

// A file of the wrong size is moved aside byte for byte for the player to rescue; the
// game goes on with defaults in memory and says so once.
TEST_F(SaveFiles, DamagedFilesAreMovedAsideAndDefaultsUsed) {
  struct Case {
    const char* file;
    std::size_t size;
  };
  const Case cases[] = {
      {"ButtonConfig.dat", 0}, {"ButtonConfig.dat", 255},  {"Common.dat", 8},          {"Common.dat", 17},
      {"Trophy.dat", 0},       {"Trophy.dat", 256},        {"Trophy.dat", 129},        {"Trophy.dat", 100000},
      {"SaveData01.dat", 0},   {"SaveData01.dat", 393340}, {"SaveData01.dat", 393348},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.size) + " bytes");
    std::vector<std::uint8_t> bytes(c.size);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    WriteBytes(saveData / c.file, bytes);
    CommonData = CommonRecord{1, 2, 3, 1};
    TrophyData.fill(1);
    KeyBindings.fill(0);
    SaveSlots[1].words.fill(5);
    const long long before = plat::DebugLinesPrinted();

    const std::string file = c.file;
    if (file == "ButtonConfig.dat") {
      LoadButtonConfig();
    } else if (file == "Common.dat") {
      LoadCommonData();
    } else if (file == "Trophy.dat") {
      LoadTrophies();
    } else {
      EXPECT_FALSE(ReadSaveSlot(1));
    }

    EXPECT_EQ(plat::DebugLinesPrinted() - before, 1);
    // The file's own size, however much of it was read.
    EXPECT_EQ(plat::DebugOverlayLines().back(), std::string(c.file) + ": damaged (" + std::to_string(c.size) +
                                                    " bytes); the file is kept and defaults are used");
    EXPECT_FALSE(fs::exists(saveData / c.file));
    // The copy survives the next ordinary save of the file.
    const fs::path copy = saveData / (std::string(c.file) + ".damaged");
    EXPECT_EQ(ReadBytes(copy), bytes);
    EXPECT_FALSE(fs::exists(gameFolder / "SaveData.lnk"));  // not a first start
    if (file == "ButtonConfig.dat") {
      EXPECT_EQ(KeyBindings[ButtonDecide], 44);
    } else if (file == "Common.dat") {
      EXPECT_EQ(CommonData.musicVolume, 7);
    } else if (file == "Trophy.dat") {
      EXPECT_EQ(TrophyData[0], 0);
    } else {
      EXPECT_EQ(SaveSlots[1].waitMode(), 1);  // a fresh slot, not a mix of two games
      EXPECT_EQ(SaveSlots[1].money(), 0);
    }
    if (file == "Trophy.dat") {
      EXPECT_TRUE(SaveTrophies());
      EXPECT_EQ(ReadBytes(copy), bytes);
    }
    fs::remove(saveData / c.file);
    fs::remove(copy);
  }
}

// Moving aside takes no room on the disk (the kept file is the same one, not a copy), and
// a second start finds no damaged file left to keep again: a start with a fresh slot
// written in its place. The same damage brought back is not kept twice; another one is.
TEST_F(SaveFiles, DamagedFileIsMovedAsideOnceAndNeverCopied) {
  const fs::path slot = saveData / "SaveData01.dat";
  const fs::path aside = saveData / "SaveData01.dat.damaged";
  fs::create_directories(saveData);
  { std::ofstream out(slot, std::ios::binary); }
  fs::resize_file(slot, std::uintmax_t{1} << 30);  // sparse: a copy would need a gibibyte
  struct stat before {};
  ASSERT_EQ(::stat(slot.c_str(), &before), 0);

  EXPECT_FALSE(ReadSaveSlot(1));
  EXPECT_NE(plat::DebugOverlayLines().back().find("damaged (1073741824 bytes)"), std::string::npos);
  struct stat kept {};
  ASSERT_EQ(::stat(aside.c_str(), &kept), 0);
  EXPECT_EQ(kept.st_ino, before.st_ino);
  EXPECT_EQ(kept.st_size, before.st_size);
  EXPECT_FALSE(fs::exists(slot));

  EXPECT_FALSE(ReadSaveSlot(1));  // the next start
  EXPECT_EQ(fs::file_size(slot), 393344u);
  EXPECT_TRUE(ReadSaveSlot(1));
  fs::remove(aside);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool moved;
    const char* keptAs;
  };
  const Case cases[] = {
      {"first damage", {1, 2, 3}, true, "SaveData01.dat.damaged"},
      {"the same damage again", {1, 2, 3}, false, "SaveData01.dat.damaged"},
      {"another damage", {4, 5, 6, 7}, true, "SaveData01.dat.damaged.1"},
      {"the first again", {1, 2, 3}, false, "SaveData01.dat.damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(slot, c.bytes);
    EXPECT_FALSE(ReadSaveSlot(1));
    EXPECT_EQ(fs::exists(slot), !c.moved);
    EXPECT_EQ(ReadBytes(saveData / c.keptAs), c.bytes);
  }
  int keptFiles = 0;
  for (const auto& entry : fs::directory_iterator(saveData))
    keptFiles += entry.path().filename().string().find(".damaged") != std::string::npos;
  EXPECT_EQ(keptFiles, 2);
}

TEST_F(SaveFiles, FolderInPlaceOfAFileIsNotOverwritten) {
  // A folder where the file should be cannot be read, by anyone.
  fs::create_directories(saveData / "Trophy.dat" / "inside");
  TrophyData.fill(1);
  LoadTrophies();
  EXPECT_EQ(TrophyData[0], 0);
  EXPECT_TRUE(fs::exists(saveData / "Trophy.dat" / "inside"));
}

// A file that is there but cannot be opened or read (no permission, a disk error, too many
// open files) leaves the defaults in memory, and its next write must not put them over the
// player's bytes: the write fails and says why, as any failed write does. Once the file can
// be read again it is, and saves go on.
TEST_F(SaveFiles, FileThatCannotBeReadIsNeverWrittenOver) {
  struct Kind {
    const char* file;
    void (*play)();  // the player's data into memory
    void (*load)();
    bool (*save)();
    bool (*loaded)();  // the player's data is in memory
  };
  const Kind kinds[] = {
      {"SaveData01.dat",
       [] {
         ResetSaveSlot(1);
         SaveSlots[1].Member(0).level() = 12;
         SaveSlots[1].money() = 4242;
       },
       [] { ReadSaveSlot(1); }, [] { return WriteSaveSlot(1); },
       [] { return SaveSlots[1].money() == 4242 && SaveSlots[1].Member(0).level() == 12; }},
      {"Trophy.dat",
       [] {
         TrophyData.fill(0);
         for (int t = 0; t < 8; ++t) TrophyData[t] = 1;
         TrophyData[20] = 1;  // the hidden dungeon
       },
       [] { LoadTrophies(); }, [] { return SaveTrophies(); },
       [] { return TrophyData[7] == 1 && TrophyData[20] == 1; }},
      {"ButtonConfig.dat",
       [] {
         SetDefaultButtonConfig();
         KeyBindings[ButtonCancel] = 99;
         PadBindings[ButtonMenu] = 15;
       },
       [] { LoadButtonConfig(); }, [] { return SaveButtonConfig(); },
       [] { return KeyBindings[ButtonCancel] == 99 && PadBindings[ButtonMenu] == 15; }},
      {"Common.dat",
       [] {
         CommonData = CommonRecord{50, 60, 2, 1};
       },
       [] { LoadCommonData(); }, [] { return SaveCommonData(); },
       [] { return CommonData.musicVolume == 50 && CommonData.lastSlot == 2; }},
  };
  struct Failure {
    SaveFileCall call;
    int error;
    const char* reason;
  };
  const Failure failures[] = {
      {SaveFileCall::OpenToRead, EACCES, "Permission denied"},
      {SaveFileCall::OpenToRead, EIO, "Input/output error"},
      {SaveFileCall::OpenToRead, EMFILE, "Too many open files"},
      {SaveFileCall::Read, EIO, "Input/output error"},
  };
  for (const Kind& k : kinds) {
    for (const Failure& f : failures) {
      SCOPED_TRACE(std::string(k.file) + ": " + f.reason);
      k.play();
      ASSERT_TRUE(k.save());
      const fs::path path = saveData / k.file;
      const auto players = ReadBytes(path);

      SetSaveFileFailureForTest(f.call, f.error);
      const long long lines = plat::DebugLinesPrinted();
      k.load();
      EXPECT_EQ(plat::DebugLinesPrinted() - lines, 1);
      EXPECT_EQ(plat::DebugOverlayLines().back(), std::string(k.file) + ": cannot be read (" + f.reason +
                                                      "); it is kept and defaults are used");
      EXPECT_FALSE(k.loaded());
      EXPECT_EQ(LastLogLine(), "cannot read " + path.string() + ": " + f.reason +
                                   "; it is kept as it is and not written over");
      // The cause may pass (a file closed elsewhere); the game has not read the file since.
      SetSaveFileFailureForTest(f.call, 0);
      EXPECT_FALSE(k.save());
      EXPECT_EQ(ReadBytes(path), players);
      EXPECT_EQ(LastLogLine(), "cannot write " + path.string() + ": it could not be read (" + f.reason +
                                   ") and is kept as it is until the game can read it");
      EXPECT_FALSE(fs::exists(path.string() + ".damaged"));

      k.load();
      EXPECT_TRUE(k.loaded());
      EXPECT_TRUE(k.save());
    }
  }
}

// The same with what really cannot be opened. Root opens a file without read permission,
// so there a link that leads to itself, which no one can open, stands in for it.
TEST_F(SaveFiles, FileThatCannotBeOpenedIsNotOverwritten) {
  const fs::path common = saveData / "Common.dat";
  fs::create_directories(saveData);
  if (geteuid() != 0) {
    WriteBytes(common, WordsToBytes({50, 50, 2, 0}));
    ::chmod(common.c_str(), 0);
    CommonData.musicVolume = 1;
    LoadCommonData();
    EXPECT_EQ(CommonData.musicVolume, 7);
    EXPECT_FALSE(SaveCommonData());
    ::chmod(common.c_str(), 0600);
    EXPECT_EQ(ReadBytes(common), WordsToBytes({50, 50, 2, 0}));
    fs::remove(common);
  } else {
    std::printf("run as root, which reads any file: only the looping link is tried\n");
  }
  fs::create_symlink("Common.dat", common);
  CommonData.musicVolume = 1;
  LoadCommonData();
  EXPECT_EQ(CommonData.musicVolume, 7);
  EXPECT_FALSE(SaveCommonData());
  ASSERT_TRUE(fs::is_symlink(common));
  EXPECT_EQ(fs::read_symlink(common), "Common.dat");
}

TEST_F(SaveFiles, InterruptedWriteLeavesTheOldFileWhole) {
  ResetSaveSlot(3);
  SaveSlots[3].money() = 111;
  ASSERT_TRUE(WriteSaveSlot(3));
  const auto before = ReadBytes(saveData / "SaveData03.dat");

  SaveSlots[3].money() = 222;
  SetSaveWriteFailureForTest(true);
  const long long lines = plat::DebugLinesPrinted();
  EXPECT_FALSE(WriteSaveSlot(3));
  EXPECT_FALSE(SaveTrophies());
  EXPECT_EQ(plat::DebugLinesPrinted() - lines, 2);
  EXPECT_EQ(ReadBytes(saveData / "SaveData03.dat"), before);
  for (const auto& entry : fs::directory_iterator(saveData))
    EXPECT_EQ(entry.path().extension(), ".dat") << entry.path();

  SetSaveWriteFailureForTest(false);
  EXPECT_TRUE(WriteSaveSlot(3));
  EXPECT_EQ(WordAt(ReadBytes(saveData / "SaveData03.dat"), 0), 222);
}

// A disk that takes part of a write, or nothing, without an error (some network and
// user-space file systems do). Past a thousand calls it fails, so a writer that would spin
// for ever ends the test instead.
struct FakeDisk {
  int nothingFirst = 0;         // calls that take nothing before the others
  bool nothingBetween = false;  // every other call takes nothing
  std::size_t most = 1 << 30;   // the most one call takes
  int error = 0;
};
FakeDisk g_disk;
int g_writeCalls = 0;

long FakeWrite(int fd, const void* data, std::size_t size) {
  ++g_writeCalls;
  if (g_writeCalls > 1000) g_disk.error = EIO;
  if (g_disk.error != 0) {
    errno = g_disk.error;
    return -1;
  }
  if (g_disk.nothingFirst > 0) {
    --g_disk.nothingFirst;
    return 0;
  }
  if (g_disk.nothingBetween && g_writeCalls % 2 == 0) return 0;
  return ::write(fd, data, std::min(size, g_disk.most));
}

TEST_F(SaveFiles, WriteThatMakesNoProgressFailsAfterOneRetry) {
  struct Case {
    const char* what;
    FakeDisk disk;
    bool written;
    int calls;  // 0: any
    const char* reason;
  };
  const Case cases[] = {
      {"nothing, ever", {1 << 30, false, 1 << 30, 0}, false, 2, "the file system took no bytes"},
      {"nothing once, then all", {1, false, 1 << 30, 0}, true, 2, ""},
      {"a little at a time, nothing between", {0, true, 4096, 0}, true, 0, ""},
      {"nothing twice", {2, false, 1 << 30, 0}, false, 2, "the file system took no bytes"},
      {"a full disk", {0, false, 1 << 30, ENOSPC}, false, 1, "No space left on device"},
  };
  const fs::path slot = saveData / "SaveData02.dat";
  ResetSaveSlot(2);
  ASSERT_TRUE(WriteSaveSlot(2));
  SetSaveWriteCallForTest(&FakeWrite);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = ReadBytes(slot);
    SaveSlots[2].money() += 1;
    g_disk = c.disk;
    g_writeCalls = 0;
    EXPECT_EQ(WriteSaveSlot(2), c.written);
    if (c.calls != 0) {
      EXPECT_EQ(g_writeCalls, c.calls);
    }
    const auto after = ReadBytes(slot);
    ASSERT_EQ(after.size(), 393344u);
    EXPECT_EQ(WordAt(after, 0), c.written ? SaveSlots[2].money() : WordAt(before, 0));
    if (!c.written) {
      EXPECT_EQ(after, before);
      EXPECT_EQ(LastLogLine(), "cannot write " + slot.string() + ": " + c.reason);
    }
  }
  EXPECT_EQ(FilesIn(saveData), std::vector<std::string>{"SaveData02.dat"});
}

TEST_F(SaveFiles, WriteThatCannotReachTheFolderReportsFailure) {
  // A plain file where a folder should be: nothing can be created beneath it.
  WriteBytes(dataHome / "CORVANTH", {1});
  const long long lines = plat::DebugLinesPrinted();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteSaveSlot(0));
  EXPECT_FALSE(SaveCommonData());
  EXPECT_FALSE(SaveButtonConfig());
  EXPECT_FALSE(SaveTrophies());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(plat::DebugLinesPrinted() - lines, 4);
  // Each failure is kept in Log.txt with the file's path and the system's reason.
  const std::string notADirectory =
      ": cannot make the folder " + (dataHome / "CORVANTH").string() + ": Not a directory";
  const std::vector<std::string> expected = {
      "cannot write " + (saveData / "SaveData00.dat").string() + notADirectory,
      "cannot write " + (saveData / "Common.dat").string() + notADirectory,
      "cannot write " + (saveData / "ButtonConfig.dat").string() + notADirectory,
      "cannot write " + (saveData / "Trophy.dat").string() + notADirectory,
  };
  EXPECT_EQ(LogLines(), expected);
  for (const std::string& line : expected)
    EXPECT_NE(said.find("velmora: " + line + "\n"), std::string::npos) << said;
  EXPECT_FALSE(WriteSaveSlot(6));  // no such slot
  EXPECT_EQ(fs::current_path(), gameFolder);
}

TEST_F(SaveFiles, EveryKindOfWriteFailureIsLoggedWithItsReason) {
  ASSERT_TRUE(SaveTrophies());
  // Something not a file in the file's place: it is left alone, and the log says why.
  fs::remove(saveData / "Common.dat");
  fs::create_directories(saveData / "Common.dat");
  EXPECT_FALSE(SaveCommonData());
  // A failure between writing and putting the file in place.
  SetSaveWriteFailureForTest(true);
  EXPECT_FALSE(SaveTrophies());
  SetSaveWriteFailureForTest(false);
  // Without any application-data folder there is no path to name.
  ResetSaveFilesState();
  LocalAppDataPath[0] = 0;
  const char* home = std::getenv("HOME");
  const std::string oldHome = home ? home : "";
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  EXPECT_FALSE(WriteSaveSlot(1));
  if (home) ::setenv("HOME", oldHome.c_str(), 1);
  const std::vector<std::string> expected = {
      "cannot write " + (saveData / "Common.dat").string() + ": something that is not a file is in its place",
      "cannot write " + (saveData / "Trophy.dat").string() + ": made to fail by a test",
      "cannot write SaveData01.dat: there is no application-data folder to save in",
  };
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(SaveFiles, OutOfRangeValuesAreReplacedOnLoad) {
  ResetSaveSlot(0);
  SaveRecord& rec = SaveSlots[0];
  rec.Member(2).level() = 0;
  rec.Member(3).level() = 99;
  rec.Member(4).level() = 50;  // the highest level cap stays
  rec.Member(5).level() = 51;  // in the level table, but no member rises this far
  rec.Member(6).level() = 64;
  rec.Member(0).weapon() = 300;  // armour in the weapon place
  rec.Member(0).armour() = 260;
  rec.Member(1).shoes() = 512;
  const std::int32_t party[4] = {12, 5, -7, 3};
  std::copy(party, party + 4, rec.PartyList().begin());
  rec.ItemOrderList()[3] = 600;
  rec.ItemOrderList()[4] = 25;
  rec.returnFloor() = 17;
  rec.deepestFloor() = 22;
  ASSERT_TRUE(WriteSaveSlot(0));
  rec.words.fill(0);

  const long long lines = plat::DebugLinesPrinted();
  ASSERT_TRUE(ReadSaveSlot(0));
  EXPECT_EQ(plat::DebugLinesPrinted() - lines, 1);
  EXPECT_EQ(rec.Member(2).level(), 1);
  EXPECT_EQ(rec.Member(3).level(), 1);
  EXPECT_EQ(rec.Member(4).level(), 50);
  EXPECT_EQ(rec.Member(5).level(), 1);
  EXPECT_EQ(rec.Member(6).level(), 1);
  EXPECT_EQ(rec.Member(0).weapon(), -1);
  EXPECT_EQ(rec.Member(0).armour(), 260);
  EXPECT_EQ(rec.Member(1).shoes(), -1);
  EXPECT_EQ(rec.PartyList()[0], 0);
  EXPECT_EQ(rec.PartyList()[1], 5);
  EXPECT_EQ(rec.PartyList()[2], -1);
  EXPECT_EQ(rec.PartyList()[3], 3);
  EXPECT_EQ(rec.ItemOrderList()[3], -1);
  EXPECT_EQ(rec.ItemOrderList()[4], 25);
  EXPECT_EQ(rec.returnFloor(), 0);
  EXPECT_EQ(rec.deepestFloor(), 22);

  WriteBytes(saveData / "Common.dat", WordsToBytes({150, -3, 9, 2}));
  LoadCommonData();
  EXPECT_EQ(CommonData.musicVolume, 7);
  EXPECT_EQ(CommonData.soundVolume, 7);
  EXPECT_EQ(CommonData.lastSlot, 0);
  EXPECT_EQ(CommonData.fullScreen, 0);

  std::vector<std::int32_t> config(64, 0);
  config[ButtonDecide] = 40;        // no such pad bit
  config[32 + ButtonCancel] = 300;  // no such key
  config[32 + ButtonUp] = 17;
  WriteBytes(saveData / "ButtonConfig.dat", WordsToBytes(config));
  LoadButtonConfig();
  EXPECT_EQ(PadBindings[ButtonDecide], DefaultPadBindings[ButtonDecide]);
  EXPECT_EQ(KeyBindings[ButtonCancel], DefaultKeyBindings[ButtonCancel]);
  EXPECT_EQ(KeyBindings[ButtonUp], 17);
}

TEST_F(SaveFiles, MissingSlotIsCreatedFromAResetOfThatSlotOnly) {
  CurrentSlot = 0;
  SaveSlots[0].Member(0).level() = 30;
  SaveSlots[4].money() = 999;
  EXPECT_FALSE(ReadSaveSlot(4));
  EXPECT_EQ(SaveSlots[0].Member(0).level(), 30);  // the slot in play is untouched
  EXPECT_EQ(SaveSlots[4].money(), 0);
  EXPECT_EQ(SaveSlots[4].Member(8).maxSp(), 10);
  const auto b = ReadBytes(saveData / "SaveData04.dat");
  ASSERT_EQ(b.size(), 393344u);
  EXPECT_EQ(WordAt(b, 128 + 2048 * 8 + 4 * 3), 10);  // character 8's SP
  EXPECT_TRUE(ReadSaveSlot(4));
}

TEST_F(SaveFiles, ExistingShortcutIsLeftAlone) {
  WriteBytes(gameFolder / "SaveData.lnk", {42});
  LoadButtonConfig();  // first start: the configuration is written, the player's file kept
  EXPECT_FALSE(fs::is_symlink(gameFolder / "SaveData.lnk"));
  EXPECT_EQ(ReadBytes(gameFolder / "SaveData.lnk"), std::vector<std::uint8_t>{42});
  EXPECT_TRUE(fs::exists(saveData / "ButtonConfig.dat"));
}

}  // namespace
