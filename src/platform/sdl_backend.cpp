// The real window backend. (Placeholder: only headless runs until it lands.)
#include "platform/platform.h"
#include "platform/platform_internal.h"
namespace plat {
int BackendInit() { return -1; }
void BackendShutdown() {}
int BackendProcessMessages() { return 0; }
void BackendPresent() {}
}  // namespace plat
int ConfigureScreen(int, int, int, int) { return 0; }
int ChangeWindowMode(int) { return 0; }
int SetWindowScale(double, double) { return 0; }
int SetWindowTitle(const char*) { return 0; }
int SetWindowIconResource(int) { return 0; }
int SetRunWhenInactive(int) { return 0; }
int MessageBoxYesNo(const char*, const char*) { return 1; }
