#include "platform/lane_pool.h"

#include <algorithm>
#include <thread>

#include "platform/parked_threads.h"
#include "platform/pixel_arena.h"

namespace plat {
namespace {

ParkedThreads& Pool() {
  static ParkedThreads pool(static_cast<int>(
      std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), PictureLaneCount)));
  return pool;
}

}  // namespace

void RunOnLanes(int lanes, const std::function<void(int)>& work) { Pool().Run(lanes, work); }

}  // namespace plat
