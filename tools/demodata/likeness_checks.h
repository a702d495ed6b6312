// Figures a player must tell apart must not look alike: no two bosses, and no boss's
// copy or servant and a member a player can recruit. And every picture of a boss (her
// figure on the field or in a scene, her face in her speeches) must look like the boss the
// party fights.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"

namespace demo {

// The least opacity of a pixel a player sees as part of a figure: an eighth. Below it a
// pixel moves its ground by under an eighth of the way to its own colour, at most 31 steps
// of 255 against the starkest ground and a few against the scenes' shaded floors, and alone
// it is a speck under the figure's own shading; the frame rule counts a frame's showing
// pixels at the same opacity. Softer pixels (an edge's faint fringe, a stray dot) do not
// set where a figure's ink begins and ends.
constexpr int VisibleAlpha = 32;

// How far apart two figures look, 0 (the same) to 255: each picture cut to its visible ink
// and laid on a grid of a few cells, cell by cell the difference of their mean colours and
// coverage. Cutting to the ink makes a figure and a copy of it at another size alike.
int LikenessDistance(const Canvas& a, const Canvas& b);

// Below this, two figures read as one at a glance.
constexpr int NearIdentical = 24;

// How far a picture of someone looks from a figure: a picture on clear ground is taken as
// a figure; one with no clear pixel as a card, such as a speaker's face, whose figure is
// its largest patch of ink off the card's ground (each row's commonest colour). A card may
// show only the figure's top, enlarged: the figure is read through windows from its top,
// shaped like what the card shows, and laid on the card's ground as the card's own figure
// is; the nearest window counts.
int PictureDistance(const Canvas& picture, const Canvas& figure);

// Above this, a picture of a boss reads as someone else than the boss the party fights.
constexpr int LikeHer = 2 * NearIdentical;

// One line per pair of figures that must differ and are near-identical, and per picture
// of a boss that is not near her battle figure, or nearer another boss or a member.
std::vector<std::string> CheckLikenesses(const DataSet& set);

}  // namespace demo
