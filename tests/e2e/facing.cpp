/*
 * Reads which way figures and pointers face from their pixels, by redrawing each recorded draw
 * alone through DrawnAlone. A figure's facing comes from where its near-black, fully covering
 * pixels lie against its mirror axis. A pointer's direction runs from its ink's centre of mass to
 * the middle of its ink's box. The problem lists compare these readings with what the draw's
 * mirror flag means, with where the other side stands in battle, and with the words, icons,
 * figures and window edges a pointer could mark.
 */
#include "e2e/facing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>

#include "core/resources.h"
#include "e2e/drawn_alone.h"
#include "platform/platform.h"

namespace e2e {
namespace {

bool Unturned(double angle) {
  // True when the angle is a whole number of full turns, to within a millionth of a turn.
  const double turns = angle / (2 * 3.14159265358979323846);
  return std::fabs(turns - std::round(turns)) < 1e-6;
}

// The screen column the picture's middle column went to: its mirror axis as drawn. A
// mirror flips the picture in place before the pivot is placed, so it moves no column.
double AxisOf(const plat::DrawnImage& d) {
  int w = 0, h = 0;
  GetImageDimensions(d.image, &w, &h);
  // The picture's middle column, moved by the pivot and then scaled. Example: a 64-wide picture
  // with pivot 16 and scale -1 drawn at x 200 has its axis at 200 + (32 - 16) * -1 = 184.
  return d.x + (w / 2.0 - d.pivotX) * d.scaleX;
}

bool IsEye(std::uint32_t rgb) {
  // Each of the three channels must be at most 8.
  constexpr std::uint32_t Dark = 8;  // darker than any outline: the pupils only
  return ((rgb >> 16) & 0xFF) <= Dark && ((rgb >> 8) & 0xFF) <= Dark && (rgb & 0xFF) <= Dark;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Drawn to be seen: not at no strength, and its middle on the screen.
bool Seen(const plat::DrawnImage& d) {
  const double axis = AxisOf(d);
  // A draw with a blend mode but strength 0 shows nothing, and one whose axis lies off the screen
  // is not counted as seen.
  return !(d.blendMode != 0 && d.strength == 0) && axis >= 0 && axis < plat::ScreenWidth;
}

enum class Side { None, Member, Enemy };

Side SideOf(const plat::DrawnImage& d, const roomcheck::LoadedPictures& known) {
  // The side is read from the path the picture was loaded from: player pictures are members, enemy
  // and boss pictures are enemies, and anything else or unknown is neither.
  const auto frame = known.frames.find(d.image);
  if (frame == known.frames.end()) return Side::None;
  if (StartsWith(frame->second, "img/player/")) return Side::Member;
  if (StartsWith(frame->second, "img/enemy/") || StartsWith(frame->second, "img/boss/")) return Side::Enemy;
  return Side::None;
}

std::string Figure(const plat::DrawnImage& d, const roomcheck::LoadedPictures& known) {
  const auto frame = known.frames.find(d.image);
  return (frame == known.frames.end() ? "image " + std::to_string(d.image) : frame->second) + " drawn at (" +
         std::to_string(d.x) + ", " + std::to_string(d.y) + ")" + (d.mirrored ? " mirrored" : "");
}

}  // namespace

const char* Word(Facing f) { return f == Facing::Left ? "left" : "right"; }

std::optional<Facing> DrawnFacing(const plat::DrawnImage& d) {
  if (!Unturned(d.angle)) return std::nullopt;
  // Only pixels that read the same over black and over white are covered wholly by the picture.
  // Among those, the near-black ones are taken as eyes, and their mean column is compared with the
  // axis.
  const Alone alone = DrawnAlone(d);
  double sum = 0;
  int eyes = 0;
  for (int y = alone.y1; y < alone.y2; ++y)
    for (int x = alone.x1; x < alone.x2; ++x)
      if (alone.Whole(x, y) && IsEye(alone.Colour(x, y))) {
        sum += x + 0.5;
        ++eyes;
      }
  if (eyes == 0) return std::nullopt;
  const double off = sum / eyes - AxisOf(d);
  // Eyes within one pixel of the axis on average give no side. Example: eye columns 180.5 and
  // 182.5 against an axis of 184 average 2.5 left of it, so the reading is Left.
  if (std::fabs(off) < 1.0) return std::nullopt;
  return off < 0 ? Facing::Left : Facing::Right;
}

std::optional<Facing> OwnFacing(int image) {
  // The cache lives for the whole run and keeps results with no facing too, so each image is
  // redrawn at most once.
  static std::map<int, std::optional<Facing>> known;
  const auto held = known.find(image);
  if (held != known.end()) return held->second;
  plat::DrawnImage plain;
  plain.image = image;
  return known[image] = DrawnFacing(plain);
}

std::vector<std::string> MirrorMeaningProblems(const std::vector<plat::DrawnImage>& drawn,
                                               const roomcheck::LoadedPictures& known) {
  std::vector<std::string> out;
  for (const plat::DrawnImage& d : drawn) {
    if (d.drawnFor != plat::DrawnFor::ActorFrame || SideOf(d, known) == Side::None || !Seen(d)) continue;
    const std::optional<Facing> looks = DrawnFacing(d);
    if (!looks) continue;
    // A mirror and a negative scale each flip the picture, so the draw means right only when
    // exactly one of them is set. Both together cancel out and mean left.
    const Facing meant = (d.mirrored != (d.scaleX < 0)) ? Facing::Right : Facing::Left;
    if (*looks != meant)
      out.push_back(Figure(d, known) + " looks " + Word(*looks) + ", where its mirror means " + Word(meant));
  }
  return out;
}

std::vector<std::string> BattleFacingProblems(const std::vector<plat::DrawnImage>& drawn,
                                              const roomcheck::LoadedPictures& known) {
  std::vector<std::string> out;
  // The totals are indexed by Side as an int: 0 none, 1 member, 2 enemy. Only the member and enemy
  // totals are read.
  double sums[3] = {0, 0, 0};
  int counts[3] = {0, 0, 0};
  for (const plat::DrawnImage& d : drawn) {
    if (d.drawnFor != plat::DrawnFor::ActorFrame || !Seen(d)) continue;
    const int side = static_cast<int>(SideOf(d, known));
    sums[side] += AxisOf(d);
    ++counts[side];
  }
  const int member = static_cast<int>(Side::Member), enemy = static_cast<int>(Side::Enemy);
  // With no figure on one of the two sides there is nothing to face toward.
  if (counts[member] == 0 || counts[enemy] == 0) return out;
  for (const plat::DrawnImage& d : drawn) {
    if (d.drawnFor != plat::DrawnFor::ActorFrame || !Seen(d)) continue;
    const Side side = SideOf(d, known);
    if (side == Side::None) continue;
    const int other = side == Side::Member ? enemy : member;
    // The other side's mean axis minus this figure's axis gives the way it should look. Figures
    // within one pixel of that mean are skipped.
    const double toward = sums[other] / counts[other] - AxisOf(d);
    const std::optional<Facing> looks = DrawnFacing(d);
    if (!looks || std::fabs(toward) < 1) continue;
    const Facing meant = toward < 0 ? Facing::Left : Facing::Right;
    if (*looks != meant)
      out.push_back(Figure(d, known) + " looks " + Word(*looks) + ", away from the " +
                    (side == Side::Member ? "enemies" : "party") + " on its " + Word(meant));
  }
  return out;
}

std::optional<Pointing> PointingOf(const plat::DrawnImage& d) {
  // Ink is any pixel that differs from the ground over black or over white, so partly covering
  // edges count too.
  const Alone alone = DrawnAlone(d);
  double mx = 0, my = 0;
  int count = 0, left = plat::ScreenWidth, top = plat::ScreenHeight, right = 0, bottom = 0;
  for (int y = alone.y1; y < alone.y2; ++y)
    for (int x = alone.x1; x < alone.x2; ++x) {
      if (!alone.Ink(x, y)) continue;
      mx += x + 0.5;
      my += y + 0.5;
      ++count;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  if (count == 0) return std::nullopt;
  Pointing p;
  p.cx = (left + right) / 2.0;
  p.cy = (top + bottom) / 2.0;
  // On a wedge most of the mass sits at its broad end, so the box's middle lies past the mass
  // centre toward the tip. Example: a wedge whose ink box spans 0 to 10 with its mass centre at
  // 3.3 points right.
  const double dx = p.cx - mx / count, dy = p.cy - my / count, length = std::hypot(dx, dy);
  if (length < 0.5) return std::nullopt;  // as much mass on every side: no tip
  p.dx = dx / length;
  p.dy = dy / length;
  return p;
}

std::vector<std::string> PointerProblems(const std::vector<plat::DrawnImage>& drawn,
                                         const std::vector<plat::DrawnText>& texts,
                                         const std::vector<plat::DrawnWindowBox>& windows,
                                         const roomcheck::LoadedPictures& known) {
  std::vector<std::string> out;
  constexpr std::size_t TurnMarker = 2;
  // The pointers are indexes into UiImages.
  constexpr std::size_t Pointers[] = {TurnMarker, 3, 7};  // and the two pointers at words and figures
  // What a pointer may mark: each word's line and each figure's ink, read once a pointer is found.
  std::vector<std::pair<demo::ScreenBox, bool>> marks;  // and whether it is a figure
  bool marksRead = false, figures = false;
  for (const plat::DrawnImage& d : drawn) {
    const bool pointer = std::any_of(std::begin(Pointers), std::end(Pointers),
                                     [&](std::size_t i) { return UiImages[i] == d.image; });
    if (!pointer || (d.blendMode != 0 && d.strength == 0)) continue;
    // The marks are gathered once, at the first pointer that shows, and are shared by every later
    // pointer in the same call.
    if (!marksRead) {
      for (const plat::DrawnText& t : texts)
        if (t.shown) marks.push_back({roomcheck::LineOf(t), false});
      for (const plat::DrawnImage& f : drawn) {
        // A figure is known by its loaded frame and counts only when seen; its ink box is the
        // mark.
        if (f.drawnFor == plat::DrawnFor::ActorFrame && known.frames.count(f.image) && Seen(f)) {
          if (const auto ink = roomcheck::InkOf(f)) {
            marks.push_back({*ink, true});
            figures = true;
          }
          continue;
        }
        // An icon a row leads with (a trophy's star) is marked with its row; a picture as
        // large as a window or the screen is a ground, no mark.
        const bool another = std::none_of(std::begin(Pointers), std::end(Pointers),
                                          [&](std::size_t i) { return UiImages[i] == f.image; });
        // Only interface pictures that are not pointers themselves, and at most 160 pixels each
        // way, can be marks.
        if (f.drawnFor != plat::DrawnFor::Interface || !another) continue;
        constexpr int Icon = 160;
        if (const auto ink = roomcheck::InkOf(f))
          if (ink->right - ink->left <= Icon && ink->bottom - ink->top <= Icon)
            marks.push_back({*ink, false});
      }
      marksRead = true;
    }
    // The turn marker marks a member's figure: on a screen without figures it marks nothing.
    const bool marksFigures = d.image == UiImages[TurnMarker];
    if (marksFigures && !figures) continue;
    const std::optional<Pointing> p = PointingOf(d);
    if (!p) continue;
    int w = 0, h = 0;
    GetImageDimensions(d.image, &w, &h);
    // Marks farther than three times the pointer's larger side are out of reach.
    const double reach = 3.0 * std::max(w, h);
    bool marking = false;
    for (const auto& [box, figure] : marks) {
      if (marksFigures && !figure) continue;
      // The nearest point of the mark's box to the pointer's middle is found by clamping. A
      // distance under half a pixel means the middle lies inside the box, and that does not count
      // as ahead.
      const double nx = std::clamp(p->cx, static_cast<double>(box.left), static_cast<double>(box.right));
      const double ny = std::clamp(p->cy, static_cast<double>(box.top), static_cast<double>(box.bottom));
      const double distance = std::hypot(nx - p->cx, ny - p->cy);
      constexpr double Ahead = 0.5;  // within 60 degrees of the way the tip points
      if (distance < 0.5 || distance > reach) continue;
      // The dot product over the distance is the cosine of the angle off the pointing way, and a
      // cosine of at least 0.5 is within 60 degrees.
      marking = marking || ((nx - p->cx) * p->dx + (ny - p->cy) * p->dy) / distance >= Ahead;
    }
    // A pointer on a window's edge (a save slot's) marks the window it points into.
    const std::optional<demo::ScreenBox> ink = roomcheck::InkOf(d);
    for (const plat::DrawnWindowBox& box : windows) {
      // The turn marker and a pointer with no ink skip the window test.
      if (marksFigures || !ink) break;
      const bool meets =
          ink->left < box.x2 && box.x1 < ink->right && ink->top < box.y2 && box.y1 < ink->bottom;
      const bool within =
          box.x1 <= ink->left && ink->right <= box.x2 && box.y1 <= ink->top && ink->bottom <= box.y2;
      // A pointer counts as on a window's edge when its ink overlaps the window's box without
      // lying wholly inside it. It then marks that window if the box's middle lies within 60
      // degrees ahead.
      if (!meets || within) continue;
      const double vx = (box.x1 + box.x2) / 2.0 - p->cx, vy = (box.y1 + box.y2) / 2.0 - p->cy;
      const double length = std::hypot(vx, vy);
      marking = marking || (length > 0 && (vx * p->dx + vy * p->dy) / length >= 0.5);
    }
    if (marking) continue;
    char line[200];
    // The pointer is named by its laid-out name when it has one.
    std::snprintf(line, sizeof line,
                  "%s drawn at (%d, %d)%s points (%.2f, %.2f) at nothing: no %s within %d px ahead",
                  known.laidOut.count(d.image) ? known.laidOut.at(d.image).c_str() : "a pointer", d.x, d.y,
                  d.mirrored ? " mirrored" : "", p->dx, p->dy, marksFigures ? "figure" : "word or figure",
                  static_cast<int>(reach));
    out.push_back(line);
  }
  return out;
}

}  // namespace e2e
