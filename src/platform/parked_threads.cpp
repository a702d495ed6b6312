#include "platform/parked_threads.h"

#include <algorithm>

namespace plat {

ParkedThreads::ParkedThreads(int count) : count_(std::max(1, count)) {
  for (int lane = 1; lane < count_; ++lane) helpers_.emplace_back([this, lane] { Park(lane); });
}

ParkedThreads::~ParkedThreads() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void ParkedThreads::Run(int lanes, const std::function<void(int)>& work) {
  lanes = std::clamp(lanes, 1, count_);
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

void ParkedThreads::Park(int lane) {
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

}  // namespace plat
