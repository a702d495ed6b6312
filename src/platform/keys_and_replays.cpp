// Held keys and pad bits as the game reads them, fed by a backend or, headless, by a
// replay or a test.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

// Replay: from a loop frame on, exactly these keys are held.
std::map<long long, std::vector<int>> g_replay;
// One byte per key code, 1 while held; codes outside 0..255 are dropped by every writer before
// they reach this table.
std::array<std::uint8_t, 256> g_keys{};
// Indexed by pad number: only 1 to 3 are ever written or read, so entry 0 stays 0.
std::array<std::uint32_t, 4> g_pads{};

// Upper-case names only, since KeyCodeFromName upper-cases before the lookup; some codes have two
// names, such as ESC and ESCAPE.
const std::map<std::string, int>& KeyNames() {
  static const std::map<std::string, int> names = {
      {"ESC", 1},     {"ESCAPE", 1},  {"1", 2},      {"2", 3},       {"3", 4},       {"4", 5},
      {"5", 6},       {"6", 7},       {"7", 8},      {"8", 9},       {"9", 10},      {"0", 11},
      {"BS", 14},     {"TAB", 15},    {"Q", 16},     {"W", 17},      {"E", 18},      {"R", 19},
      {"T", 20},      {"Y", 21},      {"U", 22},     {"I", 23},      {"O", 24},      {"P", 25},
      {"ENTER", 28},  {"RETURN", 28}, {"LCTRL", 29}, {"A", 30},      {"S", 31},      {"D", 32},
      {"F", 33},      {"G", 34},      {"H", 35},     {"J", 36},      {"K", 37},      {"L", 38},
      {"LSHIFT", 42}, {"Z", 44},      {"X", 45},     {"C", 46},      {"V", 47},      {"B", 48},
      {"N", 49},      {"M", 50},      {"COMMA", 51}, {"PERIOD", 52}, {"SLASH", 53},  {"RSHIFT", 54},
      {"LALT", 56},   {"SPACE", 57},  {"F1", 59},    {"F2", 60},     {"F3", 61},     {"F4", 62},
      {"F5", 63},     {"F6", 64},     {"F7", 65},    {"F8", 66},     {"F9", 67},     {"F10", 68},
      {"F11", 87},    {"F12", 88},    {"UP", 200},   {"LEFT", 203},  {"RIGHT", 205}, {"DOWN", 208},
      {"HOME", 199},  {"END", 207},   {"PGUP", 201}, {"PGDN", 209},  {"INS", 210},   {"DEL", 211},
  };
  return names;
}

}  // namespace

// A frame with no replay line leaves the held keys as they were, so each line holds until the next
// listed frame. With lines "10 SPACE" and "40", code 57 is held from frame 10 through frame 39,
// and frame 40 releases every key.
void ApplyReplayForFrame(long long frame) {
  auto it = g_replay.find(frame);
  if (it == g_replay.end()) return;
  g_keys.fill(0);
  for (int code : it->second)
    if (code >= 0 && code < 256) g_keys[code] = 1;
}

void ResetInputState() {
  g_keys.fill(0);
  g_pads.fill(0);
  g_replay.clear();
}

// A key name in any case comes first, then a plain decimal code from 0 to 255. Both "space" and
// "57" give 57, while "300" and "5x" give -1.
int KeyCodeFromName(const std::string& name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto it = KeyNames().find(upper);
  if (it != KeyNames().end()) return it->second;
  char* end = nullptr;
  long v = std::strtol(name.c_str(), &end, 10);
  // The empty check matters: strtol on "" reads nothing and leaves end on the terminating '\0',
  // which would otherwise return code 0.
  if (!name.empty() && end && *end == '\0' && v >= 0 && v < 256) return static_cast<int>(v);
  return -1;
}

// Every line is parsed into a local map first, so a text that fails anywhere leaves the earlier
// replay in place. Lines are counted from 1, blank ones included, for the error message.
bool LoadReplayText(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  std::map<long long, std::vector<int>> parsed;
  while (std::getline(in, line)) {
    ++lineNo;
    // Everything from '#' on is dropped, and a line left with no words is skipped.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    char* end = nullptr;
    long long frame = std::strtoll(word.c_str(), &end, 10);
    // The frame word must be a whole number with nothing after it, so "12a" and "-3" are refused.
    if (!end || *end != '\0' || frame < 0) {
      error = "replay line " + std::to_string(lineNo) + ": a frame number comes first";
      return false;
    }
    std::vector<int> keys;
    while (words >> word) {
      int code = KeyCodeFromName(word);
      if (code < 0) {
        error = "replay line " + std::to_string(lineNo) + ": unknown key '" + word + "'";
        return false;
      }
      keys.push_back(code);
    }
    // A frame listed twice keeps the later line's keys.
    parsed[frame] = keys;
  }
  g_replay = std::move(parsed);
  return true;
}

bool LoadReplayFile(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read replay file " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return LoadReplayText(ss.str(), error);
}

void SetHeldKeysForTest(const std::vector<int>& codes) {
  g_keys.fill(0);
  for (int c : codes)
    if (c >= 0 && c < 256) g_keys[c] = 1;
}
// Goes through SetPadState, so a pad number outside 1 to 3 is ignored here too.
void SetPadBitsForTest(int pad, std::uint32_t bits) { SetPadState(pad, bits); }
void SetKeyState(int code, bool down) {
  if (code >= 0 && code < 256) g_keys[code] = down ? 1 : 0;
}
void ClearKeyStates() { g_keys.fill(0); }
void SetPadState(int pad, std::uint32_t bits) {
  if (pad >= 1 && pad <= 3) g_pads[pad] = bits;
}

}  // namespace plat

using namespace plat;

// All 256 bytes are copied, so the caller's buffer must hold 256.
int GetKeyboardSnapshot(std::uint8_t keys[256]) {
  if (!keys) return -1;
  std::copy(g_keys.begin(), g_keys.end(), keys);
  return 0;
}

// Pads outside 1 to 3 read as no buttons held.
std::uint32_t GetPadButtons(int pad) { return pad >= 1 && pad <= 3 ? g_pads[pad] : 0u; }
