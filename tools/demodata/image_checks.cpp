// The pictures against the places the game draws them: text and signs whole, digits
// within their pitch, the results picture clear of its heading and rows, figures
// standing on the ground, and the title's house clear of the logo.
#include "image_checks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "picture_layout.h"

namespace demo {

namespace {

struct Size {
  int width = 0, height = 0;
};

// A picture's size; 0 x 0 when the file is missing or is no PNG.
Size PngSize(const DataSet& set, const std::string& path) {
  Size s;
  const auto it = set.files.find(path);
  if (it != set.files.end()) demo::PngSize(it->second, s.width, s.height);
  return s;
}

// Pictures that are a sign standing on clear ground, so that their outline goes all round.
bool IsSign(const std::string& path) {
  for (std::string_view folder : {"img/num/", "img/ui/", "img/sorttext/", "img/charaface/dot/",
                                  "img/title/text/", "img/cp/", "img/title/01.png"})
    if (path.compare(0, folder.size(), folder) == 0) return true;
  return false;
}

bool Overlap(PictureRect a, PictureRect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

PictureRect Centred(int cx, int cy, Size s) {
  return {cx - s.width / 2, cy - s.height / 2, s.width, s.height};
}

// The game's own places, as it draws over our pictures.
constexpr int ResultsHeadingEnd = 72;  // the heading: the 40-px font, outlined, at y 30
constexpr int ResultsFirstRowY = 300;
constexpr int ResultsPictureY = 180;  // the picture's centre
constexpr int PartyFirstY = 205;      // the first member's centre; the others stand lower
constexpr int EnemyFirstY = 210;      // the highest enemy's centre
constexpr int BossTalkBackRowY = 220;
constexpr int LogoX = 640, LogoIntroY = 360, LogoMenuY = 185;
// Feet just on the horizon read as standing on it from behind: ground must show under them.
constexpr int FeetBelowHorizon = 24;

struct Figure {
  std::string path;
  int centreY;
};

// The figure whose feet are highest must still have ground under them.
void CheckStanding(const char* scene, const std::vector<Figure>& figures, int ground, const DataSet& set,
                   std::vector<std::string>& out) {
  const Figure* highest = nullptr;
  int highestFeet = 0;
  for (const Figure& f : figures) {
    const Size s = PngSize(set, f.path);
    if (s.height == 0) continue;  // missing pictures are reported elsewhere
    const int feet = f.centreY + s.height / 2;
    if (!highest || feet < highestFeet) {
      highest = &f;
      highestFeet = feet;
    }
  }
  if (highest && highestFeet < ground + FeetBelowHorizon)
    out.push_back(Format("%s: %s stands with its feet at y %d, too near the horizon at y %d or above it",
                         scene, highest->path.c_str(), highestFeet, ground));
}

// The witch and her two copies must look alike to the last pixel, and stand clear of one
// another wherever the game puts the three.
void CheckMirrorTrio(const DataSet& set, std::vector<std::string>& out) {
  for (int motion = 0; motion < 2; ++motion)
    for (int frame = 0; frame < 2; ++frame) {
      const std::string witch = Format("img/enemy/enemy31_%02d_%02d.png", motion, frame);
      const std::string copy = Format("img/enemy/enemy32_%02d_%02d.png", motion, frame);
      const auto w = set.files.find(witch), c = set.files.find(copy);
      if (w == set.files.end() || c == set.files.end()) continue;  // missing pictures are reported elsewhere
      if (w->second != c->second)
        out.push_back(copy + ": the mirror witch's copy looks unlike her (" + witch +
                      "), which gives her away");
    }
  const Size s = PngSize(set, "img/enemy/enemy32_00_00.png");
  const Size drawn{s.width * EnemyDrawPercent / 100, s.height * EnemyDrawPercent / 100};
  for (const auto& places : MirrorTrioPlaces)
    for (std::size_t a = 0; a < places.size(); ++a)
      for (std::size_t b = a + 1; b < places.size(); ++b)
        if (Overlap(Centred(places[a].x, places[a].y, drawn), Centred(places[b].x, places[b].y, drawn))) {
          out.push_back(
              Format("img/enemy/enemy32_00_00.png: drawn %d x %d, the mirror witch's three at "
                     "(%d, %d) and (%d, %d) overlap",
                     drawn.width, drawn.height, places[a].x, places[a].y, places[b].x, places[b].y));
          return;
        }
}

}  // namespace

std::vector<std::string> CheckImages(const DataSet& set) {
  std::vector<std::string> out;
  for (const std::string& path : set.textCut)
    out.push_back(path + ": its text, or the outline around it, runs past the picture's edge");
  for (const std::string& path : set.rimCut)
    if (IsSign(path) && !set.textCut.count(path))
      out.push_back(path + ": its ink reaches the picture's edge, where its outline is cut");

  for (int font = 0; font < 8; ++font)
    for (int d = 0; d < 16; ++d) {
      const std::string path = Format("img/num/%02d/%02d.png", font, d);
      if (PngSize(set, path).width > DigitPitch)
        out.push_back(
            Format("%s: wider than the %d px the game sets digits apart", path.c_str(), DigitPitch));
    }

  for (const char* path : {"img/ui/24.png", "img/ui/25.png", "img/ui/27.png"}) {
    const Size s = PngSize(set, path);
    const int top = ResultsPictureY - s.height / 2, bottom = top + s.height;
    if (s.height > 0 && (top < ResultsHeadingEnd || bottom > ResultsFirstRowY))
      out.push_back(Format("%s: at y %d..%d it covers the results' heading (to y %d) or first row (y %d)",
                           path, top, bottom, ResultsHeadingEnd, ResultsFirstRowY));
  }

  std::vector<Figure> battle, bossTalk;
  for (int who = 0; who < 9; ++who)
    battle.push_back({Format("img/player/player%02d_00_00.png", who), PartyFirstY});
  for (int type = 0; type < 46; ++type)
    battle.push_back({Format("img/enemy/enemy%02d_00_00.png", type), EnemyFirstY});
  for (int figure = 204; figure <= 207; ++figure)
    bossTalk.push_back({Format("img/effect/effect%03d_00.png", figure), BossTalkBackRowY});
  CheckStanding("img/battlebg", battle, BattleGroundY, set, out);
  CheckStanding("img/ui/14.png (boss talk)", bossTalk, BossTalkGroundY, set, out);

  CheckMirrorTrio(set, out);

  const Size logo = PngSize(set, "img/title/01.png"), title = PngSize(set, "img/title/00.png");
  for (int y : {LogoIntroY, LogoMenuY})
    if (Overlap(TitleHouse, Centred(LogoX, y, logo)))
      out.push_back(Format("img/title/00.png: the house lies under the logo drawn centred at y %d", y));
  if (title.width > 0 && (TitleHouse.x < 0 || TitleHouse.x + TitleHouse.width > title.width))
    out.push_back("img/title/00.png: the house runs past the picture's edge");
  return out;
}

}  // namespace demo
