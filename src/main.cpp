// The entry point: reads the few command-line options, runs from the program's own
// folder as the game expects, and hands over to the game's start-up.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/main_loop.h"
#include "platform/run_options.h"

int main(int argc, char** argv) {
  std::string error;
  if (!plat::ParseCommandLine(argc, argv, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    std::fprintf(stderr,
                 "usage: velmora [--headless] [--frames N] [--seed N] [--replay FILE]\n"
                 "               [--screenshot FRAME:PATH]... [--report PATH] [--window-size large|small]\n");
    return 2;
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
  return WinMain();
}
