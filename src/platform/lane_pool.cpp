/*
 * Hands every lane run to one parked-thread pool, made on first call with the allowed cores, at
 * most PictureLaneCount.
 */
#include "platform/lane_pool.h"

#include <algorithm>

#include "platform/parked_threads.h"
#include "platform/pixel_arena.h"

namespace plat {
namespace {

ParkedThreads& Pool() {
  static ParkedThreads pool(std::min(AllowedCores(), PictureLaneCount));
  return pool;
}

}  // namespace

void RunOnLanes(int lanes, const std::function<void(int)>& work) { Pool().Run(lanes, work); }

}  // namespace plat
