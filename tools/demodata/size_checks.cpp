#include "size_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "canvas.h"
#include "covers.h"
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

constexpr int Open = 1 << 20;  // no bound on that side

// The field's tiles as the minimap counts them: a floor is at most 256 tiles across and 128
// down.
constexpr int MinimapColumns = 256, MinimapRows = 128;

// The command cross's pointer at one of its words: centred on (x, y), in that word's
// 80 x 60 slot, off the word's line.
Room CrossPointer(int x, int y, const char* place) {
  Room r{{"img/ui/07.png"}, {Anchor::Centre, x, y, 100}, {x - 40, y - 30, x + 40, y + 30}, place};
  r.keep = KeepClear::TextBeside;
  return r;
}

}  // namespace

std::vector<Room> Rooms() {
  return {
      // Number pop-ups set their digits 18 px apart, right to left.
      {{"img/num/*/*.png"},
       {Anchor::TopLeft, 0, 0, 100},
       {0, -Open, DigitPitch, Open},
       "a number's digits, 18 px apart"},
      // The recruit's face and a story page's speaker: a box (40, 365)-(287, 465) with four
      // outlines, the face at (50, 374); the hot spring's pages draw both 100 px lower.
      {{"img/charaface/*.png"},
       {Anchor::TopLeft, 50, 374, 100},
       {44, 369, 283, 461},
       "the face box (40, 365)-(287, 465) of a recruit or a story page, 100 px lower at the hot spring",
       {0, 100, 2}},
      // The opening's speaker: a box (1210 - w, 662 - h)-(1230, 682) with four outlines, w x h
      // face 00's size, the face at (1220 - w, 672 - h), over the message window's right end.
      // The box grows with face 00, which every face must fit (held below, not by a room).
      {{"img/charaface/*.png"},
       {Anchor::TopLeft, 1220 - FaceSize.width, 672 - FaceSize.height, 100},
       {-Open, -Open, Open, Open},
       "the opening's face box, sized by face 00, ending at (1230, 682)"},
      // The ending's speaker: a box (40, 545 - h)-(w + 60, 565) with four outlines above the
      // message window, the face at (50, 555 - h).
      {{"img/charaface/*.png"},
       {Anchor::TopLeft, 50, 555 - FaceSize.height, 100},
       {-Open, -Open, Open, Open},
       "the ending's face box, sized by face 00, from (40, 545 - h)"},
      // The camp's party header (10, 10)-(1030, 195): four cards 252 px apart, the faces
      // from (27, 95); the last card ends 4 px inside the header's right edge.
      {{"img/charaface/*.png"},
       {Anchor::TopLeft, 27, 95, 100},
       {27, 14, 270, 191},
       "the camp menu's party header (10, 10)-(1030, 195), its faces 252 px apart from (27, 95)",
       {252, 0, 4}},
      // The pointer over a member's face, 252 px apart from (23, 91).
      {{"img/ui/03.png"},
       {Anchor::TopLeft, 23, 91, 100},
       {23, 14, 270, 191},
       "the camp menu's party header (10, 10)-(1030, 195), its pointers 252 px apart from (23, 91)",
       {252, 0, 4}},
      // A poisoned member's mark on that face.
      {{"img/ui/10.png"},
       {Anchor::TopLeft, 27, 135, 100},
       {27, 14, 270, 191},
       "the camp menu's party header (10, 10)-(1030, 195), its poison marks 252 px apart from (27, 135)",
       {252, 0, 4}},
      // An equipment item's help line ends with its wearers' faces, 50 px apart.
      {{"img/charaface/dot/*.png"},
       {Anchor::TopLeft, 50, 667, 100},
       {50, 659, 100, 711},
       "the item help window (10, 655)-(1200, 715), its wearers' faces 50 px apart from y 667",
       {50, 0, 5},
       KeepClear::Nothing,
       true},
      // The battle's command window: the member's face at 1.5 times in the middle of the
      // four words in 32-px letters, スペル ending at x 193, 防御 from x 383, 攻撃 ending at
      // y 528 and アイテム from y 619.
      {{"img/charaface/dot/*.png"},
       {Anchor::Centre, 275, 588, 150},
       {193, 528, 383, 619},
       "the battle's command window, between its four words"},
      // The item tabs, seven 60 px apart, between a window's top and the line under them, each
      // with its label centred on it.
      {{"img/ui/00.png", "img/ui/01.png", "img/sorttext/*.png"},
       {Anchor::Centre, 45, 40, 100},
       {15, 14, 75, 68},
       "the shop's sell window (10, 10)-(620, 450), tabs 60 px apart from x 45 above its line at y 68",
       {60, 0, 7}},
      {{"img/ui/00.png", "img/ui/01.png", "img/sorttext/*.png"},
       {Anchor::Centre, 45, 105, 100},
       {15, 75, 75, 133},
       "the item book's tabs, 60 px apart from x 45 between its lines at y 73 and 133",
       {60, 0, 7}},
      {{"img/ui/00.png", "img/ui/01.png", "img/sorttext/*.png"},
       {Anchor::Centre, 45, 230, 100},
       {15, 204, 75, 258},
       "the camp menu's item window (10, 200)-(600, 650), tabs 60 px apart above its line at y 258",
       {60, 0, 7}},
      {{"img/ui/00.png", "img/ui/01.png", "img/sorttext/*.png"},
       {Anchor::Centre, 70, 446, 100},
       {40, 419, 100, 473},
       "the battle's item window (30, 415)-(650, 652), tabs 60 px apart from x 70 above its line at y 473",
       {60, 0, 7}},
      // The turn gauges in the party window (500, 500)-(1260, 677), rows 40 apart: the full
      // gauge where the filling is cut up to 315 x 11, the frame 2 px up and left of it.
      {{"img/ui/05.png", "img/ui/06.png"},
       {Anchor::TopLeft, 922, 524, 100},
       {922, 524, 1237, 535},
       "the turn gauge, full or its filling cut up to 315 x 11",
       {0, 40, 4}},
      {{"img/ui/04.png"},
       {Anchor::TopLeft, 920, 522, 100},
       {920, 522, 1256, 562},
       "the party window (500, 500)-(1260, 677), the gauge frames 40 px apart",
       {0, 40, 4}},
      // The floor banner at (1050, 10) and the trophy banner centred on (1124, 33), shown in
      // the band y 0 to 100.
      {{"img/ui/13.png"},
       {Anchor::TopLeft, 1050, 10, 100},
       {1050, 10, ScreenWidth, ScreenHeight},
       "the floor banner at (1050, 10), on the screen"},
      {{"img/ui/21.png", "img/ui/22.png"},
       {Anchor::Centre, 1124, 33, 100},
       {968, 0, ScreenWidth, 100},
       "the trophy banner at (1124, 33), on the screen and in its band to y 100"},
      // The trophy list: icons at 0.8 centred on x 140 and the pointer on x 60, rows 53
      // apart from y 134, the texts from x 190.
      {{"img/ui/19.png", "img/ui/20.png"},
       {Anchor::Centre, 140, 134, 80},
       {90, 108, 190, 161},
       "the trophy list's icons, 53 px apart, left of their texts at x 190",
       {0, 53, 10}},
      {{"img/ui/07.png"},
       {Anchor::Centre, 60, 135, 100},
       {0, 109, 90, 162},
       "the trophy list's pointer, 53 px apart, left of the icons (from x 90)",
       {0, 53, 10},
       KeepClear::TextBeside},
      // A save slot (65, 100)-(630, 290) with four outlines: the clear mark at 0.5 centred
      // on (600, 130), the hidden dungeon's mark (effect 58's first frame) at 0.29 on
      // (555, 130); each keeps to its half of the 45 px between them.
      {{"img/ui/20.png"},
       {Anchor::Centre, 600, 130, 50},
       {578, 104, 626, 286},
       "a save slot (65, 100)-(630, 290), its clear mark at (600, 130)"},
      {{"img/effect/effect58_00.png"},
       {Anchor::Centre, 555, 130, 29},
       {532, 104, 578, 286},
       "a save slot (65, 100)-(630, 290), its hidden dungeon's mark at (555, 130)"},
      // The play results: the picture centred on (260, 180) between the heading (the 40-px
      // font, outlined, at y 30) and the first row at y 300, in the panel left of the
      // portraits, which stand 200 px apart from x 480.
      {{"img/ui/24.png", "img/ui/25.png", "img/ui/27.png"},
       {Anchor::Centre, 260, 180, 100},
       {40, 72, 480, 300},
       "the play results, between the heading (to y 72), the first row (y 300) and the portraits (x 480)"},
      {{"img/title/chara/*.png"},
       {Anchor::TopLeft, 480, 0, 100},
       {480, 0, 680, ScreenHeight},
       "the play results' portraits, 200 px apart from x 480",
       {200, 0, 4}},
      // The title: its menu's words centred on x 640, 65 px apart from y 330, the logo
      // resting at (640, 185) above the first; the screen mode's two words 400 px apart.
      {{"img/title/text/*.png"},
       {Anchor::Centre, 640, 330, 100},
       {0, 298, ScreenWidth, 363},
       "the title menu's words, six 65 px apart from y 330",
       {0, 65, 6}},
      {{"img/title/01.png"},
       {Anchor::Centre, 640, 185, 100},
       {0, 0, ScreenWidth, 298},
       "the title's logo at (640, 185), above the menu's first word (from y 298)"},
      {{"img/title/text/15*.png"},
       {Anchor::Centre, 440, 500, 100},
       {240, 0, 640, ScreenHeight},
       "the screen mode's first word, 400 px from the second"},
      {{"img/title/text/16*.png"},
       {Anchor::Centre, 840, 500, 100},
       {640, 0, 1040, ScreenHeight},
       "the screen mode's second word, 400 px from the first"},
      // The trophy list's heading, hanging off the screen's left edge, above the first row.
      {{"img/title/text/03a.png"},
       {Anchor::TopLeft, -50, 10, 100},
       {-50, 0, ScreenWidth, 108},
       "the trophy list's heading at (-50, 10), above its first row (from y 108)"},
      // Whole-screen pictures: the title's background, the battle's ground, the cut-ins
      // laid over the battle.
      {{"img/title/00.png"},
       {Anchor::TopLeft, 0, 0, 100},
       {0, 0, ScreenWidth, ScreenHeight},
       "the title's background"},
      {{"img/battlebg/*.png"},
       {Anchor::TopLeft, 0, 0, 100},
       {0, 0, ScreenWidth, ScreenHeight},
       "a battle's ground, the whole screen"},
      {{"img/ui/09.png", "img/ui/12.png", "img/ui/15.png", "img/ui/17.png", "img/ui/18.png"},
       {Anchor::TopLeft, 0, 0, 100},
       {0, 0, ScreenWidth, ScreenHeight},
       "a cut-in, over the whole battle"},
      // The floor banner's number over its plate: one digit at x 1215, two at 1205 and 1230,
      // in the plate's slot for them, which ends at x 1248.
      {{"img/num/03/*.png"},
       {Anchor::TopLeft, 1215, 10, 100},
       {1215, 10, 1248, 44},
       "the floor banner's one digit at (1215, 10)"},
      {{"img/num/03/*.png"},
       {Anchor::TopLeft, 1205, 10, 100},
       {1205, 10, 1230, 44},
       "the floor banner's two digits at (1205, 10) and (1230, 10)",
       {25, 0, 2}},
      // The battle: the turn marker over a member, at the member's home point x and 60 px
      // above it; the members' homes 25 px right and 77 px down of each other from
      // (1080, 205).
      {{"img/ui/02.png"},
       {Anchor::TopLeft, 1080, 145, 100},
       {1080, 145, 1130, 205},
       "the battle's turn marker over a member, 60 px above its home point",
       {25, 77, 4},
       KeepClear::FigureBelow},
      // The command cross's pointer, left of each of its four words.
      CrossPointer(210, 527, "the command cross's pointer at its first word"),
      CrossPointer(350, 588, "the command cross's pointer at its second word"),
      CrossPointer(180, 650, "the command cross's pointer at its third word"),
      CrossPointer(65, 588, "the command cross's pointer at its fourth word"),
      // The battle's target pointers, beside the figure they point at, 60 px off its point:
      // right of an enemy's, mirrored to face it, and left of a member's, as drawn.
      {{"img/ui/07.png"},
       {Anchor::Centre, 60, 0, 100, Placing::SameScale, 0, true},
       {20, -30, 100, 30},
       "a target pointer, 60 px right of an enemy's point",
       {},
       KeepClear::FigureBeside},
      {{"img/ui/07.png"},
       {Anchor::Centre, -60, 0, 100},
       {-100, -30, -20, 30},
       "a target pointer, 60 px left of a member's point",
       {},
       KeepClear::FigureBeside},
      // Pictures centred on the screen: a manual page below the viewer's page number and
      // arrows (y 20, the 40-px outlined font), a trophy's bonus picture.
      {{"img/manual/*.png"},
       {Anchor::Centre, 640, 360, 100},
       {0, 62, ScreenWidth, ScreenHeight},
       "the manual viewer, below its page number at y 20"},
      {{"img/clear/*.png"},
       {Anchor::Centre, 640, 360, 100},
       {0, 0, ScreenWidth, ScreenHeight},
       "a trophy's bonus picture, centred on the screen"},
      // The story events: the boss scenes' backdrop and the first event's picture centred on
      // the screen, the event pictures hanging from y -55 past the screen's foot.
      {{"img/ui/14.png", "img/title/03.png"},
       {Anchor::Centre, 640, 360, 100},
       {0, 0, ScreenWidth, ScreenHeight},
       "a story event's backdrop or picture, centred on the screen"},
      {{"img/ui/16.png", "img/ui/26.png"},
       {Anchor::TopLeft, 0, -EventPictureRise, 100},
       {0, -EventPictureRise, ScreenWidth, Open},
       "a story event's picture hung from (0, -55)"},
      // The opening's background, still at x 0, then shaking between x -10 and 10.
      {{"img/title/02.png"},
       {Anchor::TopLeft, -OpeningShake, 0, 100},
       {-OpeningShake, 0, Open, ScreenHeight},
       "the opening's background, at x -10, 0 or 10",
       {OpeningShake, 0, 3}},
      // The logo rising: in the opening's last page from y 960 to the middle, 2 px a frame; in
      // the staff roll from the middle up and off the screen, 1 px a frame until frame 3250.
      {{"img/title/01.png"},
       {Anchor::Centre, 640, 360, 100},
       {0, 0, ScreenWidth, ScreenHeight},
       "the opening's logo rising 2 px a frame from y 960 to the middle",
       {0, 2, 301}},
      {{"img/title/01.png"},
       {Anchor::Centre, 640, 600 - 3249, 100},
       {0, 600 - 3249 - ScreenHeight / 2, ScreenWidth, 600 - 3249 + ScreenHeight / 2},
       "the staff roll's logo rising 1 px a frame from the middle",
       {0, 1, 3249 - 240 + 1}},
      // The staff roll's closing picture, rising 1 px a frame from y 9299 to the middle.
      {{"img/ui/23.png"},
       {Anchor::Centre, 640, 360, 100},
       {0, 0, ScreenWidth, ScreenHeight},
       "the staff roll's closing picture rising to the middle",
       {0, 1, 9299 - 360 + 1}},
      // The option screens' words, centred on their rows: the options menu's four 80 px
      // apart from y 370, the volume screen's three on x 250 left of their bars (from x 480),
      // the button menu's three and the quit screen's five below the logo.
      {{"img/title/text/05*.png", "img/title/text/06*.png", "img/title/text/14*.png",
        "img/title/text/07*.png"},
       {Anchor::Centre, 640, 370, 100},
       {0, 330, ScreenWidth, 410},
       "the options menu's words, four 80 px apart from y 370",
       {0, 80, 4}},
      {{"img/title/text/08*.png", "img/title/text/09*.png", "img/title/text/10*.png"},
       {Anchor::Centre, 250, 350, 100},
       {0, 300, 480, 400},
       "the volume screen's words on x 250, 100 px apart in their bands from y 300, left of the bars",
       {0, 100, 3}},
      {{"img/title/text/11*.png", "img/title/text/12*.png", "img/title/text/13*.png"},
       {Anchor::Centre, 640, 370, 100},
       {0, 320, ScreenWidth, 420},
       "the button menu's words, three 100 px apart from y 370",
       {0, 100, 3}},
      {{"img/title/text/00.png", "img/title/text/01.png", "img/title/text/02.png", "img/title/text/03.png",
        "img/title/text/04.png"},
       {Anchor::Centre, 640, 370, 100},
       {0, 335, ScreenWidth, 685},
       "the quit screen's words, five 70 px apart from y 370",
       {0, 70, 5}},
      // The save-slot screens: the name hanging off the left edge above the slots (from
      // y 100), the pointer at the left end of a slot, left of its number at x c + 75.
      {{"img/title/text/00a.png"},
       {Anchor::TopLeft, -100, 10, 100},
       {-100, 0, ScreenWidth, 100},
       "the new-game screen's name at (-100, 10), above the slots"},
      {{"img/title/text/01a.png"},
       {Anchor::TopLeft, -90, 10, 100},
       {-90, 0, ScreenWidth, 100},
       "the load screen's name at (-90, 10), above the slots"},
      {{"img/ui/07.png"},
       {Anchor::Centre, 55, 195, 100},
       {0, 100, 140, 290},
       "the save slots' pointer, at a slot's left end, 610 and 195 px apart",
       {610, 0, 2, 0, 195, 3}},
      // The battle's lists: the pointer left of an entry, two columns 300 (spells) or 250
      // (items) px apart and rows 40 apart from y 505, in the window from x 30, left of the
      // spell's name at x 90 or the item's count centred on x 100.
      {{"img/ui/07.png"},
       {Anchor::Centre, 50, 505, 100},
       {30, 485, 90, 525},
       "the battle's spell list's pointer, left of its entry",
       {300, 0, 2, 0, 40, 4}},
      {{"img/ui/07.png"},
       {Anchor::Centre, 50, 505, 100},
       {30, 485, 86, 525},
       "the battle's item list's pointer, left of its entry's count",
       {250, 0, 2, 0, 40, 4}},
      // The marks: a silenced member's over her left command at 0.7, between the window's
      // edge, the attack word, the face and the item word; a boss battle's on the escape
      // gauge's window (946, 96)-(1194, 124), above the first member's marker (y 145); on
      // easy the camp options' difficulty row's at 0.7, left of its value at x 330.
      {{"img/ui/11.png"},
       {Anchor::Centre, 150, 584, 70},
       {74, 528, 193, 619},
       "the silenced mark over the command window's left word"},
      {{"img/ui/11.png"},
       {Anchor::TopLeft, 1080, 105, 100},
       {946, 96, 1194, 145},
       "the boss battle's mark on the escape gauge"},
      {{"img/ui/11.png"},
       {Anchor::Centre, 143, 405, 70},
       {70, 385, 330, 435},
       "the camp options' difficulty mark, left of its value"},
      // The battle's start wipe: its picture stretched 640 times across from its pivot, one
      // half turned over and rising from y 110, the other falling from y 360, 30 px a frame
      // for 60 frames.
      {{"img/ui/08.png"},
       {Anchor::Centre, 640, 110 - 30 * 59, 64000, 100, 180},
       {0, -Open, ScreenWidth, Open},
       "the battle's start wipe, its upper half",
       {0, 30, 60}},
      {{"img/ui/08.png"},
       {Anchor::Centre, 640, 360, 64000, 100},
       {0, -Open, ScreenWidth, Open},
       "the battle's start wipe, its lower half",
       {0, 30, 60}},
      // The minimap: the floor's map with the tile under the player at (110, 110), 6 px a
      // tile, clipped to the square (10, 10)-(210, 210); and held Select, the whole map at
      // (1, 1).
      {{"img/map/*.png"},
       {Anchor::TopLeft, 110, 110, 100},
       {-Open, -Open, Open, Open},
       "the minimap, the tile under the player at (110, 110), 6 px a tile",
       {-6, 0, MinimapColumns, 0, -6, MinimapRows}},
      {{"img/map/*.png"},
       {Anchor::TopLeft, 1, 1, 100},
       {1, 1, ScreenWidth, ScreenHeight},
       "the whole floor's map at (1, 1)"},
      // The logo scene: the twelve letters edge to edge from (310, 320), each in its column,
      // and the underline 290 px left of where a thirteenth letter would stand, at y 400.
      {{"img/cp/ZezozivLogo_0*.png", "img/cp/ZezozivLogo_10.png", "img/cp/ZezozivLogo_11.png",
        "img/cp/ZezozivLogo_12.png"},
       {Anchor::TopLeft, 310, 320, 100},
       {310, 0, 310 + LogoLetterSize.width, ScreenHeight},
       "the logo scene's letters, edge to edge from (310, 320)",
       {LogoLetterSize.width, 0, 12}},
      {{"img/cp/ZezozivLogo_13.png"},
       {Anchor::TopLeft, 310 + 12 * LogoLetterSize.width - 290, 400, 100},
       {0, 400, ScreenWidth, ScreenHeight},
       "the logo scene's underline, 290 px left of a thirteenth letter, at y 400"},
  };
}

int Copies(const Room& room) { return std::max(1, room.repeat.count) * std::max(1, room.repeat.rows); }

Placing CopyPlace(const Room& room, int k) {
  const Repeat& r = room.repeat;
  const int i = k % std::max(1, r.count), j = k / std::max(1, r.count);
  Placing at = room.at;
  at.x += i * r.dx + j * r.rowDx;
  at.y += i * r.dy + j * r.rowDy;
  return at;
}

ScreenBox CopyRoom(const Room& room, int k) {
  const Placing at = CopyPlace(room, k);
  const int dx = at.x - room.at.x, dy = at.y - room.at.y;
  const auto moved = [](int edge, int by) { return edge == Open || edge == -Open ? edge : edge + by; };
  return {moved(room.room.left, dx), moved(room.room.top, dy), moved(room.room.right, dx),
          moved(room.room.bottom, dy)};
}

bool SamePlacing(const Placing& a, const Placing& b) {
  const auto turn = [](int degrees) { return ((degrees % 360) + 360) % 360; };
  return a.anchor == b.anchor && a.x == b.x && a.y == b.y && a.scalePercent == b.scalePercent &&
         a.ScaleY() == b.ScaleY() && turn(a.turnDegrees) == turn(b.turnDegrees) && a.mirrored == b.mirrored;
}

namespace {

// A part of a w x h picture as a placing lays it on the screen, turned: the box its turned
// corners span.
ScreenBox TurnedPart(const Placing& at, int w, int h, PixelBox part) {
  constexpr double Pi = 3.14159265358979323846;
  const double c = std::cos(at.turnDegrees * Pi / 180), s = std::sin(at.turnDegrees * Pi / 180);
  const double sx = at.scalePercent / 100.0, sy = at.ScaleY() / 100.0;
  const double px = at.anchor == Anchor::Centre ? w / 2 : 0, py = at.anchor == Anchor::Centre ? h / 2 : 0;
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (const int u : {part.x, part.Right()})
    for (const int v : {part.y, part.Bottom()}) {
      // A mirrored picture's part is read from the other side of the picture.
      const double du = ((at.mirrored ? w - u : u) - px) * sx, dv = (v - py) * sy;
      const double x = at.x + c * du - s * dv, y = at.y + s * du + c * dv;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
      bottom = std::max(bottom, y);
    }
  const auto whole = [](double v) { return static_cast<int>(std::lround(v * 1000)) / 1000.0; };
  return {static_cast<int>(std::floor(whole(left))), static_cast<int>(std::floor(whole(top))),
          static_cast<int>(std::ceil(whole(right))), static_cast<int>(std::ceil(whole(bottom)))};
}

}  // namespace

ScreenBox Drawn(const Placing& at, int w, int h) {
  if (at.turnDegrees % 360 != 0 || at.mirrored) return TurnedPart(at, w, h, {0, 0, w, h});
  const auto across = [&at](int n) { return (n * at.scalePercent + 99) / 100; };
  const auto down = [&at](int n) { return (n * at.ScaleY() + 99) / 100; };
  if (at.anchor == Anchor::TopLeft) return {at.x, at.y, at.x + across(w), at.y + down(h)};
  return {at.x - across(w / 2), at.y - down(h / 2), at.x + across(w - w / 2), at.y + down(h - h / 2)};
}

ScreenBox DrawnPart(const Placing& at, int w, int h, PixelBox part) {
  if (at.turnDegrees % 360 != 0 || at.mirrored) return TurnedPart(at, w, h, part);
  const ScreenBox whole = Drawn(at, w, h);
  const auto lower = [](int n, int percent) { return n * percent / 100; };
  const auto upper = [](int n, int percent) { return (n * percent + 99) / 100; };
  return {whole.left + lower(part.x, at.scalePercent), whole.top + lower(part.y, at.ScaleY()),
          whole.left + upper(part.Right(), at.scalePercent), whole.top + upper(part.Bottom(), at.ScaleY())};
}

namespace {

// The opening and the ending make their face box as large as face 0 and draw every
// speaker's face in it, with its top-left corner where face 0's would be.
void CheckFacesFitFaceZerosBox(const DataSet& set, std::vector<std::string>& out) {
  int boxWidth = 0, boxHeight = 0;
  const auto first = set.files.find("img/charaface/00.png");
  if (first == set.files.end() || !PngSize(first->second, boxWidth, boxHeight)) return;
  for (int who = 1; who <= 10; ++who) {
    const std::string path = Format("img/charaface/%02d.png", who);
    const auto it = set.files.find(path);
    int w = 0, h = 0;
    if (it == set.files.end() || !PngSize(it->second, w, h)) continue;
    if (w > boxWidth || h > boxHeight)
      out.push_back(
          Format("%s is %d x %d, larger than face 00 (%d x %d), by which the opening and the ending "
                 "size the box they show every face in",
                 path.c_str(), w, h, boxWidth, boxHeight));
  }
}

// The logo scene lays the company's twelve letters edge to edge from x 310 and draws the
// thirteenth picture, the underline, 290 px left of where a thirteenth letter would stand.
void CheckLogoLettersOnScreen(const DataSet& set, std::vector<std::string>& out) {
  constexpr int FirstX = 310, UnderlineBack = 290, Letters = 13;
  int x = FirstX;
  for (int n = 1; n <= Letters; ++n) {
    const std::string path = Format("img/cp/ZezozivLogo_%02d.png", n);
    const auto it = set.files.find(path);
    int w = 0, h = 0;
    if (it == set.files.end() || !PngSize(it->second, w, h)) return;  // reported elsewhere
    const int left = n < Letters ? x : x - UnderlineBack;
    if (left + w > ScreenWidth) {
      out.push_back(
          Format("%s is %d wide: laid after the letters before it, from x %d, it runs off the screen",
                 path.c_str(), w, left));
      return;
    }
    if (n < Letters) x += w;
  }
}

}  // namespace

std::vector<std::string> CheckCovers(const DataSet& set) {
  std::vector<std::string> out;
  for (const Cover& rule : Covers) {
    const auto it = set.files.find(rule.path);
    if (it == set.files.end()) continue;  // a missing picture is reported by its loader's check
    const std::optional<Canvas> c = Canvas::DecodePng(it->second);
    if (!c) continue;
    const int bottom = std::min(rule.bottom, c->Height());
    int holes = 0, firstX = 0, firstY = 0, leastAlpha = 255;
    for (int y = rule.top; y < bottom; ++y)
      for (int x = 0; x < c->Width(); ++x) {
        const int a = c->Get(x, y).a;
        if (a == 255) continue;
        if (holes++ == 0) firstX = x, firstY = y;
        leastAlpha = std::min(leastAlpha, a);
      }
    if (holes > 0)
      out.push_back(
          Format("%s lets what is under it show through at %d pixels of rows %d to %d, the first at "
                 "(%d, %d), alpha down to %d; but %s",
                 rule.path, holes, rule.top, bottom, firstX, firstY, leastAlpha, rule.why));
  }
  return out;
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
  for (const Room& room : Rooms())
    for (const char* pattern : room.patterns)
      for (const auto& [path, bytes] : set.files) {
        int w = 0, h = 0;
        if (!Matches(pattern, path.c_str()) || !PngSize(bytes, w, h)) continue;
        // Every copy, so that a room whose copies near the screen's edge differently
        // from the first is held at each.
        for (int k = 0; k < Copies(room); ++k) {
          const ScreenBox d = Drawn(CopyPlace(room, k), w, h), r = CopyRoom(room, k);
          if (d.left >= r.left && d.top >= r.top && d.right <= r.right && d.bottom <= r.bottom) continue;
          out.push_back(
              Format("%s is %d x %d, too large for %s: drawn at (%d, %d)-(%d, %d), past its room "
                     "(%d, %d)-(%d, %d)",
                     path.c_str(), w, h, room.place, d.left, d.top, d.right, d.bottom, r.left, r.top, r.right,
                     r.bottom));
          break;
        }
      }
  CheckFacesFitFaceZerosBox(set, out);
  CheckLogoLettersOnScreen(set, out);
  return out;
}

}  // namespace demo
