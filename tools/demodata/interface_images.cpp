// Interface pictures: window pieces, gauges, cut-ins, faces, tab labels, number fonts and
// trophy pictures.
#include <array>
#include <cmath>
#include <string>

#include "canvas.h"
#include "data_set.h"
#include "figures.h"
#include "grounds.h"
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
  const int scale = std::max(2, width / 200);
  c.TextCentred(width / 2, height / 2, caption, scale, Rgba{255, 255, 255, 220});
  return c;
}

Canvas UiImage(int index) {
  switch (index) {
    case 0:
    case 1: {  // item tabs: plain and chosen
      Canvas c(56, 40);
      Panel(c, index ? Rgba{200, 160, 60, 255} : Rgba{60, 60, 90, 255}, White);
      return c;
    }
    case 2: {  // turn marker over a member
      Canvas c(32, 32);
      c.Polygon({4, 6, 28, 6, 16, 28}, Rgba{255, 220, 40, 255});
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
    case 9:
    case 12:
    case 15:
    case 17:
    case 18: {  // cut-ins with a see-through band
      Canvas c(1280, 720);
      const int hue = index * 40;
      c.VerticalGradient(0, 200, 1280, 320, WithAlpha(Hue(hue, 0.6f, 0.5f), 230),
                         WithAlpha(Hue(hue + 40, 0.6f, 0.9f), 230));
      c.FillRect(0, 196, 1280, 4, White);
      c.FillRect(0, 520, 1280, 4, White);
      c.TextCentred(640, 360, "CUT IN " + std::to_string(index), 8, White);
      return c;
    }
    case 10:
    case 11: {  // poison and sealed marks
      Canvas c(32, 32);
      c.Disc(16, 16, 14, index == 10 ? Rgba{150, 60, 200, 255} : Rgba{200, 40, 40, 255});
      c.TextCentred(16, 16, index == 10 ? "P" : "X", 2, White);
      c.Outline(Black);
      return c;
    }
    case 13: {  // floor banner label; the game draws the digits from x 1205 on, beside it
      Canvas c(148, 40);
      Panel(c, Rgba{30, 30, 60, 200}, Rgba{200, 200, 255, 255});
      c.TextCentred(74, 20, "FLOOR", 4, White);
      return c;
    }
    case 14: return OpenGround(1280, 720, BossTalkGroundY, 250, 14);  // the boss talk, figures two deep
    case 16: return Scene(1280, 830, 300, "");
    case 26: return Scene(1280, 830, 190, "HOT SPRING");
    case 19:
    case 20: {  // trophy icons: not held, held
      Canvas c(48, 48);
      c.Star(24, 24, 22, 10, 5, index == 20 ? Rgba{255, 210, 40, 255} : Rgba{90, 90, 90, 255});
      c.Outline(Black);
      return c;
    }
    case 21:
    case 22: {  // trophy banners
      Canvas c(300, 66);
      c.VerticalGradient(0, 0, 300, 66, Rgba{60, 40, 10, 230}, Rgba{160, 110, 30, 230});
      c.FrameRect(0, 0, 300, 66, Rgba{255, 220, 120, 255}, 2);
      c.Star(33, 33, 24, 10, 5, Rgba{255, 220, 60, 255});
      c.KeepTextOff({33 - 24, 33 - 24, 48, 48});  // the caption stands clear of the star
      c.TextCentred(175, 33, index == 21 ? "TROPHY!" : "ALL TROPHIES!", 2, White);
      return c;
    }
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

Canvas FaceImage(int who) {
  Canvas c(220, 84);
  const Rgba tone = CharacterColour(who);
  c.VerticalGradient(0, 0, 220, 84, Shade(tone, 0.5f), Shade(tone, 0.9f));
  Canvas figure(96, 168);
  DrawCharacter(figure, who, 0, 0);
  // the head and shoulders of the standing figure, enlarged
  for (int y = 0; y < 84; ++y)
    for (int x = 0; x < 84; ++x) c.Blend(x + 10, y, figure.Get(x * 96 / 84, y * 60 / 84));
  c.SetTextArea(PixelBox{96, 2, 122, 80});  // right of the figure, inside the frame
  c.TextCentred(160, 42, who <= 8 ? "NO." + std::to_string(who) : (who == 9 ? "BOSS" : "???"), 3, White);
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

constexpr std::array<const char*, 7> SortLabels{"NEW", "HEAL", "FIELD", "CARD", "WEAP", "ARMR", "SHOE"};

}  // namespace

void AddInterfaceImages(DataSet& set) {
  for (int i = 0; i < UiCount; ++i) set.AddPng(Format("img/ui/%02d.png", i), UiImage(i));
  for (int font = 0; font < 8; ++font)
    for (int d = 0; d < 16; ++d) set.AddPng(Format("img/num/%02d/%02d.png", font, d), DigitImage(font, d));
  for (int who = 0; who <= 10; ++who) set.AddPng(Format("img/charaface/%02d.png", who), FaceImage(who));
  for (int who = 0; who <= 10; ++who) set.AddPng(Format("img/charaface/dot/%02d.png", who), DotFace(who));
  for (std::size_t i = 0; i < SortLabels.size(); ++i) {
    Canvas c(48, 24);
    c.TextCentred(24, 12, SortLabels[i], 1, White);
    c.Outline(Black);
    set.AddPng(Format("img/sorttext/%02zu.png", i), c);
  }
  for (int i = 0; i < 10; ++i) {
    Canvas c = Scene(1024, 576, i * 36, "BONUS " + std::to_string(i + 1));
    set.AddPng(Format("img/clear/%02d.png", i), c);
  }
}

}  // namespace demo
