#include "frame_checks.h"

#include <algorithm>
#include <array>
#include <future>
#include <map>
#include <optional>

#include "canvas.h"
#include "csv_text.h"

namespace demo {

namespace {

// The tables the game loads, in its order, with the room it gives them and the motions it
// loads pictures for.
struct TableKind {
  int kind;
  int numbers;              // tables 0 .. numbers - 1
  int motionsWithPictures;  // pictures are loaded for motions 0 .. this - 1 only
};
constexpr std::array<TableKind, 4> Kinds{{{4, 256, 16}, {1, 9, 32}, {3, 8, 16}, {2, 64, 16}}};
constexpr int Motions = 32, FramesPerMotion = 16, CellsPerFrame = 18;
constexpr int TileTypes = 256, FramesPerTile = 16, CellsPerTileFrame = 5;

std::string TableOf(int kind, int number) {
  switch (kind) {
    case 1: return Format("img/player/Player%02dAnime.csv", number);
    case 2: return Format("img/enemy/Enemy%02dAnime.csv", number);
    case 3: return Format("img/boss/boss%02dAnime.csv", number);
    case 4: return Format("img/effect/Effect%02dAnime.csv", number);
    default: return "img/block/BlockAnime.csv";
  }
}

std::string PictureOf(int kind, int number, int motion, int frame) {
  switch (kind) {
    case 1: return Format("img/player/player%02d_%02d_%02d.png", number, motion, frame);
    case 2: return Format("img/enemy/enemy%02d_%02d_%02d.png", number, motion, frame);
    case 3: return Format("img/boss/boss%02d_%02d_%02d.png", number, motion, frame);
    case 4: return Format("img/effect/effect%02d_%02d.png", number, frame);  // one series for every motion
    default: return Format("img/block/Block%02d_%02d.png", number, frame);
  }
}

// The rows of a table as the game counts them: a '/' line opens the next group (a motion,
// a tile type) without setting the cell count back, and a row is whole at its last cell.
// Rows past the table's room are read past.
template <typename Visit>
void ForEachRow(const std::string& table, const std::string& text, int cellsPerRow, int groups,
                int rowsPerGroup, Visit&& visit) {
  std::vector<std::string> ignored;  // what the reader would take otherwise is the table checks' matter
  int group = 0, row = 0, cell = 0;
  for (const std::string& c : ReadCells(table, text, 2, ignored, true)) {
    if (c == "/") {
      ++group;
      row = 0;
      continue;
    }
    if (++cell < cellsPerRow) continue;
    cell = 0;
    if (group < groups && row < rowsPerGroup) visit(group, row);
    ++row;
  }
}

enum class Ink { Missing, NoPng, Clear, Faint, Drawn };

// A frame shows when a real share of its pixels are at a real opacity: a speck, or a veil
// the eye reads through, blinks the figure out as surely as a clear frame. An eighth of
// opaque is real: a spark's last glints fade to no pixel above alpha 95, yet keep over 7 %
// of their pixels at 32 or more; the sparsest frame, a burst's first in a picture of
// 128 x 128, keeps 4 %. One in a hundred is the least a frame may keep.
constexpr int ShowingAlpha = 32;
constexpr int LeastShowingPerMille = 10;

struct FrameInk {
  Ink ink = Ink::Missing;
  int showing = 0, pixels = 0;  // of the picture, those at ShowingAlpha or more
};

FrameInk InkOf(const DataSet& set, const std::string& path) {
  const auto found = set.files.find(path);
  if (found == set.files.end()) return {Ink::Missing};
  const std::optional<Canvas> c = Canvas::DecodePng(found->second);
  if (!c) return {Ink::NoPng};
  FrameInk f{Ink::Clear, 0, c->Width() * c->Height()};
  bool any = false;
  for (int y = 0; y < c->Height(); ++y)
    for (int x = 0; x < c->Width(); ++x) {
      const int a = c->Get(x, y).a;
      any = any || a > 0;
      f.showing += a >= ShowingAlpha;
    }
  if (any) f.ink = f.showing * 1000 >= f.pixels * LeastShowingPerMille ? Ink::Drawn : Ink::Faint;
  return f;
}

// Image set 0 is the one every effect shows that draws itself or nothing (encounter
// symbols, emitters, the pop-up numbers, the wipe's controller): its frame is clear on
// purpose.
bool ClearOnPurpose(const NamedFrame& f) { return f.kind == 4 && f.number == 0; }

}  // namespace

std::vector<NamedFrame> NamedFrames(const DataSet& set) {
  std::vector<NamedFrame> out;
  auto textOf = [&](const std::string& path) -> std::optional<std::string> {
    const auto found = set.files.find(path);
    if (found == set.files.end()) return std::nullopt;
    return std::string(found->second.begin(), found->second.end());
  };
  for (const TableKind& k : Kinds)
    for (int n = 0; n < k.numbers; ++n) {
      const std::string table = TableOf(k.kind, n);
      const std::optional<std::string> text = textOf(table);
      if (!text) continue;  // a number without a table has no frames
      ForEachRow(table, *text, CellsPerFrame, Motions, FramesPerMotion, [&](int motion, int frame) {
        out.push_back({k.kind, n, motion, frame, table,
                       motion < k.motionsWithPictures ? PictureOf(k.kind, n, motion, frame) : ""});
      });
    }
  const std::string blocks = TableOf(0, 0);
  if (const std::optional<std::string> text = textOf(blocks))
    ForEachRow(blocks, *text, CellsPerTileFrame, TileTypes, FramesPerTile, [&](int type, int frame) {
      out.push_back({0, type, 0, frame, blocks, PictureOf(0, type, 0, frame)});
    });
  return out;
}

std::vector<std::string> CheckAnimationFrames(const DataSet& set) {
  const std::vector<NamedFrame> frames = NamedFrames(set);
  // Each picture is read once, however many rows name it, and the reading is shared out.
  std::map<std::string, FrameInk> ink;
  for (const NamedFrame& f : frames)
    if (!f.picture.empty()) ink.emplace(f.picture, FrameInk{});
  std::vector<std::map<std::string, FrameInk>::iterator> pending;
  for (auto it = ink.begin(); it != ink.end(); ++it) pending.push_back(it);
  constexpr std::size_t Workers = 4;
  std::vector<std::future<void>> work;
  for (std::size_t w = 0; w < Workers; ++w)
    work.push_back(std::async(std::launch::async, [&, w] {
      for (std::size_t i = w; i < pending.size(); i += Workers)
        pending[i]->second = InkOf(set, pending[i]->first);
    }));
  for (auto& w : work) w.get();

  std::vector<std::string> out;
  for (const NamedFrame& f : frames) {
    const std::string row = f.kind == 0
                                ? Format("%s: tile type %d frame %d", f.table.c_str(), f.number, f.frame)
                                : Format("%s: motion %d frame %d", f.table.c_str(), f.motion, f.frame);
    if (f.picture.empty()) {
      out.push_back(row + " has no picture: the game loads pictures for the first " +
                    std::to_string(std::find_if(Kinds.begin(), Kinds.end(),
                                                [&](const TableKind& k) { return k.kind == f.kind; })
                                       ->motionsWithPictures) +
                    " motions only");
      continue;
    }
    const FrameInk& seen = ink.at(f.picture);
    switch (seen.ink) {
      case Ink::Missing: out.push_back(row + " names " + f.picture + ", which is not in the archive"); break;
      case Ink::NoPng:
        out.push_back(row + " names " + f.picture + ", which is no PNG the game can read");
        break;
      case Ink::Clear:
        if (!ClearOnPurpose(f))
          out.push_back(row + " names " + f.picture + ", which is clear in every pixel");
        break;
      case Ink::Faint:
        if (!ClearOnPurpose(f))
          out.push_back(
              row + " names " + f.picture +
              Format(", which hardly shows: %d of its %d pixels are at alpha %d or more, fewer than "
                     "%d in 1000",
                     seen.showing, seen.pixels, ShowingAlpha, LeastShowingPerMille));
        break;
      case Ink::Drawn: break;
    }
  }
  return out;
}

}  // namespace demo
