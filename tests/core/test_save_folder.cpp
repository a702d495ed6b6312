// What players and their machines leave in and around the save folder: FIFOs, files
// damaged more than once, temporary files of a killed save, old shortcuts, no home.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/main_loop.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "test_save_support.h"

namespace fs = std::filesystem;

namespace {

using SaveFolder = SaveFolderTest;

// Opens the FIFO's other end after a while, so that a reader stuck in open() comes back
// and the test fails on the time taken instead of hanging the suite.
struct FifoWatchdog {
  std::atomic<bool> done{false};
  std::thread thread;
  explicit FifoWatchdog(fs::path fifo)
      : thread([this, fifo] {
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
          while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          if (done) return;
          const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) ::close(fd);
        }) {}
  ~FifoWatchdog() {
    done = true;
    thread.join();
  }
};

TEST_F(SaveFolder, FifoInPlaceOfAFileNeitherBlocksNorIsReplaced) {
  struct Case {
    const char* file;
    void (*load)();
    bool (*save)();
    bool isSlot;
  };
  const Case cases[] = {
      {"SaveData02.dat", [] { EXPECT_FALSE(ReadSaveSlot(2)); }, [] { return WriteSaveSlot(2); }, true},
      {"Common.dat", [] { LoadCommonData(); }, [] { return SaveCommonData(); }, false},
  };
  fs::create_directories(saveData);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path fifo = saveData / c.file;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SaveSlots[2].money() = 77;
    const long long lines = plat::DebugLinesPrinted();
    const auto start = std::chrono::steady_clock::now();
    {
      FifoWatchdog watchdog(fifo);
      c.load();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(plat::DebugLinesPrinted() - lines, 1);
    if (c.isSlot) {
      EXPECT_EQ(SaveSlots[2].money(), 0);  // a fresh slot, not what the FIFO held
    }
    EXPECT_FALSE(c.save());
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(saveData / (std::string(c.file) + ".damaged")));
    EXPECT_FALSE(fs::exists(saveData / (std::string(c.file) + ".tmp")));
  }
}

TEST_F(SaveFolder, EveryDistinctDamagedCopyIsKept) {
  const fs::path slot = saveData / "SaveData01.dat";
  const std::vector<std::uint8_t> first(100, 0x11);
  const std::vector<std::uint8_t> second(200, 0x22);
  auto damageAndLoad = [&](const std::vector<std::uint8_t>& bytes) {
    WriteBytes(slot, bytes);
    EXPECT_FALSE(ReadSaveSlot(1));
    ResetSaveSlot(1);
    ASSERT_TRUE(WriteSaveSlot(1));  // the next save replaces the damaged file
  };
  damageAndLoad(first);
  damageAndLoad(second);
  damageAndLoad(second);  // the same damage again needs no second copy
  damageAndLoad(first);

  EXPECT_EQ(ReadBytes(saveData / "SaveData01.dat.damaged"), first);
  EXPECT_EQ(ReadBytes(saveData / "SaveData01.dat.damaged.1"), second);
  EXPECT_FALSE(fs::exists(saveData / "SaveData01.dat.damaged.2"));
}

TEST_F(SaveFolder, LeftoverTemporaryFilesOfOursAreRemovedWhenTheFolderIsOpened) {
  WriteBytes(saveData / "SaveData03.dat.tmp", std::vector<std::uint8_t>(4000, 1));
  WriteBytes(saveData / "Trophy.dat.tmp", {1, 2});
  WriteBytes(saveData / "Notes.tmp", {3});  // not ours
  fs::create_directories(saveData / "Common.dat.tmp");
  WriteBytes(saveData / "Common.dat.tmp" / "inside", {4});  // not a file of ours either

  BuildSaveFolderPath();
  EXPECT_FALSE(fs::exists(saveData / "SaveData03.dat.tmp"));
  EXPECT_FALSE(fs::exists(saveData / "Trophy.dat.tmp"));
  EXPECT_TRUE(fs::exists(saveData / "Notes.tmp"));
  EXPECT_TRUE(fs::exists(saveData / "Common.dat.tmp" / "inside"));
}

TEST_F(SaveFolder, ShortcutOfOursIsPointedAtTheCurrentSaveFolder) {
  const fs::path link = gameFolder / "SaveData.lnk";
  const fs::path oldFolder = root / "old" / "CORVANTH" / "QELDRA_CO" / "SaveData";
  fs::create_directories(oldFolder);
  fs::create_directory_symlink(oldFolder, link);
  LoadButtonConfig();  // a first start in this save folder
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), saveData);
  EXPECT_FALSE(fs::exists(gameFolder / "SaveData.lnk.new"));

  // A link of the player's own, to somewhere else, stays as it is.
  fs::remove(link);
  fs::remove(saveData / "ButtonConfig.dat");
  fs::create_directory_symlink(root / "elsewhere", link);
  LoadButtonConfig();
  EXPECT_EQ(fs::read_symlink(link), root / "elsewhere");
}

// Neither XDG_DATA_HOME nor HOME: no folder to save in, and the game folder is not one.
TEST_F(SaveFolder, NoHomeMeansNoSavesAndSaysSo) {
  const char* home = std::getenv("HOME");
  const std::string oldHome = home ? home : "";
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", GetLocalAppDataFolder().c_str());
  const long long lines = plat::DebugLinesPrinted();
  BuildSaveFolderPath();
  LoadButtonConfig();
  LoadCommonData();
  EXPECT_FALSE(WriteSaveSlot(0));
  if (home) setenv("HOME", oldHome.c_str(), 1);

  EXPECT_TRUE(SaveDataFolder().empty());
  // Nothing is saved in the game's folder; its Log.txt keeps the failure.
  for (const auto& entry : fs::directory_iterator(gameFolder)) EXPECT_EQ(entry.path().filename(), "Log.txt");
  std::ifstream log(gameFolder / "Log.txt");
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("cannot write SaveData00.dat: there is no application-data folder"),
            std::string::npos)
      << logged;
  ASSERT_GT(plat::DebugLinesPrinted() - lines, 0);
  bool said = false;
  for (const std::string& line : plat::DebugOverlayLines())
    said |= line.find("cannot save") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
