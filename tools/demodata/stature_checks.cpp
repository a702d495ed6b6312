#include "stature_checks.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "picture_layout.h"

namespace demo {

namespace {

// The pictures of one figure the game draws alike: the frames of one motion or image set,
// at the scale the game draws them.
struct Family {
  std::string who, as;
  std::vector<std::string> pictures;
  int scalePercent = 100;
};

// How tall a family stands on the screen: its tallest frame (the walk's bob lifts the head
// on some frames), and which picture that is.
struct Stature {
  int height = 0;
  std::string picture;
};

// Frames are numbered from 0 and stop at the first one missing (the animation checks
// report gaps).
std::vector<std::string> Frames(const DataSet& set, const char* format, int number, int motion) {
  std::vector<std::string> paths;
  for (int f = 0; f < 16; ++f) {
    std::string path = motion < 0 ? Format(format, number, f) : Format(format, number, motion, f);
    if (!set.Has(path)) break;
    paths.push_back(std::move(path));
  }
  return paths;
}

std::optional<Stature> StatureOf(const DataSet& set, const Family& family) {
  std::optional<Stature> tallest;
  for (const std::string& path : family.pictures) {
    const auto file = set.files.find(path);
    if (file == set.files.end()) continue;
    const std::optional<Canvas> picture = Canvas::DecodePng(file->second);
    if (!picture) continue;  // an unreadable picture is reported elsewhere
    const int height = (InkHeight(*picture) * family.scalePercent + 50) / 100;
    if (!tallest || height > tallest->height) tallest = Stature{height, path};
  }
  return tallest;
}

// Each character as the game draws her at her picture's size: her standing frames in the
// party's pictures (the battle, the slot list, the shop, the ending, the staff roll) and
// her figure on the field (a recruit waiting, the keeper in the hall, a friend on the
// ending's lawn: image set 161 + character, 184 for character 8).
std::vector<Family> People(const DataSet& set) {
  std::vector<Family> people;
  for (int c = 0; c < 9; ++c) {
    const std::string who = Format("character %d", c);
    people.push_back(
        {who, "in the party's pictures", Frames(set, "img/player/player%02d_%02d_%02d.png", c, 0)});
    people.push_back({who, "as her figure on the field",
                      Frames(set, "img/effect/effect%03d_%02d.png", c < 8 ? 161 + c : 184, -1)});
  }
  return people;
}

struct Boss {
  const char* who;
  int type;
};
constexpr Boss Bosses[] = {{"the boss of floor 2", 28},      {"the boss of floor 4", 29},
                           {"the boss of floor 6", 30},      {"the boss of floor 9", 33},
                           {"the boss of floor 11", 31},     {"the last boss", 34},
                           {"the hidden dungeon's boss", 42}};

// The floor-6 boss calls up copies of herself: effects that show image set 205 at one and
// a half times its size.
constexpr int CopiedBossType = 30, CopyImageSet = 205, CopyDrawPercent = 150;

Family BossInBattle(const DataSet& set, const Boss& boss) {
  return {boss.who, "in battle and in the monster book",
          Frames(set, "img/enemy/enemy%02d_%02d_%02d.png", boss.type, 0), EnemyDrawPercent};
}

}  // namespace

int InkHeight(const Canvas& c) {
  const std::optional<PixelBox> ink =
      InkBox(c.Width(), c.Height(), [&c](int x, int y) { return c.Get(x, y).a >= StatureInkAlpha; });
  return ink ? ink->height : 0;
}

std::vector<std::string> CheckStatures(const DataSet& set) {
  std::vector<std::string> out;

  // Every character stands one height: the height most of them share, read as the lower
  // middle of all their pictures' heights, so that one slip is named, not its neighbours.
  struct Measured {
    Family family;
    Stature stature;
  };
  std::vector<Measured> people;
  for (Family& f : People(set))
    if (const std::optional<Stature> s = StatureOf(set, f)) people.push_back({std::move(f), *s});
  if (people.empty()) return out;  // missing pictures are reported elsewhere
  std::vector<int> heights;
  for (const Measured& m : people) heights.push_back(m.stature.height);
  std::nth_element(heights.begin(), heights.begin() + static_cast<long>((heights.size() - 1) / 2),
                   heights.end());
  const int person = heights[(heights.size() - 1) / 2];
  for (const Measured& m : people)
    if (std::abs(m.stature.height - person) > StatureTolerance)
      out.push_back(
          Format("%s stands %d px tall on the screen %s (%s, drawn at its size), but a person stands "
                 "%d px: every character stands one height wherever she is drawn (within %d px)",
                 m.family.who.c_str(), m.stature.height, m.family.as.c_str(), m.stature.picture.c_str(),
                 person, StatureTolerance));

  for (const Boss& boss : Bosses) {
    const std::optional<Stature> she = StatureOf(set, BossInBattle(set, boss));
    if (!she) continue;
    if (she->height < person)
      out.push_back(
          Format("%s stands %d px tall on the screen in battle and in the monster book (%s, drawn at "
                 "%d%%), shorter than a person (%d px): a boss stands at least as tall as the party "
                 "she fights",
                 boss.who, she->height, she->picture.c_str(), EnemyDrawPercent, person));
    if (boss.type != CopiedBossType) continue;
    const std::optional<Stature> copy =
        StatureOf(set, {boss.who, "as her copy",
                        Frames(set, "img/effect/effect%03d_%02d.png", CopyImageSet, -1), CopyDrawPercent});
    if (copy && std::abs(copy->height - she->height) > StatureTolerance)
      out.push_back(
          Format("%s's copies stand %d px tall on the screen (%s, drawn at %d%%), she %d px "
                 "(%s): a copy stands as tall as she (within %d px)",
                 boss.who, copy->height, copy->picture.c_str(), CopyDrawPercent, she->height,
                 she->picture.c_str(), StatureTolerance));
  }
  return out;
}

}  // namespace demo
