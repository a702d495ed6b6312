#include "room_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "battle/battle_setup.h"
#include "battle/command_menu.h"
#include "core/actor.h"
#include "core/game_hooks.h"
#include "core/logo.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/window_box.h"
#include "e2e/drawn_alone.h"
#include "platform/platform.h"

namespace roomcheck {

namespace {

// A member's figure as a reader finds it: whose, which motion and frame, where it inked.
std::string DescribeFigure(const LoadedPictures& known, const plat::DrawnImage& f,
                           const demo::ScreenBox& ink) {
  const std::string& path = known.frames.at(f.image);
  const auto whose = known.characterOf.find(f.image);
  if (whose == known.characterOf.end()) return "the figure " + path + " inked at " + Describe(ink);
  int character = 0, motion = 0, frame = 0;
  std::sscanf(path.c_str(), "img/player/player%d_%d_%d", &character, &motion, &frame);
  return "character " + std::to_string(whose->second) + "'s figure, motion " + std::to_string(motion) +
         " frame " + std::to_string(frame) + (f.mirrored ? " turned round" : "") + " (" + path +
         "), inked at " + Describe(ink);
}

}  // namespace

LoadedPictures KnownPictures() {
  LoadedPictures known;
  const auto series = [&](const auto& table, const char* format) {
    char path[64];
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i] <= 0) continue;
      std::snprintf(path, sizeof path, format, static_cast<int>(i));
      known.laidOut[table[i]] = path;
    }
  };
  series(UiImages, "img/ui/%02d.png");
  series(TitleImages, "img/title/%02d.png");
  series(TitleCharaImages, "img/title/chara/%02d.png");
  series(TitleTextImages, "img/title/text/%02d.png");
  series(TitleTextHighlightImages, "img/title/text/%02da.png");
  series(FaceImages, "img/charaface/%02d.png");
  series(FaceDotImages, "img/charaface/dot/%02d.png");
  series(SortTextImages, "img/sorttext/%02d.png");
  series(BattleBackgroundImages, "img/battlebg/%02d.png");
  series(ClearImages, "img/clear/%02d.png");
  series(MapImages, "img/map/%02d.png");
  if (MapImages[15] > 0) known.laidOut[MapImages[15]] = "img/map/04a.png";  // the hidden floor's map
  series(ManualImages, "img/manual/%02d.png");
  for (std::size_t k = 0; k < LogoLetterImages.size(); ++k) {
    char path[64];
    std::snprintf(path, sizeof path, "img/cp/ZezozivLogo_%02d.png", static_cast<int>(k) + 1);
    if (LogoLetterImages[k] > 0) known.laidOut[LogoLetterImages[k]] = path;
  }
  for (std::size_t set = 0; set < NumberFontImages.size(); ++set) {
    char format[32];
    std::snprintf(format, sizeof format, "img/num/%02d/%%02d.png", static_cast<int>(set));
    series(NumberFontImages[set], format);
  }
  static constexpr const char* KindPaths[AnimKinds] = {"", "img/player/player%02d_%02d_%02d.png",
                                                       "img/enemy/enemy%02d_%02d_%02d.png",
                                                       "img/boss/boss%02d_%02d_%02d.png", ""};
  for (int kind = 1; kind < AnimKinds; ++kind)
    for (int n = 0; n < AnimNumbers; ++n)
      for (int motion = 0; motion < AnimMotions; ++motion) {
        const AnimMotion* m = FindAnimMotion(kind, n, motion);
        for (int f = 0; m && f < AnimFrameCount(kind, n, motion); ++f) {
          const int image = (*m)[static_cast<std::size_t>(f)].image;
          if (image <= 0) continue;
          char path[64];
          if (kind == 4)
            std::snprintf(path, sizeof path, "img/effect/effect%02d_%02d.png", n, f);
          else
            std::snprintf(path, sizeof path, KindPaths[kind], n, motion, f);
          known.frames[image] = path;
          known.offsetOf[image] = {(*m)[static_cast<std::size_t>(f)].offsetX,
                                   (*m)[static_cast<std::size_t>(f)].offsetY};
          if (kind == ActorKind::Player) known.characterOf[image] = n;
        }
      }
  for (int type = 0; type < BlockTypes; ++type)
    for (int f = 0; f < BlockFrameCount(type); ++f) {
      const int image = BlockAnimTable[static_cast<std::size_t>(type)][static_cast<std::size_t>(f)].image;
      char path[64];
      std::snprintf(path, sizeof path, "img/block/Block%02d_%02d.png", type, f);
      if (image > 0) known.frames[image] = path;
    }
  return known;
}

// The place a recorded draw put its picture at, as the size rules write places: where the
// game's transform took the picture's top-left corner (a draw from its corner) or its centre
// (a draw from any other point of it), as the picture shows after its flip, and how it
// scaled, turned and flipped it. A draw about a point that is neither puts the centre
// elsewhere than its point, and so stands in no room drawn from the centre.
demo::Placing PlacingOf(const plat::DrawnImage& d) {
  int w = 0, h = 0;
  GetImageDimensions(d.image, &w, &h);
  const bool centred = d.pivotX != 0 || d.pivotY != 0;
  const double u = (centred ? w / 2 : 0) - d.pivotX, v = (centred ? h / 2 : 0) - d.pivotY;
  const double c = std::cos(d.angle), s = std::sin(d.angle);
  const double x = d.x + c * u * d.scaleX - s * v * d.scaleY, y = d.y + s * u * d.scaleX + c * v * d.scaleY;
  constexpr double Pi = 3.14159265358979323846;
  demo::Placing at{centred ? demo::Anchor::Centre : demo::Anchor::TopLeft, static_cast<int>(std::lround(x)),
                   static_cast<int>(std::lround(y)), static_cast<int>(std::lround(d.scaleX * 100))};
  at.scaleYPercent = static_cast<int>(std::lround(d.scaleY * 100));
  at.turnDegrees = static_cast<int>(std::lround(d.angle * 180 / Pi)) % 360;
  if (at.turnDegrees < 0) at.turnDegrees += 360;
  at.mirrored = d.mirrored;
  return at;
}

std::string Describe(const demo::Placing& p) {
  std::string way;
  if (p.ScaleY() != p.scalePercent) way += " across, " + std::to_string(p.ScaleY()) + "% down";
  if (p.turnDegrees % 360 != 0) way += ", turned " + std::to_string(p.turnDegrees) + " degrees";
  if (p.mirrored) way += ", mirrored";
  return std::string(p.anchor == demo::Anchor::Centre ? "centred on " : "top-left at ") + "(" +
         std::to_string(p.x) + ", " + std::to_string(p.y) + ") at " + std::to_string(p.scalePercent) + "%" +
         way;
}

void SetParty(std::initializer_list<int> members) {
  const SaveRowSpan party = CurrentRecord().PartyList();
  int p = 0;
  for (int c : members) party[p++] = c;
  for (; p < PartyPlaces; ++p) party[p] = -1;
}

const demo::Room* RoomNamed(const std::vector<demo::Room>& rooms, const char* words) {
  const demo::Room* found = nullptr;
  for (const demo::Room& r : rooms) {
    if (std::string(r.place).find(words) == std::string::npos) continue;
    EXPECT_EQ(found, nullptr) << "\"" << words << "\" names more than one room";
    found = &r;
  }
  return found;
}

std::string Describe(const demo::ScreenBox& b) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d, %d)-(%d, %d)", b.left, b.top, b.right, b.bottom);
  return text;
}

bool Overlap(const demo::ScreenBox& a, const demo::ScreenBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pixels a recorded draw inked: the picture drawn again alone, as it was put, over
// black and over white. Nothing when it inked none.
std::optional<demo::ScreenBox> InkOf(const plat::DrawnImage& d) {
  const e2e::Alone alone = e2e::DrawnAlone(d);
  demo::ScreenBox ink{plat::ScreenWidth, plat::ScreenHeight, 0, 0};
  for (int y = alone.y1; y < alone.y2; ++y)
    for (int x = alone.x1; x < alone.x2; ++x) {
      if (!alone.Ink(x, y)) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
             std::max(ink.bottom, y + 1)};
    }
  if (ink.right <= ink.left) return std::nullopt;
  return ink;
}

// The line a recorded text stands on: its width in its font, its font's height.
demo::ScreenBox LineOf(const plat::DrawnText& t) {
  return {t.x, t.y, t.x + GetStringWidth(t.text.c_str(), t.font), t.y + t.size};
}

// What the picture of a room's copy must keep clear of, among what its screen drew. The
// turn marker belongs to the member whose command window is open: it must stand above
// her figure, where the player looks for her, and touch no figure at all.
void CheckKeepClear(const demo::Room& room, const plat::DrawnImage& d, const std::string& path,
                    const std::vector<plat::DrawnImage>& drawn, const LoadedPictures& known,
                    const std::vector<plat::DrawnText>& texts, const std::string& what,
                    std::vector<std::string>& out) {
  // A pointer at a figure is held where its figure is found (RoomFinder::Homeless).
  if (room.keep == demo::KeepClear::Nothing || room.keep == demo::KeepClear::FigureBeside) return;
  const std::optional<demo::ScreenBox> ink = InkOf(d);
  if (!ink) return;
  const std::string at =
      std::string(room.place) + ": " + what + " drew " + path + " inked over " + Describe(*ink);
  // A pointer points at the first text right of it on its row, across a few of its own
  // widths at most (an icon may stand between): a text far along the row, in another
  // window, is not its own.
  if (room.keep == demo::KeepClear::TextBeside) {
    const plat::DrawnText* own = nullptr;
    for (const plat::DrawnText& t : texts) {
      const demo::ScreenBox line = LineOf(t);
      if (Overlap(*ink, line)) out.push_back(at + ", on the text \"" + t.text + "\" at " + Describe(line));
      const bool alongItsRow = line.top < ink->bottom && ink->top < line.bottom && line.left >= ink->right;
      if (alongItsRow && (own == nullptr || line.left < LineOf(*own).left)) own = &t;
    }
    const int reach = 4 * (ink->right - ink->left);
    if (own == nullptr)
      out.push_back(at + ", beside no text");
    else if (LineOf(*own).left - ink->right > reach)
      out.push_back(at + ", beside no text of its own: the first along its row, \"" + own->text + "\" at " +
                    Describe(LineOf(*own)) + ", is more than " + std::to_string(reach) + " px away");
    return;
  }
  const int place = MenuMember;
  const int member = GetPartyMember(place);
  const std::string whose = "character " + std::to_string(member) + " at place " + std::to_string(place);
  bool above = false;
  std::string hers;
  for (const plat::DrawnImage& f : drawn) {
    if (!known.frames.count(f.image)) continue;
    const std::optional<demo::ScreenBox> figure = InkOf(f);
    if (!figure) continue;
    const auto character = known.characterOf.find(f.image);
    const bool isHers = character != known.characterOf.end() && character->second == member;
    if (isHers) hers += "\n  " + DescribeFigure(known, f, *figure);
    if (Overlap(*ink, *figure))
      out.push_back(at + ", over " + DescribeFigure(known, f, *figure) + " (the marker is " + whose + "'s)");
    const bool level = figure->left < ink->right && ink->left < figure->right;
    above = above || (isHers && level && ink->bottom <= figure->top);
  }
  if (!above)
    out.push_back(at + ", not above its member's figure (" + whose + ")" +
                  (hers.empty() ? ", who is drawn nowhere on the screen" : ", drawn:" + hers));
}

std::optional<demo::ScreenBox> ReachOf(const plat::DrawnImage& d) {
  int w = 0, h = 0;
  GetImageDimensions(d.image, &w, &h);
  if (w <= 0 || h <= 0 || w > plat::ScreenWidth || h > plat::ScreenHeight) return std::nullopt;
  plat::DrawnImage plain;
  plain.image = d.image;
  const std::optional<demo::ScreenBox> own = InkOf(plain);
  if (!own) return std::nullopt;
  const double c = std::cos(d.angle), s = std::sin(d.angle);
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (const int u : {own->left, own->right})
    for (const int v : {own->top, own->bottom}) {
      // A mirrored picture's column u shows at w - u before it is scaled and turned.
      const double du = ((d.mirrored ? w - u : u) - d.pivotX) * d.scaleX, dv = (v - d.pivotY) * d.scaleY;
      const double x = d.x + c * du - s * dv, y = d.y + s * du + c * dv;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
      bottom = std::max(bottom, y);
    }
  const auto whole = [](double v) { return std::round(v * 1000) / 1000; };
  return demo::ScreenBox{static_cast<int>(std::floor(whole(left))), static_cast<int>(std::floor(whole(top))),
                         static_cast<int>(std::ceil(whole(right))),
                         static_cast<int>(std::ceil(whole(bottom)))};
}

// Whether a picture put at `at` stands where one of the room's copies stands. Row by row,
// the copy along the row it would be is worked out, so that a room of thousands of copies
// (a scroll, a map sliding under its frame) costs no more than its rows.
bool AtACopy(const demo::Room& room, const demo::Placing& at) {
  demo::Placing way = at;  // all but where
  way.x = room.at.x, way.y = room.at.y;
  if (!demo::SamePlacing(way, room.at)) return false;
  const demo::Repeat& r = room.repeat;
  const int count = std::max(1, r.count);
  for (int j = 0; j < std::max(1, r.rows); ++j) {
    const int x = at.x - (room.at.x + j * r.rowDx), y = at.y - (room.at.y + j * r.rowDy);
    int i = 0;
    if (r.dx != 0)
      i = x / r.dx;
    else if (r.dy != 0)
      i = y / r.dy;
    if (i >= 0 && i < count && i * r.dx == x && i * r.dy == y) return true;
  }
  return false;
}

std::optional<std::pair<int, int>> StandPointOf(const plat::DrawnImage& f, const LoadedPictures& known) {
  if (f.drawnFor != plat::DrawnFor::ActorFrame) return std::nullopt;
  const auto offset = known.offsetOf.find(f.image);
  if (offset == known.offsetOf.end()) return std::nullopt;
  const int turn = f.mirrored ? 1 : -1;
  return std::pair{f.x + turn * offset->second.first, f.y - offset->second.second};
}

bool Answers(const demo::Room& room, const std::string& path) {
  return std::any_of(room.patterns.begin(), room.patterns.end(),
                     [&](const char* pattern) { return demo::Matches(pattern, path.c_str()); });
}

RoomFinder::RoomFinder(std::vector<demo::Room> rooms, LoadedPictures known)
    : rooms_(std::move(rooms)), known_(std::move(known)) {}

// Whether a picture that follows a line of text stands in a room, right of its place by
// the width of a line the frame drew.
bool TrailsATextInARoom(const std::vector<demo::Room>& rooms, const std::string& path,
                        const demo::Placing& at, const std::vector<plat::DrawnText>& texts) {
  for (const demo::Room& room : rooms) {
    if (!room.trailsText || !Answers(room, path)) continue;
    for (const plat::DrawnText& t : texts) {
      demo::Placing shifted = at;
      shifted.x -= GetStringWidth(t.text.c_str(), t.font);
      if (AtACopy(room, shifted)) return true;
    }
  }
  return false;
}

// "" when the pointer stands at a copy of a room beside a figure, reckoned from the point
// of a figure drawn for an actor, and reaches out of that figure's ink; else why not.
std::string RoomFinder::BesideNoFigure(const plat::DrawnImage& d, const std::string& path,
                                       const std::vector<plat::DrawnImage>& drawn) {
  const demo::Placing at = PlacingOf(d);
  std::string seen;
  for (const demo::Room& room : rooms_) {
    if (room.keep != demo::KeepClear::FigureBeside || !Answers(room, path)) continue;
    for (const plat::DrawnImage& f : drawn) {
      const auto point = StandPointOf(f, known_);
      if (!point) continue;
      demo::Placing fromFigure = at;
      fromFigure.x -= point->first, fromFigure.y -= point->second;
      if (!AtACopy(room, fromFigure)) {
        seen += " " + known_.frames.at(f.image) + " on (" + std::to_string(point->first) + ", " +
                std::to_string(point->second) + "),";
        continue;
      }
      const std::array<int, 8> key{d.image, at.x, at.y, d.mirrored, f.image, f.x, f.y, f.mirrored};
      // The inks are read only when the pair is new or at fault: reading one draws it again.
      const auto held = clearOf_.find(key);
      if (held != clearOf_.end() && held->second) return "";
      const std::optional<demo::ScreenBox> ink = InkOf(d), figure = InkOf(f);
      if (held == clearOf_.end()) {
        // The pointer stands 60 px off the figure's point whatever the figure's width, so a
        // wide figure runs under its near edge: it must still reach out past the figure's
        // ink on its own side, where the player sees it beside the figure, not on it.
        const bool right = fromFigure.x > 0;
        const bool clear = !ink || !figure || (right ? ink->right > figure->right : ink->left < figure->left);
        clearOf_.emplace(key, clear);
        if (clear) return "";
      }
      return "drew " + path + " " + Describe(at) + ", inked over " + Describe(*ink) +
             ", inside the figure it points at, " + known_.frames.at(f.image) + " standing on (" +
             std::to_string(point->first) + ", " + std::to_string(point->second) + "), inked over " +
             Describe(*figure) + " (" + room.place + ")";
    }
  }
  return "drew " + path + " " + Describe(at) + ", in no room" +
         (seen.empty() ? ""
                       : "; nor beside a figure, of those standing on:" + seen.substr(0, seen.size() - 1));
}

const plat::DrawnWindowBox* WindowUnder(const std::vector<plat::DrawnWindowBox>& windows, int x, int y) {
  for (auto w = windows.rbegin(); w != windows.rend(); ++w)
    if (x >= w->x1 && x < w->x2 && y >= w->y1 && y < w->y2) return &*w;
  return nullptr;
}

// "" when a figure the interface drew inks only the screen and the inside of the window
// its point stands in (the one drawn last there); else where it spills.
std::string RoomFinder::FigureOffItsWindow(const plat::DrawnImage& d, const std::string& path,
                                           const std::vector<plat::DrawnWindowBox>& windows) {
  const demo::Placing at = PlacingOf(d);
  const plat::DrawnWindowBox* window = WindowUnder(windows, d.x, d.y);
  demo::ScreenBox inside{0, 0, plat::ScreenWidth, plat::ScreenHeight};
  if (window)
    inside = {std::max(0, window->x1 + window->frame), std::max(0, window->y1 + window->frame),
              std::min(plat::ScreenWidth, window->x2 - window->frame),
              std::min(plat::ScreenHeight, window->y2 - window->frame)};
  const std::array<int, 12> key{d.image,        d.x,          d.y,      at.scalePercent, at.ScaleY(),
                                at.turnDegrees, at.mirrored,  d.pivotX, inside.left,     inside.top,
                                inside.right,   inside.bottom};
  const auto held = figuresHeld_.find(key);
  if (held != figuresHeld_.end()) return held->second;
  std::string fault;
  const std::optional<demo::ScreenBox> ink = ReachOf(d);
  if (ink && (ink->left < inside.left || ink->top < inside.top || ink->right > inside.right ||
              ink->bottom > inside.bottom))
    fault = "drew the figure " + path + " " + Describe(at) + ", inked over " + Describe(*ink) + ", out of " +
            (window ? "the inside " + Describe(inside) + " of the window under its point" : "the screen");
  figuresHeld_.emplace(key, fault);
  return fault;
}

std::vector<std::string> RoomFinder::Homeless(const std::vector<plat::DrawnImage>& drawn,
                                              const std::vector<plat::DrawnText>& texts,
                                              const std::vector<plat::DrawnWindowBox>& windows) {
  std::vector<std::string> out;
  for (const plat::DrawnImage& d : drawn) {
    // A picture loaded since the tables were read (the logo's letters, loaded by its scene).
    if (!known_.frames.count(d.image) && !known_.laidOut.count(d.image)) known_ = KnownPictures();
    const auto frame = known_.frames.find(d.image);
    const auto laidOut = known_.laidOut.find(d.image);
    const std::string path = frame != known_.frames.end() ? frame->second
                             : laidOut != known_.laidOut.end()
                                 ? laidOut->second
                                 : "a picture (handle " + std::to_string(d.image) + ")";
    if (d.drawnFor == plat::DrawnFor::ActorFrame) {
      if (!known_.offsetOf.count(d.image))
        out.push_back("drew " + path + " " + Describe(PlacingOf(d)) +
                      " in an actor's drawing, but it is no actor's or effect's frame");
      continue;
    }
    if (d.drawnFor == plat::DrawnFor::Scroll) {
      if (frame == known_.frames.end())
        out.push_back("drew " + path + " " + Describe(PlacingOf(d)) +
                      " riding a scroll, but only the figures ride one");
      continue;
    }
    if (d.drawnFor == plat::DrawnFor::NumberPopup) {
      if (path.rfind("img/num/", 0) != 0)
        out.push_back("drew " + path + " " + Describe(PlacingOf(d)) +
                      " in the number pop-ups' drawing, but it is no number's digit");
      continue;
    }
    if (frame != known_.frames.end()) {
      // A map tile the interface lays (the ending's lawn) is the ground under its windows.
      if (!known_.offsetOf.count(d.image)) continue;
      const std::string fault = FigureOffItsWindow(d, frame->second, windows);
      if (!fault.empty()) out.push_back(fault);
      continue;
    }
    const demo::Placing at = PlacingOf(d);
    const std::array<int, 8> key{
        d.image,    static_cast<int>(at.anchor), at.x, at.y, at.scalePercent, at.ScaleY(), at.turnDegrees,
        at.mirrored};
    auto held = held_.find(key);
    if (held == held_.end()) {
      std::string fault;
      if (laidOut == known_.laidOut.end()) {
        fault =
            "drew a picture (handle " + std::to_string(d.image) + ") of no picture table, " + Describe(at);
      } else {
        const bool housed = std::any_of(rooms_.begin(), rooms_.end(), [&](const demo::Room& room) {
          return Answers(room, laidOut->second) && AtACopy(room, at);
        });
        if (!housed) fault = "drew " + laidOut->second + " " + Describe(at) + ", in no room";
      }
      // Beside a figure, the room moves with the figure: looked up again on every drawing.
      if (!fault.empty() && laidOut != known_.laidOut.end() &&
          std::any_of(rooms_.begin(), rooms_.end(), [&](const demo::Room& room) {
            return room.keep == demo::KeepClear::FigureBeside && Answers(room, laidOut->second);
          }))
        fault = "beside a figure";
      held = held_.emplace(key, fault).first;
    }
    if (held->second.empty()) continue;
    if (held->second == "beside a figure") {
      if (TrailsATextInARoom(rooms_, laidOut->second, PlacingOf(d), texts)) continue;
      const std::string fault = BesideNoFigure(d, laidOut->second, drawn);
      if (!fault.empty()) out.push_back(fault);
      continue;
    }
    if (laidOut == known_.laidOut.end() || !TrailsATextInARoom(rooms_, laidOut->second, at, texts))
      out.push_back(held->second);
  }
  return out;
}

// What one drawing of a screen put down, held to the screen's rooms: every picture the
// interface laid out must stand in one of them, at one of its copies' places, and keep
// clear of what that room says; and every room must be answered.
void DrawnOutOfRooms(const std::vector<const demo::Room*>& own, const std::string& what, int shift,
                     const std::vector<plat::DrawnImage>& drawn, const std::vector<plat::DrawnText>& texts,
                     const LoadedPictures& known, std::vector<std::string>& out) {
  std::map<const demo::Room*, std::string> seen;
  std::set<const demo::Room*> matched;
  for (const plat::DrawnImage& d : drawn) {
    const auto laidOut = known.laidOut.find(d.image);
    const auto frame = known.frames.find(d.image);
    if (laidOut == known.laidOut.end() && frame == known.frames.end()) {
      out.push_back(what + " drew a picture (handle " + std::to_string(d.image) + ") of no picture table, " +
                    Describe(PlacingOf(d)));
      continue;
    }
    const std::string& path = laidOut != known.laidOut.end() ? laidOut->second : frame->second;
    bool inRoom = false;
    for (const demo::Room* room : own) {
      if (!Answers(*room, path)) continue;
      demo::Placing at = PlacingOf(d), shifted = at;
      shifted.x -= shift;
      seen[room] += "\n  " + path + " " + Describe(shift != 0 ? shifted : at);
      inRoom = AtACopy(*room, at) || AtACopy(*room, shifted);
      if (!inRoom) continue;
      matched.insert(room);
      CheckKeepClear(*room, d, path, drawn, known, texts, what, out);
      break;
    }
    // An actor's or an effect's frame stands where its motion takes it.
    if (!inRoom && laidOut != known.laidOut.end())
      out.push_back(what + " drew " + path + " " + Describe(PlacingOf(d)) +
                    ", in none of its screen's rooms");
  }
  for (const demo::Room* room : own) {
    if (matched.count(room)) continue;
    out.push_back(std::string(room->place) + ": the room's place is " + Describe(room->at) + ", but " + what +
                  " drew" + (seen[room].empty() ? " none of its pictures" : ":" + seen[room]));
  }
}

std::vector<const demo::Room*> RoomsOf(const std::vector<demo::Room>& rooms,
                                       const std::vector<const char*>& words, std::vector<std::string>& out) {
  std::vector<const demo::Room*> own;
  for (const char* w : words) {
    const demo::Room* room = RoomNamed(rooms, w);
    if (room == nullptr)
      out.push_back(std::string("no room \"") + w + "\"");
    else
      own.push_back(room);
  }
  return own;
}

// Whether the member at `place` stands still on her home point.
bool StandsAtHome(int place) {
  const Actor& a = ActorTable[static_cast<std::size_t>(place)];
  return a.centerX == HomePos[static_cast<std::size_t>(place)][0] &&
         a.centerY == HomePos[static_cast<std::size_t>(place)][1] && a.velocityX == 0 && a.velocityY == 0;
}

// A battle on the third floor, run until every member has stood still on her home point
// for a second, so that all the run-ins are over, those that pose where the member stands
// included. Those poses, held on the home point during the run-in, go to `runIns` by place.
// False when a member never came home.
bool BattleAtHomeOfItsParty(std::array<std::set<Pose>, BattlePlaces>* runIns) {
  CurrentScene = SceneBattle;
  CurrentFloor = 2;
  BossBattleCode = 0;
  ArenaRound = 0;
  InitBattle();
  std::array<int, BattlePlaces> still{};
  const int n = CountPartyMembers();
  for (int frame = 0; frame < 600; ++frame) {
    RunBattleScene();
    bool home = true;
    for (int p = 0; p < n; ++p) {
      const Actor& a = ActorTable[static_cast<std::size_t>(p)];
      still[static_cast<std::size_t>(p)] = StandsAtHome(p) ? still[static_cast<std::size_t>(p)] + 1 : 0;
      if (runIns && StandsAtHome(p) && a.state == StateRunIn)
        (*runIns)[static_cast<std::size_t>(p)].insert({a.motion, a.facing});
      home = home && still[static_cast<std::size_t>(p)] >= 60;
    }
    if (home) return true;
  }
  return false;
}

// The command cross of the member at `place`, opened by the game as her gauge fills and slid
// all the way out.
void OpenCommandCrossOf(int place) {
  for (int p = 0; p < BattlePlaces; ++p) PartyTurnGauges[static_cast<std::size_t>(p)] = 0;
  PartyTurnGauges[static_cast<std::size_t>(place)] = TurnGaugeFull;
  BattleResult = BattleFighting;
  MenuMember = -1;
  OpenNextCommandMenu();
  MenuSlide = 10;
}

}  // namespace roomcheck
