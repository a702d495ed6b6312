#include "figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "data_set.h"

namespace demo {

namespace {

constexpr std::array<int, 11> Hues{0, 215, 120, 275, 30, 185, 55, 320, 0, 300, 250};

// The marks on the figures' chests and bellies. The game turns a figure round by mirroring
// it, so a mark must read the same either way: each is drawn on a small canvas centred on
// the figure's mirror axis, and its left half copied onto its right, before it goes on.
constexpr int EmblemCount = 12;

void DrawEmblemShape(Canvas& c, float mx, float my, float r, int emblem, Rgba ink) {
  auto box = [&](float x0, float y0, float x1, float y1) {
    c.Polygon({mx + x0, my + y0, mx + x1, my + y0, mx + x1, my + y1, mx + x0, my + y1}, ink);
  };
  switch (emblem) {
    case 0: c.Disc(mx, my, r * 0.8f, ink); return;
    case 1: c.Ring(mx, my, r, r * 0.45f, ink); return;
    case 2: c.Polygon({mx, my - r, mx + r * 0.8f, my, mx, my + r, mx - r * 0.8f, my}, ink); return;
    case 3: c.Polygon({mx, my - r, mx + r, my + r * 0.75f, mx - r, my + r * 0.75f}, ink); return;
    case 4: c.Polygon({mx - r, my - r * 0.75f, mx + r, my - r * 0.75f, mx, my + r}, ink); return;
    case 5: c.Star(mx, my, r * 1.1f, r * 0.45f, 5, ink); return;
    case 6:  // a cross
      box(-r, -r * 0.3f, r, r * 0.3f);
      box(-r * 0.3f, -r, r * 0.3f, r);
      return;
    case 7: box(-r * 0.75f, -r * 0.75f, r * 0.75f, r * 0.75f); return;
    case 8:  // two bars
      box(-r, -r * 0.8f, r, -r * 0.3f);
      box(-r, r * 0.3f, r, r * 0.8f);
      return;
    case 9:  // a saltire
      c.Line(mx - r * 0.75f, my - r * 0.75f, mx + r * 0.75f, my + r * 0.75f, r * 0.45f, ink);
      c.Line(mx + r * 0.75f, my - r * 0.75f, mx - r * 0.75f, my + r * 0.75f, r * 0.45f, ink);
      return;
    case 10:  // a heart
      c.Disc(mx - r * 0.45f, my - r * 0.3f, r * 0.5f, ink);
      c.Disc(mx + r * 0.45f, my - r * 0.3f, r * 0.5f, ink);
      c.Polygon({mx - r * 0.92f, my - r * 0.15f, mx + r * 0.92f, my - r * 0.15f, mx, my + r}, ink);
      return;
    default:  // an hourglass
      c.Polygon({mx - r * 0.8f, my - r, mx + r * 0.8f, my - r, mx, my}, ink);
      c.Polygon({mx, my, mx + r * 0.8f, my + r, mx - r * 0.8f, my + r}, ink);
      return;
  }
}

MarkArea AreaAround(int canvasWidth, float cy, float radius) {
  const int half = static_cast<int>(std::ceil(radius * 1.1f)) + 1;  // the widest mark and its rim
  const int width = 2 * half + canvasWidth % 2;
  return {(canvasWidth - width) / 2, static_cast<int>(cy) - half, width, 2 * half + 1};
}

void DrawEmblem(Canvas& c, const MarkArea& area, float radius, int emblem, Rgba ink, Rgba rim) {
  Canvas mark(area.width, area.height);
  DrawEmblemShape(mark, static_cast<float>(area.width) / 2, static_cast<float>(area.height) / 2, radius,
                  emblem % EmblemCount, ink);
  mark.Outline(rim);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width / 2; ++x) mark.Set(area.width - 1 - x, y, mark.Get(x, y));
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) c.Blend(area.left + x, area.top + y, mark.Get(x, y));
}

// Figures are laid out on a 64 x 112 grid, scaled to the canvas, and bob as they walk.
float FigureScale(const Canvas& c) { return std::min(c.Width() / 64.0f, c.Height() / 112.0f); }
float WalkStep(int frame) { return std::sin(static_cast<float>(frame) * 1.5707963f); }
float FigureTop(float s, int frame) { return 10 * s - std::fabs(WalkStep(frame)) * 2 * s; }
constexpr float ChestMark = 45, ChestMarkRadius = 5;

// Monsters: a body of radius r about (w / 2, h / 2 + 4), the mark on its belly kept inside
// every body shape, clear of the eyes.
float MonsterRadius(const Canvas& c) { return static_cast<float>(std::min(c.Width(), c.Height())) * 0.36f; }
float MonsterCentreY(const Canvas& c) { return static_cast<float>(c.Height()) / 2 + 4; }

// The body shapes: four the monsters share by type, and two of the last bosses' own, so
// that the last boss and the hidden dungeon's boss each look like no other.
constexpr int LordShape = 4, ShadeShape = 5;
constexpr int LastBoss = 34, HiddenBoss = 42;
int MonsterShape(int type) {
  if (type == LastBoss) return LordShape;
  if (type == HiddenBoss) return ShadeShape;
  return type % 4;
}
int MonsterHue(int type) {
  if (type == LastBoss) return 350;    // crimson
  if (type == HiddenBoss) return 265;  // the dark's violet
  return type * 47 + 10;
}
constexpr float BellyMark = 0.42f, BellyMarkRadius = 0.2f;

// The one pose for a member who is out of the fight for a while: knocked out, slowed,
// asleep, sulking, or waiting in the shop while the others try on what she cannot wear.
// So she kneels, slumped, her head bowed and her eyes shut, a hand on the ground: down,
// not dead, and still upright enough to read as the member she is, her mark on her chest.
void DrawFigureDown(Canvas& c, int character, Rgba body, Rgba dark, Rgba skin) {
  const float s = FigureScale(c);
  const float cx = static_cast<float>(c.Width()) / 2, ground = static_cast<float>(c.Height()) - 4 * s;
  // Points measured from where her standing legs end, in the standing figure's units; the
  // hem lies as low as her feet's rims.
  const auto at = [&](float x, float y) { return std::array<float, 2>{cx + x * s, ground + y * s}; };
  const auto line = [&](float x0, float y0, float x1, float y1, float thickness, Rgba ink) {
    const auto a = at(x0, y0), b = at(x1, y1);
    c.Line(a[0], a[1], b[0], b[1], thickness * s, ink);
  };
  const auto polygon = [&](std::initializer_list<float> xy, Rgba ink) {
    std::vector<float> points;
    bool isX = true;
    for (const float v : xy) {
      points.push_back(isX ? cx + v * s : ground + v * s);
      isX = !isX;
    }
    c.Polygon(points, ink);
  };
  // a heel showing behind her, tucked under the robe
  polygon({12, 2, 26, 2, 24, -6, 14, -7}, dark);
  // the robe: bowed shoulders, the waist, and the skirt spread on the ground round her knees
  polygon({-8, -45, 6, -46, 10, -35, 12, -25, 21, -8, 23, 2, -22, 2, -21, -8, -14, -15, -11, -26, -11, -37},
          body);
  polygon({-11, -27, 12, -27, 13, -23, -12, -23}, Shade(body, 1.4f));  // the belt
  // an arm hanging before her, its hand on the ground ahead of her knees
  line(-11, -38, -14, -21, 6, skin);
  line(-14, -21, -21, -5, 6, skin);
  // the head hangs forward and low, the hair falling over the brow
  const auto head = at(-6, -56), hair = at(-2, -62);
  c.Disc(head[0], head[1], 12 * s, skin);
  c.Ellipse(hair[0], hair[1], 13 * s, 8 * s, dark);
  line(-11, -63, -17, -52, 4, dark);
  line(-13, -52, -9, -51, 1.5f, Black);  // a shut eye
  c.Outline(Rgba{20, 20, 30, 255});
  const MarkArea chest = AreaAround(c.Width(), ground - 33 * s, ChestMarkRadius * s);
  DrawEmblem(c, chest, ChestMarkRadius * s, std::max(character, 0), White, Shade(body, 0.35f));
}

}  // namespace

MarkArea CharacterMarkArea(const Canvas& c, int frame) {
  const float s = FigureScale(c);
  return AreaAround(c.Width(), FigureTop(s, frame) + ChestMark * s, ChestMarkRadius * s);
}

MarkArea MonsterMarkArea(const Canvas& c) {
  const float r = MonsterRadius(c);
  return AreaAround(c.Width(), MonsterCentreY(c) + BellyMark * r, BellyMarkRadius * r);
}

void DrawCharacterMark(Canvas& c, int character, int cx, int cy, float radius, Rgba ink, Rgba rim) {
  MarkArea area = AreaAround(0, static_cast<float>(cy), radius);
  area.left = cx - area.width / 2;
  DrawEmblem(c, area, radius, std::max(character, 0), ink, rim);
}

Rgba CharacterColour(int character) {
  if (character == 8) return {150, 150, 170, 255};
  if (character < 0 || character > 10) return {128, 128, 128, 255};
  return Hue(Hues[static_cast<std::size_t>(character)], 0.65f, 0.9f);
}

void DrawCharacter(Canvas& c, int character, int motion, int frame) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float s = FigureScale(c);
  const float cx = w / 2;
  const Rgba body = CharacterColour(character);
  const Rgba dark = Shade(body, 0.45f);
  const Rgba skin{250, 220, 190, 255};
  const float step = WalkStep(frame);

  if (motion == 7) {
    DrawFigureDown(c, character, body, dark, skin);
    return;
  }
  const float top = FigureTop(s, frame);
  // legs
  c.Line(cx - 7 * s, top + 70 * s, cx - 7 * s - step * 5 * s, h - 4 * s, 7 * s, dark);
  c.Line(cx + 7 * s, top + 70 * s, cx + 7 * s + step * 5 * s, h - 4 * s, 7 * s, dark);
  // robe
  c.Polygon({cx - 12 * s, top + 28 * s, cx + 12 * s, top + 28 * s, cx + 20 * s, top + 78 * s, cx - 20 * s,
             top + 78 * s},
            body);
  // the belt follows the robe's sides, no wider than the body it girds
  const auto robeHalf = [](float y) { return 12 + 8 * (y - 28) / 50; };
  c.Polygon({cx - robeHalf(56) * s, top + 56 * s, cx + robeHalf(56) * s, top + 56 * s, cx + robeHalf(60) * s,
             top + 60 * s, cx - robeHalf(60) * s, top + 60 * s},
            Shade(body, 1.4f));
  // arms by pose
  const bool armsUp = motion == 8 || motion == 9 || motion == 10 || motion == 11;
  const bool strike = motion == 2 || motion == 3 || motion == 1;
  if (armsUp) {
    c.Line(cx - 10 * s, top + 32 * s, cx - 22 * s, top + 6 * s, 6 * s, skin);
    c.Line(cx + 10 * s, top + 32 * s, cx + 22 * s, top + 6 * s, 6 * s, skin);
    // the glow about the raised hand reaches no higher than her hair, which leaves the
    // room above her head to the turn marker
    c.RadialGlow(cx - 22 * s, top + 6 * s, 8 * s, WithAlpha(Hue(60 + frame * 30), 220));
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
  // with the robe's colour, a mark on the chest tells the characters apart at a glance
  DrawEmblem(c, CharacterMarkArea(c, frame), ChestMarkRadius * s, std::max(character, 0), White,
             Shade(body, 0.35f));
}

// A character stands as tall in the party's pictures (battle, slot list, shop) as in the
// field's figures (recruits, the keeper, the ending's lawn), so that no one reads as a
// child among adults. The party's pictures set the scale: the labels 45 px below her point
// and the turn marker 50 px above it leave her 93 px with her head raised in her walk, and
// her sword held high a pixel more.
constexpr int PersonGridHeight = 100, PersonGridWidth = 96;

void DrawPerson(Canvas& c, int character, int motion, int frame, int footY) {
  Canvas figure(PersonGridWidth, PersonGridHeight);
  DrawCharacter(figure, character, motion, frame);
  const int left = (c.Width() - PersonGridWidth) / 2, top = footY + 1 - PersonGridHeight;
  for (int y = 0; y < PersonGridHeight; ++y)
    for (int x = 0; x < PersonGridWidth; ++x) c.Blend(left + x, top + y, figure.Get(x, y));
}

Rgba MonsterColour(int type, bool boss) {
  return Hue(MonsterHue(type == 32 ? 31 : type), 0.6f, boss ? 0.7f : 0.85f);
}

void DrawMonster(Canvas& c, int drawnType, int motion, int frame, bool boss) {
  // The mirror witch's copies are her very image: which of the three is she must not show.
  const int type = drawnType == 32 ? 31 : drawnType;
  const float cx = static_cast<float>(c.Width()) / 2, cy = MonsterCentreY(c);
  const float r = MonsterRadius(c);
  const Rgba body = MonsterColour(type, boss);
  const Rgba dark = Shade(body, 0.5f);
  const float wobble = frame % 2 ? 2.0f : 0.0f;
  switch (MonsterShape(type)) {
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
      c.Star(cx, cy, r * (boss ? 0.98f : 1.05f), r * 0.7f, 9, body, frame * 0.1f);
      break;
    case 3:  // tall
      c.Ellipse(cx, cy, r * 0.6f, r + wobble, body);
      c.Line(cx - r * 0.5f, cy, cx - r * 1.0f, cy - r * 0.5f - wobble * 2, r * 0.18f, dark);
      break;
    case LordShape:  // horned, in a cape spread wide
      c.Polygon({cx - r * 1.15f, cy + r * 0.85f, cx - r * 0.35f, cy - r * 0.55f - wobble, cx + r * 0.35f,
                 cy - r * 0.55f - wobble, cx + r * 1.15f, cy + r * 0.85f},
                dark);
      c.Polygon({cx - r * 0.5f, cy + r * 0.9f, cx, cy - r * 0.7f, cx + r * 0.5f, cy + r * 0.9f}, body);
      c.Disc(cx, cy - r * 0.25f, r * 0.5f, body);
      c.Polygon({cx - r * 0.4f, cy - r * 0.55f, cx - r * 0.75f, cy - r * 1.05f, cx - r * 0.2f, cy - r * 0.7f},
                Rgba{235, 225, 200, 255});
      c.Polygon({cx + r * 0.4f, cy - r * 0.55f, cx + r * 0.75f, cy - r * 1.05f, cx + r * 0.2f, cy - r * 0.7f},
                Rgba{235, 225, 200, 255});
      break;
    default:  // a shade: a hooded cloak, ragged at the hem, over a pale glow
      c.RadialGlow(cx, cy, r * 1.1f, Rgba{150, 255, 200, 110});
      c.Polygon({cx - r * 0.55f, cy - r * 0.6f, cx + r * 0.55f, cy - r * 0.6f, cx + r * 0.95f, cy + r * 0.8f,
                 cx + r * 0.6f, cy + r * 0.66f + wobble, cx + r * 0.3f, cy + r * 0.9f, cx,
                 cy + r * 0.74f + wobble, cx - r * 0.3f, cy + r * 0.9f, cx - r * 0.6f,
                 cy + r * 0.66f + wobble, cx - r * 0.95f, cy + r * 0.8f},
                body);
      c.Disc(cx, cy - r * 0.45f, r * 0.55f, body);
      c.Ellipse(cx, cy - r * 0.2f, r * 0.45f, r * 0.32f, Rgba{20, 10, 30, 255});
      break;
  }
  // The crown sits low on a boss's head: the monster book shows her half as large again
  // with its level line just above her picture.
  if (boss) c.Star(cx, cy - r * 0.78f, r * 0.24f, r * 0.11f, 5, Rgba{255, 210, 40, 255});
  // eyes look left, the way enemies face
  c.Disc(cx - r * 0.35f, cy - r * 0.1f, r * 0.14f, White);
  c.Disc(cx - r * 0.42f, cy - r * 0.1f, r * 0.07f, Black);
  c.Disc(cx + r * 0.1f, cy - r * 0.1f, r * 0.14f, White);
  c.Disc(cx + r * 0.03f, cy - r * 0.1f, r * 0.07f, Black);
  if (motion == 1) c.Disc(cx, cy, r * 1.1f, Rgba{255, 255, 255, 90});  // struck
  c.Outline(Rgba{15, 10, 20, 255}, boss ? 2 : 1);
  // the body's shape, its colour and the mark on its belly together tell the types apart
  DrawEmblem(c, MonsterMarkArea(c), BellyMarkRadius * r, std::max(type, 0) / 4, Rgba{255, 255, 255, 235},
             Shade(dark, 0.6f));
}

}  // namespace demo
