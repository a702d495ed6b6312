// The entry point: reads the few command-line options, runs from the program's own
// folder as the game expects, and hands over to the game's start-up.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/main_loop.h"
#include "platform/run_options.h"

namespace {
void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: velmora [--headless] [--frames N] [--seed N] [--replay FILE]\n"
               "               [--screenshot FRAME:PATH]... [--report PATH] [--window-size large|small]\n"
               "               [--help] [--version]\n"
               "exit status: 0 after a normal end, 1 when a screenshot or the report could not be\n"
               "written, 2 for a bad command line or VELMORA_DRAW_THREADS (a whole number from 1\n"
               "to 16), 3 when the window cannot be opened, 4 when there is no game data to play\n");
}

// What the shell sees; scripts tell the failures apart by it.
enum ExitStatus : int {
  ExitNormal = 0,
  ExitOutputsMissing = 1,
  ExitBadCommandLine = 2,
  ExitNoWindow = 3,
  ExitNoGameData = 4,
};
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  if (!plat::ParseCommandLine(argc, argv, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    PrintUsage(stderr);
    return ExitBadCommandLine;
  }
  if (plat::Options().help) {
    PrintUsage(stdout);
    return ExitNormal;
  }
  if (plat::Options().version) {
    std::printf("%s\n", GameVersionTitle);
    return ExitNormal;
  }
  // Paths given on the command line stay as the user meant them.
  auto absolute = [](std::string& p) {
    if (!p.empty()) p = std::filesystem::absolute(p).string();
  };
  absolute(plat::Options().reportPath);
  for (auto& shot : plat::Options().screenshots) absolute(shot.second);
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && chdir(exe.parent_path().c_str()) != 0) std::perror("velmora: cannot enter the program's folder");
  const int result = WinMain();
  const int outputFailures = plat::FinishRunOutputs();
  switch (result) {
    case 0: break;
    case NoGameDataResult: return ExitNoGameData;
    default: return ExitNoWindow;  // the platform could not start
  }
  // A run that could not leave what it was asked for (screenshots, the report) failed.
  return outputFailures > 0 ? ExitOutputsMissing : ExitNormal;
}
