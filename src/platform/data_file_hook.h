// How data files reach the platform's loaders (images, fonts, sounds). The game's file
// layer installs its reader at start-up; until then paths are read from the disk.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

using FileReadHook = bool (*)(const char* path, std::vector<std::uint8_t>& out);
void SetFileReadHook(FileReadHook hook);
bool ReadWholeDataFile(const char* path, std::vector<std::uint8_t>& out);
// ReleaseHandle hands data-file handles to the file layer.
using FileReleaseHook = int (*)(int handle);
void SetFileReleaseHook(FileReleaseHook hook);

}  // namespace plat
