// The demo archive in the build folder, loaded once for every benchmark that draws with
// the real pictures.
#pragma once

#include <filesystem>

#include "archive/file_layer.h"
#include "core/game_reset.h"
#include "core/resources.h"
#include "platform/platform.h"
#include "platform/test_seams.h"

inline bool LoadDemoData() {
  static int loaded = -1;
  if (loaded >= 0) return loaded == 1;
  loaded = 0;
  const std::filesystem::path build(VELMORA_BUILD_DIR);
  if (!std::filesystem::exists(build / "img.kwb")) return false;
  std::filesystem::current_path(build);
  ResetGameState();
  plat::Options() = plat::RunOptions{};
  plat::Options().headless = true;
  plat::Options().haveSeed = true;
  if (InitPlatform() != 0) return false;
  ConfigureDataArchive();
  CreateFonts();
  LoadAllResources();
  loaded = 1;
  return true;
}
