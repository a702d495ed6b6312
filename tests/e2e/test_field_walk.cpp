// A whole run of the real program on the demo data: a saved game is loaded from the
// title, walks through the hub's exit to the first floor and saves there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/save_record.h"
#include "support/demo_archive.h"
#include "support/report_file.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::int32_t> ReadWords(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::int32_t> words(SaveRecordWords, 0);
  in.read(reinterpret_cast<char*>(words.data()), SaveRecordBytes);
  if (in.gcount() != SaveRecordBytes) words.clear();
  return words;
}

TEST(FieldWalk, ASavedGameWalksFromTheHubToTheFirstFloorAndSavesThere) {
  REQUIRE_DEMO_ARCHIVE();

  const fs::path dir = fs::temp_directory_path() / ("velmora_field_walk_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path saves = dir / "xdg" / "CORVANTH" / "QELDRA_CO" / "SaveData";
  fs::create_directories(saves);

  // Slot 0: a new game in use, its hub introduction already seen, standing at the hub.
  ResetSaveSlot(0);
  SaveSlots[0].inUse() = 1;
  SaveSlots[0].EventFlags()[5] = 1;
  MemberRecord leader = SaveSlots[0].Member(0);
  leader.hp() = leader.maxHp() / 2;
  {
    std::ofstream out(saves / "SaveData00.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(SaveSlots[0].words.data()), SaveRecordBytes);
  }

  // Title: past the intro, "load", slot 0. Hub: right along the carpet into the exit's
  // niche. First floor: left along its corridor to the far hall, then down onto the save
  // point.
  const fs::path replay = dir / "walk.txt";
  std::ofstream(replay) << "100 Z\n102\n130 Z\n132\n160 Z\n162\n"
                           "200 RIGHT\n290\n"
                           "360 LEFT\n993 DOWN\n1005\n";
  const fs::path report = dir / "report.txt";
  const std::string cmd = "cd '" VELMORA_BUILD_DIR "' && XDG_DATA_HOME='" + (dir / "xdg").string() +
                          "' ./velmora --headless --frames 1060 --seed 7 --replay '" + replay.string() +
                          "' --report '" + report.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  auto values = ReadReport(report);
  EXPECT_EQ(values["scene"], "2");
  EXPECT_EQ(values["floor"], "1");
  EXPECT_EQ(values["save_count"], "1");
  EXPECT_EQ(values["return_floor"], "1");
  EXPECT_EQ(values["debug_lines"], "0");
  const int x = std::atoi(values["player_x"].c_str());
  EXPECT_GE(x, 478);
  EXPECT_LE(x, 546);

  const std::vector<std::int32_t> words = ReadWords(saves / "SaveData00.dat");
  ASSERT_EQ(words.size(), static_cast<std::size_t>(SaveRecordWords));
  EXPECT_EQ(words[WordReturnFloor], 1);
  EXPECT_EQ(words[WordSaveCount], 1);
  EXPECT_EQ(words[WordDeepestFloor], 1);
  const int hp = words[SaveHeaderWords + MemberHp];
  EXPECT_EQ(hp, words[SaveHeaderWords + MemberMaxHp]);
  EXPECT_GT(hp, 0);
  fs::remove_all(dir);
}

}  // namespace
