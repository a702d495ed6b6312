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
  bool help = false;     // --help: print the usage and start nothing
  bool version = false;  // --version: print the version and start nothing
};
RunOptions& Options();
// Parses the command line into Options(); returns false (with a message) on a bad one.
// VELMORA_DRAW_THREADS is checked with it: a bad value is refused as a bad option is.
bool ParseCommandLine(int argc, char** argv, std::string& error);

// A number of the command line, read whole: decimal digits (with a sign where min < 0)
// and nothing else, within [min, max]. False for "1e3", "10abc", "xyz" or "".
bool ParseWholeNumber(const char* text, long long min, long long max, long long& out);

// At most this many threads draw a frame.
constexpr int MaxDrawThreads = 16;
// The value of VELMORA_DRAW_THREADS: a whole number from 1 to MaxDrawThreads, read as
// the command line's numbers are; 0 when `text` is null or empty (the setting is unset).
// False, with a message, for anything else.
bool ParseDrawThreadsSetting(const char* text, int& threads, std::string& error);

// What the run was asked to write and could not (a screenshot, the report), or a
// screenshot whose frame never came: each says so on stderr, and the program ends
// with a non-zero status.
void ReportRunOutputFailure(const std::string& what);
int RunOutputFailures();
// At the end of a run: a line for every screenshot not written; the failures so far.
int FinishRunOutputs();

// Frames presented since InitPlatform.
long long PresentedFrames();
// Every line printed to the debug overlay since start, including those scrolled away.
long long DebugLinesPrinted();

// Back to program-start state (no window, headless): the full reset starts here.
void ResetPlatformState();

}  // namespace plat
