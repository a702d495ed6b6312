// Whole-program runs of the real executable, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/whole_file.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
  int status;
  fs::path dir;
};

// Runs velmora from the build folder with a private save folder, `env` ("NAME=VALUE")
// set for it.
GameRun RunGame(const std::string& name, const std::string& args, const std::string& env = "") {
  fs::path dir = fs::temp_directory_path() / ("velmora_e2e_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "xdg");
  std::string cmd = "cd '" VELMORA_BUILD_DIR "' && XDG_DATA_HOME='" + (dir / "xdg").string() + "' " + env +
                    " ./velmora --headless " + args + " > '" + (dir / "out.txt").string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  return {status, dir};
}

TEST(HeadlessRun, SameArgumentsGiveIdenticalFramesAndReports) {
  std::string args = "--frames 300 --seed 42 --screenshot 299:SHOT --report REPORT";
  std::string results[2][2];
  for (int i = 0; i < 2; ++i) {
    fs::path dir =
        fs::temp_directory_path() / ("velmora_det_" + std::to_string(i) + "_" + std::to_string(::getpid()));
    std::string a = args;
    a.replace(a.find("SHOT"), 4, (dir.string() + ".png"));
    a.replace(a.find("REPORT"), 6, (dir.string() + ".txt"));
    GameRun r = RunGame("det" + std::to_string(i), a);
    ASSERT_EQ(r.status, 0) << ReadWholeFile(r.dir / "out.txt");
    results[i][0] = ReadWholeFile(dir.string() + ".png");
    results[i][1] = ReadWholeFile(dir.string() + ".txt");
    fs::remove(dir.string() + ".png");
    fs::remove(dir.string() + ".txt");
    fs::remove_all(r.dir);
  }
  EXPECT_FALSE(results[0][0].empty());
  EXPECT_NE(results[0][1].find("frame=300"), std::string::npos) << results[0][1];
  EXPECT_EQ(results[0][0], results[1][0]);
  EXPECT_EQ(results[0][1], results[1][1]);
}

// A data folder whose path does not fit the game's fixed 260-byte buffer: the saves go
// to that folder, not to one named by the first 259 bytes of its path.
TEST(HeadlessRun, SavesGoToADataFolderOfAnyPathLength) {
  fs::path dir = fs::temp_directory_path() / ("velmora_e2e_long_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::path data = dir;
  while (data.string().size() < 300) data /= std::string(40, 'd');
  fs::create_directories(data);
  std::string cmd = "cd '" VELMORA_BUILD_DIR "' && XDG_DATA_HOME='" + data.string() +
                    "' ./velmora --headless --frames 2 > '" + (dir / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadWholeFile(dir / "out.txt");
  EXPECT_TRUE(fs::exists(data / "CORVANTH/QELDRA_CO/SaveData/ButtonConfig.dat"))
      << ReadWholeFile(dir / "out.txt");
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    files += entry.is_regular_file() && entry.path().filename() != "out.txt";
  EXPECT_EQ(files, 3u);  // ButtonConfig, Common and Trophy, nowhere else
  fs::remove_all(dir);
}

// What a run cannot do is said and ends it with a non-zero status: 2 for a command line
// (or a drawing-threads setting) it cannot read, 1 for outputs it could not write.
// --help and --version start nothing, and answer whatever the environment holds.
TEST(HeadlessRun, CommandLineAndOutputFailuresEndWithAStatus) {
  struct Case {
    const char* args;
    int status;
    const char* says;
    const char* env = "";
  };
  const Case cases[] = {
      {"--frames nope", 2, "usage"},
      {"--frames 1e3", 2, "usage"},
      {"--frames 10abc", 2, "usage"},
      {"--seed xyz --frames 2", 2, "usage"},
      {"--frames 3 --screenshot 3:/tmp/never.png", 2, "past the last frame"},
      {"--help", 0, "usage"},
      {"--version", 0, "VelmoraJRPG Ver1.14\n"},
      {"--frames 3 --screenshot 1:/nonexistent-folder/shot.png", 1, "cannot write screenshot"},
      {"--frames 3 --report /nonexistent-folder/report.txt", 1, "cannot write report"},
      {"--frames 2", 2, "VELMORA_DRAW_THREADS needs a whole number from 1 to 16, not 'abc'\nusage",
       "VELMORA_DRAW_THREADS=abc"},
      {"--frames 2", 2, "not '4294967298'", "VELMORA_DRAW_THREADS=4294967298"},
      {"--frames 2", 2, "not '0'", "VELMORA_DRAW_THREADS=0"},
      {"--frames 2", 0, "", "VELMORA_DRAW_THREADS=16"},
      // Past 2^64: what is left of them would be 100 frames, seed 1 and 4 threads.
      {"--frames 18446744073709551716", 2, "not '18446744073709551716'\nusage"},
      {"--frames 2 --seed 18446744073709551617", 2, "not '18446744073709551617'\nusage"},
      {"--frames 2", 2, "not '18446744073709551620'\nusage", "VELMORA_DRAW_THREADS=18446744073709551620"},
      // --help and --version answer whatever the drawing-threads setting holds.
      {"--help", 0, "usage", "VELMORA_DRAW_THREADS=abc"},
      {"--version", 0, "VelmoraJRPG Ver1.14\n", "VELMORA_DRAW_THREADS=0"},
      {"--version --frames 2", 0, "VelmoraJRPG Ver1.14\n", "VELMORA_DRAW_THREADS=18446744073709551620"},
  };
  for (const Case& c : cases) {
    GameRun r = RunGame("status", c.args, c.env);
    const std::string out = ReadWholeFile(r.dir / "out.txt");
    ASSERT_TRUE(WIFEXITED(r.status)) << c.env << " " << c.args;
    EXPECT_EQ(WEXITSTATUS(r.status), c.status) << c.env << " " << c.args << "\n" << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.env << " " << c.args << "\n" << out;
    if (c.status == 0) {
      EXPECT_EQ(out.find("velmora:"), std::string::npos) << c.env << " " << c.args << "\n" << out;
    }
    fs::remove_all(r.dir);
  }
}

}  // namespace
