// Whether the lines of a message window stay inside it, measured as the game measures a
// line: the lines of a page one under the other from (x, y), `step` apart, in one of the
// game's fonts, each as wide as GetStringWidth says. An empty line is not drawn, but the
// lines after it keep their places.
#pragma once

#include <string>
#include <vector>

#include "core/resources.h"
#include "core/window_box.h"
#include "support/problem_lines.h"

namespace windowlines {

constexpr int FrameWidth = 4;  // a window box's four outlines, inside its edge

// A window box as the game draws it, and where its lines go.
struct Place {
  const char* what;
  int left, top, right, bottom;  // the box; its texts keep inside the frame
  int x, y, step;
  int font;  // index into FontHandles
};

// One line for each text of `lines` that runs past the frame on the right or below it,
// naming the place, `page` and the line.
inline std::vector<std::string> LinesOutside(const Place& at, const std::string& page,
                                             const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  const int font = FontHandles[static_cast<std::size_t>(at.font)];
  const int innerRight = at.right - FrameWidth, innerBottom = at.bottom - FrameWidth;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const int y = at.y + at.step * static_cast<int>(i);
    const int end = at.x + GetStringWidth(lines[i].c_str(), font);
    const std::string line =
        std::string(at.what) + ", " + page + ", line " + std::to_string(i) + " \"" + lines[i] + "\"";
    if (end > innerRight)
      out.push_back(line + ": ends at x " + std::to_string(end) + ", past the frame at " +
                    std::to_string(innerRight));
    if (y + FontSize(at.font) > innerBottom)
      out.push_back(line + ": its foot at y " + std::to_string(y + FontSize(at.font)) +
                    " is past the frame at " + std::to_string(innerBottom));
  }
  return out;
}

using ::Joined;

}  // namespace windowlines
