#include "figures.h"

#include <array>
#include <cmath>
#include <string>

#include "data_set.h"

namespace demo {

namespace {
constexpr std::array<int, 11> Hues{0, 215, 120, 275, 30, 185, 55, 320, 0, 300, 250};
}

Rgba CharacterColour(int character) {
  if (character == 8) return {150, 150, 170, 255};
  if (character < 0 || character > 10) return {128, 128, 128, 255};
  return Hue(Hues[static_cast<std::size_t>(character)], 0.65f, 0.9f);
}

void DrawCharacter(Canvas& c, int character, int motion, int frame) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float s = std::min(w / 64.0f, h / 112.0f);  // figures are laid out on a 64 x 112 grid
  const float cx = w / 2;
  const Rgba body = CharacterColour(character);
  const Rgba dark = Shade(body, 0.45f);
  const Rgba skin{250, 220, 190, 255};
  const float step = std::sin(static_cast<float>(frame) * 1.5707963f);  // walking cycle
  const float bob = std::fabs(step) * 2 * s;

  if (motion == 7) {  // knocked out: lying on the ground
    c.Ellipse(cx, h - 14 * s, 28 * s, 9 * s, body);
    c.Disc(cx - 24 * s, h - 16 * s, 9 * s, skin);
    c.Outline(Black);
    return;
  }
  const float top = 10 * s - bob;
  // legs
  c.Line(cx - 7 * s, top + 70 * s, cx - 7 * s - step * 5 * s, h - 4 * s, 7 * s, dark);
  c.Line(cx + 7 * s, top + 70 * s, cx + 7 * s + step * 5 * s, h - 4 * s, 7 * s, dark);
  // robe
  c.Polygon({cx - 12 * s, top + 28 * s, cx + 12 * s, top + 28 * s, cx + 20 * s, top + 78 * s, cx - 20 * s,
             top + 78 * s},
            body);
  c.FillRect(static_cast<int>(cx - 20 * s), static_cast<int>(top + 56 * s), static_cast<int>(40 * s),
             static_cast<int>(4 * s), Shade(body, 1.4f));
  // arms by pose
  const bool armsUp = motion == 8 || motion == 9 || motion == 10 || motion == 11;
  const bool strike = motion == 2 || motion == 3 || motion == 1;
  if (armsUp) {
    c.Line(cx - 10 * s, top + 32 * s, cx - 22 * s, top + 6 * s, 6 * s, skin);
    c.Line(cx + 10 * s, top + 32 * s, cx + 22 * s, top + 6 * s, 6 * s, skin);
    c.RadialGlow(cx - 22 * s, top + 4 * s, 10 * s, WithAlpha(Hue(60 + frame * 30), 220));
  } else if (strike) {
    c.Line(cx - 8 * s, top + 34 * s, cx - 30 * s, top + 40 * s - frame * 3 * s, 6 * s, skin);
    c.Line(cx - 30 * s, top + 40 * s - frame * 3 * s, cx - 31 * s, top + 10 * s - frame * 3 * s, 3 * s,
           Rgba{220, 220, 240, 255});
  } else if (motion == 6) {  // defending
    c.Ellipse(cx - 16 * s, top + 44 * s, 9 * s, 16 * s, Rgba{200, 200, 90, 255});
  } else {
    c.Line(cx - 11 * s, top + 32 * s, cx - 15 * s - step * 4 * s, top + 58 * s, 6 * s, skin);
    c.Line(cx + 11 * s, top + 32 * s, cx + 15 * s + step * 4 * s, top + 58 * s, 6 * s, skin);
  }
  // head, hair and an eye on the side the figure faces
  c.Disc(cx, top + 16 * s, 12 * s, skin);
  c.Ellipse(cx + 3 * s, top + 9 * s, 13 * s, 8 * s, dark);
  c.Disc(cx - 6 * s, top + 17 * s, 2 * s, Black);
  if (motion == 5) c.Disc(cx, top + 16 * s, 12 * s, Rgba{255, 60, 60, 110});  // hit flash
  c.Outline(Rgba{20, 20, 30, 255});
  // a number on the chest tells the characters apart at a glance
  c.TextCentred(static_cast<int>(cx), static_cast<int>(top + 46 * s), std::to_string(character),
                s >= 1.5f ? 2 : 1, White);
}

void DrawMonster(Canvas& c, int type, int motion, int frame, bool boss) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float cx = w / 2, cy = h / 2 + 4;
  const float r = std::min(w, h) * 0.36f;
  const Rgba body = Hue(type * 47 + 10, 0.6f, boss ? 0.7f : 0.85f);
  const Rgba dark = Shade(body, 0.5f);
  const float wobble = frame % 2 ? 2.0f : 0.0f;
  switch (type % 4) {
    case 0:  // blob
      c.Ellipse(cx, cy + r * 0.2f, r, r * 0.8f + wobble, body);
      break;
    case 1:  // winged
      c.Polygon({cx - r * 1.2f, cy - r * 0.6f - wobble * 3, cx - r * 0.3f, cy, cx - r * 0.9f, cy + r * 0.4f},
                dark);
      c.Polygon({cx + r * 1.2f, cy - r * 0.6f - wobble * 3, cx + r * 0.3f, cy, cx + r * 0.9f, cy + r * 0.4f},
                dark);
      c.Disc(cx, cy, r * 0.6f, body);
      break;
    case 2:  // spiky
      c.Star(cx, cy, r * 1.05f, r * 0.7f, 9, body, frame * 0.1f);
      break;
    default:  // tall
      c.Ellipse(cx, cy, r * 0.6f, r + wobble, body);
      c.Line(cx - r * 0.5f, cy, cx - r * 1.0f, cy - r * 0.5f - wobble * 2, r * 0.18f, dark);
      break;
  }
  if (boss) c.Star(cx, cy - r * 0.95f, r * 0.35f, r * 0.15f, 5, Rgba{255, 210, 40, 255});
  // eyes look left, the way enemies face
  c.Disc(cx - r * 0.35f, cy - r * 0.1f, r * 0.14f, White);
  c.Disc(cx - r * 0.42f, cy - r * 0.1f, r * 0.07f, Black);
  c.Disc(cx + r * 0.1f, cy - r * 0.1f, r * 0.14f, White);
  c.Disc(cx + r * 0.03f, cy - r * 0.1f, r * 0.07f, Black);
  if (motion == 1) c.Disc(cx, cy, r * 1.1f, Rgba{255, 255, 255, 90});  // struck
  c.Outline(Rgba{15, 10, 20, 255}, boss ? 2 : 1);
  c.TextCentred(static_cast<int>(cx), static_cast<int>(cy + r * 0.55f), std::to_string(type), boss ? 2 : 1,
                Rgba{255, 255, 255, 230});
}

}  // namespace demo
