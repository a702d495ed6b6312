// libFuzzer target: any bytes as a picture file, loaded as the game loads its pictures
// (the batch loader decodes each the same way), measured, and drawn plainly, in part, turned, scaled and
// mirrored, inside the screen and across its edges.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartGame(fuzz::Scope::Platform);
  fuzz::ServeFile("img/a.png", data, size);
  const int image = LoadImageFile("img/a.png", 0);
  int w = 0;
  int h = 0;
  GetImageDimensions(image, &w, &h);
  for (int blend = 0; blend < 4; ++blend) {
    SelectBlendMode(blend, 200);
    DrawImage(10, 10, image, 1);
    DrawImage(-w / 2, 700, image, 0);
    DrawImagePart(1270, -3, w / 3, h / 3, w, h, image, 1);
    DrawImageRotated(640, 360, 1.5, 0.7, image, 1, blend & 1);
    DrawImageRotated(0, 0, 0.25, 3.0, image, 1, 0);
  }
  fuzz::EndGame();
  return 0;
}
