/*
 * Decides which sound-library lines reach the log: each new kind is passed on at once, until
 * MostKinds kinds are known. Repeats and later kinds are only counted, and the count goes out at
 * most once per SummaryEveryMs, together with the run's first line.
 */
#include "platform/library_lines.h"

#include <algorithm>

namespace plat {

std::optional<std::string> LibraryLines::Hear(const std::string& kind, std::string line, long long nowMs) {
  ++total_;
  const bool known = std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end();
  if (!known && kinds_.size() < MostKinds) {
    kinds_.push_back(kind);
    if (total_ == 1) {
      first_ = line;
      toldAtMs_ = nowMs;
    }
    return "the sound library said: " + line;
  }
  ++untold_;
  // The interval is counted from the first line or the last summary; new kinds told in between do
  // not restart it.
  if (nowMs - toldAtMs_ < SummaryEveryMs) return std::nullopt;
  toldAtMs_ = nowMs;
  return Told();
}

std::optional<std::string> LibraryLines::Summary() {
  if (untold_ == 0) return std::nullopt;
  return Told();
}

std::string LibraryLines::Told() {
  const std::string more = std::to_string(untold_);
  // Reset here, so Summary reports only lines heard since the last line written.
  untold_ = 0;
  return "the sound library said " + more + " more line(s), " + std::to_string(total_) +
         " in all this run; the first: " + first_;
}

}  // namespace plat
