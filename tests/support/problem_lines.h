// Lists of problems a check reports, one line each: whether one names what a test planted,
// and the whole list for a failure's message.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

inline bool AnyProblemMentions(const std::vector<std::string>& problems, const std::string& words) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(words) != std::string::npos; });
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}
