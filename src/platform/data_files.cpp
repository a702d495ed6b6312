// Data files as the platform's loaders read them, handle release, and the folder the
// saves live under.
#include <cstdio>
#include <cstdlib>

#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

// Null until the file layer installs its reader; while null, ReadWholeDataFile reads paths
// straight from the disk.
FileReadHook g_fileReadHook = nullptr;
// While null, ReleaseHandle answers -1 for every file handle.
FileReleaseHook g_fileReleaseHook = nullptr;

}  // namespace

void SetFileReadHook(FileReadHook hook) { g_fileReadHook = hook; }
void SetFileReleaseHook(FileReleaseHook hook) { g_fileReleaseHook = hook; }

// out is cleared first; on a read error it keeps the bytes read before the error and false is
// returned.
bool ReadWholeDataFile(const char* path, std::vector<std::uint8_t>& out) {
  out.clear();
  if (!path) return false;
  if (g_fileReadHook) return g_fileReadHook(path, out);
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::uint8_t buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 both at the end and on an error, so ferror tells the two apart.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace plat

using namespace plat;

int ReleaseHandle(int handle) {
  switch (HandleTypeOf(handle)) {
    case static_cast<int>(HandleType::Font): return ReleaseFont(handle);
    case static_cast<int>(HandleType::File): return g_fileReleaseHook ? g_fileReleaseHook(handle) : -1;
    default: return -1;
  }
}

// Only absolute paths are taken: a relative XDG_DATA_HOME or HOME is passed over, and with neither
// the current folder is used. HOME of /h gives /h/.local/share.
std::string GetLocalAppDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share";
  return ".";
}
