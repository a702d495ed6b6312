#include "size_checks.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "picture_layout.h"

namespace demo {

namespace {

constexpr int ScreenWidth = 1280, ScreenHeight = 720;

// The field lays its map tiles on a grid of 64 px.
constexpr int TileGrid = 64;

// The ending's lawn, across the screen every 64 px: the back wall's first frame once with
// its top at y -64, then the grass's first frame in rows from y 128, 128 px apart, down to
// the bottom.
constexpr int EndingColumnPitch = 64;
constexpr int EndingWallTop = -64;
constexpr int EndingLawnTop = 128;
constexpr int EndingLawnPitch = 128;

// The turn gauge: its filling is cut from the gauge picture up to 315 x 11 px, the full
// gauge is drawn whole in the same place, and the frame 2 px up and to the left rims it.
constexpr int GaugeWidth = 315, GaugeHeight = 11, GaugeRim = 2;

// The battle's start wipe stretches its picture 640 times across from its second column,
// and holds it at its 360th row, so each half reaches the screen's edges only from a
// picture 2 px wide and a screen high.
constexpr int StartWipeWidth = 2;

// The opening shakes its background 10 px to either side.
constexpr int OpeningShake = 10;

// The event pictures hang 55 px above the screen's top.
constexpr int EventPictureRise = 55;

// The results set the party's portraits 200 px apart right of their 480-px panel, four of
// them filling the screen's width; the title wipes them in down the whole screen.
constexpr int PortraitPitch = 200;

// The field's battle-start wipe: for ages 0 to 18 strips come in d = age x (age / 2 + 15)
// px from the top and from the bottom edge, slide 30 px a frame for 38 frames from either
// side, and each shows only in its own half of the screen. A strip has to fill its half
// from where it stops, and reach the next strip above and below it.
constexpr int WipeLastAge = 18, WipeSpeed = 30, WipeFrames = 38;

int WipeStripMinWidth() {
  const int stopsFromEdge = ScreenWidth - WipeSpeed * WipeFrames;
  return 2 * (ScreenWidth / 2 - stopsFromEdge);
}

int WipeStripMinHeight() {
  std::vector<int> rows;
  for (int age = 0; age <= WipeLastAge; ++age) {
    const int d = age * (age / 2 + 15);
    rows.push_back(d);
    rows.push_back(ScreenHeight - d);
  }
  std::sort(rows.begin(), rows.end());
  int gap = 0;
  for (std::size_t k = 1; k < rows.size(); ++k) gap = std::max(gap, rows[k] - rows[k - 1]);
  return gap;
}

struct SizeRule {
  const char* pattern;  // '*' stands for any run of characters but '/'
  int minWidth, minHeight;
  const char* why;
};

std::vector<SizeRule> Rules() {
  return {
      {"img/block/Block*_*.png", TileGrid, TileGrid, "the field lays map tiles on a 64-px grid"},
      {"img/block/Block02_00.png", EndingColumnPitch, EndingLawnTop - EndingWallTop,
       "the ending hangs the back wall from y -64 down to its lawn at y 128"},
      {"img/block/Block69_00.png", EndingColumnPitch, EndingLawnPitch,
       "the ending lays its lawn every 128 px"},
      {"img/num/*/*.png", DigitPitch, 1, "a number's digits stand 18 px apart"},
      {"img/ui/04.png", GaugeWidth + 2 * GaugeRim, GaugeHeight + 2 * GaugeRim,
       "the gauge frame rims the gauge"},
      {"img/ui/05.png", GaugeWidth, GaugeHeight, "the gauge's filling is cut from it up to 315 x 11"},
      {"img/ui/06.png", GaugeWidth, GaugeHeight, "the full gauge stands where the filling ends"},
      {"img/ui/08.png", StartWipeWidth, ScreenHeight, "the battle's start wipe stretches it over a half"},
      {"img/ui/09.png", ScreenWidth, ScreenHeight, "a cut-in is laid over the screen"},
      {"img/ui/12.png", ScreenWidth, ScreenHeight, "a cut-in is laid over the screen"},
      {"img/ui/14.png", ScreenWidth, ScreenHeight, "the boss scenes' backdrop is centred on the screen"},
      {"img/ui/15.png", ScreenWidth, ScreenHeight, "a cut-in is laid over the screen"},
      {"img/ui/16.png", ScreenWidth, ScreenHeight + EventPictureRise, "an event picture hangs from y -55"},
      {"img/ui/17.png", ScreenWidth, ScreenHeight, "a cut-in is laid over the screen"},
      {"img/ui/18.png", ScreenWidth, ScreenHeight, "a cut-in is laid over the screen"},
      {"img/ui/26.png", ScreenWidth, ScreenHeight + EventPictureRise, "an event picture hangs from y -55"},
      {"img/battlebg/*.png", ScreenWidth, ScreenHeight, "a battle's ground is the whole screen"},
      {"img/title/00.png", ScreenWidth, ScreenHeight, "the title's background is the whole screen"},
      {"img/title/02.png", ScreenWidth + OpeningShake, ScreenHeight, "the opening shakes its background"},
      {"img/title/chara/*.png", PortraitPitch, ScreenHeight, "portraits stand 200 px apart, screen-high"},
      {"img/effect/effect152_*.png", WipeStripMinWidth(), WipeStripMinHeight(),
       "the field's wipe strips fill their half and meet"},
  };
}

bool Matches(const char* pattern, const char* path) {
  if (*pattern == '\0') return *path == '\0';
  if (*pattern == '*') {
    for (const char* rest = path;; ++rest) {
      if (Matches(pattern + 1, rest)) return true;
      if (*rest == '\0' || *rest == '/') return false;
    }
  }
  return *pattern == *path && Matches(pattern + 1, path + 1);
}

}  // namespace

std::vector<std::string> CheckPictureSizes(const DataSet& set) {
  std::vector<std::string> out;
  std::set<std::string> notPictures;
  for (const SizeRule& rule : Rules()) {
    bool matched = false;
    for (const auto& [path, bytes] : set.files) {
      if (!Matches(rule.pattern, path.c_str())) continue;
      matched = true;
      int w = 0, h = 0;
      if (!PngSize(bytes, w, h)) {
        if (notPictures.insert(path).second) out.push_back(path + " is no PNG");
        continue;
      }
      if (w < rule.minWidth || h < rule.minHeight)
        out.push_back(Format("%s is %d x %d, but %s: it must be at least %d x %d", path.c_str(), w, h,
                             rule.why, rule.minWidth, rule.minHeight));
    }
    if (!matched) out.push_back(Format("no picture %s, which the game draws to a size", rule.pattern));
  }
  return out;
}

}  // namespace demo
