// Whole-program runs of the real executable, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

struct GameRun {
  int status;
  fs::path dir;
};

// Runs velmora from the build folder with a private save folder.
GameRun RunGame(const std::string& name, const std::string& args) {
  fs::path dir = fs::temp_directory_path() / ("velmora_e2e_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "xdg");
  std::string cmd = "cd '" VELMORA_BUILD_DIR "' && XDG_DATA_HOME='" + (dir / "xdg").string() +
                    "' ./velmora --headless " + args + " > '" + (dir / "out.txt").string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  return {status, dir};
}

TEST(HeadlessRun, SameArgumentsGiveIdenticalFramesAndReports) {
  std::string args = "--frames 300 --seed 42 --screenshot 299:SHOT --report REPORT";
  std::string results[2][2];
  for (int i = 0; i < 2; ++i) {
    fs::path dir = fs::temp_directory_path() / ("velmora_det_" + std::to_string(i) + "_" + std::to_string(::getpid()));
    std::string a = args;
    a.replace(a.find("SHOT"), 4, (dir.string() + ".png"));
    a.replace(a.find("REPORT"), 6, (dir.string() + ".txt"));
    GameRun r = RunGame("det" + std::to_string(i), a);
    ASSERT_EQ(r.status, 0) << ReadAll(r.dir / "out.txt");
    results[i][0] = ReadAll(dir.string() + ".png");
    results[i][1] = ReadAll(dir.string() + ".txt");
    fs::remove(dir.string() + ".png");
    fs::remove(dir.string() + ".txt");
    fs::remove_all(r.dir);
  }
  EXPECT_FALSE(results[0][0].empty());
  EXPECT_NE(results[0][1].find("frame=300"), std::string::npos) << results[0][1];
  EXPECT_EQ(results[0][0], results[1][0]);
  EXPECT_EQ(results[0][1], results[1][1]);
}

TEST(HeadlessRun, BadCommandLineIsRefused) {
  GameRun r = RunGame("bad", "--frames nope");
  EXPECT_NE(r.status, 0);
  fs::remove_all(r.dir);
}

}  // namespace
