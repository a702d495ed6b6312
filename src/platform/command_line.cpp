// The command line: the few options the program takes (see README).
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/platform_internal.h"

namespace plat {
namespace {

RunOptions g_options;

// The latest frame the command line may name: far past any run, and far enough below the
// largest whole number that counting frames up to it never overflows.
constexpr long long LastFrameNamed = std::numeric_limits<long long>::max() / 2;

}  // namespace

RunOptions& Options() { return g_options; }

bool ParseWholeNumber(const char* text, long long min, long long max, long long& out) {
  if (text == nullptr || *text == 0) return false;
  const char* p = text;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  if (*p == 0) return false;
  // Refused before it grows past what a long long holds: a number read on past 2^64
  // would wrap round into a small one that looks valid.
  constexpr long long Largest = std::numeric_limits<long long>::max();
  long long value = 0;
  for (; *p != 0; ++p) {
    if (*p < '0' || *p > '9') return false;
    const int digit = *p - '0';
    if (value > (Largest - digit) / 10) return false;
    value = value * 10 + digit;
  }
  const long long v = negative ? -value : value;
  if (v < min || v > max) return false;
  out = v;
  return true;
}

bool ParseDrawThreadsSetting(const char* text, int& threads, std::string& error) {
  threads = 0;
  if (text == nullptr || *text == 0) return true;
  long long n = 0;
  if (!ParseWholeNumber(text, 1, MaxDrawThreads, n))
    return error = "VELMORA_DRAW_THREADS needs a whole number from 1 to " + std::to_string(MaxDrawThreads) +
                   ", not '" + text + "'",
           false;
  threads = static_cast<int>(n);
  return true;
}

bool ParseCommandLine(int argc, char** argv, std::string& error) {
  RunOptions o;
  auto need = [&](int& i, const char* what) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(what) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!(v = need(i, "--frames"))) return false;
      if (!ParseWholeNumber(v, 1, LastFrameNamed, o.frames))
        return error = "--frames needs a whole number from 1 to " + std::to_string(LastFrameNamed) +
                       ", not '" + v + "'",
               false;
    } else if (a == "--replay") {
      if (!(v = need(i, "--replay"))) return false;
      o.replayPath = v;
    } else if (a == "--screenshot") {
      if (!(v = need(i, "--screenshot"))) return false;
      std::string s = v;
      auto colon = s.find(':');
      if (colon == std::string::npos || colon == 0 || colon + 1 == s.size())
        return error = "--screenshot takes FRAME:PATH", false;
      long long frame = 0;
      if (!ParseWholeNumber(s.substr(0, colon).c_str(), 0, LastFrameNamed, frame))
        return error = "--screenshot takes FRAME:PATH with FRAME a whole number from 0 to " +
                       std::to_string(LastFrameNamed) + ", not '" + s + "'",
               false;
      o.screenshots.emplace_back(frame, s.substr(colon + 1));
    } else if (a == "--seed") {
      if (!(v = need(i, "--seed"))) return false;
      long long seed = 0;
      if (!ParseWholeNumber(v, 0, 0xFFFFFFFFLL, seed))
        return error = std::string("--seed needs a whole number from 0 to 4294967295, not '") + v + "'",
               false;
      o.haveSeed = true;
      o.seed = static_cast<std::uint32_t>(seed);
    } else if (a == "--report") {
      if (!(v = need(i, "--report"))) return false;
      o.reportPath = v;
    } else if (a == "--window-size") {
      if (!(v = need(i, "--window-size"))) return false;
      std::string s = v;
      if (s == "large")
        o.windowSize = WindowSizeAnswer::Large;
      else if (s == "small")
        o.windowSize = WindowSizeAnswer::Small;
      else
        return error = "--window-size takes large or small", false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  for (const auto& [frame, path] : o.screenshots)
    if (o.frames > 0 && frame >= o.frames)
      return error = "--screenshot " + std::to_string(frame) + ":" + path + " is past the last frame (" +
                     std::to_string(o.frames - 1) + ")",
             false;
  if (!o.replayPath.empty() && !LoadReplayFile(o.replayPath, error)) return false;
  // How the game is started, as much as its options are: refused at start, not found
  // wrong in the first frame drawn. --help and --version start nothing, so they answer
  // whatever the setting holds.
  if (int threads = 0;
      !o.help && !o.version && !ParseDrawThreadsSetting(std::getenv("VELMORA_DRAW_THREADS"), threads, error))
    return false;
  g_options = o;
  return true;
}

}  // namespace plat
