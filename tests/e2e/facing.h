// Which way things face, read from what is drawn. A figure looks the way its eyes lie
// from its mirror axis (the demo data's figures wear them on the side they face); a
// pointer points the way its shape narrows, from the middle of its mass to its tip.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/room_checks.h"
#include "platform/test_seams.h"

namespace e2e {

enum class Facing { Left, Right };
const char* Word(Facing f);

// The way a picture, stored as it is, looks: nothing when it shows no eyes (a figure
// lying down, an effect).
std::optional<Facing> OwnFacing(int image);

// The way a recorded figure draw looks on the screen: the picture's own way, turned by the
// draw's mirror (and a scale below zero). Nothing for a turned draw or a picture with no eyes.
std::optional<Facing> DrawnFacing(const plat::DrawnImage& d);

// The game draws every figure of a member, enemy or boss as its picture stands when it
// faces left and mirrored when it faces right: one line per figure drawn that looks the
// other way than its mirror says.
std::vector<std::string> MirrorMeaningProblems(const std::vector<plat::DrawnImage>& drawn,
                                               const roomcheck::LoadedPictures& known);

// In battle the two sides face each other: every member's figure looks toward the
// enemies', every enemy's toward the members'. One line per figure that looks away.
std::vector<std::string> BattleFacingProblems(const std::vector<plat::DrawnImage>& drawn,
                                              const roomcheck::LoadedPictures& known);

// Where a drawn pointer points: the unit step from the middle of its ink's mass toward
// the middle of its ink's box, which a wedge's tip pulls its way. Nothing when it inked none.
struct Pointing {
  double cx = 0, cy = 0;  // the middle of its ink's box
  double dx = 0, dy = 0;  // the way it points
};
std::optional<Pointing> PointingOf(const plat::DrawnImage& d);

// Every pointer drawn (the menu and target pointers, the turn marker) points at something:
// a word, an icon or a figure (the turn marker: a figure) lies ahead of its tip, within 60 degrees of
// the way it points and three of its sizes, or it stands on a window's edge pointing into
// it. One line per pointer that points at nothing.
std::vector<std::string> PointerProblems(const std::vector<plat::DrawnImage>& drawn,
                                         const std::vector<plat::DrawnText>& texts,
                                         const std::vector<plat::DrawnWindowBox>& windows,
                                         const roomcheck::LoadedPictures& known);

}  // namespace e2e
