// What the game's pixels and samples depend on outside the project, for the tests' net of
// references: a reference is exact only on a machine where every one of these is the same.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gnu/libc-version.h>
#include <libdeflate.h>
#include <mpg123.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/reference_seams.h"

#ifndef VELMORA_FONT_PATH
#define VELMORA_FONT_PATH "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
#endif

namespace plat {
namespace {

// The file the dynamic linker took `symbol` from, links followed: its name carries the
// library's version where no call tells it (libmpg123.so.0.47.0).
std::string LibraryFileOf(const void* symbol) {
  Dl_info info{};
  if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return "unknown";
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::string(info.dli_fname) : real.filename().string();
}

std::string FileFingerprint(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "missing";
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a: once per run, over a few megabytes
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char text[64];
  std::snprintf(text, sizeof text, "%zu bytes, %016llx", bytes.size(), static_cast<unsigned long long>(h));
  return text;
}

}  // namespace

std::vector<std::string> OutsideDependencies() {
  std::vector<std::string> lines;
  FT_Library ft = nullptr;
  FT_Int major = 0, minor = 0, patch = 0;
  if (FT_Init_FreeType(&ft) == 0) {
    FT_Library_Version(ft, &major, &minor, &patch);
    FT_Done_FreeType(ft);
  }
  lines.push_back("freetype " + std::to_string(major) + "." + std::to_string(minor) + "." +
                  std::to_string(patch));
  lines.push_back(std::string("font ") + VELMORA_FONT_PATH + ", " + FileFingerprint(VELMORA_FONT_PATH));
  SDL_version sdl{};
  SDL_GetVersion(&sdl);
  lines.push_back("sdl " + std::to_string(sdl.major) + "." + std::to_string(sdl.minor) + "." +
                  std::to_string(sdl.patch));
  lines.push_back(std::string("libpng ") + png_get_libpng_ver(nullptr) + ", zlib " + zlibVersion());
  lines.push_back(std::string("libdeflate ") + LIBDEFLATE_VERSION_STRING + ", " +
                  LibraryFileOf(reinterpret_cast<const void*>(&libdeflate_deflate_decompress)));
  lines.push_back("mpg123 " + LibraryFileOf(reinterpret_cast<const void*>(&mpg123_init)));
  // Texts go through iconv, and the mixer's and the renderer's sums through the C library's maths.
  lines.push_back(std::string("glibc ") + gnu_get_libc_version());
  // The same sources compiled otherwise may round a float otherwise.
  std::string build = "compiler " __VERSION__;
#ifdef __OPTIMIZE__
  build += ", optimized";
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  build += ", sanitized";
#endif
  lines.push_back(build);
  return lines;
}

}  // namespace plat
