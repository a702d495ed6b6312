// The command line: the few options the program takes (see README).
#include <cstdlib>

#include "platform/platform_internal.h"

namespace plat {
namespace {

RunOptions g_options;

}  // namespace

RunOptions& Options() { return g_options; }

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
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!(v = need(i, "--frames"))) return false;
      o.frames = std::strtoll(v, nullptr, 10);
      if (o.frames <= 0) return error = "--frames needs a positive number", false;
    } else if (a == "--replay") {
      if (!(v = need(i, "--replay"))) return false;
      o.replayPath = v;
    } else if (a == "--screenshot") {
      if (!(v = need(i, "--screenshot"))) return false;
      std::string s = v;
      auto colon = s.find(':');
      if (colon == std::string::npos || colon == 0 || colon + 1 == s.size())
        return error = "--screenshot takes FRAME:PATH", false;
      o.screenshots.emplace_back(std::strtoll(s.substr(0, colon).c_str(), nullptr, 10),
                                 s.substr(colon + 1));
    } else if (a == "--seed") {
      if (!(v = need(i, "--seed"))) return false;
      o.haveSeed = true;
      o.seed = static_cast<std::uint32_t>(std::strtoull(v, nullptr, 10));
    } else if (a == "--report") {
      if (!(v = need(i, "--report"))) return false;
      o.reportPath = v;
    } else if (a == "--window-size") {
      if (!(v = need(i, "--window-size"))) return false;
      std::string s = v;
      if (s == "large") o.windowSize = WindowSizeAnswer::Large;
      else if (s == "small") o.windowSize = WindowSizeAnswer::Small;
      else return error = "--window-size takes large or small", false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  if (!o.replayPath.empty() && !LoadReplayFile(o.replayPath, error)) return false;
  g_options = o;
  return true;
}

}  // namespace plat
