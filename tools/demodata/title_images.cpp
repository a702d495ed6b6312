// Title pictures, portraits, menu words, the logo letters and the battle grounds.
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

// A sky, hills on the horizon and the ground before them. The hills go down first and the
// ground over their feet, so that only their tops rise above the horizon.
Canvas Landscape(int width, int height, int hue, std::uint32_t seed) {
  Canvas c(width, height);
  const int horizon = height * 3 / 5;
  c.VerticalGradient(0, 0, width, horizon, Hue(hue, 0.5f, 0.3f), Hue(hue + 25, 0.45f, 0.85f));
  std::uint32_t s = seed * 747796405u + 1u;
  for (int k = 0; k < 40; ++k) {  // stars or petals, behind the hills
    s = s * 1664525u + 1013904223u;
    c.Disc(static_cast<float>(s % static_cast<std::uint32_t>(width)),
           static_cast<float>((s >> 12) % static_cast<std::uint32_t>(height / 2)), 1.5f,
           Rgba{255, 255, 230, 200});
  }
  for (int k = 0; k < 9; ++k) {  // hills
    s = s * 1664525u + 1013904223u;
    const float x = static_cast<float>(s % static_cast<std::uint32_t>(width));
    c.Ellipse(x, static_cast<float>(horizon), width * 0.14f, height * (0.06f + (s >> 28) * 0.007f),
              Hue(hue + 160, 0.4f, 0.35f));
  }
  c.VerticalGradient(0, horizon, width, height - horizon, Hue(hue + 150, 0.45f, 0.45f),
                     Hue(hue + 150, 0.5f, 0.2f));
  return c;
}

Canvas TitleImage(int index) {
  switch (index) {
    case 0: {
      Canvas c = TitleLandscape();
      // a mansion on the hill, the place the story happens, beside the logo
      const float left = TitleHouse.x, top = TitleHouse.y, w = TitleHouse.width;
      const float eaves = top + 134, ground = top + TitleHouse.height, ridge = left + w / 2;
      // the chimney first, so that the roof covers its foot
      c.FillRect(static_cast<int>(ridge + 36), static_cast<int>(top), 26, 100, Rgba{60, 40, 55, 255});
      c.FillRect(static_cast<int>(left + 14), static_cast<int>(eaves), static_cast<int>(w - 28),
                 static_cast<int>(ground - eaves), Rgba{50, 40, 60, 255});
      c.Polygon({left, eaves, ridge, top + 52, left + w, eaves}, Rgba{70, 40, 50, 255});
      for (int k = 0; k < 4; ++k)
        c.FillRect(static_cast<int>(left + 44 + k * 58), static_cast<int>(eaves + 28), 24, 36,
                   Rgba{255, 220, 120, 255});
      return c;
    }
    case 1: {
      Canvas c(640, 200);
      c.TextCentred(323, 103, "VELMORA", 14, Rgba{40, 0, 30, 200});
      c.TextCentred(320, 100, "VELMORA", 14, Rgba{255, 210, 110, 255});
      c.Outline(Rgba{60, 20, 40, 255}, 2);
      return c;
    }
    case 2: return Landscape(1300, 720, 280, 2);
    case 3: {
      // Shown centred on the screen over the story's message window (from y 470, the
      // picture's y 335): the caption stands on the plain below the hills, clear of the
      // stars and the hills and above the window.
      Canvas c = Landscape(800, 450, 20, 3);
      c.TextCentred(400, 302, "LONG AGO...", 5, White);
      return c;
    }
    default: return Landscape(1280, 720, index * 50, static_cast<std::uint32_t>(index));
  }
}

// A portrait stands full height in the play results, four side by side from x 480, with
// the right column's rows written over them (y 300 to about 610), and one at a time on the
// title, behind the logo. So the figure is a bust above the rows, fading out before them;
// the rows get a plain dark ground that white writing reads on; and her mark sits below.
Canvas Portrait(int who) {
  Canvas c(PortraitSize.width, PortraitSize.height);
  const int w = c.Width(), h = c.Height();
  const Rgba tone = CharacterColour(who);
  const int character = who == 9 ? 8 : who;
  c.VerticalGradient(0, 0, w, PortraitRowsTop, Shade(tone, 0.6f), Shade(tone, 0.28f));
  c.VerticalGradient(0, PortraitRowsTop, w, h - PortraitRowsTop, Shade(tone, 0.28f), Shade(tone, 0.2f));
  Canvas figure(256, 448);  // four times the figures' grid: head, arms and robe to the belt
  DrawCharacter(figure, character, 0, 0);
  constexpr int Lift = 8, FadeFrom = 220;
  const int left = (figure.Width() - w) / 2;
  for (int y = 0; y < PortraitRowsTop; ++y) {
    const float keep =
        y < FadeFrom ? 1.0f : static_cast<float>(PortraitRowsTop - y) / (PortraitRowsTop - FadeFrom);
    for (int x = 0; x < w; ++x) {
      Rgba p = figure.Get(x + left, y + Lift);
      p.a = static_cast<std::uint8_t>(static_cast<float>(p.a) * keep);
      c.Blend(x, y, p);
    }
  }
  DrawCharacterMark(c, character, w / 2, (PortraitRowsBottom + h) / 2, 26, Shade(tone, 0.55f),
                    Shade(tone, 0.15f));
  c.FrameRect(0, 0, w, h, Rgba{255, 255, 255, 180}, 2);
  return c;
}

constexpr std::array<const char*, 18> MenuWords{
    "NEW GAME", "LOAD", "OPTIONS", "TROPHIES", "QUIT", "VOLUME", "BUTTONS", "BACK",        "MUSIC",
    "SOUND FX", "BACK", "PAD",     "KEYBOARD", "BACK", "SCREEN", "WINDOW",  "FULL SCREEN", "MANUAL"};

// The screens of the slots hang their name's picture from x -100 (-90), so its word must
// start well right of the picture's first hundred pixels: the letters are narrower than
// they are tall, and the widest word ("NEW GAME") leaves a margin on the screen's left.
Canvas MenuWord(int index, bool highlight) {
  Canvas c(400, 56);
  if (highlight) c.VerticalGradient(0, 4, 400, 48, Rgba{255, 230, 120, 120}, Rgba{255, 160, 40, 60});
  const std::string word = MenuWords[static_cast<std::size_t>(index)];
  constexpr int Wide = 3, Tall = 4;
  c.Text(200 - Canvas::TextWidth(word, Wide) / 2, 28 - 7 * Tall / 2, word, Wide, Tall,
         highlight ? Rgba{255, 240, 80, 255} : Rgba{200, 200, 200, 255});
  c.Outline(Rgba{20, 20, 30, 255}, 2);
  return c;
}

// The company letters laid out from x 310: twelve letters, then a wide underline that the
// logo scene wipes in.
constexpr const char* LogoLetters = "VELMORAWORKS";

Canvas LogoLetter(int n) {
  if (n == 13) {
    Canvas c(LogoUnderlineSize.width, LogoUnderlineSize.height);
    c.FillRect(0, 40, c.Width(), 6, Rgba{255, 200, 80, 255});
    c.TextCentred(c.Width() / 2, 72, "PRESENTS", 3, White);
    return c;
  }
  Canvas c(LogoLetterSize.width, LogoLetterSize.height);
  const std::string letter(1, LogoLetters[n - 1]);
  c.TextCentred(c.Width() / 2, 50, letter, 9, n <= 7 ? Rgba{255, 220, 120, 255} : Rgba{180, 220, 255, 255});
  c.Outline(Rgba{40, 30, 20, 255}, 2);
  return c;
}

}  // namespace

Canvas TitleLandscape() {
  Canvas c = Landscape(1280, 720, 230, 1);
  c.RadialGlow(640, 300, 300, Rgba{255, 230, 180, 90});
  return c;
}

void AddTitleImages(DataSet& set) {
  for (int i = 0; i < 4; ++i) set.AddPng(Format("img/title/%02d.png", i), TitleImage(i));
  for (int who = 0; who <= 10; ++who) set.AddPng(Format("img/title/chara/%02d.png", who), Portrait(who));
  for (int i = 0; i < static_cast<int>(MenuWords.size()); ++i) {
    set.AddPng(Format("img/title/text/%02d.png", i), MenuWord(i, false));
    set.AddPng(Format("img/title/text/%02da.png", i), MenuWord(i, true));
  }
  for (int n = 1; n <= 13; ++n) set.AddPng(Format("img/cp/ZezozivLogo_%02d.png", n), LogoLetter(n));
  // Grounds by floor band: the hub and arena, then four depths of the mansion.
  constexpr std::array<int, 6> GroundHue{200, 100, 20, 180, 0, 270};
  for (int k = 0; k < 6; ++k)
    set.AddPng(Format("img/battlebg/%02d.png", k),
               OpenGround(1280, 720, BattleGroundY, GroundHue[static_cast<std::size_t>(k)],
                          static_cast<std::uint32_t>(10 + k)));
}

}  // namespace demo
