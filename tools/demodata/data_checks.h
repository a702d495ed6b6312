// The checks the generator runs over everything it made before anything is written.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"
#include "name_checks.h"

namespace demo {

// One line per broken rule; empty when the data set is sound. `gameItems` are the game's
// own items (GameItems() in game_items.h), whose names our enemies' drop messages print.
std::vector<std::string> CheckDataSet(const DataSet& set, const std::vector<NamedItem>& gameItems);

// Parts of it, for tests.
std::vector<std::string> CheckAnimationCsv(const std::string& name, const std::string& text, int minFrames);
std::vector<std::string> CheckPlayerData(const std::string& text);
std::vector<std::string> CheckEnemyData(const std::string& text);

}  // namespace demo
