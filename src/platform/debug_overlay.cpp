// The debug overlay: lines printed by the game, drawn over every frame, the oldest
// scrolling away; each line also goes to stderr, there in UTF-8 for the terminal.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

// At 16 pixels a line the overlay fills the screen's height; past this count the oldest line is
// dropped.
constexpr int OverlayLines = ScreenHeight / 16;  // 45
// Longer lines are cut before they are printed, so stderr shows the same cut line as the overlay.
constexpr std::size_t OverlayLineBytes = 255;
std::vector<std::string> g_overlay;
// Text after the last newline waits here until a later print ends its line.
std::string g_overlayPartial;
// Counts lines that have since scrolled away too; only ResetDebugOverlay zeroes it.
long long g_debugLinesPrinted = 0;
// 0 until the first draw with lines makes the font; a failed creation is tried again next frame.
int g_overlayFont = 0;

void PushOverlayLine(std::string line, bool toStderr = true) {
  if (line.size() > OverlayLineBytes) line.resize(OverlayLineBytes);
  if (toStderr) std::fprintf(stderr, "debug: %s\n", DebugTextToUtf8(line).c_str());
  g_overlay.push_back(std::move(line));
  if (static_cast<int>(g_overlay.size()) > OverlayLines) g_overlay.erase(g_overlay.begin());
  ++g_debugLinesPrinted;
}

}  // namespace

const std::vector<std::string>& DebugOverlayLines() { return g_overlay; }
long long DebugLinesPrinted() { return g_debugLinesPrinted; }

void DrawDebugOverlay() {
  if (g_overlay.empty()) return;
  if (g_overlayFont <= 0) g_overlayFont = CreateFontToHandle(nullptr, 16, 1, FontAntialiasedEdge, 2);
  if (g_overlayFont <= 0) return;
  // The overlay's blend, tint and clip are undone afterwards, so the game's later draws see its
  // own state.
  DrawState saved = CurrentDrawState();
  SelectBlendMode(0, 255);
  SetDrawTint(255, 255, 255);
  ResetClipRect();
  for (std::size_t i = 0; i < g_overlay.size(); ++i)
    DrawTextWithFont(2, static_cast<int>(i) * 16, g_overlay[i].c_str(), MakeColor(255, 255, 255),
                     g_overlayFont, MakeColor(0, 0, 0));
  CurrentDrawState() = saved;
}

void ResetDebugOverlay() {
  g_overlay.clear();
  g_overlayPartial.clear();
  g_debugLinesPrinted = 0;
  g_overlayFont = 0;
}

}  // namespace plat

using namespace plat;

namespace {

// Whole, however long the paths in it: the overlay cuts its own lines, the log does not.
std::string FormatDebugText(const char* format, va_list ap) {
  va_list again;
  va_copy(again, ap);
  // This call only measures and uses up ap, hence the copy for the second call.
  const int length = std::vsnprintf(nullptr, 0, format, ap);
  // A negative length from a bad format gives an empty string.
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  // Drops the terminator vsnprintf wrote into the extra byte.
  text.pop_back();
  return text;
}

void AddDebugText(const std::string& text) {
  g_overlayPartial += text;
  std::size_t nl;
  // Only whole lines reach the overlay: "a\nb" pushes "a" and leaves "b" waiting.
  while ((nl = g_overlayPartial.find('\n')) != std::string::npos) {
    PushOverlayLine(g_overlayPartial.substr(0, nl));
    g_overlayPartial.erase(0, nl + 1);
  }
}

}  // namespace

int PrintDebugText(const char* format, ...) {
  if (!format) return -1;
  va_list ap;
  va_start(ap, format);
  AddDebugText(FormatDebugText(format, ap));
  va_end(ap);
  return 0;
}

int PrintDebugTextAndLog(const char* format, ...) {
  if (!format) return -1;
  va_list ap;
  va_start(ap, format);
  std::string text = FormatDebugText(format, ap);
  va_end(ap);
  AddDebugText(text);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  WriteLogLine(text.c_str());
  return 0;
}

int PrintLogLine(const char* format, ...) {
  if (!format) return -1;
  va_list ap;
  va_start(ap, format);
  const std::string text = FormatDebugText(format, ap);
  va_end(ap);
  // Unlike the print functions, this line never reaches the overlay.
  std::fprintf(stderr, "velmora: %s\n", DebugTextToUtf8(text).c_str());
  WriteLogLine(text.c_str());
  return 0;
}

int PrintFatalLine(const char* format, ...) {
  if (!format) return -1;
  va_list ap;
  va_start(ap, format);
  std::string text = FormatDebugText(format, ap);
  va_end(ap);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // stderr has it once, as the program's line; the overlay's copy is for the window.
  std::fprintf(stderr, "velmora: %s\n", DebugTextToUtf8(text).c_str());
  WriteLogLine(text.c_str());
  // Each embedded line becomes an overlay line at once, bypassing the waiting partial text: "a\nb"
  // pushes "a" then "b".
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    PushOverlayLine(text.substr(start, nl - start), false);
  PushOverlayLine(text.substr(start), false);
  return 0;
}
