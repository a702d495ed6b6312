// What players and their machines leave in and around the save folder: FIFOs, files
// damaged more than once, temporary files of a killed save, old shortcuts, no home.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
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

// A save run on a thread of its own, held before each of its steps until the test lets it
// take the next: two games saving at once, or one starting while another saves, step by step.
class SteppedSave {
 public:
  // Starts `write` and waits until it is held before its first step.
  explicit SteppedSave(std::function<bool()> write)
      : thread_([this, write] {
          current = this;
          const bool ok = write();
          std::lock_guard lock(mutex_);
          result_ = ok;
          done_ = true;
          changed_.notify_all();
        }) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return reached_ > 0 || done_; });
  }
  ~SteppedSave() { Finish(); }

  // Lets the write take its next step and waits until it is held before the one after.
  void Step() {
    std::unique_lock lock(mutex_);
    if (done_) return;
    ++granted_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return reached_ > granted_ || done_; });
  }
  SaveWriteStep HeldBefore() {
    std::lock_guard lock(mutex_);
    return at_;
  }
  bool Finish() {
    while (!Done()) Step();
    if (thread_.joinable()) thread_.join();
    return result_;
  }

  static void Hook(SaveWriteStep step) {
    if (current != nullptr) current->Held(step);
  }

 private:
  bool Done() {
    std::lock_guard lock(mutex_);
    return done_;
  }
  void Held(SaveWriteStep step) {
    std::unique_lock lock(mutex_);
    at_ = step;
    ++reached_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return granted_ >= reached_; });
  }

  static thread_local SteppedSave* current;
  std::mutex mutex_;
  std::condition_variable changed_;
  int reached_ = 0;
  int granted_ = 0;
  SaveWriteStep at_ = SaveWriteStep::Create;
  bool done_ = false;
  bool result_ = false;
  std::thread thread_;
};
thread_local SteppedSave* SteppedSave::current = nullptr;

constexpr int StepsBeforeFinished = 4;  // Create, Write, Sync, Rename

// The bytes WriteSaveSlot writes for slot 1 with this much money.
std::vector<std::uint8_t> SlotWithMoney(std::int32_t money) {
  ResetSaveSlot(1);
  SaveSlots[1].money() = money;
  return SaveFolderTest::WordsToBytes(
      std::vector<std::int32_t>(SaveSlots[1].words.begin(), SaveSlots[1].words.end()));
}

// Two games save one slot at once, their steps interleaved in every order: at every moment
// the slot holds one whole save, and at the end the one renamed last; both report success.
TEST_F(SaveFolder, TwoGamesSavingOneSlotAtOnceLeaveOneWholeSave) {
  const fs::path slot = saveData / "SaveData01.dat";
  const std::vector<std::uint8_t> old = SlotWithMoney(1);
  const std::vector<std::uint8_t> ofA = SlotWithMoney(111);
  const std::vector<std::uint8_t> ofB = SlotWithMoney(222);
  SetSaveWriteStepHookForTest(&SteppedSave::Hook);
  int orders = 0;
  for (unsigned order = 0; order < 1u << (2 * StepsBeforeFinished); ++order) {
    if (__builtin_popcount(order) != StepsBeforeFinished) continue;  // a bit set: B steps
    ++orders;
    SCOPED_TRACE("order " + std::to_string(order));
    WriteBytes(slot, old);
    SlotWithMoney(111);
    SteppedSave a([] { return WriteSaveSlot(1); });
    SlotWithMoney(222);
    SteppedSave b([] { return WriteSaveSlot(1); });
    int stepsOfA = 0;
    int stepsOfB = 0;
    bool bRenamedLast = false;
    for (int i = 0; i < 2 * StepsBeforeFinished; ++i) {
      const bool byB = (order >> i & 1) != 0;
      (byB ? b : a).Step();
      const int steps = byB ? ++stepsOfB : ++stepsOfA;
      if (steps == StepsBeforeFinished) bRenamedLast = byB;
      const auto now = ReadBytes(slot);
      EXPECT_TRUE(now == old || now == ofA || now == ofB)
          << "after step " << i << ": " << now.size() << " bytes";
    }
    EXPECT_TRUE(a.Finish());
    EXPECT_TRUE(b.Finish());
    EXPECT_TRUE(ReadBytes(slot) == (bRenamedLast ? ofB : ofA));
    EXPECT_EQ(FilesIn(saveData), std::vector<std::string>{"SaveData01.dat"});
  }
  EXPECT_EQ(orders, 70);
}

// A second game starting up (which clears the folder of what killed saves left) while the
// first is between any two steps of its save: the save goes through whole.
TEST_F(SaveFolder, StartUpDuringAnotherGamesSaveLeavesThatSaveAlone) {
  const fs::path slot = saveData / "SaveData01.dat";
  const std::vector<std::uint8_t> saved = SlotWithMoney(333);
  SetSaveWriteStepHookForTest(&SteppedSave::Hook);
  for (int held = 0; held < StepsBeforeFinished; ++held) {
    SCOPED_TRACE("held before step " + std::to_string(held));
    fs::remove(slot);
    SlotWithMoney(333);
    SteppedSave save([] { return WriteSaveSlot(1); });
    for (int i = 0; i < held; ++i) save.Step();
    EXPECT_EQ(static_cast<int>(save.HeldBefore()), held);
    BuildSaveFolderPath();
    EXPECT_TRUE(save.Finish());
    EXPECT_TRUE(ReadBytes(slot) == saved);
    EXPECT_EQ(FilesIn(saveData), std::vector<std::string>{"SaveData01.dat"});
  }
}

TEST_F(SaveFolder, OnlyOldTemporaryFilesOfOursAreRemovedWhenTheFolderIsOpened) {
  struct Case {
    const char* name;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {"SaveData03.dat.0123456789abcdef.tmp", true, true},
      {"Trophy.dat.tmp", true, true},                         // as older versions named them
      {"SaveData03.dat.fedcba9876543210.tmp", false, false},  // perhaps another game's save
      {"Common.dat.tmp", false, false},
      {"Notes.tmp", true, false},  // not ours
      {"SaveData03.dat.0123.tmp", true, false},
      {"SaveData03.dat.backup.tmp", true, false},
      // The game names them in lower-case hex, sixteen digits: nothing else is its own.
      {"Trophy.dat.0123456789ABCDEF.tmp", true, false},
      {"Trophy.dat.0123456789abCDef.tmp", true, false},
      {"Common.dat.0123456789abcdeF.tmp", true, false},
      {"Common.dat.0123456789abcdeg.tmp", true, false},
      {"Common.dat.0123456789abcde.tmp", true, false},
      {"Common.dat.0123456789abcdef0.tmp", true, false},
      {"ButtonConfig.dat.ffffffffffffffff.tmp", true, true},
  };
  const auto longAgo =
      fs::file_time_type::clock::now() - std::chrono::seconds(LeftoverTemporaryFileSeconds + 60);
  for (const Case& c : cases) {
    WriteBytes(saveData / c.name, std::vector<std::uint8_t>(4000, 1));
    if (c.old) fs::last_write_time(saveData / c.name, longAgo);
  }
  fs::create_directories(saveData / "ButtonConfig.dat.tmp");  // not a file of ours either
  WriteBytes(saveData / "ButtonConfig.dat.tmp" / "inside", {4});
  fs::last_write_time(saveData / "ButtonConfig.dat.tmp", longAgo);

  BuildSaveFolderPath();
  for (const Case& c : cases) EXPECT_EQ(fs::exists(saveData / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(saveData / "ButtonConfig.dat.tmp" / "inside"));
}

// The folder cannot be made: the log names the folder that could not be made and the
// system's reason, not the "No such file" of the file that could then not be written.
TEST_F(SaveFolder, FolderThatCannotBeMadeIsReportedWithItsReason) {
  struct Case {
    const char* what;
    int injected;  // errno of mkdir, 0 for what the folder really does
    const char* reason;
  };
  const Case cases[] = {
      {"a file where a folder should be", 0, "Not a directory"},
      {"a read-only disk", EROFS, "Read-only file system"},
      {"no inode left", ENOSPC, "No space left on device"},
      {"no permission", EACCES, "Permission denied"},
  };
  const std::string file = (saveData / "Trophy.dat").string();
  const std::string first = (dataHome / "CORVANTH").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(dataHome / "CORVANTH", ec);
    if (c.injected == 0) WriteBytes(dataHome / "CORVANTH", {1});
    SetSaveFileFailureForTest(SaveFileCall::MakeFolder, c.injected);
    EXPECT_FALSE(SaveTrophies());
    SetSaveFileFailureForTest(SaveFileCall::MakeFolder, 0);
    EXPECT_EQ(LastLogLine(), "cannot write " + file + ": cannot make the folder " + first + ": " + c.reason);
  }
  // Without root, a parent without write permission refuses for real.
  fs::remove_all(dataHome / "CORVANTH");
  fs::permissions(dataHome, fs::perms::owner_read | fs::perms::owner_exec);
  if (geteuid() != 0) {
    EXPECT_FALSE(SaveTrophies());
    EXPECT_EQ(LastLogLine(),
              "cannot write " + file + ": cannot make the folder " + first + ": Permission denied");
  }
  fs::permissions(dataHome, fs::perms::owner_all);
  // Made the first time it is needed, folders above it included.
  EXPECT_TRUE(SaveTrophies());
  EXPECT_EQ(ReadBytes(file).size(), 128u);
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
