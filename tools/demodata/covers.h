// The pictures the game lays over the scene to hide it, and the rows of each that must hide
// it. The pictures are drawn from this list and the checks read it, so that a cover drawn
// taller or shorter is held to the rows it now claims.
#pragma once

#include <array>
#include <string_view>

namespace demo {

struct Cover {
  const char* path;
  int top, bottom;  // the rows that hide, the whole width; bottom exclusive
  const char* why;
};

constexpr int WholeHeight = 1 << 20;

// A cut-in is laid over the whole battle, behind the figures, and uncovered from the bottom;
// only its band hides the battle: the band's inside from y 200 to 520 and a white edge of
// 4 px above and below it (the rest shows the battle).
constexpr int CutInEdge = 4;
constexpr int CutInBandTop = 200 - CutInEdge, CutInBandBottom = 520 + CutInEdge;

constexpr std::array<Cover, 13> Covers{{
    {"img/ui/21.png", 0, WholeHeight, "the trophy banner is laid over any screen"},
    {"img/ui/22.png", 0, WholeHeight, "the trophy banner is laid over any screen"},
    {"img/ui/13.png", 0, WholeHeight, "the floor banner is laid over the field"},
    {"img/ui/00.png", 0, WholeHeight, "an item tab is laid over its window"},
    {"img/ui/01.png", 0, WholeHeight, "an item tab is laid over its window"},
    {"img/ui/08.png", 0, WholeHeight, "the battle's start wipe closes over the field"},
    {"img/ui/16.png", 0, WholeHeight, "an event picture hangs over the darkened field"},
    {"img/ui/26.png", 0, WholeHeight, "an event picture hangs over the darkened field"},
    {"img/ui/09.png", CutInBandTop, CutInBandBottom, "a cut-in's band hides the battle"},
    {"img/ui/12.png", CutInBandTop, CutInBandBottom, "a cut-in's band hides the battle"},
    {"img/ui/15.png", CutInBandTop, CutInBandBottom, "a cut-in's band hides the battle"},
    {"img/ui/17.png", CutInBandTop, CutInBandBottom, "a cut-in's band hides the battle"},
    {"img/ui/18.png", CutInBandTop, CutInBandBottom, "a cut-in's band hides the battle"},
}};

// The cover drawn as `path`; none when the game lays that picture over nothing.
constexpr const Cover* CoverOf(std::string_view path) {
  for (const Cover& c : Covers)
    if (path == c.path) return &c;
  return nullptr;
}

}  // namespace demo
