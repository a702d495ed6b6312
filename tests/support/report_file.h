// Reads a `--report` file back into its key=value pairs, for tests that run the program.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

inline std::map<std::string, std::string> ReadReport(const std::filesystem::path& p) {
  std::map<std::string, std::string> values;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}
