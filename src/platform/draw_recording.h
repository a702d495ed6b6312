// What tests of a layout ask to see of the draws a frame makes (test_seams.h): while on,
// each draw of one kind is kept, in order, until the test takes the list.
#pragma once

#include <utility>
#include <vector>

namespace plat {

// A number that grows with each draw recorded, of whatever kind: which of two texts,
// window boxes or pictures came first.
int NextRecordedOrder();

template <typename Drawn>
class DrawRecording {
 public:
  void Start() {
    on_ = true;
    drawn_.clear();
  }
  std::vector<Drawn> Stop() {
    on_ = false;
    return std::exchange(drawn_, {});
  }
  // A caller whose record costs something to make (a copy of a text) asks first.
  bool On() const { return on_; }
  const std::vector<Drawn>& Peek() const { return drawn_; }
  void Add(Drawn drawn) {
    if (on_) drawn_.push_back(std::move(drawn));
  }

 private:
  bool on_ = false;
  std::vector<Drawn> drawn_;
};

}  // namespace plat
