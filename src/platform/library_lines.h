// What a library that speaks on its own (the sound library, from SDL's threads too) says
// over a whole run, kept to a few lines of Log.txt: its first line as it comes (it names
// the cause), then now and then how many more it said, and the rest at the end. A machine
// whose sound device half works hears the same complaint every few seconds for hours.
#pragma once

#include <optional>
#include <string>

namespace plat {

class LibraryLines {
 public:
  // Between two summaries at least this long passes.
  static constexpr long long SummaryEveryMs = 5 * 60 * 1000;

  // `line` heard at `nowMs` (any clock that never goes back): the line to write now, if any.
  std::optional<std::string> Hear(std::string line, long long nowMs);
  // The lines heard since the last line written, told at the end of the run.
  std::optional<std::string> Summary();

 private:
  std::string Told();
  int total_ = 0;
  int untold_ = 0;
  std::string first_;
  long long toldAtMs_ = 0;
};

}  // namespace plat
