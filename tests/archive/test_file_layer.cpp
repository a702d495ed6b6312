#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "archive/file_layer.h"
#include "archive_test_support.h"
#include "core/game_reset.h"
#include "kwbwriter.h"
#include "platform/data_file_hook.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/test_seams.h"

namespace {

namespace fs = std::filesystem;
using namespace archive_test;

// Runs each test inside a fresh folder as the working folder, as the game runs in its own.
struct FileLayerTest : ::testing::Test {
  fs::path previous;
  fs::path root;
  fs::path game;

  void SetUp() override {
    ResetGameState();
    previous = fs::current_path();
    char pattern[] = "/tmp/velmora-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    game = root / "game";
    fs::create_directories(game);
    fs::current_path(game);
    SetArchiveKey("ABCDE");
  }
  void TearDown() override {
    ResetGameState();
    fs::current_path(previous);
    fs::remove_all(root);
  }

  static void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static void WriteArchive(const fs::path& path, const std::vector<kwb::ArchiveInput>& files,
                           const char* key = "ABCDE") {
    kwb::WriterOptions options;
    if (key) options.key = key;
    std::string error;
    ASSERT_TRUE(kwb::WriteArchive(files, path.string(), options, error)) << error;
  }

  // The file's bytes through OpenDataFile and ReadFileChar, or "<fail>". Bytes 0xFF read
  // as the end, as the game's readers see them.
  static std::string ReadAll(const char* path) {
    int h = OpenDataFile(path, 0);
    if (h <= 0) return "<fail>";
    std::string text;
    for (int c; (c = ReadFileChar(h)) != -1;) text += static_cast<char>(c);
    EXPECT_EQ(ReleaseHandle(h), 0);
    return text;
  }
};

TEST_F(FileLayerTest, ArchiveComesFirstAndStandsAlone) {
  WriteArchive("img.kwb", {{"script/PlayerData.csv", Text("archived")}, {"se/se00.mp3", Text("sound")}});
  WriteFile("img/script/PlayerData.csv", "loose");
  WriteFile("img/script/OnlyLoose.csv", "loose only");
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"img/script/PlayerData.csv", "archived"},
      {"IMG\\SCRIPT\\PLAYERDATA.CSV", "archived"},
      {"img/../img/se/se00.mp3", "sound"},
      {"./img//se/SE00.mp3", "sound"},
      {"img/script/OnlyLoose.csv", "<fail>"},  // missing from the archive: the disk is not tried
      {"img/script", "<fail>"},
      {"../game/img/script/PlayerData.csv", "<fail>"},  // leaves the game's folder on the way
      {"", "<fail>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.path), c.expected) << c.path;
  std::string absolute = (game / "img/script/PlayerData.csv").string();
  EXPECT_EQ(ReadAll(absolute.c_str()), "archived");
}

TEST_F(FileLayerTest, LooseFilesWithoutAnArchiveMatchAnyLetterCase) {
  WriteFile("img/Script/PlayerData.csv", "loose");
  WriteFile("img/enemy/enemy01_00_00.png", "png");
  EXPECT_EQ(ReadAll("img/script/PlayerData.csv"), "loose");
  EXPECT_EQ(ReadAll("IMG/SCRIPT/PLAYERDATA.CSV"), "loose");
  EXPECT_EQ(ReadAll("img/Enemy/Enemy01_00_00.PNG"), "png");
  EXPECT_EQ(ReadAll("img/script/Missing.csv"), "<fail>");
  EXPECT_EQ(ReadAll("img/script"), "<fail>");  // a folder is no file
}

TEST_F(FileLayerTest, ArchivesOutsideTheGameFolderAreNeverUsed) {
  // An archive beside the game's folder, and one named like the root of an absolute path.
  WriteArchive(root / "img.kwb", {{"a.csv", Text("archived")}});
  WriteArchive(root.parent_path() / (root.filename().string() + ".kwb"), {{"img/a.csv", Text("archived")}});
  WriteFile(root / "img/a.csv", "disk");
  std::string outside = (root / "img/a.csv").string();
  EXPECT_EQ(ReadAll(outside.c_str()), "disk");
  fs::remove(root.parent_path() / (root.filename().string() + ".kwb"));
}

// An extension of up to 63 characters names the archives; a longer one is refused for the
// default.
TEST_F(FileLayerTest, AnExtensionOfUpToSixtyThreeCharactersNamesTheArchives) {
  const std::string longest(63, 'x'), tooLong(64, 'y');
  WriteFile("img/a.csv", "loose");
  WriteArchive("img." + longest, {{"a.csv", Text("longest")}});
  WriteArchive("img.ARC", {{"a.csv", Text("default")}});
  SetArchiveExtension(longest.c_str());
  EXPECT_EQ(ReadAll("img/a.csv"), "longest");
  SetArchiveExtension(tooLong.c_str());
  EXPECT_EQ(ReadAll("img/a.csv"), "default");
}

// Only folders are looked for as archives, never the file asked for.
TEST_F(FileLayerTest, AFileIsNeverTakenForAnArchiveOfItsOwnName) {
  WriteFile("img/a.csv", "loose");
  WriteArchive("img/a.csv.kwb", {{"x.csv", Text("archived")}});
  EXPECT_EQ(ReadAll("img/a.csv"), "loose");
}

TEST_F(FileLayerTest, ReadFileCharGivesSignedBytesAndEndsForGood) {
  WriteFile("img/bytes.bin", std::string("A\x80\0\xFF", 4));
  int h = OpenDataFile("img/bytes.bin", 0);
  ASSERT_GT(h, 0);
  EXPECT_EQ(plat::HandleTypeOf(h), static_cast<int>(plat::HandleType::File));
  EXPECT_EQ(ReadFileChar(h), 'A');
  EXPECT_EQ(ReadFileChar(h), -128);
  EXPECT_EQ(ReadFileChar(h), 0);
  EXPECT_EQ(ReadFileChar(h), -1);  // the byte 0xFF
  EXPECT_EQ(ReadFileChar(h), -1);  // the end
  EXPECT_EQ(ReadFileChar(h), -1);
  EXPECT_EQ(ReleaseHandle(h), 0);

  // Handles that name no open file read 0.
  const int font = plat::MakeHandle(plat::HandleType::Font, 0, 1);
  for (int bad : {0, -1, -5, 12345, h, font, plat::MakeHandle(plat::HandleType::File, 999, 1)})
    EXPECT_EQ(ReadFileChar(bad), 0) << bad;
  EXPECT_EQ(ReleaseHandle(h), -1);  // already closed
  EXPECT_EQ(OpenDataFileCount(), 0);
}

TEST_F(FileLayerTest, EmptyFileEndsAtOnce) {
  WriteArchive("img.kwb", {{"empty.csv", {}}});
  int h = OpenDataFile("img/empty.csv", 0);
  ASSERT_GT(h, 0);
  EXPECT_EQ(ReadFileChar(h), -1);
  ReleaseHandle(h);
}

TEST_F(FileLayerTest, FullHandleTableGivesMinusOneUntilAFileCloses) {
  WriteArchive("img.kwb", {{"x.csv", Text("x")}});
  std::vector<int> handles;
  for (int i = 0; i < 32768; ++i) {
    int h = OpenDataFile("img/x.csv", 0);
    ASSERT_GT(h, 0) << i;
    handles.push_back(h);
  }
  long long printed = plat::DebugLinesPrinted();
  EXPECT_EQ(OpenDataFile("img/x.csv", 0), -1);
  EXPECT_GT(plat::DebugLinesPrinted(), printed);
  EXPECT_EQ(ReleaseHandle(handles[100]), 0);
  int again = OpenDataFile("img/x.csv", 0);
  EXPECT_GT(again, 0);
  EXPECT_NE(again, handles[100]);  // a fresh check number: the old handle stays dead
  EXPECT_EQ(ReadFileChar(handles[100]), 0);
  EXPECT_EQ(ReadFileChar(again), 'x');
}

TEST_F(FileLayerTest, PlatformLoadersReadThroughTheLayer) {
  WriteArchive("img.kwb", {{"ui/00.png", Text("image bytes")}});
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(plat::ReadWholeDataFile("img/ui/00.png", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "image bytes");
  EXPECT_FALSE(plat::ReadWholeDataFile("img/ui/01.png", out));
  EXPECT_TRUE(out.empty());
}

TEST_F(FileLayerTest, KeyDecidesWhetherTheArchiveOpens) {
  WriteArchive("img.kwb", {{"a.csv", Text("archived")}}, "OTHER");
  WriteFile("img/a.csv", "loose");
  long long printed = plat::DebugLinesPrinted();
  // An archive this key cannot open is reported once, and the loose files are read.
  EXPECT_EQ(ReadAll("img/a.csv"), "loose");
  EXPECT_EQ(ReadAll("img/a.csv"), "loose");
  EXPECT_EQ(plat::DebugLinesPrinted(), printed + 1);
  SetArchiveKey("OTHER");
  EXPECT_EQ(ReadAll("img/a.csv"), "archived");
}

// A key counts up to its twelfth character: all twelve open the archive, a thirteenth
// changes nothing, and eleven of them are another key.
TEST_F(FileLayerTest, AKeyCountsUpToItsTwelfthCharacter) {
  WriteArchive("img.kwb", {{"a.csv", Text("archived")}}, "ABCDEFGHIJKL");
  WriteFile("img/a.csv", "loose");
  const struct {
    const char* key;
    const char* read;
  } cases[] = {{"ABCDEFGHIJKL", "archived"}, {"ABCDEFGHIJKLM", "archived"}, {"ABCDEFGHIJK", "loose"}};
  for (const auto& c : cases) {
    SetArchiveKey(c.key);
    EXPECT_EQ(ReadAll("img/a.csv"), c.read) << c.key;
  }
}

// An archive that cannot be used is said once, on the overlay and in Log.txt, with what
// went wrong, and its whole path: a key that does not fit, or bytes that are no archive.
TEST_F(FileLayerTest, AnArchiveThatCannotBeUsedSaysWhyInTheLogToo) {
  WriteArchive("img.kwb", {{"a.csv", Text("archived")}}, "OTHER");
  WriteFile("sound/x.csv", "loose");
  WriteFile(game / "sound.kwb", "not an archive, just text that happens to sit here");
  EXPECT_EQ(ReadAll("img/a.csv"), "<fail>");
  EXPECT_EQ(ReadAll("img/b.csv"), "<fail>");
  EXPECT_EQ(ReadAll("sound/x.csv"), "loose");
  const std::vector<std::string> expected = {
      "the key does not fit the data archive " + game.string() +
          "/img.kwb: set VELMORA_ARCHIVE_KEY to its key",
      game.string() + "/sound.kwb is not a data archive (50 bytes)",
  };
  EXPECT_EQ(plat::DebugOverlayLines(), expected);
  std::ifstream log("Log.txt");
  std::vector<std::string> logged;
  for (std::string line; std::getline(log, line);) logged.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(logged, expected);
}

// Whether the game can start from its data folder, and when not, the one line that says
// why: where it looked and what it found wanting.
TEST_F(FileLayerTest, ADataFolderWithoutWhatTheStartNeedsIsNoDataAndSaysWhy) {
  const std::vector<const char*> needed = {"img/script/a.csv", "img/title/b.png"};
  const std::vector<kwb::ArchiveInput> whole = {{"script/a.csv", Text("a")}, {"title/b.png", Text("b")}};
  const std::string here = game.string();
  const auto damage = [](std::size_t at) {
    std::fstream f("img.kwb", std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    const char c = static_cast<char>(f.get());
    f.seekp(static_cast<std::streamoff>(at));
    f.put(static_cast<char>(c ^ 0x21));
  };
  struct Case {
    const char* name;
    std::function<void()> lay;
    std::string reason;  // empty: the game can start
  };
  const std::vector<Case> cases = {
      {"the archive", [&] { WriteArchive("img.kwb", whole); }, ""},
      {"the loose folder",
       [&] {
         WriteFile("IMG/Script/A.csv", "a");
         WriteFile("IMG/title/B.png", "b");
       },
       ""},
      {"nothing", [] {},
       "no game data in " + here + ": neither the archive img.kwb nor the folder img/ is there"},
      {"an empty folder", [] { fs::create_directories("img"); },
       "the folder " + here + "/img lacks script/a.csv and 1 more of the files the game needs to start"},
      {"a folder without one file", [] { WriteFile("img/script/a.csv", "a"); },
       "the folder " + here + "/img lacks title/b.png, which the game needs to start"},
      {"an archive without one file", [&] { WriteArchive("img.kwb", {whole[1]}); },
       "the data archive " + here + "/img.kwb lacks script/a.csv, which the game needs to start"},
      // An archive that opens is the data: the loose files are not looked at.
      {"an archive without one file, beside a folder with it",
       [&] {
         WriteArchive("img.kwb", {whole[0]});
         WriteFile("img/title/b.png", "b");
       },
       "the data archive " + here + "/img.kwb lacks title/b.png, which the game needs to start"},
      {"no archive", [&] { WriteFile(game / "img.kwb", "text"); },
       here + "/img.kwb is not a data archive (4 bytes)"},
      {"an empty file", [&] { WriteFile(game / "img.kwb", ""); },
       here + "/img.kwb is not a data archive (0 bytes)"},
      {"another key", [&] { WriteArchive("img.kwb", whole, "OTHER"); },
       "the key does not fit the data archive " + here + "/img.kwb: set VELMORA_ARCHIVE_KEY to its key"},
      {"a damaged magic",
       [&] {
         WriteArchive("img.kwb", whole);
         damage(0);
       },
       "the data archive " + here + "/img.kwb is damaged: its header or tables do not hold together"},
      {"a damaged version",
       [&] {
         WriteArchive("img.kwb", whole);
         damage(2);
       },
       "the data archive " + here + "/img.kwb is damaged: its header or tables do not hold together"},
      {"a folder named like the archive", [] { fs::create_directories("img.kwb"); },
       "the data archive " + here + "/img.kwb cannot be read: it is not a regular file"},
      // Opened without waiting for a writer, and refused.
      {"a FIFO named like the archive", [] { ASSERT_EQ(::mkfifo("img.kwb", 0644), 0); },
       "the data archive " + here + "/img.kwb cannot be read: it is not a regular file"},
      {"no archive beside an empty folder",
       [&] {
         WriteFile(game / "img.kwb", "text");
         fs::create_directories("img");
       },
       here + "/img.kwb is not a data archive (4 bytes); the folder " + here +
           "/img lacks script/a.csv and 1 more of the files the game needs to start"},
      // The loose files serve; the archive's trouble is said at the first read.
      {"no archive beside a whole folder",
       [&] {
         WriteFile(game / "img.kwb", "text");
         WriteFile("img/script/a.csv", "a");
         WriteFile("img/title/b.png", "b");
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState();
    SetArchiveKey("ABCDE");
    for (const auto& entry : fs::directory_iterator(game)) fs::remove_all(entry.path());
    c.lay();
    std::string reason;
    EXPECT_EQ(DataFolderPlayable("img", needed, reason), c.reason.empty());
    EXPECT_EQ(reason, c.reason);
    // The reason is the caller's to say: nothing of it waits to be said again.
    EXPECT_EQ(plat::DebugLinesPrinted(), 0);
    ReadAll("img/script/a.csv");
    EXPECT_EQ(plat::DebugLinesPrinted(), std::string(c.name) == "no archive beside a whole folder" ? 1 : 0);
  }
}

TEST_F(FileLayerTest, EnvironmentKeyOverridesTheBuildKey) {
  WriteArchive("img.kwb", {{"a.csv", Text("player's own")}}, "Mine");
  ::setenv("VELMORA_ARCHIVE_KEY", "Mine", 1);
  ResetGameState();  // the game's start-up configuration reads the environment
  EXPECT_EQ(ReadAll("img/a.csv"), "player's own");
  ::unsetenv("VELMORA_ARCHIVE_KEY");
  WriteArchive("img.kwb", {{"a.csv", Text("no key")}}, nullptr);
  ::setenv("VELMORA_ARCHIVE_KEY", "", 1);  // set but empty: no key
  ResetGameState();
  EXPECT_EQ(ReadAll("img/a.csv"), "no key");
  ::unsetenv("VELMORA_ARCHIVE_KEY");
}

TEST_F(FileLayerTest, DamagedEntryFailsToOpenWithALine) {
  WriteArchive("img.kwb", {{"a.csv", Bytes(4000, 'a')}, {"b.csv", Text("fine")}});
  // Damage the compressed block of a.csv (right after the 28-byte header).
  {
    std::fstream f("img.kwb", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(28 + 12);
    f.put('\x55');
    f.put('\x55');
  }
  long long printed = plat::DebugLinesPrinted();
  EXPECT_EQ(OpenDataFile("img/a.csv", 0), 0);
  EXPECT_EQ(plat::DebugLinesPrinted(), printed + 1);
  EXPECT_EQ(ReadAll("img/b.csv"), "fine");
}

TEST_F(FileLayerTest, ThreadsReadWholeFilesWhileTheGameOpensItsOwn) {
  std::vector<kwb::ArchiveInput> files;
  for (int i = 0; i < 8; ++i)
    files.push_back({"se/se0" + std::to_string(i) + ".mp3", Bytes(3000 + i, static_cast<std::uint8_t>(i))});
  WriteArchive("img.kwb", files);
  std::atomic<int> failures{0};
  auto reader = [&](int offset) {
    std::vector<std::uint8_t> out;
    for (int n = 0; n < 300; ++n) {
      int i = (n + offset) % 8;
      if (!ReadDataFileWhole(("img/se/se0" + std::to_string(i) + ".mp3").c_str(), out) ||
          out != files[static_cast<std::size_t>(i)].bytes)
        ++failures;
    }
  };
  std::thread a(reader, 0), b(reader, 3);
  for (int n = 0; n < 300; ++n) {
    std::string text = ReadAll("img/se/se05.mp3");
    if (text.size() != 3005) ++failures;
  }
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
