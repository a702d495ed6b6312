// The demo data's interface pictures read as what they stand for where the game draws
// them: a cut-in shows the one who casts, a tab's label fills its tab, and the hidden
// dungeon's clear mark reads at the scale the save slots draw it. Each rule is seen
// refusing a picture with the slip it guards against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "figures.h"
#include "platform/image_store.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

Picture Decoded(const demo::DataSet& set, const std::string& path) {
  Picture p;
  const auto it = set.files.find(path);
  if (it != set.files.end()) plat::DecodePng(it->second.data(), it->second.size(), p.width, p.height, p.argb);
  return p;
}

int Alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
bool IsColour(std::uint32_t p, demo::Rgba c) {
  return Alpha(p) == 255 && (p & 0xFFFFFF) == (std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
}
int Light(std::uint32_t p) {
  return static_cast<int>((299 * (p >> 16 & 0xFF) + 587 * (p >> 8 & 0xFF) + 114 * (p & 0xFF)) / 1000);
}

// The box of the pixels `ink` picks; empty when there are none.
template <typename Ink>
demo::PixelBox InkBox(const Picture& p, Ink ink) {
  return demo::InkBox(p.width, p.height, [&](int x, int y) { return ink(p.At(x, y)); })
      .value_or(demo::PixelBox{});
}

void Replace(demo::DataSet& set, const std::string& path, const demo::Canvas& c) {
  set.files.erase(path);
  set.AddPng(path, c);
}

// ---- cut-ins ----

// The battle draws a cut-in over the whole screen, behind its windows, which cover it from
// y 500; a cut-in is the picture of the one whose spell it starts.
constexpr int WindowsTop = 500, BandTop = 200;
constexpr int PlayableCharacters = 9;

struct CutInOwner {
  const char* path;
  int character;
};
constexpr CutInOwner CutIns[] = {{"img/ui/09.png", 0},
                                 {"img/ui/12.png", 1},
                                 {"img/ui/17.png", 4},
                                 {"img/ui/18.png", 6},
                                 {"img/ui/15.png", 8}};

// "" when the picture shows its caster: her robe's colour, and no one else's, fills much
// of what shows above the windows (a robe at battle size is some 1300 px), and the white
// mark on her chest shows whole there.
std::string CutInProblem(const demo::DataSet& set, const CutInOwner& owner) {
  const Picture p = Decoded(set, owner.path);
  if (p.height < WindowsTop) return "no picture";
  std::vector<int> robe(PlayableCharacters, 0);
  int markBottom = 0, mark = 0;
  // the band's rows, inside its white rims
  for (int y = BandTop; y < WindowsTop + 20; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t px = p.At(x, y);
      for (int c = 0; c < PlayableCharacters; ++c)
        robe[static_cast<std::size_t>(c)] += y < WindowsTop && IsColour(px, demo::CharacterColour(c));
      if (IsColour(px, demo::White)) {
        ++mark;
        markBottom = std::max(markBottom, y + 1);
      }
    }
  const int own = robe[static_cast<std::size_t>(owner.character)];
  if (own < 3000) return demo::Format("shows only %d px of character %d's robe", own, owner.character);
  for (int c = 0; c < PlayableCharacters; ++c)
    if (c != owner.character && robe[static_cast<std::size_t>(c)] * 4 > own)
      return demo::Format("shows character %d as much as character %d", c, owner.character);
  if (mark < 100) return "shows no mark";
  if (markBottom > WindowsTop) return demo::Format("its mark reaches y %d, under the windows", markBottom);
  return "";
}

// A stand-in for a cut-in: the band, and a figure of the character with its top at y.
demo::Canvas BandWithFigure(int character, int top) {
  demo::Canvas c(1280, 720);
  c.FillRect(0, BandTop, 1280, 320, demo::Rgba{40, 40, 60, 235});
  demo::Canvas figure(64 * 5, 112 * 5);
  demo::DrawCharacter(figure, character, 0, 0);
  for (int y = 0; y < figure.Height(); ++y)
    for (int x = 0; x < figure.Width(); ++x)
      if (top + y >= BandTop && top + y < 520) c.Blend(500 + x, top + y, figure.Get(x, y));
  return c;
}

TEST(DemoInterface, EachCutInShowsWhoCastsAboveTheWindows) {
  demo::DataSet set;
  demo::AddInterfaceImages(set);
  for (const CutInOwner& owner : CutIns) EXPECT_EQ(CutInProblem(set, owner), "") << owner.path;

  struct Slip {
    const char* what;
    int character, top;  // the stand-in's; character -1: a band with no one in it
    const char* expected;
  };
  const std::vector<Slip> slips = {
      {"a caption over an empty band", -1, 0, "shows only 0 px"},
      {"another member's picture", 2, BandTop - 40, "shows only 0 px of character 0"},
      {"her figure low in the band, the mark under the windows", 0, BandTop + 30, "under the windows"},
      {"her figure as it should stand", 0, BandTop - 40, ""},
  };
  for (const Slip& s : slips) {
    demo::DataSet planted = set;
    demo::Canvas c(1280, 720);
    if (s.character >= 0) {
      c = BandWithFigure(s.character, s.top);
    } else {
      c.FillRect(0, BandTop, 1280, 320, demo::Rgba{120, 40, 40, 230});
      c.TextCentred(640, 360, "CUT IN 9", 8, demo::White);
    }
    Replace(planted, "img/ui/09.png", c);
    const std::string problem = CutInProblem(planted, CutIns[0]);
    EXPECT_NE(problem.find(s.expected), std::string::npos) << s.what << ": " << problem;
    if (*s.expected == '\0') {
      EXPECT_EQ(problem, "") << s.what;
    }
  }
}

// ---- item tabs ----

// The game draws a tab's frame (img/ui/00.png, 01.png chosen) and its label
// (img/sorttext/) centred on the same point. "" when the label lies inside the frame and
// its letters stand at least half as tall as the frame's inside.
std::string LabelProblem(const demo::DataSet& set, const std::string& label) {
  const Picture tab = Decoded(set, "img/ui/00.png"), text = Decoded(set, label);
  if (tab.width == 0 || text.width == 0) return "no picture";
  // The frame: the rows at the top of the tab's middle column in its edge's colour.
  int frame = 0;
  while (frame < tab.height / 2 && tab.At(tab.width / 2, frame) == tab.At(tab.width / 2, 0)) ++frame;
  const int insideWidth = tab.width - 2 * frame, insideHeight = tab.height - 2 * frame;
  if (text.width > insideWidth || text.height > insideHeight)
    return demo::Format("is %d x %d, over the frame of a tab whose inside is %d x %d", text.width,
                        text.height, insideWidth, insideHeight);
  const demo::PixelBox letters =
      InkBox(text, [](std::uint32_t p) { return Alpha(p) >= 128 && Light(p) >= 160; });
  if (letters.height * 2 < insideHeight)
    return demo::Format("its letters are %d px tall in a tab %d px high inside", letters.height,
                        insideHeight);
  return "";
}

TEST(DemoInterface, TabLabelsFillTheirTabs) {
  demo::DataSet set;
  demo::AddInterfaceImages(set);
  for (int label = 0; label < 7; ++label) {
    const std::string path = demo::Format("img/sorttext/%02d.png", label);
    EXPECT_EQ(LabelProblem(set, path), "") << path;
  }

  struct Slip {
    const char* what;
    int width, height, scale;
    const char* expected;
  };
  const std::vector<Slip> slips = {
      {"letters of the tiny font at their own size", 48, 24, 1, "letters are 7 px tall"},
      {"a label wider than the tab", 60, 30, 3, "over the frame"},
      {"letters three times the tiny font's", 50, 30, 3, ""},
  };
  for (const Slip& s : slips) {
    demo::DataSet planted = set;
    demo::Canvas c(s.width, s.height);
    c.TextCentred(s.width / 2, s.height / 2, "HEAL", s.scale, demo::White);
    c.Outline(demo::Black);
    Replace(planted, "img/sorttext/01.png", c);
    const std::string problem = LabelProblem(planted, "img/sorttext/01.png");
    EXPECT_NE(problem.find(s.expected), std::string::npos) << s.what << ": " << problem;
    if (*s.expected == '\0') {
      EXPECT_EQ(problem, "") << s.what;
    }
  }
}

// ---- the hidden dungeon's clear mark ----

// A save slot's window spans x 65 to 630 and y 100 to 290 of its cell, within a frame 4 px
// thick; the clear mark (effect set 58's first frame) is drawn centred at (555, 130) at
// 0.29 times its size, and the cleared game's trophy (img/ui/20.png) at (600, 130) at half
// its size. "" when the mark, as drawn, is at least 20 px across and keeps clear of the
// trophy and of the window's frame.
std::string ClearMarkProblem(const demo::DataSet& set) {
  constexpr double MarkScale = 0.29, TrophyScale = 0.5;
  constexpr int MarkX = 555, TrophyX = 600, RowY = 130, WindowInsideTop = 104;
  const Picture mark = Decoded(set, "img/effect/effect58_00.png"), trophy = Decoded(set, "img/ui/20.png");
  if (mark.width == 0 || trophy.width == 0) return "no picture";
  const demo::PixelBox ink = InkBox(mark, [](std::uint32_t p) { return Alpha(p) >= 128; });
  const double width = ink.width * MarkScale, height = ink.height * MarkScale;
  if (width < 20 || height < 20) return demo::Format("is drawn %.0f x %.0f px, a speck", width, height);
  // The ink's place on the screen: the picture is centred on the point.
  const double left = MarkX + (ink.x - mark.width / 2.0) * MarkScale;
  const double right = MarkX + (ink.Right() - mark.width / 2.0) * MarkScale;
  const double top = RowY + (ink.y - mark.height / 2.0) * MarkScale;
  if (right > TrophyX - trophy.width * TrophyScale / 2)
    return demo::Format("reaches x %.0f, into the trophy beside it", right);
  if (top < WindowInsideTop || left < 0) return demo::Format("reaches y %.0f, over the window's frame", top);
  return "";
}

TEST(DemoInterface, TheHiddenDungeonsClearMarkReadsOnTheSaveSlot) {
  demo::DataSet set;
  demo::AddInterfaceImages(set);
  demo::AddEffectAnimations(set);
  EXPECT_EQ(ClearMarkProblem(set), "");

  struct Slip {
    const char* what;
    int width, height;
    const char* expected;
  };
  const std::vector<Slip> slips = {
      {"a sparkle of 32 px, as the set once was", 32, 32, "a speck"},
      {"a badge too wide for its place", 280, 96, "into the trophy"},
      {"a badge too tall for its place", 96, 280, "over the window's frame"},
      {"a badge of 96 px", 96, 96, ""},
  };
  for (const Slip& s : slips) {
    demo::DataSet planted = set;
    demo::Canvas c(s.width, s.height);
    const float cx = static_cast<float>(s.width) / 2, cy = static_cast<float>(s.height) / 2;
    c.Ellipse(cx, cy, cx * 0.9f, cy * 0.9f, demo::Rgba{200, 30, 80, 255});
    Replace(planted, "img/effect/effect58_00.png", c);
    const std::string problem = ClearMarkProblem(planted);
    EXPECT_NE(problem.find(s.expected), std::string::npos) << s.what << ": " << problem;
    if (*s.expected == '\0') {
      EXPECT_EQ(problem, "") << s.what;
    }
  }
}

}  // namespace
