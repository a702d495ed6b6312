// Where our full-screen pictures put their ground and their house, and the sizes a few
// pictures are drawn to. The game draws its figures, its logo and its rows at places of its
// own over them; the checks find the ground, the house and the portraits' ground in what
// was drawn, not here.
#pragma once

#include <array>

namespace demo {

struct PictureRect {
  int x, y, width, height;
};

// The faces: the opening and the ending size their face boxes by face 00, so every face is
// this size.
constexpr PictureRect FaceSize{0, 0, 220, 84};

// The company's letters, laid edge to edge, each this wide; the underline after them.
constexpr PictureRect LogoLetterSize{0, 0, 64, 100};
constexpr PictureRect LogoUnderlineSize{0, 0, 280, 100};

// A number's digits (damage, healing, HP, SP, the floor banner) stand 18 px apart, right
// to left: a digit's picture is exactly that wide.
constexpr int DigitPitch = 18;

// The horizon of the battle grounds: the party stands from y 205 and the enemies from
// y 210 (their centres), so their feet must be on the ground below it.
constexpr int BattleGroundY = 200;
// The horizon of the boss talk: its figures stand two deep, the back row centred at y 220.
constexpr int BossTalkGroundY = 240;
// The mansion on the title's first picture, roof and chimney included.
constexpr PictureRect TitleHouse{975, 196, 290, 244};

// The portraits (img/title/chara): the play results stand them side by side from x 480
// and write their right column's rows over them from y 300 to about y 610.
constexpr PictureRect PortraitSize{0, 0, 200, 720};
constexpr int PortraitRowsTop = 290, PortraitRowsBottom = 615;

// The game draws every enemy at one and a half times its picture's size. A boss's picture
// is square, this large; the floor-6 boss's copies are drawn as large.
constexpr int EnemyDrawPercent = 150;
constexpr int BossPictureSize = 112;

// The mirror witch fights as three of her, one real (enemy type 31) and two copies (32),
// drawn at one and a half times their pictures' size and centred at these places: first
// where they stop sliding in, then where she shuffles them. The closest two stand only
// 50 px apart across and 100 px down: her pictures are as large as leaves the three clear
// of one another in every pose, struck too, which makes her a little smaller than most
// bosses (the monster book shows her at the same scale) but taller than the party. The
// player has to tell which is real by the fight, not by the look.
struct PicturePoint {
  int x, y;
};
constexpr int MirrorTrioSize = 92;
constexpr std::array<std::array<PicturePoint, 3>, 2> MirrorTrioPlaces{{
    {{{450, 230}, {400, 330}, {200, 410}}},
    {{{450, 230}, {400, 410}, {200, 330}}},
}};

}  // namespace demo
