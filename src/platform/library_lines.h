// What a library that speaks on its own (the sound library, from SDL's threads too) says
// over a whole run, kept to a few lines of Log.txt: the first line of each kind as it comes
// (it names the cause: a card not found at start, a device lost an hour in), then now and
// then how many more it said, and the rest at the end. A machine whose sound device half
// works hears the same complaint every few seconds for hours.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plat {

class LibraryLines {
 public:
  // Between two summaries at least this long passes.
  static constexpr long long SummaryEveryMs = 5 * 60 * 1000;
  // Kinds told at once: past these a library that says something new with every line
  // (a number in its place) is only counted.
  static constexpr std::size_t MostKinds = 16;

  // `line` of `kind` (where the library said it) heard at `nowMs` (any clock that never
  // goes back): the line to write now, if any.
  std::optional<std::string> Hear(const std::string& kind, std::string line, long long nowMs);
  // The lines heard since the last line written, told at the end of the run.
  std::optional<std::string> Summary();
  // A run's log begun afresh: what the old one was told is not in it.
  void Forget() { *this = LibraryLines{}; }

 private:
  std::string Told();
  int total_ = 0;
  int untold_ = 0;
  std::string first_;
  std::vector<std::string> kinds_;
  long long toldAtMs_ = 0;
};

}  // namespace plat
