/*
 * Measures each member's down-pose frames against her standing frame, using the box of her opaque
 * pixels, and reports a frame that is too short for her standing height or whose bottom drifts
 * from her standing bottom. Both tests cross-multiply integers instead of dividing.
 */
#include "pose_checks.h"

#include <cstdlib>
#include <optional>

namespace demo {
namespace {

// Motion 07 of the player pictures, members 00 to 08, frames 00 to 03, as the paths below build
// them.
constexpr int DownMotion = 7, Members = 9, DownFrames = 4;

// The figure's solid ink: a glow about a raised hand is no part of her height.
std::optional<PixelBox> SolidInk(const DataSet& set, const std::string& path) {
  const auto found = set.files.find(path);
  if (found == set.files.end()) return std::nullopt;
  const std::optional<Canvas> c = Canvas::DecodePng(found->second);
  if (!c) return std::nullopt;
  // Alpha of 128 or more counts as ink, so a faint glow stays out of the box; a missing file or
  // one that fails to decode gives no box.
  return InkBox(c->Width(), c->Height(), [&](int x, int y) { return c->Get(x, y).a >= 128; });
}

}  // namespace

std::vector<std::string> CheckDownPoses(const DataSet& set) {
  std::vector<std::string> out;
  for (int member = 0; member < Members; ++member) {
    const std::string standingPath = Format("img/player/player%02d_00_00.png", member);
    const std::optional<PixelBox> standing = SolidInk(set, standingPath);
    if (!standing) continue;  // missing or clear pictures are reported elsewhere
    for (int frame = 0; frame < DownFrames; ++frame) {
      const std::string path = Format("img/player/player%02d_%02d_%02d.png", member, DownMotion, frame);
      const std::optional<PixelBox> down = SolidInk(set, path);
      if (!down) continue;
      // Cross-multiplied so that no share rounds: a standing height of 200 px needs at least 110
      // px, so a 100-px frame fails (10000 < 11000).
      if (down->height * 100 < standing->height * DownTallPercent)
        out.push_back(
            Format("%s: the down pose is %d px tall, under %d%% of her standing %d px (%s): she "
                   "reads as lying, not down",
                   path.c_str(), down->height, DownTallPercent, standing->height, standingPath.c_str()));
      // Bottoms are compared either way; with a standing height of 200 px the allowance is 8 px,
      // so 9 px off fails.
      const int off = std::abs(down->Bottom() - standing->Bottom());
      if (off * 100 > standing->height * DownGroundPercent)
        out.push_back(Format("%s: the down pose ends at y %d, %d px off her standing ground at y %d (%s)",
                             path.c_str(), down->Bottom(), off, standing->Bottom(), standingPath.c_str()));
    }
  }
  return out;
}

}  // namespace demo
