// Where our full-screen pictures put their ground and their house. The game draws its
// figures and its logo at places of its own over them; the drawing and the checks that
// hold the two together share these.
#pragma once

namespace demo {

struct PictureRect {
  int x, y, width, height;
};

// The horizon of the battle grounds: the party stands from y 205 and the enemies from
// y 210 (their centres), so their feet must be on the ground below it.
constexpr int BattleGroundY = 200;
// The horizon of the boss talk: its figures stand two deep, the back row centred at y 220.
constexpr int BossTalkGroundY = 240;
// The mansion on the title's first picture, roof and chimney included.
constexpr PictureRect TitleHouse{975, 196, 290, 244};

}  // namespace demo
