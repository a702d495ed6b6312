// The battle's start wipe: the picture img/ui/08.png drawn twice over the battle's first
// frames, once turned half round above the other, each stretched across the screen from
// its second column and held at its middle row, the two drawn a step further apart each
// frame until the wipe ends. The demo data's checks read the same figures.
#pragma once

constexpr int StartWipeImage = 8;    // the UiImages entry
constexpr int StartWipeFrames = 60;  // the battle's frames 0.. that draw it
constexpr int StartWipeStep = 30;    // pixels each half moves a frame
// Where the halves' points stand on the first frame: the upper half (turned) and the lower.
constexpr int StartWipeCentreX = 640, StartWipeUpperY = 110, StartWipeLowerY = 360;
// The picture's point put there, and how many times across it is stretched.
constexpr int StartWipePivotX = 1, StartWipePivotY = 360;
constexpr int StartWipeStretch = 640;
