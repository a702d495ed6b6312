/*
 * Runs one function across a fixed set of lanes: the caller is lane 0, and helper threads started
 * by the constructor wait on wake_ for round_ to change. Run publishes work_, wanted_ and running_
 * under lock_. Each helper below wanted_ runs its lane outside the lock and counts running_ down,
 * while Run waits on done_ for zero. The destructor sets stopping_ and joins every helper.
 */
#include "platform/parked_threads.h"

#include <sched.h>

#include <algorithm>

namespace plat {

int AllowedCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  // More cores than the set holds: the machine's count is the best there is.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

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
  // Zero or negative lanes still run work(0) on the caller; more than count_ are cut to count_.
  lanes = std::clamp(lanes, 1, count_);
  {
    std::lock_guard guard(lock_);
    work_ = &work;
    wanted_ = lanes;
    running_ = lanes - 1;
    ++round_;
  }
  if (lanes > 1) wake_.notify_all();
  // The helpers run the caller's `work` still: whatever the caller's share does, they
  // are waited for.
  std::exception_ptr threw;
  try {
    work(0);
  } catch (...) {
    threw = std::current_exception();
  }
  {
    std::unique_lock guard(lock_);
    done_.wait(guard, [&] { return running_ == 0; });
    work_ = nullptr;
    // The caller's own exception wins; otherwise it is the first one a helper stored.
    if (!threw) threw = helperThrew_;
    helperThrew_ = nullptr;
  }
  if (threw) std::rethrow_exception(threw);
}

void ParkedThreads::Park(int lane) {
  unsigned long seen = 0;
  std::unique_lock guard(lock_);
  for (;;) {
    wake_.wait(guard, [&] { return stopping_ || round_ != seen; });
    if (stopping_) return;
    seen = round_;
    // Skipped lanes take no part in running_, which counts only lanes 1 to wanted_ - 1.
    if (lane >= wanted_) continue;
    const std::function<void(int)>* work = work_;
    guard.unlock();
    std::exception_ptr threw;
    try {
      (*work)(lane);
    } catch (...) {
      threw = std::current_exception();
    }
    guard.lock();
    if (threw && !helperThrew_) helperThrew_ = threw;
    if (--running_ == 0) done_.notify_one();
  }
}

}  // namespace plat
