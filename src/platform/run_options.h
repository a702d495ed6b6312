// How the program was started, and what a run shows of itself. The entry point fills
// the options; the report and the full reset are the only other parts of the game that
// look here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {

enum class WindowSizeAnswer { Ask, Large, Small };
struct RunOptions {
  bool headless = false;
  long long frames = -1;  // stop after this many presented frames; -1 = no limit
  std::string replayPath;
  std::vector<std::pair<long long, std::string>> screenshots;  // frame -> PNG path
  bool haveSeed = false;
  std::uint32_t seed = 0;
  std::string reportPath;
  WindowSizeAnswer windowSize = WindowSizeAnswer::Ask;
};
RunOptions& Options();
// Parses the command line into Options(); returns false (with a message) on a bad one.
bool ParseCommandLine(int argc, char** argv, std::string& error);

// Frames presented since InitPlatform.
long long PresentedFrames();
// Every line printed to the debug overlay since start, including those scrolled away.
long long DebugLinesPrinted();

// Back to program-start state (no window, headless): the full reset starts here.
void ResetPlatformState();

}  // namespace plat
