// Helper threads for the loading's side-by-side decoding, made once and parked between
// steps: the loading runs dozens of short steps, and new threads for each cost more
// than some steps' work.
#pragma once

#include <functional>

namespace plat {

// Runs work(0) on the calling thread and work(1) ... work(lanes - 1) on parked helpers,
// and returns once every one has returned (a lane's exception is thrown then). There
// are as many lanes as cores the game may run on, at most PictureLaneCount; lanes asked
// for beyond that are not run. Called from one thread at a time.
void RunOnLanes(int lanes, const std::function<void(int)>& work);

}  // namespace plat
