// The demo data's picture checks: text and signs cut at their edge, text run into its
// frame, a drawing or another line, figures without ground under them, the title's house
// under the logo and a floor banner's words under its number are refused (the tab labels'
// rule is held in the interface tests); pictures that fill to their edge on purpose, and
// text that keeps clear, are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "figures.h"
#include "grounds.h"
#include "image_checks.h"
#include "page_text.h"
#include "picture_layout.h"

namespace {

using demo::Canvas;

// The page font reads UTF-8; the tests' plain literals are code page 932.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// True when any problem line begins with `path`. The comparison is a prefix match, so a partial
// path such as "img/enemy/enemy32_" matches the problems of every copy frame. A problem line
// shorter than the path never matches.
bool Mentions(const std::vector<std::string>& problems, const std::string& path) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.compare(0, path.size(), path) == 0; });
}

// A problem of the picture at `path` that says `words`.
bool Reports(const std::vector<std::string>& problems, const std::string& path, const std::string& words) {
  // Both conditions must hold on the same line. The picture's path must be the line's prefix, and
  // the words may appear anywhere after it. A line about one picture that quotes another picture's
  // path therefore does not count.
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
    return p.compare(0, path.size(), path) == 0 && p.find(words) != std::string::npos;
  });
}

// The picture is filed under `path` in a one-picture set, so the checks judge it as that archive
// file. `refused` says whether some problem line should begin with that path.
struct PictureCase {
  const char* what;
  const char* path;
  std::function<Canvas()> draw;
  bool refused;
};

TEST(DemoDataImageChecks, CutTextAndSignsAreCaughtAndFullPicturesAreNot) {
  const std::vector<PictureCase> cases = {
      {"a digit at scale 4 from x 2, as the number fonts once were", "img/num/00/08.png",
       [] {
         // Refused. At scale 4 from x 2 with a two-pixel outline, the digit and its rim do not fit
         // the 18 x 30 cell.
         Canvas c(18, 30);
         c.Text(2, 1, "8", 4, demo::White);
         c.Outline(demo::Black, 2);
         return c;
       },
       true},
      {"a digit that fits, but whose outline would fall off the left", "img/num/00/00.png",
       [] {
         // Refused even though the glyph fits. It starts at column 0, so the one-pixel outline
         // would need column -1.
         Canvas c(18, 30);
         c.Text(0, 1, "0", 3, 4, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       true},
      {"a digit of 15 x 28 with its rim inside", "img/num/00/02.png",
       [] {
         // Passes. This is the same cell, moved one pixel right, so column 0 is left free for the
         // one-pixel outline. The glyph is 15 x 28, and its rim stays inside 18 x 30.
         Canvas c(18, 30);
         c.Text(1, 1, "2", 3, 4, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       false},
      {"a label running off a panel", "img/ui/13.png",
       [] {
         // Refused. The word at scale 5, centred on 74, runs past the 148-pixel panel.
         Canvas c(148, 40, demo::Black);
         c.TextCentred(74, 20, "FLOORS", 5, demo::White);
         return c;
       },
       true},
      {"a label inside its panel", "img/ui/21.png",
       [] {
         // Passes. A shorter word at scale 4 stays inside the two-pixel frame.
         Canvas c(148, 40, demo::Black);
         c.FrameRect(0, 0, 148, 40, demo::White, 2);
         c.TextCentred(74, 20, "FLOOR", 4, demo::White);
         return c;
       },
       false},
      {"an outlined sign touching the edge", "img/ui/02.png",
       [] {
         // Refused. The triangle's corner sits at x 0, so the outline drawn round it falls off the
         // picture.
         Canvas c(32, 32);
         c.Polygon({0, 6, 28, 6, 16, 28}, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       true},
      {"a mark's letter on its disc, outlined", "img/ui/10.png",
       [] {
         // Passes. A radius-14 disc centred at 16 covers x 2 to 30, and the letter lies wholly on
         // it.
         Canvas c(32, 32);
         c.Disc(16, 16, 14, demo::Rgba{150, 60, 200, 255});
         c.TextCentred(16, 16, "P", 2, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       false},
      {"a mark's letters over its disc's edge", "img/ui/11.png",
       [] {
         // Refused. This disc has radius 10, covering 6 to 26, which is too small for two letters
         // at scale 2.
         Canvas c(32, 32);
         c.Disc(16, 16, 10, demo::Rgba{200, 40, 40, 255});
         c.TextCentred(16, 16, "XX", 2, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       true},
      {"a ground filling the picture, outlined shapes and all", "img/title/02.png",
       [] {
         // Passes. A ground that fills the whole picture is a deliberate full picture, not cut
         // text.
         Canvas c(64, 32, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       false},
  };
  // Each case is checked alone, so a problem can only come from its own picture.
  for (const PictureCase& c : cases) {
    demo::DataSet set;
    set.AddPng(c.path, c.draw());
    EXPECT_EQ(Mentions(demo::CheckImages(set), c.path), c.refused) << c.what;
  }
}

// The witch (type 31) and her copies (32) fight side by side: a copy drawn unlike her, or
// three too big for the places they stand at, is refused.
TEST(DemoDataImageChecks, AMirrorWitchCopyThatGivesHerAwayIsCaught) {
  // `copyType` is the monster number drawn into the copies' files. 31 draws them as the witch
  // herself.
  struct TrioCase {
    const char* what;
    int witchSize, copySize, copyType;
    const char* expected;  // "" when the set passes
  };
  const std::vector<TrioCase> cases = {
      {"three alike, small enough to stand apart", demo::MirrorTrioSize, demo::MirrorTrioSize, 31, ""},
      {"copies drawn as another monster", demo::MirrorTrioSize, demo::MirrorTrioSize, 30, "looks unlike her"},
      {"copies of another size", 112, demo::MirrorTrioSize, 31, "looks unlike her"},
      {"three alike, as big as the other bosses", 112, 112, 31, "overlap"},
  };
  for (const TrioCase& c : cases) {
    demo::DataSet set;
    for (int motion = 0; motion < 2; ++motion)
      for (int frame = 0; frame < 2; ++frame) {
        // The test fills two motions of two frames each for both types. Each witch file has a
        // matching copy file of the same motion and frame to compare against.
        Canvas witch(c.witchSize, c.witchSize), copy(c.copySize, c.copySize);
        demo::DrawMonster(witch, 31, motion, frame, true);
        demo::DrawMonster(copy, c.copyType, motion, frame, true);
        set.AddPng(demo::Format("img/enemy/enemy31_%02d_%02d.png", motion, frame), witch);
        set.AddPng(demo::Format("img/enemy/enemy32_%02d_%02d.png", motion, frame), copy);
      }
    const std::vector<std::string> problems = demo::CheckImages(set);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      // With `expected` empty, `found` stays false, so a passing set must report nothing of that
      // kind.
      return *c.expected != '\0' && p.find(c.expected) != std::string::npos;
    });
    // Requires that a copy's file is named in a problem exactly when the case expects one. A
    // problem that names only the witch's files does not satisfy it.
    const bool witchNamed = Mentions(problems, "img/enemy/enemy32_");
    EXPECT_EQ(witchNamed, *c.expected != '\0') << c.what;
    EXPECT_EQ(found, *c.expected != '\0') << c.what;
  }
}

TEST(DemoDataImageChecks, PageTextPastTheEdgeIsCaught) {
  // Measured through the font, so this test needs the page font file. The assertion prints where
  // it was looked for.
  const demo::PageFont font(24);
  ASSERT_TRUE(font.Loaded()) << demo::PageFontPath();
  for (const int x : {4, 100}) {
    Canvas c(120, 40);
    // At x 4 the 72-pixel word ends at 76, inside 120. At x 100 it would end at 172, so only that
    // run is refused.
    font.Draw(c, x, 8, "MANUAL", demo::White);  // six letters of half an em: 72 px
    demo::DataSet set;
    set.AddPng("img/manual/00.png", c);
    EXPECT_EQ(Mentions(demo::CheckImages(set), "img/manual/00.png"), x == 100) << x;
  }
}

// A page with two frames, a heading and a text area below it, as the manual's pages and
// the banners are laid out; each case adds what its picture holds.
struct CrowdCase {
  // `draw` receives the prepared page and the 25-pixel font. Some cases clear the text area, so
  // only the drawings near the text are judged.
  const char* what;
  std::function<void(Canvas&, const demo::PageFont&)> draw;
  const char* expected;  // "" when the picture passes
};

TEST(DemoDataImageChecks, TextThatRunsIntoItsFrameADrawingOrAnotherLineIsCaught) {
  const demo::PageFont font(25);
  ASSERT_TRUE(font.Loaded()) << demo::PageFontPath();
  const demo::PixelBox body{56, 95, 488, 185};  // inside the inner frame at 16 px, right of x 56
  const std::vector<CrowdCase> cases = {
      {"rows that keep clear of one another and of the frames",
       [&](Canvas& c, const demo::PageFont& f) {
         // The rows sit 40 pixels apart at y 120 and 160, more than a 25-pixel line's height. The
         // second text on row 120 starts far right of the first.
         f.Draw(c, 66, 120, Utf8(u8"ＬＲ"), demo::Black);
         f.Draw(c, 286, 120, Utf8(u8"ページ"), demo::Black);
         f.Draw(c, 66, 160, Utf8(u8"決定"), demo::Black);
       },
       ""},
      {"a line wrapped too wide, across the inner frame",
       [&](Canvas& c, const demo::PageFont& f) {
         f.Draw(c, 66, 120, Utf8(u8"前・次のページや仲間を切り替えるときに使う"), demo::Black);
       },
       "runs out of its text area"},
      {"one row too many, over the bottom frame",
       [&](Canvas& c, const demo::PageFont& f) {
         // A line at y 272 in a 25-pixel font passes the area's bottom at 280 and meets the inner
         // frame at 284.
         f.Draw(c, 66, 272, Utf8(u8"ゲームを終了する"), demo::Black);
       },
       "runs out of its text area"},
      {"a label running into its meaning",
       [&](Canvas& c, const demo::PageFont& f) {
         f.Draw(c, 66, 120, Utf8(u8"ゲームを終了する"), demo::Black);
         // Starts at x 186 while the line begun at x 66 is still running, so the two runs overlap
         // on one row.
         f.Draw(c, 186, 120, Utf8(u8"セーブせずに"), demo::Black);
       },
       "runs into its line"},
      {"two lines drawn on one row, 20 px apart",
       [&](Canvas& c, const demo::PageFont& f) {
         f.Draw(c, 66, 120, Utf8(u8"決定"), demo::Black);
         // Only 20 pixels below the line above, less than the font's 25, so the two rows' ink
         // meets.
         f.Draw(c, 66, 140, Utf8(u8"戻る"), demo::Black);
       },
       "runs into its line"},
      {"a caption over the banner's star",
       [&](Canvas& c, const demo::PageFont&) {
         // With the text area cleared, the text is judged only against drawings. The reported box
         // (18, 17)-(62, 59) is the star's, and the caption from (50, 30) lies over it.
         c.SetTextArea(std::nullopt);
         c.Star(40, 40, 24, 10, 5, demo::Rgba{255, 220, 60, 255});
         c.Text(50, 30, "TROPHY!", 3, demo::White);
       },
       "runs into the star drawn at (18, 17)-(62, 59)"},
      {"a caption over the banner's star, a faint shade laid over the whole picture after it",
       [&](Canvas& c, const demo::PageFont&) {
         c.SetTextArea(std::nullopt);
         c.Star(40, 40, 24, 10, 5, demo::Rgba{255, 220, 60, 255});
         c.Text(50, 30, "TROPHY!", 3, demo::White);
         // A faint shade laid over everything afterwards must not hide the star from the check,
         // nor make the caption look like part of it.
         c.FillRect(0, 0, 600, 300, demo::Rgba{0, 0, 40, 40});
       },
       "runs into the star drawn at (18, 17)-(62, 59)"},
      {"a word across a gauge's edge, the gauge washed over translucent after it",
       [&](Canvas& c, const demo::PageFont& f) {
         c.FillRect(100, 150, 252, 32, demo::Rgba{30, 30, 40, 255});
         c.FillRect(104, 154, 160, 24, demo::Rgba{220, 30, 30, 230});
         f.DrawCentred(c, 226, 155, "ESCAPE!!", demo::White);
         c.FillRect(100, 150, 252, 32, demo::Rgba{255, 255, 255, 100});
       },
       "runs into the fill drawn at (104, 154)-(264, 178)"},
      {"a caption drawn apart and copied in with Blend, over the banner's star",
       [&](Canvas& c, const demo::PageFont&) {
         c.SetTextArea(std::nullopt);
         c.Star(40, 40, 24, 10, 5, demo::Rgba{255, 220, 60, 255});
         // The caption reaches the page only through Blend, pixel by pixel. The check must still
         // tell the text from the star beneath it.
         Canvas loose(200, 40);
         loose.Text(0, 0, "TROPHY!", 3, demo::White);
         for (int y = 0; y < loose.Height(); ++y)
           for (int x = 0; x < loose.Width(); ++x) c.Blend(50 + x, 30 + y, loose.Get(x, y));
       },
       "runs into the star drawn at (18, 17)-(62, 59)"},
      {"a line drawn apart and set in pixel by pixel, across the inner frame",
       [&](Canvas& c, const demo::PageFont& f) {
         // Set at x 2, left of the area's x 56 and across both frames at x 8 and 16. Only pixels
         // with some alpha are copied.
         Canvas loose(200, 40);
         f.Draw(loose, 0, 0, Utf8(u8"決定"), demo::Black);
         for (int y = 0; y < loose.Height(); ++y)
           for (int x = 0; x < loose.Width(); ++x)
             if (loose.Get(x, y).a > 0) c.Set(x + 2, 120 + y, loose.Get(x, y));
       },
       "runs out of its text area"},
      {"a caption touching the banner's frame",
       [&](Canvas& c, const demo::PageFont&) {
         c.SetTextArea(std::nullopt);
         c.Text(200, 17, "TROPHY!", 3, demo::White);  // the inner frame's bar ends at y 17
       },
       "runs into the frame drawn at (16, 16)-(584, 284)"},
      {"a figure blended pixel by pixel under a line",
       [&](Canvas& c, const demo::PageFont& f) {
         // The figure covers x 150 to 198 and y 100 to 184, which crosses the line drawn at y 120
         // from x 66.
         f.Draw(c, 66, 120, Utf8(u8"仲間になる"), demo::Black);
         Canvas figure(48, 84);
         demo::DrawCharacter(figure, 3, 0, 0);
         for (int y = 0; y < 84; ++y)
           for (int x = 0; x < 48; ++x) c.Blend(150 + x, 100 + y, figure.Get(x, y));
       },
       "runs into the figure drawn at"},
      {"a number drawn wholly on a figure's body",
       [&](Canvas& c, const demo::PageFont&) {
         Canvas figure(84, 84);
         demo::DrawCharacter(figure, 4, 0, 0);
         for (int y = 0; y < 84; ++y)
           for (int x = 0; x < 84; ++x) c.Blend(150 + x, 100 + y, figure.Get(x, y));
         // The number lies wholly inside the 84 x 84 figure at x 150 to 234. That gives a
         // different message from text that only crosses a drawing's edge.
         c.TextCentred(192, 130, "4", 2, demo::White);
       },
       "stands on the figure drawn at"},
      {"a ground set pixel by pixel, a figure blended after it, a word on the figure",
       [&](Canvas& c, const demo::PageFont&) {
         // The ground fills exactly the text area, set pixel by pixel. The figure blended on it
         // afterwards must still be found as a figure of its own.
         for (int y = 95; y < 280; ++y)
           for (int x = 56; x < 544; ++x) c.Set(x, y, demo::Rgba{40, 40, 90, 255});
         Canvas figure(84, 84);
         demo::DrawCharacter(figure, 4, 0, 0);
         for (int y = 0; y < 84; ++y)
           for (int x = 0; x < 84; ++x) c.Blend(150 + x, 100 + y, figure.Get(x, y));
         c.TextCentred(192, 130, "NO.4", 2, demo::White);
       },
       "stands on the figure drawn at"},
      {"a digit on its star, a badge's number",
       [&](Canvas& c, const demo::PageFont&) {
         // Passes. A badge's digit lying wholly on its star is allowed, unlike the figure's number
         // above.
         c.Star(200, 180, 30, 20, 5, demo::Rgba{255, 220, 60, 255});
         c.TextCentred(200, 182, "1", 1, demo::Black);
       },
       ""},
      {"a bullet's disc drawn under the start of its line",
       [&](Canvas& c, const demo::PageFont& f) {
         // Centre (70, 133) with radius 4.5 gives the reported box (65, 128)-(75, 138). It
         // overlaps the text starting at (66, 120).
         c.Disc(70, 133, 4.5f, demo::Black);
         f.Draw(c, 66, 120, Utf8(u8"溶岩や毒の沼"), demo::Black);
       },
       "runs into the disc drawn at (65, 128)-(75, 138)"},
      {"a pointer drawn after the word, over its end",
       [&](Canvas& c, const demo::PageFont& f) {
         f.Draw(c, 66, 120, Utf8(u8"攻撃"), demo::Black);
         // The triangle is drawn after the word. Its left side at x 110 falls over the word's last
         // part.
         c.Polygon({110, 124, 132, 134, 110, 144}, demo::Rgba{255, 240, 120, 255});
       },
       "runs into the shape drawn at"},
      {"a rule drawn a row too high, through the words",
       [&](Canvas& c, const demo::PageFont& f) {
         f.Draw(c, 66, 120, Utf8(u8"ウインドウの色"), demo::Black);
         // A one-pixel rule at y 132 runs through the middle of words drawn at y 120.
         c.FillRect(56, 132, 488, 1, demo::Rgba{190, 165, 130, 255});
       },
       "runs into the fill drawn at (56, 132)-(544, 133)"},
      {"a word across the edge of a gauge's filling",
       [&](Canvas& c, const demo::PageFont& f) {
         c.FillRect(100, 150, 252, 32, demo::Rgba{30, 30, 40, 255});
         // The filling ends at x 264, while the word centred on 226 goes on past it. The text
         // therefore crosses the fill's edge, and the failing case names that box.
         c.FillRect(104, 154, 160, 24, demo::Rgba{220, 30, 30, 230});
         f.DrawCentred(c, 226, 155, "ESCAPE!!", demo::White);
       },
       "runs into the fill drawn at (104, 154)-(264, 178)"},
      {"a word on its gauge's filling, and a key's label on its cap",
       [&](Canvas& c, const demo::PageFont& f) {
         c.FillRect(100, 150, 252, 32, demo::Rgba{30, 30, 40, 255});
         // The filling is 16 pixels wider, ending at 280, so the same word lies wholly on it and
         // passes. The key's label also sits inside its cap.
         c.FillRect(104, 154, 176, 24, demo::Rgba{220, 30, 30, 230});
         f.DrawCentred(c, 226, 155, "ESCAPE!!", demo::White);
         c.FillRect(400, 200, 100, 38, demo::White);
         c.FrameRect(400, 200, 100, 38, demo::Black, 2);
         f.DrawCentred(c, 450, 208, "Space", demo::Black);
       },
       ""},
      {"a logo's shadow under its letters, in no text area",
       [&](Canvas& c, const demo::PageFont&) {
         c.SetTextArea(std::nullopt);
         // A 3-pixel offset shadow under the same word. With no text area, overlap between two
         // texts of one logo is not a problem.
         c.Text(103, 103, "VELMORA", 5, demo::Black);
         c.Text(100, 100, "VELMORA", 5, demo::White);
       },
       ""},
  };
  for (const CrowdCase& k : cases) {
    // Every case starts from the same 600 x 300 page with an outer frame 3 pixels wide at 8 and an
    // inner frame at 16. The inner frame is the one whose box (16, 16)-(584, 284) the messages
    // name.
    Canvas c(600, 300, demo::White);
    c.FrameRect(8, 8, 584, 284, demo::Black, 3);
    c.FrameRect(16, 16, 568, 268, demo::Black, 1);
    // Set before the case draws, so a case that wants no text area must clear it itself.
    c.SetTextArea(body);
    k.draw(c, font);
    demo::DataSet set;
    set.AddPng("img/manual/05.png", c);
    const std::vector<std::string> problems = demo::CheckImages(set);
    // A problem line about this picture must begin with the path followed by ": its ".
    const bool named = Mentions(problems, "img/manual/05.png: its ");
    EXPECT_EQ(named, *k.expected != '\0') << k.what;
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return *k.expected != '\0' && p.find(k.expected) != std::string::npos;
    });
    EXPECT_EQ(found, *k.expected != '\0') << k.what << (problems.empty() ? "" : ": " + problems[0]);
  }
}

// The generator's own pictures with a drawing of theirs moved under their text: each is
// refused by name, and the drawing it runs into is named.
TEST(DemoDataImageChecks, ADrawingMovedUnderAPicturesTextIsCaught) {
  demo::DataSet set;
  // The generator's real pictures are the base. They must pass unchanged before any slip is
  // planted. The manual pages need the page font, hence the path in the message.
  demo::AddInterfaceImages(set);
  demo::AddManualPages(set);
  ASSERT_TRUE(set.Has("img/manual/00.png")) << demo::PageFontPath();
  EXPECT_TRUE(demo::CheckImages(set).empty()) << demo::CheckImages(set).front();

  // Copies a figure onto the picture pixel by pixel, as the pages and faces do.
  const auto figure = [](Canvas& c, int who, int left, int top, int width, int height) {
    // The figure goes through its own canvas and is blended pixel by pixel. The check must
    // therefore find it from pixels alone.
    Canvas f(width, height);
    demo::DrawCharacter(f, who, 0, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) c.Blend(left + x, top + y, f.Get(x, y));
  };
  struct Slip {
    const char* what;
    const char* path;
    std::function<Canvas()> draw;
    const char* expected;
  };
  const std::vector<Slip> slips = {
      {"the trophy banner's star drawn under its caption", "img/ui/21.png",
       [] {
         Canvas c(300, 66);
         c.VerticalGradient(0, 0, 300, 66, demo::Rgba{60, 40, 10, 230}, demo::Rgba{160, 110, 30, 230});
         c.FrameRect(0, 0, 300, 66, demo::Rgba{255, 220, 120, 255}, 2);
         // The star spans x 96 to 144, and the scale-5 caption centred on 177 reaches back over
         // it.
         c.Star(120, 33, 24, 10, 5, demo::Rgba{255, 220, 60, 255});
         c.TextCentred(177, 33, "TROPHY!", 5, demo::White);
         return c;
       },
       "runs into the star drawn at ("},
      {"the cover's nine figures standing up into its last line", "img/manual/00.png",
       [&] {
         Canvas c(1100, 584, demo::Rgba{248, 243, 230, 255});
         c.FrameRect(8, 8, 1084, 568, demo::Rgba{190, 165, 130, 255}, 3);
         const demo::PageFont note(21);
         note.Draw(c, 56, 440, Utf8(u8"← → でページをめくり、×（Ｘキー）で閉じます。"), demo::Black);
         // Nine 48-pixel figures cover x 400 to 832 from y 430. The note line starts at y 440, so
         // they stand up into it.
         for (int who = 0; who < 9; ++who) figure(c, who, 400 + who * 48, 430, 48, 84);
         return c;
       },
       "runs into the figure drawn at"},
      {"a face's figure drawn over its number", "img/charaface/04.png",
       [&] {
         Canvas c(220, 84);
         c.VerticalGradient(0, 0, 220, 84, demo::Rgba{40, 40, 90, 255}, demo::Rgba{80, 80, 160, 255});
         // The figure covers x 100 to 184, and the number centred on 160 lies on it.
         figure(c, 4, 100, 0, 84, 84);
         c.TextCentred(160, 42, "NO.4", 3, demo::White);
         c.FrameRect(0, 0, 220, 84, demo::White, 2);
         return c;
       },
       "runs into the figure drawn at"},
      {"the poison mark's disc drawn smaller than its letter", "img/ui/10.png",
       [] {
         Canvas c(32, 32);
         // A radius-6 disc is narrower than a scale-2 letter, so the letter spills over its edge.
         c.Disc(16, 16, 6, demo::Rgba{150, 60, 200, 255});
         c.TextCentred(16, 16, "P", 2, demo::White);
         c.Outline(demo::Black);
         return c;
       },
       "runs into the disc drawn at"},
  };
  for (const Slip& slip : slips) {
    demo::DataSet planted = set;
    planted.AddPng(slip.path, slip.draw());
    const std::vector<std::string> problems = demo::CheckImages(planted);
    // Exactly one problem is expected, so each slip must leave every other picture's checks
    // untouched.
    ASSERT_EQ(problems.size(), 1u) << slip.what;
    EXPECT_TRUE(Reports(problems, slip.path, slip.expected)) << slip.what << ": " << problems[0];
  }
}

// Figures stand on the ground each battle picture draws, wherever the game puts the
// picture; a ground that begins too high, or none at all, is refused. The ground is found
// in the picture's pixels, where it was painted.
TEST(DemoDataImageChecks, TheOpenGroundIsFoundWhereItWasPainted) {
  // Seven hues across four horizons. The seed is the hue itself, so each pair gives one fixed
  // picture, and the top must be found again from its pixels.
  for (const int hue : {200, 100, 20, 180, 0, 270, 250})
    for (const int horizon : {150, 200, 240, 300}) {
      const Canvas ground = demo::OpenGround(1280, 720, horizon, hue, static_cast<std::uint32_t>(hue));
      EXPECT_EQ(demo::OpenGroundTop(ground), horizon) << "hue " << hue;
    }
}

TEST(DemoDataImageChecks, AGroundTheFiguresCannotStandOnIsCaught) {
  struct GroundCase {
    const char* what;
    const char* path;
    std::function<Canvas()> draw;
    const char* expected;  // "" when the ground is sound
  };
  // The message used when a picture's ground starts at or above where a figure's feet stand.
  constexpr const char* TooHigh = "too near that horizon or above it";
  const std::vector<GroundCase> cases = {
      {"a battle ground with its horizon at y 200", "img/battlebg/02.png",
       [] { return demo::OpenGround(1280, 720, 200, 100, 3); }, ""},
      {"a battle ground whose horizon is drawn at y 300", "img/battlebg/02.png",
       [] { return demo::OpenGround(1280, 720, 300, 100, 3); },
       "player00_00_00.png stands with its feet at y 261"},
      {"a battle ground drawn as a plain picture, with no ground", "img/battlebg/04.png",
       [] { return Canvas(1280, 720, demo::White); }, "no open ground is drawn on it"},
      {"a battle ground whose plain is painted over by a wall to y 300", "img/battlebg/01.png",
       [] {
         Canvas c = demo::OpenGround(1280, 720, 200, 100, 3);
         // The wall covers the plain down to y 300, so the ground found in the pixels starts there
         // rather than at the painted horizon of 200.
         c.FillRect(0, 0, 1280, 300, demo::Rgba{70, 60, 60, 255});
         return c;
       },
       "its ground begins at y 300 on the screen"},
      {"a battle ground whose plain is painted on its left half only", "img/battlebg/05.png",
       [] {
         Canvas c = demo::OpenGround(1280, 720, 200, 100, 3);
         // A gradient over x 600 to 1280 replaces the plain's right part. A ground covering only
         // part of the width counts as none.
         c.VerticalGradient(600, 0, 680, 720, demo::Rgba{40, 40, 90, 255}, demo::Rgba{200, 160, 120, 255});
         return c;
       },
       "no open ground is drawn on it"},
      {"a battle ground whose horizon is painted higher, at y 150", "img/battlebg/03.png",
       [] { return demo::OpenGround(1280, 720, 150, 20, 3); }, ""},
      {"the boss talk's ground at y 240", "img/ui/14.png",
       [] { return demo::OpenGround(1280, 720, 240, 250, 14); }, ""},
      {"the boss talk's ground at y 320", "img/ui/14.png",
       [] { return demo::OpenGround(1280, 720, 320, 250, 14); }, TooHigh},
      {"the boss talk's ground at y 240 of a shorter picture, centred lower on the screen", "img/ui/14.png",
       [] { return demo::OpenGround(1280, 540, 240, 250, 14); }, "its ground begins at y 330 on the screen"},
  };
  for (const GroundCase& k : cases) {
    demo::DataSet set;
    // Both are fully clear canvases. Only their sizes matter, which place their feet at the y
    // values given.
    set.AddPng("img/player/player00_00_00.png", Canvas(64, 112));  // feet at y 261
    set.AddPng("img/effect/effect205_00.png", Canvas(96, 128));    // feet at y 284
    set.AddPng(k.path, k.draw());
    const std::vector<std::string> problems = demo::CheckImages(set);
    EXPECT_EQ(Mentions(problems, k.path), *k.expected != '\0') << k.what;
    // Only a refused case is checked for its message, which must be on a line of its own picture.
    if (*k.expected != '\0') {
      EXPECT_TRUE(Reports(problems, k.path, k.expected)) << k.what;
    }
  }
}

// The house is found in the title picture's pixels, as what it holds beyond its landscape,
// and tested against the logo where the intro and the menu draw it and the menu's words.
TEST(DemoDataImageChecks, ATitleHouseUnderTheLogoOrCutByTheEdgeIsCaught) {
  struct HouseCase {
    const char* what;
    // A dark rectangle painted on the landscape, as x, y, width and height. The check takes what
    // differs from the landscape as the house.
    demo::PixelBox house;
    const char* expected;
  };
  const std::vector<HouseCase> cases = {
      {"beside the logo, right of the menu", {975, 196, 290, 244}, ""},
      {"behind the logo in the intro", {700, 300, 200, 200}, "under the logo in the intro"},
      {"behind the logo over the menu", {300, 100, 200, 60}, "under the logo over the menu"},
      {"behind the menu's last word", {600, 640, 80, 40}, "under a menu word"},
      {"moved to the right edge", {1200, 300, 80, 200}, "reaches the picture's edge"},
  };
  // Only the white boxes count as the logo's and the word's ink. The rest of each canvas stays
  // clear.
  Canvas logo(640, 200), word(400, 56);
  logo.FillRect(40, 40, 560, 120, demo::White);
  word.FillRect(100, 10, 200, 36, demo::White);
  for (const HouseCase& k : cases) {
    Canvas title = demo::TitleLandscape();
    title.FillRect(k.house.x, k.house.y, k.house.width, k.house.height, demo::Rgba{50, 40, 60, 255});
    demo::DataSet set;
    set.AddPng("img/title/00.png", title);
    set.AddPng("img/title/01.png", logo);
    set.AddPng("img/title/text/04.png", word);
    const std::vector<std::string> problems = demo::CheckImages(set);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      // `rfind` from position 0 is a prefix test. The message must sit on the title picture's own
      // line.
      return p.rfind("img/title/00.png: ", 0) == 0 && p.find(k.expected) != std::string::npos;
    });
    EXPECT_EQ(Mentions(problems, "img/title/00.png"), *k.expected != '\0') << k.what;
    EXPECT_EQ(found, *k.expected != '\0') << k.what;
  }
}

// The floor banner's plate may hold the floor's number, but its own words must leave the
// number's place, from x 1205 on the screen (x 155 on the banner), to the digits.
TEST(DemoDataImageChecks, FloorBannerWordsUnderItsNumberAreCaught) {
  // The banner is judged with its number's place starting at x 155. A 148-pixel banner ends before
  // it. At 230 wide, the word centred on 115 reaches that place and is refused.
  for (const int width : {148, 230}) {
    Canvas banner(width, 40);
    banner.FillRect(0, 0, width, 40, demo::Rgba{30, 30, 60, 200});
    banner.TextCentred(width / 2, 20, "FLOOR", 4, demo::White);
    demo::DataSet set;
    set.AddPng("img/ui/13.png", banner);
    const std::vector<std::string> problems = demo::CheckImages(set);
    EXPECT_EQ(Mentions(problems, "img/ui/13.png"), width == 230) << width;
    EXPECT_EQ(Reports(problems, "img/ui/13.png", "lies under the floor's number"), width == 230) << width;
  }
}

}  // namespace
