// Player and enemy animations with their images.
#include <array>

#include "anim_csv.h"
#include "data_set.h"
#include "figures.h"
#include "picture_layout.h"

namespace demo {

std::string AnimCsv(const std::vector<Motion>& motions) {
  std::string csv = "layer,ticks,offsetX,offsetY,boxW,boxH,u6,u7,life,u9,u10,f11,u12,u13,u14,u15,u16,u17\n";
  csv += "demo animation\n";
  for (std::size_t m = 0; m < motions.size(); ++m) {
    if (m > 0) csv += "/\n";
    for (const FrameRow& f : motions[m])
      csv += Format("%d,%d,%d,%d,%d,%d,0,0,%d,0,0,0.0,0,0,0,0,0,0\n", f.layer, f.ticks, f.offsetX, f.offsetY,
                    f.boxWidth, f.boxHeight, f.life);
  }
  return csv;
}

namespace {

constexpr int PlayerMotions = 17;
// A member is drawn centred on her point. Above it the battle hangs her turn marker (its
// foot 50 px up), below it the screens that list the party write a label (45 px down: her
// level on the slot list, the comparison in the shop), and the field lays her shadow 40 px
// down: she stands at every character's one scale, her feet just below her shadow's middle
// and above the labels. The shop's buying panel draws the party from their pictures'
// corners, 150 px apart, with each member's comparison 60 px right of her corner and her
// middle 64 px down, where the paying panel centres her: so the picture is 120 x 128.
constexpr int PlayerWidth = 120, PlayerHeight = 128, FootBelowPoint = 44;
constexpr int EnemyTypes = 46;

int PlayerFrames(int character, int motion) { return (character == 6 && motion == 0) ? 8 : 4; }

}  // namespace

void AddActorAnimations(DataSet& set) {
  for (int ch = 0; ch < 9; ++ch) {
    std::vector<Motion> motions;
    for (int m = 0; m < PlayerMotions; ++m) {
      Motion motion;
      const int frames = PlayerFrames(ch, m);
      for (int f = 0; f < frames; ++f) {
        FrameRow row;
        // Field figures take layer -1 when they stand above the player and 0 below her;
        // on layer 0 she is drawn between the two (slot 0 comes first within a layer).
        row.layer = 0;
        // A member running away from a battle plays her run (the field's sideways walk) or,
        // for character 6, her stance at twice its pace: held 8 and 12, they stay a step
        // and a breath there too.
        row.ticks = m == 0 ? (ch == 6 ? 12 : 8) : m == 4 ? 8 : 6;
        row.boxWidth = 48;
        row.boxHeight = 100;
        row.life = 1;  // a player with no life is never live
        motion.push_back(row);
        Canvas c(PlayerWidth, PlayerHeight);
        DrawPerson(c, ch, m, f, PlayerHeight / 2 + FootBelowPoint);
        set.AddPng(Format("img/player/player%02d_%02d_%02d.png", ch, m, f), c);
      }
      motions.push_back(motion);
    }
    set.AddText(Format("img/player/Player%02dAnime.csv", ch), AnimCsv(motions));
  }

  for (int type = 0; type < EnemyTypes; ++type) {
    const bool boss = (type >= 28 && type <= 34) || type == 42;
    const bool mirrorTrio = type == 31 || type == 32;
    const int size = mirrorTrio ? MirrorTrioSize : boss ? BossPictureSize : 72;
    std::vector<Motion> motions;
    for (int m = 0; m < 2; ++m) {
      Motion motion;
      for (int f = 0; f < 2; ++f) {
        FrameRow row;
        row.layer = 0;
        row.ticks = m == 0 ? 16 : 4;
        row.boxWidth = size - 12;
        row.boxHeight = size - 12;
        row.life = 1;  // the enemy table's life replaces it
        motion.push_back(row);
        Canvas c(size, size);
        DrawMonster(c, type, m, f, boss);
        set.AddPng(Format("img/enemy/enemy%02d_%02d_%02d.png", type, m, f), c);
      }
      motions.push_back(motion);
    }
    set.AddText(Format("img/enemy/Enemy%02dAnime.csv", type), AnimCsv(motions));
  }

  // The boss animations are loaded with the rest though no actor plays them; they show
  // the bosses of the enemy table, large.
  constexpr int BossTypes[8] = {28, 29, 30, 31, 33, 34, 42, 32};
  for (int b = 0; b < 8; ++b) {
    Motion motion;
    for (int f = 0; f < 2; ++f) {
      FrameRow row;
      row.layer = 0;
      row.ticks = 16;
      row.boxWidth = 140;
      row.boxHeight = 140;
      row.life = 1;
      motion.push_back(row);
      Canvas c(160, 160);
      DrawMonster(c, BossTypes[b], 0, f, true);
      set.AddPng(Format("img/boss/boss%02d_00_%02d.png", b, f), c);
    }
    set.AddText(Format("img/boss/boss%02dAnime.csv", b), AnimCsv({motion}));
  }
}

}  // namespace demo
