// The screens the playthrough does not reach, or reaches with only some of their entries,
// drawn through the game's own drawing routines on the loaded game: each stop sets one
// screen to one entry (a cursor on an item, a page, a frame of a roll) and draws it. A
// check of what is drawn walks the stops and records each.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct TourStop {
  std::string what;            // the screen and its entry, for a problem's message
  std::function<void()> draw;  // sets the screen's state and draws it once
  // When set, the frames that bring the screen to its entry as a player does (keys pressed
  // through the game's own loop), run before anything is recorded.
  std::function<void()> reach;
};

// Every stop of the tour. Each starts from a fresh slot 0 in play with the party 0 to 3
// (see WalkScreenTour); the tables must be loaded.
std::vector<TourStop> ScreenTour();

// Draws every stop in turn from that fresh start and its reach, handing each to `visit` to run: it
// calls the stop's draw between whatever recordings it makes. `only`, when given, picks
// the stops by words of their names.
void WalkScreenTour(const std::function<void(const TourStop& stop)>& visit, const std::string& only = "");

}  // namespace e2e
