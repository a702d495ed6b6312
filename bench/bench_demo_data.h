// The demo archive of the build folder, loaded once for the benchmarks that run scenes.
#pragma once

#include <filesystem>

#include "archive/file_layer.h"
#include "core/actor.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/resources.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/test_seams.h"

// Loaded once, and again whenever another benchmark has reset the game since.
inline bool LoadDemoData() {
  if (plat::FindImage(NumberFontImages[0][0]) != nullptr && AnimFrameCount(ActorKind::Player, 0, 0) > 0)
    return true;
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
  return plat::FindImage(NumberFontImages[0][0]) != nullptr;
}
