#include "platform/lane_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/pixel_arena.h"

namespace plat {
namespace {

class LanePool {
 public:
  LanePool() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    lanes_ = static_cast<int>(std::min<unsigned>(cores, PictureLaneCount));
    for (int lane = 1; lane < lanes_; ++lane) helpers_.emplace_back([this, lane] { Park(lane); });
  }
  ~LanePool() {
    {
      std::lock_guard guard(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
  }
  LanePool(const LanePool&) = delete;
  LanePool& operator=(const LanePool&) = delete;

  void Run(int lanes, const std::function<void(int)>& work) {
    lanes = std::clamp(lanes, 1, lanes_);
    {
      std::lock_guard guard(lock_);
      work_ = &work;
      wanted_ = lanes;
      running_ = lanes - 1;
      ++round_;
    }
    if (lanes > 1) wake_.notify_all();
    work(0);
    std::unique_lock guard(lock_);
    done_.wait(guard, [&] { return running_ == 0; });
    work_ = nullptr;
  }

 private:
  void Park(int lane) {
    unsigned long seen = 0;
    std::unique_lock guard(lock_);
    for (;;) {
      wake_.wait(guard, [&] { return stopping_ || round_ != seen; });
      if (stopping_) return;
      seen = round_;
      if (lane >= wanted_) continue;
      const std::function<void(int)>* work = work_;
      guard.unlock();
      (*work)(lane);
      guard.lock();
      if (--running_ == 0) done_.notify_one();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> helpers_;
  const std::function<void(int)>* work_ = nullptr;
  unsigned long round_ = 0;
  int wanted_ = 0;
  int running_ = 0;
  int lanes_ = 1;
  bool stopping_ = false;
};

LanePool& Pool() {
  static LanePool pool;
  return pool;
}

}  // namespace

void RunOnLanes(int lanes, const std::function<void(int)>& work) { Pool().Run(lanes, work); }

}  // namespace plat
