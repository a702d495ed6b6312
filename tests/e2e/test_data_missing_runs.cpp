// Whole-program runs of a copy of the game in a folder of its own, where what it needs is
// missing (its data, a display) or refused (its save folder): it says why, on stderr in
// UTF-8 and in Log.txt, and a run that cannot play ends with a status of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "support/whole_file.h"

namespace fs = std::filesystem;

namespace {

// A folder holding a copy of velmora (the game runs from its own folder) and, when asked,
// of the build's archive.
struct GameCopy {
  fs::path dir;
  explicit GameCopy(const std::string& name, bool withArchive) {
    dir = fs::temp_directory_path() / ("velmora_data_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "xdg");
    fs::copy_file(fs::path(VELMORA_BUILD_DIR) / "velmora", dir / "velmora");
    if (withArchive) fs::copy_file(fs::path(VELMORA_BUILD_DIR) / "img.kwb", dir / "img.kwb");
  }
  ~GameCopy() { fs::remove_all(dir); }
  // The exit status of a run; stderr and stdout land in out.txt.
  int Run(const std::string& environment, const std::string& args = "--headless --frames 150") const {
    const std::string cmd = "cd '" + dir.string() + "' && " + environment + " XDG_DATA_HOME='" +
                            (dir / "xdg").string() + "' ./velmora " + args + " > out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Out() const { return ReadWholeFile(dir / "out.txt"); }
  std::string Log() const { return ReadWholeFile(dir / "Log.txt"); }
};

constexpr int NoGameDataStatus = 4;
constexpr int NoWindowStatus = 3;

// With nothing to play, the first thing said is why (on stderr as the program's line, not
// the overlay's), and the run ends at once. A data folder without the files the start
// reads is nothing to play either: it would only show the grey screen.
TEST(DataMissingRun, NoDataToPlayEndsTheRunWithItsReason) {
  struct Case {
    std::string name;
    const char* environment;
    const char* archive;                  // nullptr: the build's archive; "": none at all; else its bytes
    std::vector<std::string> looseFiles;  // under img/, empty files; the folder only when {""}
    std::string line;                     // with DIR for the game's folder
  };
  std::vector<Case> cases = {
      {"none", "", "", {}, "no game data in DIR: neither the archive img.kwb nor the folder img/ is there"},
      // The build's key is five letters: this one cannot be it.
      {"key",
       "VELMORA_ARCHIVE_KEY=not-the-key",
       nullptr,
       {},
       "the key does not fit the data archive DIR/img.kwb: set VELMORA_ARCHIVE_KEY to its key"},
      {"junk", "", "this is no archive", {}, "DIR/img.kwb is not a data archive (18 bytes)"},
      {"emptyfolder",
       "",
       "",
       {""},
       "the folder DIR/img lacks script/PlayerData.csv and 3 more of the files the game needs to start"},
      {"junkandfolder",
       "",
       "this is no archive",
       {""},
       "DIR/img.kwb is not a data archive (18 bytes); the folder DIR/img lacks script/PlayerData.csv and 3 "
       "more of the files the game needs to start"},
  };
  // A folder that lacks one of them, whichever.
  for (const char* lacking : FilesTheStartNeeds) {
    Case c{std::string("lacks") + std::to_string(cases.size()), "", "", {}, ""};
    for (const char* file : FilesTheStartNeeds)
      if (file != lacking) c.looseFiles.emplace_back(file + 4);  // past "img/"
    c.line = std::string("the folder DIR/img lacks ") + (lacking + 4) + ", which the game needs to start";
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameCopy game(c.name, c.archive == nullptr);
    if (c.archive != nullptr && *c.archive != 0) std::ofstream(game.dir / "img.kwb") << c.archive;
    for (const std::string& file : c.looseFiles) {
      fs::create_directories((game.dir / "img" / file).parent_path());
      if (!file.empty()) std::ofstream(game.dir / "img" / file) << "";
    }
    std::string line = c.line;
    for (std::size_t at; (at = line.find("DIR")) != std::string::npos;)
      line.replace(at, 3, game.dir.string());
    EXPECT_EQ(game.Run(c.environment), NoGameDataStatus) << game.Out();
    const std::string out = game.Out();
    // Before anything else, and only once; the overlay's copy of it is for the window.
    EXPECT_EQ(out.find("velmora: " + line + "\n"), 0u) << out;
    EXPECT_EQ(out.find("velmora:", 1), std::string::npos) << out;
    EXPECT_EQ(out.find("debug:"), std::string::npos) << out;
    EXPECT_NE(game.Log().find(line), std::string::npos) << game.Log();
  }
}

TEST(DataMissingRun, WithTheRightKeyTheSameCopyStartsQuietly) {
  GameCopy game("rightkey", true);
  ASSERT_EQ(game.Run("env -u VELMORA_ARCHIVE_KEY"), 0) << game.Out();
  EXPECT_EQ(game.Out().find("debug:"), std::string::npos) << game.Out();
}

// Outside --headless a driver that shows nothing is taken only when the user names it.
TEST(DataMissingRun, WithoutADisplayTheGameSaysSoInsteadOfRunningUnseen) {
  GameCopy game("display", true);
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  EXPECT_EQ(game.Run(noDisplay, "--window-size large --frames 600"), NoWindowStatus) << game.Out();
  const std::string out = game.Out();
  EXPECT_NE(out.find("velmora: no display to open the window on"), std::string::npos) << out;
  EXPECT_NE(game.Log().find("no display to open the window on"), std::string::npos) << game.Log();

  // The offscreen driver's GL libraries keep allocations to the end, as the window tests'
  // drivers do: leaks are left to the runs that use no video driver.
  ASSERT_EQ(game.Run(noDisplay + " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0",
                     "--window-size large --frames 5"),
            0)
      << game.Out();
  EXPECT_NE(game.Log().find("video offscreen"), std::string::npos) << game.Log();
}

// Started as a player starts it, with the question to ask and no display to ask it on:
// the first line is why there is no window, not that the question could not be shown,
// nor the display libraries' own complaints. An SDL_VIDEODRIVER set but empty (as a user
// clearing it types it) names no driver, as SDL itself reads it.
TEST(DataMissingRun, WithoutADisplayTheQuestionIsNotTriedFirst) {
  for (const char* driver : {"-u SDL_VIDEODRIVER", "SDL_VIDEODRIVER="}) {
    SCOPED_TRACE(driver);
    GameCopy game("question", true);
    EXPECT_EQ(game.Run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ") + driver,
                       "--frames 600"),
              NoWindowStatus)
        << game.Out();
    const std::string out = game.Out();
    EXPECT_EQ(out.find("velmora: no display to open the window on"), 0u) << out;
    EXPECT_EQ(out.find("cannot be shown"), std::string::npos) << out;
    EXPECT_EQ(out.find("XDG_RUNTIME_DIR"), std::string::npos) << out;
    EXPECT_EQ(game.Log().find("cannot be shown"), std::string::npos) << game.Log();
  }
}

// Log.txt holds this run's lines only: a run with nothing to say leaves it empty, not
// holding an older run's error.
TEST(DataMissingRun, EveryRunStartsAFreshLogTxt) {
  GameCopy game("freshlog", true);
  std::ofstream(game.dir / "Log.txt") << "0:00:00:000 an older run's error\n";
  ASSERT_EQ(game.Run(""), 0) << game.Out();
  ASSERT_TRUE(fs::is_regular_file(game.dir / "Log.txt"));
  EXPECT_EQ(game.Log(), "");
}

// A Log.txt that is no regular file (a FIFO nobody reads would hold the game at its first
// line for good) is left alone; the run says so once and goes on without a log. A link is
// not followed: a file it leads to outside the game's folder is neither emptied nor made.
TEST(DataMissingRun, ALogTxtThatIsNoFileNeverHoldsTheGame) {
  enum class Kind { Fifo, Folder, LinkToAFile, DanglingLink };
  struct Case {
    const char* name;
    Kind kind;
    const char* reason;
    fs::file_type left;  // what Log.txt still is, seen without following a link
  };
  const Case cases[] = {
      {"fifo", Kind::Fifo, "it is not a regular file", fs::file_type::fifo},
      {"folder", Kind::Folder, "Is a directory", fs::file_type::directory},
      {"link", Kind::LinkToAFile, "it is a symbolic link", fs::file_type::symlink},
      {"dangling", Kind::DanglingLink, "it is a symbolic link", fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    for (const bool withData : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (withData ? ", data" : ", no data"));
      GameCopy game(std::string("oddlog") + c.name + (withData ? "1" : "0"), withData);
      const fs::path log = game.dir / "Log.txt";
      const fs::path target = game.dir.string() + "_elsewhere.txt";  // outside the game's folder
      fs::remove(target);
      switch (c.kind) {
        case Kind::Fifo: ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); break;
        case Kind::Folder: fs::create_directories(log); break;
        case Kind::LinkToAFile:
          std::ofstream(target) << "somebody's notes\n";
          fs::create_symlink(target, log);
          break;
        case Kind::DanglingLink: fs::create_symlink(target, log); break;
      }
      EXPECT_EQ(game.Run("timeout 120 env"), withData ? 0 : NoGameDataStatus) << game.Out();
      const std::string out = game.Out();
      const std::string said = std::string("velmora: this run keeps no Log.txt: ") + c.reason;
      EXPECT_EQ(out.find(said + "\n"), 0u) << out;
      EXPECT_EQ(out.find(said, 1), std::string::npos) << out;
      EXPECT_EQ(fs::symlink_status(log).type(), c.left);
      if (c.kind == Kind::LinkToAFile) {
        EXPECT_EQ(ReadWholeFile(target), "somebody's notes\n");
      }
      if (c.kind == Kind::DanglingLink) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
      }
      fs::remove(target);
    }
  }
}

// A save folder that cannot be written: the overlay's Japanese lines reach the terminal as
// UTF-8, and Log.txt names each file the game failed to write and why.
TEST(DataMissingRun, SaveFailuresReachStderrInUtf8AndLogTxtWithTheirReasons) {
  GameCopy game("saves", true);
  std::ofstream(game.dir / "xdg" / "CORVANTH") << "a file where the folder should be";
  ASSERT_EQ(game.Run(""), 0) << game.Out();
  const std::string out = game.Out();
  const std::string japanese =
      reinterpret_cast<const char*>(u8"debug: ボタンコンフィグのセーブに失敗しています。");
  EXPECT_NE(out.find(japanese), std::string::npos) << out;
  const std::string saves = (game.dir / "xdg" / "CORVANTH" / "QELDRA_CO" / "SaveData").string();
  const std::string folder = (game.dir / "xdg" / "CORVANTH").string();
  const std::string log = game.Log();
  for (const char* file : {"ButtonConfig.dat", "Common.dat", "Trophy.dat"})
    EXPECT_NE(log.find("cannot write " + saves + "/" + file + ": cannot make the folder " + folder +
                       ": Not a directory\n"),
              std::string::npos)
        << file << "\n"
        << log;
}

}  // namespace
