// The manual's pages, img/manual/00.png on: the title's manual and the camp's show the same
// pages, and the demo data draws this many.
#pragma once

constexpr int ManualPageCount = 12;
