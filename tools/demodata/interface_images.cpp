// Interface pictures: window pieces, gauges, cut-ins, faces, tab labels, number fonts and
// trophy pictures.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "covers.h"
#include "data_set.h"
#include "figures.h"
#include "grounds.h"
#include "page_text.h"
#include "picture_layout.h"

namespace demo {

namespace {

constexpr int UiCount = 32;

void Panel(Canvas& c, Rgba fill, Rgba frame) {
  c.FillRect(0, 0, c.Width(), c.Height(), fill);
  c.FrameRect(0, 0, c.Width(), c.Height(), frame, 2);
}

// A full-screen picture: a gradient sky, hills on the horizon and a caption. The hills are
// drawn before the ground, which cuts them off at the horizon, so only their tops rise.
Canvas Scene(int width, int height, int hue, const std::string& caption, std::uint8_t alpha = 255) {
  Canvas c(width, height);
  const float w = static_cast<float>(width), horizon = static_cast<float>(height * 2 / 3);
  c.VerticalGradient(0, 0, width, height * 2 / 3, WithAlpha(Hue(hue, 0.5f, 0.35f), alpha),
                     WithAlpha(Hue(hue + 30, 0.4f, 0.8f), alpha));
  for (int k = 0; k < 4; ++k)  // far hills, broad and pale
    c.Ellipse(w * (0.05f + 0.3f * k), horizon, w * 0.2f, height * (0.1f + 0.04f * (k % 2)),
              WithAlpha(Hue(hue + 170, 0.3f, 0.5f), alpha));
  for (int k = 0; k < 5; ++k)  // nearer hills, lower and darker
    c.Ellipse(w * (0.12f + 0.2f * k + 0.04f * (k % 2)), horizon, w * 0.12f,
              height * (0.05f + 0.025f * (k % 3)), WithAlpha(Hue(hue + 180, 0.4f, 0.3f), alpha));
  c.VerticalGradient(0, height * 2 / 3, width, height - height * 2 / 3,
                     WithAlpha(Hue(hue + 180, 0.4f, 0.4f), alpha),
                     WithAlpha(Hue(hue + 180, 0.5f, 0.2f), alpha));
  c.RadialGlow(width * 0.78f, height * 0.22f, height * 0.15f, Rgba{255, 250, 220, 200});
  // The caption stands in the sky, clear of the hills' tops and of the glow.
  const int scale = std::max(2, width / 200);
  c.TextCentred(width / 2, height * 2 / 5, caption, scale, Rgba{255, 255, 255, 220});
  return c;
}

// The hot spring, hung from y -55 behind the talk at the spring: a pool of warm water in a
// ring of rocks under a dusk sky, its steam rising. The talk's face box and window cover
// the screen from y 465 (the picture's 520) down, so the pool lies above them, the front
// rocks at their edge and only dark ground beneath.
Canvas HotSpring() {
  constexpr int Width = 1280, Height = 830, Horizon = 400;
  constexpr float PoolX = 640, PoolY = 470, PoolRx = 430, PoolRy = 105;
  Canvas c(Width, Height);
  c.VerticalGradient(0, 0, Width, Horizon, Rgba{28, 26, 70, 255}, Rgba{196, 122, 128, 255});
  c.RadialGlow(1060, 110, 90, Rgba{255, 245, 210, 110});
  c.Disc(1060, 110, 34, Rgba{252, 246, 222, 255});
  // Mountains behind, the far range paler; the ground cuts them at the horizon.
  c.Polygon({0,   330,  160, 250,  330, 310,  520, 215,  700,     300, 860,
             240, 1040, 320, 1180, 270, 1280, 300, 1280, Horizon, 0,   Horizon},
            Rgba{92, 70, 110, 255});
  c.Polygon({0, 370, 220, 300, 420, 360, 600, 320, 820, 370, 1000, 330, 1280, 360, 1280, Horizon, 0, Horizon},
            Rgba{52, 44, 72, 255});
  c.VerticalGradient(0, Horizon, Width, Height - Horizon, Rgba{78, 70, 66, 255}, Rgba{26, 22, 24, 255});
  // The water: deep at its heart, pale where the rim shelves, with the sky's light on it.
  c.Ellipse(PoolX, PoolY, PoolRx, PoolRy, Rgba{40, 132, 150, 255});
  c.Ellipse(PoolX, PoolY + 8, PoolRx * 0.82f, PoolRy * 0.72f, Rgba{54, 166, 178, 255});
  c.Ellipse(PoolX, PoolY + 14, PoolRx * 0.55f, PoolRy * 0.42f, Rgba{80, 196, 200, 255});
  for (int k = 0; k < 9; ++k) {  // ripples
    const float x = PoolX - 300 + 75.0f * static_cast<float>(k),
                y = PoolY - 40 + static_cast<float>((k * 37) % 90);
    c.Line(x - 28, y, x + 28, y, 3, Rgba{190, 240, 235, 200});
  }
  // The rocks round the rim, each outlined on its own so that they read one by one.
  Canvas rocks(Width, Height);
  std::uint32_t seed = 20261216u;
  const auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (int k = 0; k < 30; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 30 + 0.1f * static_cast<float>(next(5));
    const float x = PoolX + std::cos(a) * (PoolRx + 10), y = PoolY + std::sin(a) * (PoolRy + 12);
    const float rx = 34.0f + static_cast<float>(next(26)), ry = 18.0f + static_cast<float>(next(12));
    const int grey = 100 + next(60);
    const int left = static_cast<int>(x - rx) - 3, top = static_cast<int>(y - ry) - 3;
    Canvas rock(static_cast<int>(2 * rx) + 8, static_cast<int>(2 * ry) + 8);
    const float rockX = x - static_cast<float>(left), rockY = y - static_cast<float>(top);
    const Rgba stone{static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey - 8),
                     static_cast<std::uint8_t>(grey - 14), 255};
    rock.Ellipse(rockX, rockY, rx, ry, stone);
    rock.Ellipse(rockX - rx * 0.25f, rockY - ry * 0.35f, rx * 0.5f, ry * 0.35f, Shade(stone, 1.25f));
    rock.Outline(Rgba{30, 26, 28, 255}, 2);
    for (int j = 0; j < rock.Height(); ++j)
      for (int i = 0; i < rock.Width(); ++i) rocks.Blend(left + i, top + j, rock.Get(i, j));
  }
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) c.Blend(x, y, rocks.Get(x, y));
  // Steam in wisps, thinning as it rises, kept below the caption.
  for (int k = 0; k < 14; ++k) {
    const float x = PoolX - 340 + 52.0f * static_cast<float>(k) + static_cast<float>(next(30));
    for (int step = 0; step < 4; ++step) {
      const float y = PoolY - 30 - 55.0f * static_cast<float>(step) - static_cast<float>(next(20));
      const float sway = 14.0f * std::sin(static_cast<float>(k + step) * 1.3f);
      c.RadialGlow(x + sway, y, 46 + 8.0f * static_cast<float>(step),
                   Rgba{245, 245, 250, static_cast<std::uint8_t>(170 - 32 * step)});
    }
  }
  c.TextCentred(Width / 2, 110, "HOT SPRING", 6, Rgba{255, 255, 255, 230});
  return c;
}

constexpr std::array<const char*, 7> SortLabels{"NEW", "HEAL", "FIELD", "CARD", "WEAP", "ARMR", "SHOE"};

// ---- item tabs ----

// A tab (its frame 2 px thick) and its label are drawn centred on the same point, the
// tabs 60 px apart; the label fills the tab's inside, in the game's font, condensed and
// doubled for weight, as large as the widest label allows with its rim.
constexpr int TabWidth = 56, TabHeight = 40, TabFrame = 2;
constexpr int LabelWidth = TabWidth - 2 * TabFrame, LabelHeight = TabHeight - 2 * TabFrame;
constexpr int LabelEm = 28;

struct LabelFont {
  std::unique_ptr<PageFont> font;
  LabelFont() {
    // Narrowed until the widest label, doubled a pixel across and rimmed, keeps a pixel
    // clear of the frame on either side.
    for (int width = LabelEm; width > 4 && !font; --width) {
      auto f = std::make_unique<PageFont>(LabelEm, width);
      if (!f->Loaded()) return;
      int widest = 0;
      for (const char* label : SortLabels) widest = std::max(widest, f->Width(label));
      if (widest + 1 + 2 <= LabelWidth - 2) font = std::move(f);
    }
  }
};

Canvas SortLabel(const std::string& text, const LabelFont& label) {
  Canvas c(LabelWidth, LabelHeight);
  if (!label.font) {  // without the game's font, the tiny one
    c.TextCentred(LabelWidth / 2, LabelHeight / 2, text, 1, White);
    c.Outline(Black);
    return c;
  }
  // Drawn loose first, then set with its ink box centred in the tab's inside.
  Canvas loose(LabelWidth * 2, LabelHeight * 2);
  for (int bold = 0; bold < 2; ++bold) label.font->Draw(loose, 8 + bold, 8, text, White);
  const std::optional<PixelBox> ink = InkBox(loose);
  if (!ink) return c;
  const int dx = (LabelWidth - ink->width) / 2 - ink->x, dy = (LabelHeight - ink->height) / 2 - ink->y;
  for (int y = ink->y; y < ink->Bottom(); ++y)
    for (int x = ink->x; x < ink->Right(); ++x) c.BlendText(x + dx, y + dy, loose.Get(x, y));
  c.EndTextLine(text);
  c.Outline(Black);
  return c;
}

// ---- cut-ins ----

// A cut-in's band, between its white edges, as its cover's rows give it (covers.h): the
// band shows who casts: her bust, in her colours and with the mark her battle figure wears
// on its chest, rushing left towards the enemies, her afterimages behind her and her mark
// writ large ahead of her.
struct Band {
  int top, bottom;
};

// Blends `from` at (x, y) into c inside the band only, its alpha scaled by `strength`;
// a silhouette takes `flat`'s colour for every pixel.
void BlendInBand(Canvas& c, Band band, const Canvas& from, int x, int y, float strength,
                 const Rgba* flat = nullptr) {
  for (int j = 0; j < from.Height(); ++j) {
    if (y + j < band.top || y + j >= band.bottom) continue;
    for (int i = 0; i < from.Width(); ++i) {
      const Rgba p = from.Get(i, j);
      if (p.a > 0)
        c.Blend(x + i, y + j, WithAlpha(flat ? *flat : p, static_cast<std::uint8_t>(p.a * strength)));
    }
  }
}

Canvas CutIn(int index, int character) {
  Canvas c(1280, 720);
  const Cover* cover = CoverOf(Format("img/ui/%02d.png", index));
  if (cover == nullptr) return c;
  const Band band{cover->top + CutInEdge, cover->bottom - CutInEdge};
  const Rgba body = CharacterColour(character);
  c.VerticalGradient(0, band.top, 1280, band.bottom - band.top, Shade(body, 0.18f), Shade(body, 0.45f));
  // Speed lines, streaming right behind her.
  std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(character + 1);
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (int k = 0; k < 28; ++k) {
    const float y = static_cast<float>(band.top + 8 + next(band.bottom - band.top - 16));
    const float x = static_cast<float>(next(1100)), length = static_cast<float>(120 + next(360));
    c.Line(x, y, x + length, y, 1.0f + static_cast<float>(next(3)), WithAlpha(Shade(body, 1.4f), 80));
  }
  Canvas mark(280, 280);
  DrawCharacterMark(mark, character, 140, 140, 110, Shade(body, 1.2f), Shade(body, 0.25f));
  BlendInBand(c, band, mark, 260 - 140, (band.top + band.bottom) / 2 - 140, 0.45f);
  // Her figure five and a half times its battle size: the head and chest fill the band,
  // the mark on the chest whole above the windows, which cover the battle from y 500.
  // Casters raise their arms; the two who strike (the swordswoman and the martial artist)
  // swing.
  Canvas figure(64 * 11 / 2, 112 * 11 / 2);
  const bool strikes = character == 4 || character == 6;
  DrawCharacter(figure, character, strikes ? 2 : 8, 0);
  const int x = 660 - figure.Width() / 2, y = band.top - 40;
  const Rgba trail = Shade(body, 1.3f);
  BlendInBand(c, band, figure, x + 420, y, 0.14f, &trail);
  BlendInBand(c, band, figure, x + 210, y, 0.3f, &trail);
  BlendInBand(c, band, figure, x, y, 1.0f);
  c.FillRect(0, band.top - CutInEdge, 1280, CutInEdge, White);
  c.FillRect(0, band.bottom, 1280, CutInEdge, White);
  return c;
}

// ---- the floor banner ----

// The banner's plate is drawn at (1050, 10) and the floor's digits over it, 30 px high
// from its top: one from x 1215, two from x 1205 and 1230 (18 px wide each). The plate
// reaches past them and gives them a slot of their own, open at the top, where the digits
// meet the plate's edge; the label stands level with them.
constexpr int PlateWidth = 206, PlateHeight = 34;
constexpr int DigitsLeft = 1205 - 1050, DigitsRight = 1248 - 1050;

Canvas FloorPlate() {
  Canvas c(PlateWidth, PlateHeight);
  const Rgba frame{200, 200, 255, 255};
  c.FillRect(0, 0, PlateWidth, PlateHeight, Rgba{30, 30, 60, 255});
  c.FrameRect(0, 0, PlateWidth, PlateHeight, frame, 2);
  const int slotLeft = DigitsLeft - 5, slotRight = DigitsRight + 3;
  c.FillRect(slotLeft, 0, slotRight - slotLeft, PlateHeight - 2, Rgba{10, 10, 28, 255});
  c.FillRect(slotLeft - 2, 0, 2, PlateHeight, frame);
  c.TextCentred(slotLeft / 2, PlateHeight / 2, "FLOOR", 4, White);
  return c;
}

// ---- the trophy banners ----

// Text in the tiny font with a dark rim, for captions over a picture's own colours.
void RimmedText(Canvas& c, int cx, int cy, const std::string& text, int scale, Rgba ink, Rgba rim) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) c.TextCentred(cx + dx, cy + dy, text, scale, rim);
  c.TextCentred(cx, cy, text, scale, ink);
}

// Drawn centred at (1124, 33), the banner's star on the left and its caption beside it,
// in the largest letters its lines fit in, clear of the star and the frame.
Canvas TrophyBanner(const std::vector<std::string>& lines) {
  constexpr int Width = 300, Height = 66, Frame = 2, Margin = 4, StarX = 33, StarRadius = 24, Gap = 6;
  Canvas c(Width, Height);
  // Opaque: it is laid over whatever the screen shows, and nothing under it may show through.
  c.VerticalGradient(0, 0, Width, Height, Rgba{60, 40, 10, 255}, Rgba{160, 110, 30, 255});
  c.FrameRect(0, 0, Width, Height, Rgba{255, 220, 120, 255}, Frame);
  c.Star(StarX, Height / 2, StarRadius, 10, 5, Rgba{255, 220, 60, 255});
  const int left = StarX + StarRadius + Margin, right = Width - Frame - Margin;
  const int count = static_cast<int>(lines.size());
  int scale = 1;
  for (int s = 2; s <= 8; ++s) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, Canvas::TextWidth(line, s));
    const int tall = count * 7 * s + (count - 1) * Gap;
    // the rim adds a pixel on every side
    if (widest + 2 > right - left || tall + 2 > Height - 2 * (Frame + Margin)) break;
    scale = s;
  }
  const int pitch = 7 * scale + Gap;
  for (int k = 0; k < count; ++k)
    RimmedText(c, (left + right) / 2, Height / 2 + pitch * (2 * k - count + 1) / 2,
               lines[static_cast<std::size_t>(k)], scale, White, Rgba{70, 40, 0, 255});
  return c;
}

Canvas UiImage(int index) {
  switch (index) {
    case 0:
    case 1: {  // item tabs: plain and chosen
      Canvas c(TabWidth, TabHeight);
      Panel(c, index ? Rgba{200, 160, 60, 255} : Rgba{60, 60, 90, 255}, White);
      return c;
    }
    case 2: {  // turn marker over a member
      // Drawn from 60 px above her home point, and her head (hair, a raised hand's glow)
      // reaches up to 50 px above it: a wide, short wedge in the top ten rows points down
      // at her without touching her.
      Canvas c(32, 32);
      c.Polygon({1, 1, 27, 1, 14, 9.5f}, Rgba{255, 220, 40, 255});
      c.Outline(Black);
      return c;
    }
    case 3:
    case 7: {  // pointers
      Canvas c(40, 40);
      c.Polygon({4, 6, 36, 20, 4, 34, 12, 20},
                index == 3 ? Rgba{120, 220, 255, 255} : Rgba{255, 240, 120, 255});
      c.Outline(Black);
      return c;
    }
    case 4: {  // gauge frame
      Canvas c(319, 15);
      c.FrameRect(0, 0, 319, 15, Rgba{230, 230, 230, 255}, 2);
      return c;
    }
    case 5:
    case 6: {  // gauge filling and full gauge
      Canvas c(315, 11);
      c.VerticalGradient(0, 0, 315, 11, index == 5 ? Rgba{80, 160, 255, 255} : Rgba{255, 230, 80, 255},
                         index == 5 ? Rgba{20, 60, 160, 255} : Rgba{220, 120, 20, 255});
      return c;
    }
    case 8: {  // battle start wipe half: turned and stretched to 640 wide
      Canvas c(2, 720, Rgba{10, 10, 20, 255});
      return c;
    }
    case 9: return CutIn(index, 0);
    case 12: return CutIn(index, 1);
    case 17: return CutIn(index, 4);
    case 18: return CutIn(index, 6);
    case 15: return CutIn(index, 8);  // and any other's big spell
    case 10:
    case 11: {  // poison and sealed marks
      Canvas c(32, 32);
      c.Disc(16, 16, 14, index == 10 ? Rgba{150, 60, 200, 255} : Rgba{200, 40, 40, 255});
      c.TextCentred(16, 16, index == 10 ? "P" : "X", 2, White);
      c.Outline(Black);
      return c;
    }
    case 13: return FloorPlate();
    case 14: return OpenGround(1280, 720, BossTalkGroundY, 250, 14);  // the boss talk, figures two deep
    case 16: return Scene(1280, 830, 300, "");
    case 26: return HotSpring();
    case 19:
    case 20: {  // trophy icons: not held, held
      Canvas c(48, 48);
      c.Star(24, 24, 22, 10, 5, index == 20 ? Rgba{255, 210, 40, 255} : Rgba{90, 90, 90, 255});
      c.Outline(Black);
      return c;
    }
    case 21: return TrophyBanner({"TROPHY!"});
    case 22: return TrophyBanner({"ALL", "TROPHIES!"});
    case 23: return Scene(800, 400, 30, "THE END");
    case 24:
    case 25:
    case 27: {  // the play results' picture, between the heading and the first row
      Canvas c = Scene(400, 200, index * 20, index == 24 ? "EASY" : index == 25 ? "CLEAR" : "COMPLETE");
      c.FrameRect(0, 0, 400, 200, White, 3);
      return c;
    }
    default: {
      Canvas c(64, 64);
      c.Disc(32, 32, 28, Hue(index * 30));
      c.TextCentred(32, 32, std::to_string(index), 2, White);
      c.Outline(Black);
      return c;
    }
  }
}

// Digits of eight number fonts; 10..15 are the signs after 9.
Canvas DigitImage(int font, int digit) {
  Canvas c(18, 30);
  static constexpr std::array<Rgba, 8> Ink{{{255, 255, 255, 255},
                                            {255, 240, 120, 255},
                                            {255, 255, 255, 255},
                                            {255, 255, 255, 255},
                                            {255, 120, 100, 255},
                                            {200, 200, 255, 255},
                                            {120, 255, 140, 255},
                                            {130, 200, 255, 255}}};
  const std::string text = digit < 10 ? std::to_string(digit) : std::string(1, "+-*/%#"[digit - 10]);
  // The game sets digits 18 px apart: a glyph of 15 x 28 and its rim fill the picture
  // without touching the next one.
  c.Text(1, 1, text, 3, 4, Ink[static_cast<std::size_t>(font)]);
  c.Outline(Black);
  return c;
}

// The two foes who speak in the story with a face, as the party meets them: the last
// boss (face 9) and the hidden dungeon's boss (face 10), each her battle figure's head and
// shoulders, her horns or hood, crown and eyes, on a ground darker than her colours.
constexpr std::array<int, 2> SpeakingBosses{34, 42};

Canvas BossFace(int who) {
  Canvas c(FaceSize.width, FaceSize.height);
  const int type = SpeakingBosses[static_cast<std::size_t>(std::clamp(who - 9, 0, 1))];
  // Her figure drawn so large that the part from above her horns to below her mark fills
  // the face's square, and that square cut out of it, three fifths of it above her centre.
  constexpr int Side = FaceSize.height, Drawn = Side * 3 / 2 + 4;
  Canvas figure(Drawn, Drawn);
  DrawMonster(figure, type, 0, 0, true);
  const Rgba tone = MonsterColour(type, true);
  c.VerticalGradient(0, 0, FaceSize.width, FaceSize.height, Shade(tone, 0.2f), Shade(tone, 0.55f));
  const int centreY = Drawn / 2 + 4;  // where DrawMonster centres her body
  const int left = (Drawn - Side) / 2, top = centreY - Side * 3 / 5;
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) c.Blend(x + 10, y, figure.Get(left + x, top + y));
  c.TextCentred(160, 42, who == 9 ? "BOSS" : "???", 3, White);
  c.FrameRect(0, 0, FaceSize.width, FaceSize.height, White, 2);
  return c;
}

Canvas FaceImage(int who) {
  if (who >= 9) return BossFace(who);
  Canvas c(FaceSize.width, FaceSize.height);
  const Rgba tone = CharacterColour(who);
  c.VerticalGradient(0, 0, 220, 84, Shade(tone, 0.5f), Shade(tone, 0.9f));
  Canvas figure(96, 168);
  DrawCharacter(figure, who, 0, 0);
  // the head and shoulders of the standing figure, enlarged
  for (int y = 0; y < 84; ++y)
    for (int x = 0; x < 84; ++x) c.Blend(x + 10, y, figure.Get(x * 96 / 84, y * 60 / 84));
  c.TextCentred(160, 42, "NO." + std::to_string(who), 3, White);
  c.FrameRect(0, 0, 220, 84, White, 2);
  return c;
}

Canvas DotFace(int who) {
  Canvas c(32, 32);
  c.Disc(16, 16, 14, CharacterColour(who));
  c.TextCentred(16, 16, std::to_string(who), 2, White);
  c.Outline(Black);
  return c;
}

}  // namespace

void AddInterfaceImages(DataSet& set) {
  for (int i = 0; i < UiCount; ++i) set.AddPng(Format("img/ui/%02d.png", i), UiImage(i));
  for (int font = 0; font < 8; ++font)
    for (int d = 0; d < 16; ++d) set.AddPng(Format("img/num/%02d/%02d.png", font, d), DigitImage(font, d));
  for (int who = 0; who <= 10; ++who) set.AddPng(Format("img/charaface/%02d.png", who), FaceImage(who));
  for (int who = 0; who <= 10; ++who) set.AddPng(Format("img/charaface/dot/%02d.png", who), DotFace(who));
  const LabelFont labelFont;
  for (std::size_t i = 0; i < SortLabels.size(); ++i)
    set.AddPng(Format("img/sorttext/%02zu.png", i), SortLabel(SortLabels[i], labelFont));
  for (int i = 0; i < 10; ++i) {
    Canvas c = Scene(1024, 576, i * 36, "BONUS " + std::to_string(i + 1));
    set.AddPng(Format("img/clear/%02d.png", i), c);
  }
}

}  // namespace demo
