// Whole-program runs, headless, of a copy of the game in a folder of its own where its
// data is missing or cannot be opened: the first thing it says is why.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
  // Runs past the loading (which happens a little after the first hundred frames); stderr
  // and stdout land in out.txt.
  int Run(const std::string& environment) const {
    const std::string cmd = "cd '" + dir.string() + "' && " + environment + " XDG_DATA_HOME='" +
                            (dir / "xdg").string() + "' ./velmora --headless --frames 150 > out.txt 2>&1";
    return std::system(cmd.c_str());
  }
  std::string Out() const { return ReadWholeFile(dir / "out.txt"); }
  std::string Log() const { return ReadWholeFile(dir / "Log.txt"); }
};

TEST(DataMissingRun, NoArchiveAndNoFolderSaysWhereItLooked) {
  GameCopy game("none", false);
  ASSERT_EQ(game.Run(""), 0) << game.Out();
  const std::string line =
      "no game data in " + game.dir.string() + ": neither the archive img.kwb nor the folder img/ is there";
  const std::string out = game.Out();
  // On the overlay (which copies each line to stderr), before any table's own complaint.
  EXPECT_EQ(out.find("debug: " + line + "\n"), 0u) << out;
  EXPECT_NE(game.Log().find(line), std::string::npos) << game.Log();
}

TEST(DataMissingRun, AKeyThatDoesNotFitTheArchiveSaysSo) {
  GameCopy game("key", true);
  // The build's key is five letters: this one cannot be it.
  ASSERT_EQ(game.Run("VELMORA_ARCHIVE_KEY=not-the-key"), 0) << game.Out();
  const std::string line = "the key does not fit the data archive " + (game.dir / "img.kwb").string() +
                           ": set VELMORA_ARCHIVE_KEY to its key";
  const std::string out = game.Out();
  EXPECT_EQ(out.find("debug: " + line + "\n"), 0u) << out;
  EXPECT_EQ(out.find("no game data"), std::string::npos) << out;
  EXPECT_NE(game.Log().find(line), std::string::npos) << game.Log();
  // With the right key (the build's) the same copy starts quietly.
  ASSERT_EQ(game.Run("env -u VELMORA_ARCHIVE_KEY"), 0) << game.Out();
  EXPECT_EQ(game.Out().find("debug:"), std::string::npos) << game.Out();
}

}  // namespace
