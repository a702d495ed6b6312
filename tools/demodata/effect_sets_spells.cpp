/*
 * Draws the image sets of the battle's spells, particles, marks and notices from one fixed table.
 * AddSpellEffectSet looks a set number up in SpellSets, paints each frame with DrawSpellFrame on a
 * canvas of that set's size and stores it as a picture. It then writes one animation table with a
 * row of the set's ticks per frame. A number missing from the table returns false so the caller
 * draws it some other way. CheckSpellEffectSets walks SetsUsed and reports any set whose table is
 * missing, empty or on a layer outside -1 to 2, or whose first picture is missing.
 */
#include "effect_sets_spells.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "anim_csv.h"
#include "canvas.h"
#include "csv_text.h"

namespace demo {

namespace {

// The drawing recipe DrawSpellFrame switches on; several sets share a shape and differ only in
// colour, size and timing.
enum class Shape {
  Glow,
  Star,
  Sparkle,
  SpeedLines,
  Shard,
  Plus,
  Bubble,
  Zigzag,
  NoEntry,
  ArrowDown,
  Letter,
  Swirl,
  AuraColumn,
  Bolt,
  Cloud,
  Drop,
  Shield
};

// frames is both the number of pictures and the number of table rows, ticks is each row's
// duration, width and height size every frame's canvas, and letter is read only by Shape::Letter.
struct SpellSet {
  int number;
  Shape shape;
  Rgba colour;
  int frames, ticks, width, height;
  const char* letter = "";
};

// Stored pictures face left; streaks and shards point that way.
constexpr std::array<SpellSet, 28> SpellSets{{
    {35, Shape::Sparkle, {170, 230, 255, 255}, 2, 3, 32, 32},       // ice sparkle
    {37, Shape::Star, {255, 250, 200, 255}, 4, 3, 128, 128},        // ray-burst flash
    {63, Shape::SpeedLines, {200, 240, 255, 255}, 2, 3, 160, 48},   // speed streak
    {84, Shape::Shard, {210, 230, 255, 255}, 1, 8, 96, 24},         // shard of the fan
    {126, Shape::Plus, {120, 255, 140, 255}, 2, 4, 48, 48},         // regeneration
    {136, Shape::Bubble, {170, 60, 210, 255}, 2, 6, 64, 64},        // poison
    {137, Shape::Zigzag, {255, 230, 40, 255}, 2, 3, 48, 48},        // paralysis
    {138, Shape::NoEntry, {230, 40, 60, 255}, 1, 8, 64, 64},        // seal
    {139, Shape::ArrowDown, {80, 140, 255, 255}, 1, 8, 48, 64},     // stat down
    {148, Shape::Shield, {150, 190, 255, 255}, 1, 8, 96, 112},      // guard shield, defence notices
    {177, Shape::Glow, {255, 60, 60, 255}, 2, 3, 48, 48},           // HP drain
    {178, Shape::Glow, {80, 120, 255, 255}, 2, 3, 48, 48},          // SP drain
    {179, Shape::Letter, {200, 220, 255, 255}, 1, 8, 48, 48, "Z"},  // sleeping
    {187, Shape::Swirl, {60, 50, 80, 255}, 2, 8, 64, 48},           // blind
    {188, Shape::AuraColumn, {255, 110, 40, 255}, 2, 6, 128, 176},  // power up
    {189, Shape::AuraColumn, {60, 110, 255, 255}, 2, 6, 128, 176},  // power down
    {190, Shape::Star, {255, 150, 220, 255}, 2, 4, 48, 48},         // sleep cloud sparkle
    {193, Shape::Glow, {255, 255, 190, 255}, 1, 8, 256, 256},       // lightning flash
    {194, Shape::Bolt, {255, 255, 150, 255}, 2, 2, 64, 256},        // bolt
    {195, Shape::Glow, {255, 240, 120, 255}, 1, 8, 96, 96},         // bolt glow
    {196, Shape::Glow, {255, 255, 255, 255}, 1, 8, 128, 128},       // bolt glow
    {197, Shape::Sparkle, {255, 255, 120, 255}, 2, 2, 32, 32},      // bolt spark
    {200, Shape::Letter, {255, 230, 60, 255}, 1, 8, 48, 48, "?"},   // confusion
    {201, Shape::Cloud, {255, 170, 220, 255}, 2, 5, 96, 64},        // confusion smoke
    {232, Shape::Drop, {120, 200, 255, 255}, 2, 4, 32, 48},         // heal drops, variant 2
    {233, Shape::Glow, {150, 210, 255, 255}, 2, 3, 96, 96},         // heal flash, variant 2
    {234, Shape::Drop, {120, 255, 160, 255}, 2, 4, 32, 48},         // heal drops, variant 1
    {235, Shape::Glow, {140, 255, 170, 255}, 2, 3, 96, 96},         // heal flash, variant 1
}};

// The sets the spells, particles, marks and notices give (with the general ones they
// share), for the checks.
constexpr std::array<int, 48> SetsUsed{
    0,   1,   7,   19,  20,  21,  26,  27,  29,  33,  35,  37,  38,  54,  55,  63,
    84,  85,  125, 126, 134, 135, 136, 137, 138, 139, 147, 148, 149, 177, 178, 179,
    185, 187, 188, 189, 190, 193, 194, 195, 196, 197, 200, 201, 232, 233, 234, 235,
};

// Linear search over the table; numbers it lacks, such as 0 or 125, give nullptr, which
// AddSpellEffectSet turns into false.
const SpellSet* SpellSetOf(int number) {
  for (const SpellSet& s : SpellSets) {
    if (s.number == number) return &s;
  }
  return nullptr;
}

void DrawSpellFrame(Canvas& c, const SpellSet& s, int frame) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  // t runs from 0 on the first frame to 1 on the last, so a two-frame set gets 0 then 1; one-frame
  // sets stay at 0 instead of dividing by zero.
  const float t = s.frames > 1 ? static_cast<float>(frame) / static_cast<float>(s.frames - 1) : 0.0f;
  // A brighter tint of the set's colour for highlights, as the darker shades elsewhere use factors
  // below 1.
  const Rgba light = Shade(s.colour, 1.5f);
  switch (s.shape) {
    case Shape::Glow:
      c.RadialGlow(cx, cy, r, s.colour);
      c.Disc(cx, cy, r * (0.25f + 0.1f * t), WithAlpha(light, 220));
      break;
    case Shape::Star:
      c.RadialGlow(cx, cy, r * 0.8f, WithAlpha(s.colour, 150));
      c.Star(cx, cy, r * 0.95f, r * 0.18f, 8, light, t * 0.4f);
      break;
    case Shape::Sparkle: c.Star(cx, cy, r * (0.95f - 0.25f * t), r * 0.22f, 4, light, t); break;
    case Shape::SpeedLines:
      for (int k = 0; k < 3; ++k) {
        const float y = h * (0.25f + 0.25f * k);
        // Each streak's start steps along three positions as the frame changes: for set 63 (160
        // wide), streak 0 starts at 16 px on frame 0 and at 40 px on frame 1, so the lines seem to
        // move.
        const float from = w * (0.1f + 0.15f * ((k + frame) % 3));
        c.Line(from, y, w - 4, y, 3, WithAlpha(s.colour, static_cast<std::uint8_t>(230 - 50 * k)));
      }
      // The point sits at the left edge because stored pictures face left.
      c.Polygon({2, cy, w * 0.22f, cy - h * 0.3f, w * 0.22f, cy + h * 0.3f}, light);
      break;
    case Shape::Shard:
      c.Polygon({1, cy, w * 0.35f, 2, w - 2, cy, w * 0.35f, h - 2}, s.colour);
      c.Line(4, cy, w - 6, cy, 2, White);
      c.Outline(Rgba{40, 60, 100, 255});
      break;
    case Shape::Plus:
      c.RadialGlow(cx, cy, r, WithAlpha(s.colour, 140));
      c.FillRect(static_cast<int>(cx - r * 0.15f), static_cast<int>(cy - r * 0.7f),
                 static_cast<int>(r * 0.3f), static_cast<int>(r * 1.4f), light);
      c.FillRect(static_cast<int>(cx - r * 0.7f), static_cast<int>(cy - r * 0.15f),
                 static_cast<int>(r * 1.4f), static_cast<int>(r * 0.3f), light);
      break;
    case Shape::Bubble:
      c.Disc(cx, cy + 4, r * 0.6f, s.colour);
      c.Disc(cx - r * 0.2f, cy - r * 0.1f, r * 0.15f, WithAlpha(White, 200));
      // The two small bubbles move 0.1 r per frame, one up and one down, so the two frames
      // alternate.
      c.Disc(cx + r * 0.55f, cy - r * (0.55f + 0.1f * frame), r * 0.18f, s.colour);
      c.Disc(cx - r * 0.6f, cy - r * (0.5f - 0.1f * frame), r * 0.12f, s.colour);
      c.Outline(Rgba{50, 10, 70, 255});
      break;
    case Shape::Zigzag:
      c.Polygon(
          {w * 0.6f, 2, w * 0.2f, cy + 2, w * 0.5f, cy, w * 0.35f, h - 2, w * 0.8f, cy - 4, w * 0.5f, cy - 2},
          frame ? light : s.colour);
      c.Outline(Rgba{90, 60, 0, 255});
      break;
    case Shape::NoEntry:
      c.Ring(cx, cy, r * 0.8f, r * 0.18f, s.colour);
      c.Line(cx - r * 0.55f, cy + r * 0.55f, cx + r * 0.55f, cy - r * 0.55f, r * 0.18f, s.colour);
      c.Outline(Rgba{60, 0, 10, 255});
      break;
    case Shape::ArrowDown:
      c.FillRect(static_cast<int>(cx - w * 0.15f), 2, static_cast<int>(w * 0.3f), static_cast<int>(h * 0.5f),
                 s.colour);
      c.Polygon({w * 0.08f, h * 0.48f, w * 0.92f, h * 0.48f, cx, h - 2}, s.colour);
      c.Outline(Rgba{10, 20, 70, 255});
      break;
    case Shape::Letter:
      c.RadialGlow(cx, cy, r, WithAlpha(s.colour, 90));
      c.TextCentred(static_cast<int>(cx), static_cast<int>(cy), s.letter, 5, s.colour);
      c.Outline(Rgba{20, 20, 40, 255});
      break;
    case Shape::Swirl:
      c.Ellipse(cx, cy, w * 0.45f, h * 0.4f, WithAlpha(s.colour, 220));
      // The ring moves from 8 px left of centre on frame 0 to 8 px right on frame 1.
      c.Ring(cx - 8 + 16 * frame, cy, h * 0.2f, 3, Rgba{150, 140, 170, 255});
      break;
    case Shape::AuraColumn:
      c.VerticalGradient(static_cast<int>(w * 0.15f), 0, static_cast<int>(w * 0.7f), c.Height(),
                         WithAlpha(s.colour, 0), WithAlpha(s.colour, 200));
      c.Ellipse(cx, h * 0.85f, w * 0.45f, h * 0.12f, WithAlpha(light, 180));
      c.Ring(cx, h * 0.85f, w * (0.12f + 0.06f * frame), 3, WithAlpha(White, 160));
      break;
    case Shape::Bolt: {
      std::vector<float> xy;
      // The polygon runs down the left edge through nine points at ±12 px, then back up the right
      // edge 14 px further over, making a zigzag band. Adding frame flips which side each point
      // takes: on frame 0, point 0 is at cx - 12 and point 1 at cx + 12.
      for (int k = 0; k <= 8; ++k) xy.insert(xy.end(), {cx + ((k + frame) % 2 ? 12.0f : -12.0f), h * k / 8});
      for (int k = 8; k >= 0; --k)
        xy.insert(xy.end(), {cx + ((k + frame) % 2 ? 12.0f : -12.0f) + 14, h * k / 8});
      c.RadialGlow(cx, cy, r, WithAlpha(s.colour, 120));
      c.Polygon(xy, light);
      break;
    }
    case Shape::Cloud:
      for (int k = 0; k < 4; ++k) {
        // Neighbouring puffs sit 0 or 6 px lower, and the pattern swaps each frame, since % binds
        // before *.
        c.RadialGlow(w * (0.25f + 0.17f * k), cy + (k + frame) % 2 * 6, h * 0.45f, WithAlpha(s.colour, 200));
      }
      break;
    case Shape::Drop:
      c.Disc(cx, cy + h * 0.12f, w * 0.3f, s.colour);
      c.Polygon({cx, h * 0.05f, cx + w * 0.28f, cy + h * 0.1f, cx - w * 0.28f, cy + h * 0.1f}, s.colour);
      c.Disc(cx - w * 0.1f, cy + h * 0.08f, w * 0.08f, White);
      break;
    case Shape::Shield:
      c.Polygon(
          {w * 0.1f, h * 0.1f, w * 0.9f, h * 0.1f, w * 0.85f, h * 0.55f, cx, h - 3, w * 0.15f, h * 0.55f},
          WithAlpha(s.colour, 220));
      c.Line(cx, h * 0.15f, cx, h * 0.85f, 4, WithAlpha(White, 220));
      c.Outline(Rgba{30, 50, 110, 255}, 2);
      break;
  }
}

}  // namespace

bool AddSpellEffectSet(DataSet& set, int number) {
  const SpellSet* s = SpellSetOf(number);
  if (!s) return false;
  Motion motion;
  for (int f = 0; f < s->frames; ++f) {
    FrameRow row;  // layer 1, no box
    row.ticks = s->ticks;
    motion.push_back(row);
    Canvas c(s->width, s->height);
    DrawSpellFrame(c, *s, f);
    // Frame f of set n becomes effectNN_FF; three-digit numbers such as 126 print in full, giving
    // effect126_00.png.
    set.AddPng(Format("img/effect/effect%02d_%02d.png", number, f), c);
  }
  // The table holds a single motion. Its name must match the one CheckSpellEffectSets looks up.
  set.AddText(Format("img/effect/Effect%02dAnime.csv", number), AnimCsv({motion}));
  return true;
}

std::vector<std::string> CheckSpellEffectSets(const DataSet& set) {
  std::vector<std::string> out;
  // SetsUsed also lists sets this file does not draw, such as 0, 1 and 7, so the check covers
  // everything these effects give, wherever it was drawn.
  for (const int number : SetsUsed) {
    const std::string name = Format("img/effect/Effect%02dAnime.csv", number);
    const auto it = set.files.find(name);
    if (it == set.files.end()) {
      out.push_back("missing " + name);
      continue;
    }
    std::vector<std::string> ignored;
    const std::vector<std::string> cells =
        ReadCells(name, std::string(it->second.begin(), it->second.end()), 2, ignored, true);
    // A first cell of "/" counts the same as no rows at all.
    if (cells.empty() || cells[0] == "/") {
      // Set 0 is the invisible carrier of emitters: an empty set is what it should be.
      if (number != 0) out.push_back(name + ": no frames, so the effect shows nothing");
      continue;
    }
    // strtol reads the first cell as a decimal layer. Text that is not a number reads as 0, which
    // passes the range check.
    const long layer = std::strtol(cells[0].c_str(), nullptr, 10);
    if (layer < -1 || layer > 2)
      out.push_back(Format("%s: layer %ld is never drawn in a battle", name.c_str(), layer));
    // Only the first frame's picture is checked for; later frames are not.
    if (!set.Has(Format("img/effect/effect%02d_00.png", number)))
      out.push_back(Format("missing effect%02d_00.png", number));
  }
  // An empty result means every set in SetsUsed passed.
  return out;
}

}  // namespace demo
