// Pictures for the attack shows' own image sets: curtains, fans, blades, the axe, the
// fist, dolls, shots and halos, the summons' signs, capsules, notes and pillars.
#include "effect_sets_attacks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "anim_csv.h"
#include "canvas.h"
#include "figures.h"

namespace demo {

namespace {

// Each value selects one drawing branch in Draw.
enum class Shape {
  SummonCircle,
  Shard,
  Spark,
  Rock,
  Crescent,
  Streak,
  Dust,
  Silhouette,
  Curtain,
  FanBlade,
  Axe,
  Sign,
  RisingFigure,
  DarkCloud,
  Note,
  Capsule,
  Pillar,
  Eye,
  Fist,
  Doll,
  ShotOrb,
  Halo,
  PoisonOrb,
  Spear
};

// set is the effect set number this entry replaces. The other fields mean the same as in the
// general looks: pictures, ticks per motion row, and canvas size.
struct AttackSet {
  int set;
  Shape shape;
  int frames, ticks, width, height;
};

// The sets only the attack shows use; shared ones keep the general looks.
constexpr AttackSet AttackSets[] = {
    {70, Shape::SummonCircle, 2, 8, 256, 256}, {71, Shape::Shard, 2, 4, 40, 96},
    {78, Shape::Spark, 4, 3, 32, 32},          {79, Shape::Spark, 4, 3, 32, 32},
    {82, Shape::Rock, 2, 6, 96, 96},           {151, Shape::Crescent, 2, 4, 128, 128},
    {159, Shape::Streak, 2, 4, 160, 16},       {160, Shape::Dust, 4, 4, 96, 48},
    {169, Shape::Silhouette, 1, 8, 96, 128},   {173, Shape::Curtain, 1, 8, 520, 300},
    {174, Shape::Curtain, 1, 8, 520, 300},     {175, Shape::FanBlade, 2, 4, 48, 16},
    {176, Shape::FanBlade, 2, 4, 48, 16},      {186, Shape::Axe, 1, 8, 96, 96},
    {191, Shape::Streak, 2, 4, 160, 16},       {192, Shape::Streak, 2, 4, 160, 16},
    {202, Shape::Sign, 2, 6, 160, 160},        {220, Shape::RisingFigure, 1, 8, 360, 480},
    {230, Shape::DarkCloud, 4, 5, 96, 64},     {236, Shape::Note, 2, 6, 40, 56},
    {237, Shape::Capsule, 2, 6, 72, 40},       {238, Shape::Pillar, 2, 4, 160, 720},
    {239, Shape::Eye, 1, 8, 256, 144},         {240, Shape::Eye, 1, 8, 256, 144},
    {241, Shape::Fist, 2, 4, 200, 140},        {242, Shape::Doll, 2, 8, 80, 112},
    {243, Shape::Doll, 2, 8, 80, 112},         {244, Shape::ShotOrb, 2, 4, 128, 128},
    {245, Shape::Halo, 2, 4, 192, 192},        {246, Shape::PoisonOrb, 2, 4, 40, 40},
    {248, Shape::Curtain, 1, 8, 520, 300},     {249, Shape::Spear, 2, 4, 420, 48},
};

// Every set an attack show gives itself, and the frames the ones that end on a frame
// number need.
constexpr int SetsShown[] = {1,   7,   8,   34,  40,  52,  55,  58,  70,  71,  72,  78,  79,  82,  122,
                             134, 135, 150, 151, 154, 155, 156, 157, 158, 159, 160, 169, 172, 173, 174,
                             175, 176, 186, 191, 192, 202, 208, 209, 210, 211, 212, 213, 214, 215, 216,
                             217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 228, 229, 230, 236, 237,
                             238, 239, 240, 241, 242, 243, 244, 245, 246, 248, 249, 250};

// Sets 8 and 250 must have at least 4 frames in their first motion. Every other set needs 1.
int FramesNeeded(int set) { return set == 8 || set == 250 ? 4 : 1; }

// r is half the shorter side, for example 20 on the 40 x 96 shard. Most shapes have 1 or 2 frames,
// so frame is usually 0 or 1. Spark, Dust and DarkCloud reach frame 3.
void Draw(Canvas& c, const AttackSet& s, int frame) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  const Rgba colour = Hue(s.set * 37, 0.7f, 1.0f);
  switch (s.shape) {
    case Shape::SummonCircle:
      c.Ring(cx, cy, r - 4, 4, Rgba{200, 120, 255, 230});
      c.Ring(cx, cy, r * 0.7f, 2, Rgba{200, 120, 255, 200});
      c.Star(cx, cy, r * 0.68f, r * 0.26f, 6, Rgba{160, 80, 240, 150}, static_cast<float>(frame));
      break;
    case Shape::Shard:
      c.Polygon({cx, 2, w - 4, cy, cx, h - 2, 4, cy}, Rgba{170, 230, 255, 240});
      c.Line(cx, 6, cx, h - 6, 2, White);
      break;
    case Shape::Spark:
      // On 32 x 32 (r = 16), the outer radius shrinks from 15.2 on frame 0 to 8 on frame 3.
      c.Star(cx, cy, r * (0.95f - 0.15f * frame), r * 0.2f, 4, Shade(colour, 1.4f),
             static_cast<float>(frame) * 0.3f);
      break;
    case Shape::Rock:
      c.RadialGlow(cx, cy, r, Rgba{255, 120, 40, 140});
      c.Polygon({cx - r * 0.6f, cy - r * 0.3f, cx, cy - r * 0.6f, cx + r * 0.6f, cy - r * 0.2f, cx + r * 0.4f,
                 cy + r * 0.5f, cx - r * 0.4f, cy + r * 0.55f},
                Rgba{120, 90, 70, 255});
      c.Outline(Black);
      break;
    case Shape::Crescent:
      c.Disc(cx, cy, r * 0.9f, Rgba{190, 255, 220, 200});
      // Clearing every pixel within 0.8r of a point 0.35r right of centre leaves a crescent. On
      // 128 x 128 (r = 64), the disc has radius 57.6 and the cut circle has radius 51.2, centred
      // at x = 86.4.
      for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
          const float dx = x - (cx + r * 0.35f), dy = y - cy;
          if (dx * dx + dy * dy < r * r * 0.64f) c.Set(x, y, Clear);
        }
      break;
    case Shape::Streak:
      c.VerticalGradient(0, c.Height() / 3, c.Width(), c.Height() / 3, WithAlpha(colour, 200),
                         WithAlpha(White, 230));
      // The centre line is 3 pixels thick on frame 0 and 4 on frame 1.
      c.Line(w * 0.05f, cy, w - 4, cy, 3 + frame, White);
      break;
    case Shape::Dust:
      for (int k = 0; k < 5; ++k)
        c.RadialGlow(w * (0.15f + 0.17f * k), cy + ((k + frame) % 2) * 8 - 4, h * 0.4f,
                     Rgba{200, 170, 120, 170});
      break;
    case Shape::Silhouette: DrawCharacter(c, 0, 0, 0); break;
    case Shape::Curtain:
      c.VerticalGradient(0, 0, c.Width(), c.Height(), WithAlpha(colour, 230),
                         WithAlpha(Shade(colour, 0.4f), 230));
      // Shown turned by about 90 degrees, so the folds run along the picture's width.
      for (int k = 1; k < 6; ++k)
        c.Line(0, h * k / 6, w, h * k / 6 + 8, 4, WithAlpha(Shade(colour, 0.6f), 255));
      c.FrameRect(0, 0, c.Width(), c.Height(), Rgba{255, 220, 120, 255}, 4);
      break;
    case Shape::FanBlade:
      c.Polygon({2, cy, w * 0.7f, 2, w - 2, cy, w * 0.7f, h - 2}, Shade(colour, 1.3f));
      c.Outline(Black);
      break;
    case Shape::Axe:
      c.Line(w * 0.2f, h * 0.85f, w * 0.7f, h * 0.2f, 6, Rgba{130, 80, 40, 255});
      c.Polygon({w * 0.45f, h * 0.1f, w * 0.95f, h * 0.15f, w * 0.85f, h * 0.55f}, Rgba{200, 200, 215, 255});
      c.Outline(Black);
      break;
    case Shape::Sign:
      c.Ring(cx, cy, r - 6, 6, Rgba{255, 60, 60, 255});
      c.Line(cx - r * 0.5f, cy, cx + r * 0.5f, cy, 8, Rgba{255, 60, 60, 255});
      c.TextCentred(static_cast<int>(cx), static_cast<int>(cy - r * 0.35f), "1/2", 3, White);
      break;
    case Shape::RisingFigure: {
      Canvas body(96, 128);
      DrawCharacter(body, 2, 0, frame);
      for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) c.Blend(x, y, body.Get(x * 96 / c.Width(), y * 128 / c.Height()));
      c.RadialGlow(cx, cy, r, Rgba{255, 255, 200, 60});
      break;
    }
    case Shape::DarkCloud:
      for (int k = 0; k < 4; ++k)
        c.RadialGlow(w * (0.2f + 0.2f * k), cy + (k % 2) * 6, h * 0.45f, Rgba{120, 60, 200, 200});
      break;
    case Shape::Note:
      c.Ellipse(w * 0.35f, h * 0.78f, w * 0.28f, h * 0.14f, colour);
      c.Line(w * 0.6f, h * 0.75f, w * 0.6f, 4, 4, colour);
      c.Line(w * 0.6f, 4, w * 0.95f, h * 0.2f + frame * 3, 4, colour);
      c.Outline(Black);
      break;
    case Shape::Capsule:
      c.Ellipse(cx, cy, w * 0.46f, h * 0.42f, Rgba{240, 80, 80, 255});
      // Clearing the right half leaves half a red capsule. Frame 1 then lays a white wash of alpha
      // 160 over the whole ellipse, including the cleared half. On frame 0 the wash has alpha 0.
      c.FillRect(c.Width() / 2, 2, c.Width() / 2 - 4, c.Height() - 4, Clear);
      c.Ellipse(cx, cy, w * 0.46f, h * 0.42f, WithAlpha(White, static_cast<std::uint8_t>(frame ? 160 : 0)));
      c.Outline(Black);
      break;
    case Shape::Pillar:
      c.VerticalGradient(0, 0, c.Width(), c.Height(), Rgba{255, 255, 220, 60}, Rgba{255, 255, 220, 230});
      // The white core is 20 pixels wide on frame 0 and 28 on frame 1, centred on the pillar.
      c.FillRect(c.Width() / 2 - 10 - frame * 4, 0, 20 + frame * 8, c.Height(), WithAlpha(White, 240));
      break;
    case Shape::Eye:
      c.Ellipse(cx, cy, w * 0.46f, h * 0.4f, Rgba{250, 240, 220, 255});
      // Set 239 draws an open eye with a disc; set 240 draws a line across the eye instead.
      if (s.set == 239)
        c.Disc(cx, cy, h * 0.3f, Rgba{200, 30, 120, 255});
      else
        c.Line(w * 0.1f, cy, w * 0.9f, cy, 6, Rgba{90, 30, 60, 255});
      c.Outline(Rgba{90, 30, 60, 255}, 3);
      break;
    case Shape::Fist:
      c.Ellipse(w * 0.35f, cy, w * 0.3f, h * 0.4f, Rgba{230, 180, 140, 255});
      // A red band across the right four tenths, at the middle third of the height.
      c.FillRect(c.Width() * 6 / 10, c.Height() / 3, c.Width() * 4 / 10, c.Height() / 3,
                 Rgba{180, 60, 40, 255});
      for (int k = 0; k < 4; ++k)
        c.Line(w * 0.12f, h * (0.22f + 0.18f * k), w * 0.4f, h * (0.22f + 0.18f * k), 2, Black);
      c.Outline(Black);
      break;
    case Shape::Doll:
      c.Disc(cx, h * 0.28f, w * 0.25f, Rgba{250, 220, 200, 255});
      c.Polygon({cx, h * 0.42f, w * 0.9f, h - 4, w * 0.1f, h - 4},
                s.set == 242 ? Rgba{200, 40, 60, 255} : Rgba{40, 80, 200, 255});
      c.Disc(cx - 6, h * 0.26f, 3, Black);
      c.Disc(cx + 6, h * 0.26f + frame, 3, Black);
      c.Outline(Black);
      break;
    case Shape::ShotOrb:
      c.RadialGlow(cx, cy, r, Rgba{255, 120, 220, 220});
      c.Disc(cx, cy, r * (0.35f + 0.05f * frame), White);
      break;
    case Shape::Halo: c.Ring(cx, cy, r * (0.85f + 0.05f * frame), 6, Rgba{255, 180, 240, 200}); break;
    case Shape::PoisonOrb:
      c.RadialGlow(cx, cy, r, Rgba{120, 255, 80, 220});
      c.Disc(cx, cy, r * 0.4f, Rgba{60, 160, 30, 255});
      break;
    case Shape::Spear:
      c.Line(w * 0.15f, cy, w - 4, cy, 6, Rgba{150, 100, 50, 255});
      c.Polygon({2, cy, w * 0.18f, cy - h * 0.4f, w * 0.15f, cy, w * 0.18f, cy + h * 0.4f},
                Rgba{220, 230, 250, 255});
      // The glow at the spear's point shows on frame 1 only.
      if (frame) c.RadialGlow(w * 0.1f, cy, h * 0.5f, Rgba{255, 255, 200, 160});
      c.Outline(Black);
      break;
  }
}

// A missing path gives an empty string.
std::string TextOf(const DataSet& set, const std::string& path) {
  const auto it = set.files.find(path);
  return it == set.files.end() ? std::string() : std::string(it->second.begin(), it->second.end());
}

// Frames of the first motion: lines after the two header lines, up to the first '/'.
int FirstMotionFrames(const std::string& csv) {
  int line = 0, frames = 0;
  std::size_t start = 0;
  while (start < csv.size()) {
    std::size_t end = csv.find('\n', start);
    if (end == std::string::npos) end = csv.size();
    const std::string row = csv.substr(start, end - start);
    start = end + 1;
    if (line++ < 2 || row.empty()) continue;
    if (row[0] == '/') break;
    ++frames;
  }
  return frames;
}

}  // namespace

// Returns false, adding nothing, when n is not in AttackSets. Otherwise it adds the set's pictures
// and its one-motion CSV under the same paths the general sets use.
bool AddAttackEffectSet(DataSet& set, int n) {
  const AttackSet* s = std::find_if(std::begin(AttackSets), std::end(AttackSets),
                                    [n](const AttackSet& a) { return a.set == n; });
  if (s == std::end(AttackSets)) return false;
  Motion motion;
  for (int f = 0; f < s->frames; ++f) {
    FrameRow row;  // layer 1, no box: centred spawns must not be shifted
    row.ticks = s->ticks;
    motion.push_back(row);
    Canvas c(s->width, s->height);
    Draw(c, *s, f);
    set.AddPng(Format("img/effect/effect%02d_%02d.png", n, f), c);
  }
  set.AddText(Format("img/effect/Effect%02dAnime.csv", n), AnimCsv({motion}));
  return true;
}

// Looks only at the built files. It does not check which builder produced them.
std::vector<std::string> CheckAttackEffectSets(const DataSet& set) {
  std::vector<std::string> out;
  for (const int n : SetsShown) {
    // A set with no CSV counts 0 frames and is reported as too short.
    const int frames = FirstMotionFrames(TextOf(set, Format("img/effect/Effect%02dAnime.csv", n)));
    if (frames < FramesNeeded(n)) {
      out.push_back(
          Format("effect set %d: %d frames, but an attack show needs %d", n, frames, FramesNeeded(n)));
      continue;
    }
    const std::string first = Format("img/effect/effect%02d_00.png", n);
    const auto it = set.files.find(first);
    int w = 0, h = 0;
    // A missing first picture, or bytes that are not a PNG, leave w and h at 0 and are reported
    // below, just like a 1 x 1 picture.
    if (it != set.files.end()) PngSize(it->second, w, h);
    // The 1 x 1 picture is the invisible carrier: an attack show drawn with it shows nothing.
    if (w * h <= 1) out.push_back(Format("effect set %d: an attack show would draw nothing", n));
  }
  return out;
}

}  // namespace demo
