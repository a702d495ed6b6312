// A standing figure's shadow on the field (a fairy's, a waiting member's): an effect of its
// own, spawned this far below the figure's centre and drawn centred there from this image
// set. The demo data's floor rules read it to keep the shadows on the floor.
#pragma once

constexpr int DropShadowBelowCentre = 64;
constexpr int DropShadowImageSet = 183;
