// The 256 effect image sets: sparks, flashes, rings, figures and field objects.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "anim_csv.h"
#include "data_set.h"
#include "effect_sets_attacks.h"
#include "effect_sets_spells.h"
#include "figures.h"
#include "picture_layout.h"

namespace demo {

namespace {

// Each value selects one drawing branch in DrawSetFrame.
enum class Look {
  Empty,
  Blob,
  Streak,
  Orb,
  Spark,
  Flash,
  Aura,
  Ring,
  Drop,
  Flame,
  Puff,
  Comet,
  Sparkle,
  WipeBar,
  Beam,
  Label,
  Figure,
  Fairy,
  Shadow,
  Stone,
  Remnant,
  Barrier,
  SavePoint,
  Exit,
  Eye,
  White,
  BossFigure,
  Servant,
  Monster,
  Blade,
  Cloud,
  Debris,
  Wave,
  Sign,
  Petal,
  HiddenMark
};

// frames is the number of pictures and motion rows. ticks is each row's duration. width and height
// size every frame's canvas. label is drawn only by Look::Label.
struct SetLook {
  Look look;
  int frames;
  int ticks;
  int width, height;
  const char* label = "";
};

// Gives the look for an effect set number from 0 to 255. Sets that AddAttackEffectSet or
// AddSpellEffectSet claim (159, 160 and 230, for example, are in the attack table) are not drawn
// from these entries. EffectSetShowsFigure still reads them.
SetLook LookOf(int set) {
  switch (set) {
    case 0: return {Look::Empty, 1, 4, 1, 1};
    case 1: return {Look::Blob, 4, 4, 48, 48};
    case 7:
    case 159: return {Look::Streak, 4, 3, 16, 64};
    case 8: return {Look::Orb, 6, 3, 32, 32};
    case 13: return {Look::Spark, 10, 2, 64, 64};
    case 17:
    case 27:
    case 29: return {Look::Flash, 4, 3, 96, 96};
    case 19:
    case 85: return {Look::Aura, 4, 4, 96, 96};
    case 20:
    case 110:
    case 125: return {Look::Ring, 6, 3, 96, 96};
    case 21:
    case 38:
    case 160: return {Look::Puff, 4, 4, 48, 48};
    case 26:
    case 232:
    case 233: return {Look::Drop, 4, 4, 32, 48};
    case 33: return {Look::Flame, 4, 3, 48, 64};
    case 40: return {Look::Comet, 4, 3, 64, 64};
    case 52:
    case 54:
    case 55:
    case 111: return {Look::Sparkle, 4, 3, 32, 32};
    // The falling stars of a star rain, and the mark of the hidden dungeon cleared, which
    // the save slots show from the first frame at 0.29 times its size: large, so that a
    // bold star and its rim still read there, about 28 px across.
    case 58: return {Look::HiddenMark, 4, 3, 96, 96};
    case 109: return {Look::SavePoint, 4, 8, 64, 96};
    case 122: return {Look::Orb, 4, 4, 48, 48};
    case 123: return {Look::Label, 1, 8, 112, 36, "SAVE"};
    case 124: return {Look::Beam, 4, 3, 64, 160};
    case 134:
    case 135: return {Look::Eye, 2, 10, 40, 28};
    case 146: return {Look::Label, 1, 8, 96, 36, "MISS"};
    case 147: return {Look::Ring, 4, 4, 128, 128};
    case 148:
    case 157:
    case 158:
    case 185: return {Look::Cloud, 4, 5, 96, 64};
    case 149: return {Look::Orb, 1, 8, 40, 40};
    case 150:
    case 155:
    case 156: return {Look::Blade, 4, 3, 96, 24};
    case 152: return {Look::WipeBar, 1, 8, 1280, 40};
    case 153: return {Look::Exit, 4, 6, 64, 96};
    case 154:
    case 209:
    case 210: return {Look::Beam, 4, 3, 1280, 96};
    case 161:
    case 162:
    case 163:
    case 164:
    case 165:
    case 166:
    case 167:
    case 168: return {Look::Figure, 4, 8, 96, 128};
    case 170: return {Look::Petal, 4, 5, 24, 24};
    case 180: return {Look::Stone, 1, 8, 72, 64};
    case 181: return {Look::Remnant, 1, 8, 72, 40};
    case 182: return {Look::Fairy, 4, 6, 64, 64};
    case 183:
    case 219: return {Look::Shadow, 1, 8, 80, 28};
    case 184: return {Look::Figure, 4, 8, 96, 128};
    case 198: return {Look::White, 1, 8, 2, 2};
    case 199: return {Look::Barrier, 1, 8, 64, 72};
    case 203:
    case 247: return {Look::BossFigure, 4, 8, 160, 200};
    case 204:
    case 205:
    case 206:
    case 207: return {Look::Servant, 4, 8, BossPictureSize, 128};
    case 208: return {Look::Wave, 4, 4, 128, 64};
    case 211:
    case 212:
    case 213:
    case 214:
    case 215:
    case 216:
    case 217:
    case 218: return {Look::Sign, 2, 6, 128, 128};
    case 221:
    case 222:
    case 223:
    case 224:
    case 225:
    case 226:
    case 228:
    case 229:
    case 230:
    case 231: return {Look::Monster, 2, 10, 200, 200};
    case 250: return {Look::Debris, 4, 4, 32, 32};
    default: break;
  }
  // Everything else cycles through the small looks, so neighbouring sets differ.
  constexpr Look Cycle[] = {Look::Spark, Look::Ring,  Look::Flash, Look::Sparkle, Look::Orb,
                            Look::Comet, Look::Flame, Look::Puff,  Look::Aura,    Look::Drop};
  // For example, set 3 gives Cycle[3], a Sparkle, and set 200 gives Cycle[0], a Spark. Every such
  // set has 4 frames of 4 ticks on 64 x 64.
  return {Cycle[set % 10], 4, 4, 64, 64};
}

// Who a figure set shows: 161..168 the characters 0..7, 184 character 8.
int FigureCharacter(int set) {
  // 161 gives 0 and 168 gives 7. Any set outside these gives 0.
  if (set >= 161 && set <= 168) return set - 161;
  if (set == 184) return 8;
  return 0;
}

// The last boss's four servants, who stand beside her card in the scenes after the floor
// bosses and leave one by one, each to guard the floor where the party meets her next:
// the bosses of floors 4, 6, 9 and 11. The boss of floor 6 also calls up three copies of
// herself (set 205), which the game draws at one and a half times their size, as it draws
// every enemy: so each servant is her boss drawn on a canvas as large as the boss's own
// picture, and a copy stands as tall as she does, her feet on the picture's foot.
int ServantType(int set) {
  // Set 204 gives 29, 205 gives 30, 206 gives 33 and 207 gives 31. The clamp sends anything below
  // 204 to 29 and anything above 207 to 31, so the index never leaves the array.
  constexpr std::array<int, 4> Types{29, 30, 33, 31};
  return Types[static_cast<std::size_t>(std::clamp(set - 204, 0, 3))];
}
constexpr int ServantSize = BossPictureSize;
// Monster type numbers passed to DrawMonster for sets 203 and 247.
constexpr int LastBossType = 34, HiddenBossType = 42;

// t runs from 0 on the first frame to 1 on the last: with 4 frames, frame 2 gives t = 2/3. A
// one-frame set keeps t at 0, which avoids dividing by zero. r is half the shorter side: 48 for 96
// x 96, 8 for 16 x 64. The colour is taken from set * 37, so it changes with the set number.
void DrawSetFrame(Canvas& c, int set, const SetLook& s, int frame) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const float cx = w / 2, cy = h / 2;
  const float t = s.frames > 1 ? static_cast<float>(frame) / static_cast<float>(s.frames - 1) : 0.0f;
  const float r = std::min(w, h) / 2;
  const Rgba colour = Hue(set * 37, 0.6f, 1.0f);
  switch (s.look) {
    case Look::Empty: break;
    // The grey glow grows from 0.6r to r over the frames.
    case Look::Blob: c.RadialGlow(cx, cy, r * (0.6f + 0.4f * t), Rgba{150, 150, 150, 255}); break;
    case Look::Streak:
      // The streak fades from alpha 230 on the first frame to 110 on the last.
      c.Line(cx, h * 0.1f, cx, h * 0.9f, w * 0.35f,
             WithAlpha(colour, static_cast<std::uint8_t>(230 - 120 * t)));
      c.Line(cx, h * 0.15f, cx, h * 0.85f, w * 0.12f, White);
      break;
    case Look::Orb:
      c.RadialGlow(cx, cy, r, colour);
      c.Disc(cx, cy, r * (0.45f - 0.1f * t), Shade(colour, 1.5f));
      break;
    case Look::Spark:
      // The glow widens from 0.4r to r while the eight-point star grows and fades to alpha 75. t
      // is also passed as the star's last argument.
      c.RadialGlow(cx, cy, r * (0.4f + 0.6f * t), WithAlpha(colour, 200));
      c.Star(cx, cy, r * (0.3f + 0.65f * t), r * 0.12f, 8,
             WithAlpha(Shade(colour, 1.6f), static_cast<std::uint8_t>(255 - 180 * t)), t);
      break;
    case Look::Flash:
      c.RadialGlow(cx, cy, r * (0.5f + 0.5f * t),
                   WithAlpha(Shade(colour, 1.7f), static_cast<std::uint8_t>(255 - 150 * t)));
      break;
    case Look::Aura:
      c.RadialGlow(cx, cy, r, WithAlpha(colour, 160));
      c.Ring(cx, cy, r * (0.5f + 0.4f * t), 3, WithAlpha(Shade(colour, 1.5f), 200));
      break;
    case Look::Ring:
      // On 96 x 96 (r = 48), frame 0 draws radius 14.4 with width 6, and frame 5 draws radius
      // 47.04 with width 2.
      c.Ring(cx, cy, r * (0.3f + 0.68f * t), 2 + 4 * (1 - t),
             WithAlpha(colour, static_cast<std::uint8_t>(255 - 160 * t)));
      break;
    case Look::Drop:
      c.Disc(cx, cy + h * 0.12f, w * 0.3f, colour);
      c.Polygon({cx, h * 0.05f, cx + w * 0.28f, cy + h * 0.1f, cx - w * 0.28f, cy + h * 0.1f}, colour);
      c.Disc(cx - w * 0.1f, cy + h * 0.08f, w * 0.08f, White);
      break;
    case Look::Flame:
      // The outer flame is 0.05h taller on odd frames, which makes it flicker between two heights.
      c.Ellipse(cx, cy + h * 0.1f, w * 0.4f, h * (0.35f + 0.05f * (frame % 2)), Rgba{255, 90, 20, 230});
      c.Ellipse(cx, cy + h * 0.15f, w * 0.22f, h * 0.22f, Rgba{255, 230, 80, 255});
      break;
    case Look::Puff:
      c.RadialGlow(cx, cy, r * (0.5f + 0.5f * t),
                   WithAlpha(Rgba{220, 210, 200, 255}, static_cast<std::uint8_t>(220 - 150 * t)));
      break;
    case Look::Comet:
      c.Line(cx - r * 0.8f, cy + r * 0.8f, cx + r * 0.3f, cy - r * 0.3f, r * 0.25f, WithAlpha(colour, 140));
      c.Disc(cx + r * 0.35f, cy - r * 0.35f, r * 0.3f, Shade(colour, 1.6f));
      break;
    case Look::Sparkle: c.Star(cx, cy, r * (0.9f - 0.3f * t), r * 0.25f, 4, Shade(colour, 1.5f), t); break;
    case Look::WipeBar:
      // A dark bar with a 2-pixel line at its middle: rows 19 and 20 on a 1280 x 40 canvas.
      c.FillRect(0, 0, c.Width(), c.Height(), Rgba{10, 10, 20, 255});
      c.FillRect(0, c.Height() / 2 - 1, c.Width(), 2, Rgba{60, 60, 90, 255});
      break;
    case Look::Beam:
      c.VerticalGradient(0, 0, c.Width(), c.Height() / 2, WithAlpha(colour, 0), WithAlpha(colour, 220));
      c.VerticalGradient(0, c.Height() / 2, c.Width(), c.Height() / 2, WithAlpha(colour, 220),
                         WithAlpha(colour, 0));
      // The white core is 4 + 2 * frame pixels tall around the middle: 4 on frame 0, 10 on frame
      // 3.
      c.FillRect(0, c.Height() / 2 - 2 - frame, c.Width(), 4 + 2 * frame, WithAlpha(White, 230));
      break;
    case Look::Label:
      c.FillRect(0, 0, c.Width(), c.Height(), Rgba{30, 40, 90, 200});
      c.FrameRect(0, 0, c.Width(), c.Height(), White, 2);
      c.TextCentred(c.Width() / 2, c.Height() / 2, s.label, 3, Rgba{255, 240, 120, 255});
      break;
    // feet on the picture's foot, where the field lays the figure's shadow
    case Look::Figure: DrawPerson(c, FigureCharacter(set), 0, frame, c.Height() - 1); break;
    case Look::Fairy:
      // The wings sit 3 pixels higher on odd frames.
      c.Ellipse(cx - 14, cy - 4 - frame % 2 * 3, 12, 18, Rgba{200, 240, 255, 170});
      c.Ellipse(cx + 14, cy - 4 - frame % 2 * 3, 12, 18, Rgba{200, 240, 255, 170});
      c.Disc(cx, cy, 12, Rgba{255, 200, 230, 255});
      c.Disc(cx - 4, cy - 2, 2, Black);
      c.RadialGlow(cx, cy, r, Rgba{255, 255, 200, 90});
      c.Outline(Rgba{60, 40, 80, 255});
      break;
    case Look::Shadow: c.Ellipse(cx, cy, w / 2 - 1, h / 2 - 1, Rgba{0, 0, 0, 128}); break;
    case Look::Stone:
      c.Ellipse(cx, cy + 4, w * 0.45f, h * 0.4f, Rgba{130, 120, 110, 255});
      c.Line(cx - 10, cy - 10, cx + 6, cy + 8, 2, Rgba{70, 60, 55, 255});
      c.Noise(static_cast<std::uint32_t>(set), 14);
      c.Outline(Rgba{40, 35, 30, 255});
      break;
    case Look::Remnant:
      // Five discs at x = 10, 23, 36, 49 and 62, with every other disc 6 pixels lower.
      for (int k = 0; k < 5; ++k) c.Disc(10.0f + k * 13, h * 0.6f + (k % 2) * 6, 7, Rgba{120, 110, 100, 255});
      c.Outline(Rgba{40, 35, 30, 255});
      break;
    case Look::Barrier:
      c.FillRect(2, 8, c.Width() - 4, c.Height() - 10, Rgba{90, 70, 160, 255});
      for (int k = 0; k < 3; ++k)
        c.Line(10.0f + k * 20, 12, 10.0f + k * 20, h - 6, 3, Rgba{200, 180, 255, 255});
      c.Outline(Rgba{20, 10, 40, 255});
      break;
    case Look::SavePoint:
      c.RadialGlow(cx, cy, r * 1.2f, Rgba{120, 220, 255, static_cast<std::uint8_t>(140 + 30 * (frame % 2))});
      c.Polygon({cx, h * 0.15f, cx + w * 0.25f, cy, cx, h * 0.85f, cx - w * 0.25f, cy},
                Rgba{140, 230, 255, 255});
      c.Line(cx, h * 0.2f, cx, h * 0.8f, 2, White);
      c.Outline(Rgba{20, 60, 100, 255});
      break;
    case Look::Exit:
      c.Ellipse(cx, cy, w * 0.42f, h * 0.45f, Rgba{40, 20, 80, 230});
      c.Ring(cx, cy, w * 0.42f, 4, Hue(270 + frame * 20));
      c.Star(cx, cy, w * 0.2f, w * 0.08f, 4, Rgba{255, 255, 255, 200}, t);
      break;
    case Look::Eye:
      c.Ellipse(cx, cy, w * 0.45f, h * 0.4f, White);
      // The pupil sits 3 pixels left of centre on frame 0 and 3 pixels right on frame 1.
      c.Disc(cx - 3 + frame * 6, cy, h * 0.25f, Rgba{200, 0, 0, 255});
      c.Outline(Black);
      break;
    case Look::White: c.FillRect(0, 0, c.Width(), c.Height(), White); break;
    case Look::BossFigure: {
      // Each boss waits on her field as the party meets her in battle: the last boss in her
      // arena in her horned cape, the hidden dungeon's boss a shade like no other.
      Canvas body(c.Width(), c.Width());
      DrawMonster(body, set == 203 ? LastBossType : HiddenBossType, 0, frame / 2, true);
      const int top = c.Height() - body.Height();
      for (int y = 0; y < body.Height(); ++y)
        for (int x = 0; x < body.Width(); ++x) c.Blend(x, top + y, body.Get(x, y));
      break;
    }
    case Look::Servant: {
      Canvas boss(ServantSize, ServantSize);
      DrawMonster(boss, ServantType(set), 0, frame / 2, true);
      // left centres the boss across the picture. top puts the bottom row of the boss on the
      // bottom row of the picture.
      const int left = (c.Width() - ServantSize) / 2, top = c.Height() - ServantSize;
      for (int y = 0; y < ServantSize; ++y)
        for (int x = 0; x < ServantSize; ++x) c.Blend(left + x, top + y, boss.Get(x, y));
      break;
    }
    // The set number itself is passed as the monster type.
    case Look::Monster: DrawMonster(c, set, 0, frame, true); break;
    case Look::Blade:
      c.Polygon({2, cy, w * 0.8f, cy - h * 0.3f, w - 2, cy, w * 0.8f, cy + h * 0.3f},
                Rgba{220, 230, 250, 255});
      c.FillRect(0, static_cast<int>(cy) - 2, static_cast<int>(w * 0.2f), 4, Rgba{140, 90, 40, 255});
      c.Outline(Rgba{40, 40, 60, 255});
      break;
    case Look::Cloud:
      for (int k = 0; k < 4; ++k)
        c.RadialGlow(w * (0.25f + 0.17f * k), cy + (k % 2) * 6, h * 0.45f,
                     WithAlpha(set == 185 ? Rgba{150, 60, 200, 255} : Rgba{210, 210, 220, 255}, 200));
      break;
    case Look::Debris:
      c.Polygon({4, 8, w - 6, 4, w - 3, h - 8, 8, h - 4}, Rgba{140, 120, 100, 255});
      c.Outline(Black);
      break;
    case Look::Wave:
      for (int x = 0; x < c.Width(); ++x) {
        // The wave is a row of 4-pixel discs. It shifts 16 pixels along x with each frame.
        const float y = cy + std::sin((x + frame * 16) * 0.1f) * h * 0.3f;
        c.Disc(static_cast<float>(x), y, 4, WithAlpha(colour, 220));
      }
      break;
    case Look::Sign:
      c.Ring(cx, cy, r - 4, 5, colour);
      // The star has 5 + set % 3 points, so set 211 gets 6. The number printed is set - 210,
      // giving 1 to 8 for sets 211 to 218.
      c.Star(cx, cy, r * 0.7f, r * 0.3f, 5 + set % 3, WithAlpha(colour, 200), static_cast<float>(frame));
      c.TextCentred(static_cast<int>(cx), static_cast<int>(cy), std::to_string(set - 210), 3, White);
      break;
    case Look::Petal: c.Ellipse(cx, cy, w * 0.4f, h * 0.22f + frame, Rgba{255, 170, 200, 255}); break;
    case Look::HiddenMark: {
      // Crimson, to tell it from the gold trophy star beside it; it turns as it falls.
      const float turn = static_cast<float>(frame) * 3.14159265f / 16;
      c.Star(cx, cy, r * 0.82f, r * 0.5f, 8, Rgba{200, 30, 80, 255}, turn);
      c.Star(cx, cy, r * 0.5f, r * 0.28f, 8, Rgba{255, 150, 190, 255}, turn + 3.14159265f / 8);
      c.Disc(cx, cy, r * 0.2f, White);
      c.Outline(Rgba{60, 0, 25, 255}, 4);
      break;
    }
  }
}

}  // namespace

// Answers from LookOf alone. It is false for set numbers outside 0 to 255.
bool EffectSetShowsFigure(int set) {
  if (set < 0 || set > 255) return false;
  switch (LookOf(set).look) {
    case Look::Figure:
    case Look::BossFigure:
    case Look::Servant:
    case Look::Monster: return true;
    default: return false;
  }
}

// For each set, a spell set is tried first, then an attack set, and only then the general look.
// Each frame adds one motion row and one PNG. %02d pads to two digits: set 5, frame 0 becomes
// "img/effect/effect05_00.png", while set 123 gives "effect123_00.png".
void AddEffectAnimations(DataSet& set) {
  for (int n = 0; n < 256; ++n) {
    if (AddSpellEffectSet(set, n)) continue;
    if (AddAttackEffectSet(set, n)) continue;
    const SetLook look = LookOf(n);
    Motion motion;
    for (int f = 0; f < look.frames; ++f) {
      FrameRow row;  // layer 1, no box: centred spawns must not be shifted
      row.ticks = look.ticks;
      motion.push_back(row);
      Canvas c(look.width, look.height);
      DrawSetFrame(c, n, look, f);
      set.AddPng(Format("img/effect/effect%02d_%02d.png", n, f), c);
    }
    set.AddText(Format("img/effect/Effect%02dAnime.csv", n), AnimCsv({motion}));
  }
}

}  // namespace demo
