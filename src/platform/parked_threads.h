// Threads made once and parked between rounds of work: the loading runs dozens of short
// steps and a frame is drawn sixty times a second, and new threads for each would cost
// more than some rounds' work.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

// The cores the process may run on (as `taskset` or a container's CPU set allow), at
// least one: a thread beyond them only takes turns with the others.
int AllowedCores();

class ParkedThreads {
 public:
  explicit ParkedThreads(int count);
  ~ParkedThreads();
  ParkedThreads(const ParkedThreads&) = delete;
  ParkedThreads& operator=(const ParkedThreads&) = delete;

  int Count() const { return count_; }

  // Runs work(0) on the calling thread and work(1) ... work(lanes - 1) on the parked
  // threads, and returns once every one has returned; lanes beyond Count() are not run.
  // When a lane throws, the first exception is thrown here, once every lane is done
  // with `work`. Called from one thread at a time.
  void Run(int lanes, const std::function<void(int)>& work);

 private:
  void Park(int lane);

  const int count_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> helpers_;
  const std::function<void(int)>* work_ = nullptr;
  unsigned long round_ = 0;
  int wanted_ = 0;
  int running_ = 0;
  std::exception_ptr helperThrew_;
  bool stopping_ = false;
};

}  // namespace plat
