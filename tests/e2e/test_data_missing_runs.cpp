// Whole-program runs of a copy of the game in a folder of its own, where what it needs is
// missing (its data, a display) or refused (its save folder): it says why, on stderr in
// UTF-8 and in Log.txt, and a run that cannot play ends with a status of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// With nothing to play, the first thing said is why, and the run ends at once.
TEST(DataMissingRun, NoDataToPlayEndsTheRunWithItsReason) {
  struct Case {
    const char* name;
    const char* environment;
    const char* archive;  // nullptr: the build's archive; "": none at all; else its bytes
    const char* before;   // the line is before + the game's folder + after,
    const char* after;    // or before alone when after is nullptr
  };
  const Case cases[] = {
      {"none", "", "", "no game data in ", ": neither the archive img.kwb nor the folder img/ is there"},
      // The build's key is five letters: this one cannot be it.
      {"key", "VELMORA_ARCHIVE_KEY=not-the-key", nullptr, "the key does not fit the data archive ",
       "/img.kwb: set VELMORA_ARCHIVE_KEY to its key"},
      {"junk", "", "this is no archive", "data archive cannot be read: img.kwb", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameCopy game(c.name, c.archive == nullptr);
    if (c.archive != nullptr && *c.archive != 0) std::ofstream(game.dir / "img.kwb") << c.archive;
    const std::string line = c.after ? c.before + game.dir.string() + c.after : c.before;
    EXPECT_EQ(game.Run(c.environment), NoGameDataStatus) << game.Out();
    const std::string out = game.Out();
    // On the overlay (which copies each line to stderr), before anything else, and only once.
    EXPECT_EQ(out.find("debug: " + line + "\n"), 0u) << out;
    EXPECT_EQ(out.find("debug:", 1), std::string::npos) << out;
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
