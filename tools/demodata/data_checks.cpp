/*
 * Runs the consistency checks over a built DataSet and gathers every problem as a readable line;
 * an empty result means none was found. CheckDataSet is the entry: it checks numbered file sets
 * for gaps, appends the results of the checks declared in other headers, and reads the animation,
 * level, enemy and tile CSV files itself through ReadCells with the header counts the game skips.
 * Each floor is read once, feeding its own checks as well as the symbol counts and road plans that
 * CheckBattleBalance weighs last against the level and enemy tables.
 */
#include "data_checks.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "battle_balance.h"
#include "csv_text.h"
#include "effect_sets_attacks.h"
#include "effect_sets_spells.h"
#include "floors.h"
#include "frame_checks.h"
#include "image_checks.h"
#include "likeness_checks.h"
#include "name_checks.h"
#include "page_text.h"
#include "pose_checks.h"
#include "road_balance.h"
#include "size_checks.h"
#include "stature_checks.h"
#include "tile_checks.h"
#include "tiles.h"

namespace demo {

namespace {

// An absent file reads as empty text, so the CSV checks still run on it and report through their
// own counts (ReadCells, for one, finds fewer header lines).
std::string TextOf(const DataSet& set, const std::string& path) {
  const auto it = set.files.find(path);
  return it == set.files.end() ? std::string() : std::string(it->second.begin(), it->second.end());
}

// No end check: an empty or non-numeric cell reads 0, which fails every "below 1" test.
long Number(const std::string& cell) { return std::strtol(cell.c_str(), nullptr, 10); }

// A numbered set is loaded up to its first gap: everything after a gap is lost.
void CheckContiguous(const DataSet& set, const char* pattern, int first, int last, int required,
                     std::vector<std::string>& out) {
  // Only the first `required` numbers must exist; any later file present after a missing number is
  // reported. With first 0 and required 28, a missing 27 is reported as missing, while a missing
  // 40 is not, but a 41 present after it is.
  bool gap = false;
  for (int i = first; i <= last; ++i) {
    const bool has = set.Has(Format(pattern, i));
    if (!has && i < first + required) out.push_back(Format("missing %s", Format(pattern, i).c_str()));
    if (has && gap)
      out.push_back(Format("%s follows a gap and would never load", Format(pattern, i).c_str()));
    if (!has) gap = true;
  }
}

struct AnimMotionInfo {
  int frames = 0;
  int firstLife = 0;
};

std::vector<AnimMotionInfo> ReadMotions(const std::string& name, const std::string& text,
                                        std::vector<std::string>& out) {
  // Starts with one motion because the first has no '/' before it; each '/' opens another. A frame
  // is 18 cells: cell 1 is its ticks, and cell 8 of a motion's first frame is kept as firstLife.
  std::vector<AnimMotionInfo> motions(1);
  const std::vector<std::string> cells = ReadCells(name, text, 2, out, true);
  std::size_t inRecord = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == "/") {
      if (inRecord != 0) out.push_back(name + ": a '/' line inside a frame");
      motions.emplace_back();
      continue;
    }
    if (inRecord == 1 && Number(cells[i]) < 1) out.push_back(name + ": a frame of 0 ticks never moves on");
    if (inRecord == 8 && motions.back().frames == 0)
      motions.back().firstLife = static_cast<int>(Number(cells[i]));
    // inRecord is the cell's place within its frame; the 18th cell completes the frame.
    if (++inRecord == 18) {
      inRecord = 0;
      ++motions.back().frames;
    }
  }
  if (inRecord != 0) out.push_back(name + ": an incomplete frame at the end");
  if (motions.size() > 32) out.push_back(name + ": more than 32 motions");
  for (const AnimMotionInfo& m : motions)
    if (m.frames > 16) out.push_back(name + ": more than 16 frames in a motion");
  return motions;
}

}  // namespace

// Only the first motion's frame count is held to minFrames.
std::vector<std::string> CheckAnimationCsv(const std::string& name, const std::string& text, int minFrames) {
  std::vector<std::string> out;
  const auto motions = ReadMotions(name, text, out);
  if (motions.empty() || motions[0].frames < minFrames)
    out.push_back(
        Format("%s: fewer than %d frames, but the effect ends on its frame number", name.c_str(), minFrames));
  return out;
}

// Rows of seven cells: cell 1 is maxHp10 and cell 6 is nextExp. Each '/' opens a new character, so
// the writer's nine closing '/' lines leave ten groups, the last one empty.
std::vector<std::string> CheckPlayerData(const std::string& text) {
  std::vector<std::string> out;
  const std::vector<std::string> cells = ReadCells("PlayerData.csv", text, 1, out, true);
  std::vector<std::vector<long>> nextExp(1);
  std::size_t inRow = 0;
  for (const std::string& cell : cells) {
    if (cell == "/") {
      if (inRow != 0) out.push_back("PlayerData.csv: a '/' line inside a row");
      nextExp.emplace_back();
      continue;
    }
    if (inRow == 6) nextExp.back().push_back(Number(cell));
    if (inRow == 1 && Number(cell) < 1) out.push_back("PlayerData.csv: a level with no HP");
    inRow = (inRow + 1) % 7;
  }
  while (!nextExp.empty() && nextExp.back().empty()) nextExp.pop_back();
  if (nextExp.size() != 9)
    out.push_back(Format("PlayerData.csv: %zu characters instead of 9", nextExp.size()));
  for (std::size_t c = 0; c < nextExp.size(); ++c) {
    if (nextExp[c].size() != 64)
      out.push_back(Format("PlayerData.csv: character %zu has %zu levels, not 64", c, nextExp[c].size()));
    // Experience must rise strictly from above zero: the writer's 12*(r+1)*(r+2) gives 24, 72, 144
    // and onwards.
    for (std::size_t r = 0; r < nextExp[c].size(); ++r)
      if (nextExp[c][r] <= (r ? nextExp[c][r - 1] : 0))
        out.push_back(
            Format("PlayerData.csv: character %zu level %zu: the experience does not rise", c, r + 1));
  }
  return out;
}

// Records of 11 cells with no '/' lines allowed: cell 1 is life in tens, 6 speed, 7 the drop (-1
// to 511), 8 and 9 skills (-1 to 45). The loop takes only whole records.
std::vector<std::string> CheckEnemyData(const std::string& text) {
  std::vector<std::string> out;
  const std::vector<std::string> cells = ReadCells("EnemyData.csv", text, 1, out);
  if (cells.size() != 46 * 11)
    out.push_back(Format("EnemyData.csv: %zu cells, not 46 records of 11", cells.size()));
  for (std::size_t r = 0; r + 10 < cells.size(); r += 11) {
    if (cells[r].empty()) out.push_back(Format("EnemyData.csv: enemy %zu has no name", r / 11));
    if (Number(cells[r + 1]) < 1)
      out.push_back(Format("EnemyData.csv: enemy %zu has no life and falls at once", r / 11));
    if (Number(cells[r + 6]) < 1) out.push_back(Format("EnemyData.csv: enemy %zu never gets a turn", r / 11));
    const long drop = Number(cells[r + 7]);
    if (drop < -1 || drop > 511)
      out.push_back(Format("EnemyData.csv: enemy %zu drops an item that does not exist", r / 11));
    for (std::size_t k = 8; k <= 9; ++k)
      if (Number(cells[r + k]) < -1 || Number(cells[r + k]) > 45)
        out.push_back(Format("EnemyData.csv: enemy %zu names a skill that does not exist", r / 11));
  }
  // The floor-2 and floor-4 bosses speak once pressed below 300 and 800 hit points; with
  // fewer to begin with they would speak before the first blow.
  const auto lifeOf = [&](std::size_t type) {
    // A record that is absent gives 0, so a short table also fails the two speech checks below;
    // types 28 and 29 are the 29th and 30th records.
    return 11 * type + 1 < cells.size() ? Number(cells[11 * type + 1]) * 10 : 0;
  };
  if (lifeOf(28) < 300)
    out.push_back("EnemyData.csv: the floor-2 boss starts below its speech's 300 hit points");
  if (lifeOf(29) < 800)
    out.push_back("EnemyData.csv: the floor-4 boss starts below its speech's 800 hit points");
  return out;
}

std::vector<std::string> CheckDataSet(const DataSet& set, const std::vector<NamedItem>& gameItems) {
  std::vector<std::string> out;
  auto append = [&](const std::vector<std::string>& more) {
    out.insert(out.end(), more.begin(), more.end());
  };

  // Each set names its pattern, its range of numbers and how many leading files must exist.
  CheckContiguous(set, "img/ui/%02d.png", 0, 63, 28, out);
  CheckContiguous(set, "img/title/%02d.png", 0, 63, 4, out);
  CheckContiguous(set, "img/title/chara/%02d.png", 0, 63, 11, out);
  CheckContiguous(set, "img/title/text/%02d.png", 0, 63, 18, out);
  CheckContiguous(set, "img/title/text/%02da.png", 0, 63, 18, out);
  CheckContiguous(set, "img/charaface/%02d.png", 0, 15, 11, out);
  CheckContiguous(set, "img/charaface/dot/%02d.png", 0, 15, 9, out);
  CheckContiguous(set, "img/sorttext/%02d.png", 0, 15, 7, out);
  CheckContiguous(set, "img/battlebg/%02d.png", 0, 31, 6, out);
  CheckContiguous(set, "img/clear/%02d.png", 0, 15, 10, out);
  // The manual pages are checked after the font they are drawn with, so a missing font is reported
  // first.
  if (!PageFont(20).Loaded())
    out.push_back(Format("the manual pages need the font %s (Debian: fonts-ipafont-gothic)", PageFontPath()));
  CheckContiguous(set, "img/manual/%02d.png", 0, 15, 12, out);
  CheckContiguous(set, "img/se/se%02d.mp3", 0, 63, 64, out);
  CheckContiguous(set, "img/bgm/%02d.mp3", 0, 14, 15, out);
  CheckContiguous(set, "img/cp/ZezozivLogo_%02d.png", 1, 13, 13, out);
  // The %% survives the first Format, so font 3 gives the pattern "img/num/03/%02d.png".
  for (int font = 0; font < 8; ++font)
    CheckContiguous(set, Format("img/num/%02d/%%02d.png", font).c_str(), 0, 15, 16, out);
  for (const char* path : {"img/cp/Sound.mp3", "img/cp/sound2.mp3", "img/map/04a.png"})
    if (!set.Has(path)) out.push_back(Format("missing %s", path));

  append(CheckPictureSizes(set));
  append(CheckAnimationFrames(set));
  append(CheckCovers(set));
  append(CheckAttackEffectSets(set));
  append(CheckDataSetNames(set, gameItems));
  append(CheckMirrorWitchCopies(set));
  append(CheckLikenesses(set));
  append(CheckStatures(set));
  append(CheckDownPoses(set));
  // Effects: frames every effect that ends on a frame number needs.
  for (int n = 0; n < 256; ++n) {
    int minFrames = 1;
    if (n == 8 || n == 184 || n == 250 || (n >= 204 && n <= 207)) minFrames = 4;
    if (n == 13) minFrames = 10;
    const std::string name = Format("img/effect/Effect%02dAnime.csv", n);
    if (!set.Has(name)) {
      out.push_back("missing " + name);
      continue;
    }
    append(CheckAnimationCsv(name, TextOf(set, name), minFrames));
  }
  append(CheckSpellEffectSets(set));
  // Each character needs at least 17 motions, every one with a frame and a firstLife of at least
  // 1; character 6 needs eight walking frames, the rest four, and motion 8 needs four frames
  // except for characters 4, 7 and 8.
  for (int ch = 0; ch < 9; ++ch) {
    const std::string name = Format("img/player/Player%02dAnime.csv", ch);
    const auto motions = ReadMotions(name, TextOf(set, name), out);
    if (motions.size() < 17) out.push_back(name + ": fewer than 17 motions");
    for (std::size_t m = 0; m < motions.size(); ++m) {
      if (motions[m].frames < 1)
        out.push_back(Format("%s: motion %zu is empty", name.c_str(), m));
      else if (motions[m].firstLife < 1)
        out.push_back(Format("%s: motion %zu starts with no life", name.c_str(), m));
    }
    // The loading screen and the staff roll step through these frames by number.
    const int walk = ch == 6 ? 8 : 4;
    if (!motions.empty() && motions[0].frames < walk) out.push_back(name + ": too few walking frames");
    if (ch != 4 && ch != 7 && ch != 8 && motions.size() > 8 && motions[8].frames < 4)
      out.push_back(name + ": the loading screen needs four frames of motion 8");
  }
  // Each of the 46 enemy types needs at least one frame in its first motion.
  for (int type = 0; type < 46; ++type) {
    const std::string name = Format("img/enemy/Enemy%02dAnime.csv", type);
    const auto motions = ReadMotions(name, TextOf(set, name), out);
    if (motions.empty() || motions[0].frames < 1) out.push_back(name + ": no standing frames");
  }

  {
    // Five-cell records whose cell 1 is the ticks; each '/' moves to the next type, so the types
    // counted are one more than the '/' lines and must reach tile::TypeCount.
    const std::string text = TextOf(set, "img/block/BlockAnime.csv");
    const std::vector<std::string> cells = ReadCells("BlockAnime.csv", text, 2, out, true);
    int type = 0;
    std::size_t inRecord = 0;
    for (const std::string& cell : cells) {
      if (cell == "/") {
        ++type;
        continue;
      }
      if (inRecord == 1 && Number(cell) < 1)
        out.push_back(Format("BlockAnime.csv: type %d has a frame of 0 ticks", type));
      if (++inRecord == 5) inRecord = 0;
    }
    if (type + 1 < tile::TypeCount) out.push_back("BlockAnime.csv: fewer tile types than the floors use");
  }

  append(CheckPlayerData(TextOf(set, "img/script/PlayerData.csv")));
  append(CheckEnemyData(TextOf(set, "img/script/EnemyData.csv")));

  // Symbol objects are counted per floor, and only the road's floors are planned, both for the
  // balance check at the end.
  std::map<int, int> symbols;
  std::vector<RoadFloor> road;
  for (int floor : FloorNumbers) {
    std::vector<std::string> problems;
    const FloorFiles f = ReadFloorFiles(set, floor, problems);
    append(problems);
    append(CheckFloor(f));
    if (!set.Has(Format("img/map/%02d.png", floor))) out.push_back(Format("missing map %02d", floor));
    symbols[floor] = static_cast<int>(std::count_if(
        f.objects.begin(), f.objects.end(), [](const ObjectRecord& o) { return o.type == object::Symbol; }));
    if (std::find(RoadFloorNumbers.begin(), RoadFloorNumbers.end(), floor) != RoadFloorNumbers.end())
      road.push_back(PlanTheRoad(f));
  }
  append(CheckFloorPictures(set));
  append(CheckTileLooks(set));
  append(CheckImages(set));
  // Weighs the level and enemy tables as written against the floors' symbol counts and the planned
  // road.
  append(CheckBattleBalance(TextOf(set, "img/script/PlayerData.csv"), TextOf(set, "img/script/EnemyData.csv"),
                            symbols, road));
  return out;
}

}  // namespace demo
