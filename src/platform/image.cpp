// PNG images. (Placeholder until the loader lands.)
#include "platform/platform.h"
int LoadImageFile(const char*, int) { return -1; }
int GetImageDimensions(int, int* w, int* h) {
  if (w) *w = 0;
  if (h) *h = 0;
  return -1;
}
