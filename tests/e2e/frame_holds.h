// How long each animation frame stays on screen, as the game plays it: every motion of the
// tables the game loads is played through the game's own actor pool (its update and its
// draw) and every map tile through its tile drawing, and the pictures drawn frame after
// frame are timed. Each hold must suit its kind: a stance breathes (neither frozen nor
// twitching), a walk steps, an action or a spell moves, and nothing flickers faster than
// the eye can follow.
#pragma once

#include <string>
#include <vector>

namespace holds {

enum class Pace { Stance, Walk, Action, Effect, Tile };

struct HoldBounds {
  int least, most;  // in frames at 60 a second
  const char* why;
};

constexpr HoldBounds BoundsOf(Pace pace) {
  switch (pace) {
    case Pace::Stance: return {6, 40, "a stance breathes: slower than a twitch, never frozen"};
    case Pace::Walk: return {4, 12, "a walk steps: two to eight steps a second"};
    case Pace::Action: return {2, 30, "an action moves, no faster than the eye"};
    case Pace::Effect: return {2, 30, "a spell or a spark flickers no faster than the eye"};
    case Pace::Tile: return {4, 60, "a tile's shimmer is calm and keeps moving"};
  }
  return {0, 0, ""};
}

// The kinds of motion, by what the game plays them for.
Pace PaceOf(int kind, int number, int motion);

// The pictures the game draws for one motion (kind 1 players, 2 enemies, 4 effect image
// sets), one per frame, from a fresh actor, until each of its frames has been seen whole,
// for at most `frames` frames, or until the game changes the actor's motion. A picture is
// its image handle, 0 where nothing was drawn.
std::vector<int> PlayMotion(int kind, int number, int motion, int frames);
// The same for a map tile of type `type`.
std::vector<int> PlayTile(int type, int frames);
// The pictures the game draws for a battle member (character `character`, in slot 0) put
// in the member state `state`, from the state's first run on, while it stays in the row
// the state chose (`motion`, -1 when it chose none).
std::vector<int> PlayMemberState(int character, int state, int frames, int& motion);

// One line per frame held outside its bounds, over every motion and tile the game loaded,
// timed in each scene that shows it (the field, a battle), which the line names: a scene
// may play a hold at a pace of its own.
std::vector<std::string> CheckFrameHolds();

}  // namespace holds
