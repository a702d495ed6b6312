#include "platform/library_lines.h"

namespace plat {

std::optional<std::string> LibraryLines::Hear(std::string line, long long nowMs) {
  ++total_;
  if (total_ == 1) {
    first_ = std::move(line);
    toldAtMs_ = nowMs;
    return "the sound library said: " + first_;
  }
  ++untold_;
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
  untold_ = 0;
  return "the sound library said " + more + " more line(s), " + std::to_string(total_) +
         " in all this run; the first: " + first_;
}

}  // namespace plat
