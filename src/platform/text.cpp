// Fonts and text. (Placeholder until the FreeType renderer lands.)
#include "platform/platform.h"
int CreateFontToHandle(const char*, int, int, int, int) { return -1; }
int DrawTextWithFont(int, int, const char*, unsigned, int, unsigned) { return -1; }
int MeasureTextWidth(const char*, int, int, int) { return 0; }
namespace plat {
int ReleaseFont(int) { return -1; }
}
