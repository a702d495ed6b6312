// The README's key table tells the keys and pad buttons a player starts with, by the
// symbols the game's screens show: each row is held to the game's own facts
// (core/button_facts.h), which the game binds and the demo manual draws from.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/button_facts.h"
#include "data_set.h"
#include "support/whole_file.h"

namespace {

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::istringstream in(row.substr(1));
  for (std::string cell; std::getline(in, cell, '|');) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The README's table, row by row: symbols, keys, pad.
std::vector<std::vector<std::string>> ReadmeKeyTable() {
  std::istringstream readme(ReadWholeFile(std::string(VELMORA_SOURCE_DIR) + "/README.md"));
  std::vector<std::vector<std::string>> rows;
  bool inTable = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("| symbol | key | pad |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.rfind("|", 0) != 0) break;
    if (line.rfind("|---", 0) == 0) continue;
    rows.push_back(Cells(line));
  }
  return rows;
}

TEST(ButtonFacts, TheReadmesKeyTableNamesTheKeysAndPadButtonsThePlayerStartsWith) {
  // The game's texts are code page 932 here; the README is UTF-8.
  std::map<std::string, LogicalButton> bySymbol;
  for (int b = 0; b < RebindableButtons; ++b)
    bySymbol[demo::ToUtf8(ButtonLabels[static_cast<std::size_t>(b)])] = static_cast<LogicalButton>(b);
  const auto rows = ReadmeKeyTable();
  ASSERT_FALSE(rows.empty()) << "README.md has no table headed | symbol | key | pad |";
  std::set<int> told;
  for (const auto& row : rows) {
    ASSERT_GE(row.size(), 3u);
    SCOPED_TRACE(row[0]);
    const std::vector<std::string> symbols = Words(row[0]);
    const std::vector<std::string> keys = Words(row[1]);
    ASSERT_EQ(keys.size(), symbols.size()) << "one key per symbol";
    std::string pad;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      const auto found = bySymbol.find(symbols[i]);
      ASSERT_NE(found, bySymbol.end()) << symbols[i] << " is no symbol the game shows";
      const LogicalButton b = found->second;
      EXPECT_TRUE(told.insert(b).second) << symbols[i] << " has two rows";
      EXPECT_EQ(keys[i], demo::ToUtf8(std::string(DefaultKeyName(b))))
          << symbols[i] << ": the game starts it on another key";
      const int button = DefaultPadButton(b);
      const std::string its = button < 0 ? "stick" : "button " + std::to_string(button);
      // The four directions share the stick's cell.
      if (pad != its) pad += (pad.empty() ? "" : ", ") + its;
    }
    EXPECT_EQ(row[2], pad) << "the game starts it on another pad button";
  }
  EXPECT_EQ(told.size(), static_cast<std::size_t>(RebindableButtons)) << "a button the table leaves out";
}

}  // namespace
