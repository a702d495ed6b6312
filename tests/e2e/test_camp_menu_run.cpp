// A whole run of the real program on the demo data through the camp menu: a heal is
// cast, an item used, a weapon changed, the music made louder, and the game goes back to
// the title without saving. CAMP_MENU_SHOTS=DIR keeps the screenshots of every page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/save_files.h"
#include "core/save_record.h"
#include "support/demo_archive.h"
#include "support/report_file.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Key presses of two frames each, written as the replay's held-key lines.
struct ReplayScript {
  std::ostringstream text;
  std::vector<std::pair<int, std::string>> shots;
  int frame = 0;

  // Presses key at the current frame and waits `after` frames.
  void Press(const std::string& key, int after = 8) {
    text << frame << ' ' << key << '\n' << frame + 2 << '\n';
    frame += after;
  }
  void Hold(const std::string& key, int frames) {
    text << frame << ' ' << key << '\n' << frame + frames << '\n';
    frame += frames + 4;
  }
  void Shot(const std::string& name) {
    shots.emplace_back(frame, name);
    frame += 2;
  }
};

constexpr int Healer = 2;  // knows the one-member heal from level 3
constexpr int Leader = 0;
constexpr int Knife = 160;
constexpr int Senbei = 0;

void WriteSlot(const fs::path& saves) {
  ResetSaveSlot(0);
  SaveRecord& rec = SaveSlots[0];
  rec.inUse() = 1;
  rec.EventFlags()[5] = 1;
  rec.deepestFloor() = 3;
  const int party[4] = {Healer, Leader, 5, 7};
  for (int p = 0; p < 4; ++p) rec.PartyList()[p] = party[p];
  for (int c = 0; c < PlayableCharacters; ++c) {
    MemberRecord m = rec.Member(c);
    m.level() = 12;
    m.maxHp() = 900;
    m.hp() = 400;
    m.maxSp() = 40;
    m.sp() = 20;
    m.weapon() = m.armour() = m.shoes() = -1;
  }
  rec.MonsterCounts()[0] = 3;
  rec.MonsterCounts()[1] = 1;
  rec.ItemCounts()[Senbei] = 3;
  rec.ItemObtainedTotals()[Senbei] = 3;
  rec.ItemCounts()[10] = 1;
  rec.ItemCounts()[Knife] = 1;
  rec.ItemOrderList()[0] = Senbei;
  rec.ItemOrderList()[1] = 10;
  rec.ItemOrderList()[2] = Knife;
  std::ofstream out(saves / "SaveData00.dat", std::ios::binary);
  out.write(reinterpret_cast<const char*>(rec.words.data()), SaveRecordBytes);
}

TEST(CampMenuRun, HealItemWeaponVolumeAndBackToTheTitle) {
  REQUIRE_DEMO_ARCHIVE();

  const char* keep = std::getenv("CAMP_MENU_SHOTS");
  const fs::path dir = fs::temp_directory_path() / ("velmora_camp_menu_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path saves = dir / "xdg" / "CORVANTH" / "QELDRA_CO" / "SaveData";
  fs::create_directories(saves);
  WriteSlot(saves);
  const std::vector<char> slotBefore = FileBytes(saves / "SaveData00.dat");

  ReplayScript r;
  // Title: past the intro, "load", slot 0; then the hub fades in.
  r.frame = 100;
  r.Press("Z", 30);
  r.Press("Z", 30);
  r.Press("Z", 40);
  r.Press("V", 30);
  r.Shot("top");
  // Spells: the healer heals the leader (place 1).
  r.Press("Z");
  r.Press("Z", 10);
  r.Shot("spells");
  r.Press("Z");
  r.Press("DOWN");
  r.Press("Z", 4);
  r.Shot("spell_target");
  r.Press("X");
  r.Press("X");
  r.Press("X");
  // Items: the rice cracker of the recent list, eaten by the healer.
  r.Press("DOWN");
  r.Press("Z");
  r.Press("Z");
  r.Press("Z");
  r.Press("Z", 10);
  r.Shot("item_member");
  r.Press("Z");
  r.Press("X");
  r.Press("X");
  r.Press("X");
  // Equipment: the healer's weapon becomes the knife.
  r.Press("DOWN");
  r.Press("Z");
  r.Press("Z");
  r.Press("Z");
  r.Press("DOWN", 10);
  r.Shot("equipment");
  r.Press("Z");
  r.Press("X");
  r.Press("X");
  // Status.
  r.Press("DOWN");
  r.Press("Z", 10);
  r.Shot("status");
  r.Press("X");
  // Options: music up by a press and six repeats.
  r.Press("DOWN");
  r.Press("Z");
  r.Press("DOWN");
  r.Press("DOWN");
  r.Press("DOWN");
  r.Hold("RIGHT", 50);
  r.Shot("options");
  // The library's three books and the manual.
  for (int i = 0; i < 4; ++i) r.Press("DOWN");
  r.Press("Z", 10);
  r.Shot("library_menu");
  r.Press("Z", 10);
  r.Shot("game_record");
  r.Press("X");
  r.Press("DOWN");
  r.Press("Z", 10);
  r.Shot("monster_book");
  r.Press("X");
  r.Press("DOWN");
  r.Press("Z", 10);
  r.Shot("item_book");
  r.Press("Z");
  r.Press("X");
  r.Press("X");
  r.Press("X");
  r.Press("DOWN");
  r.Press("Z", 10);
  r.Shot("manual");
  r.Press("X");
  // Back to the title, confirmed.
  r.Press("DOWN");
  r.Press("Z", 10);
  r.Shot("title_question");
  r.Press("UP");
  r.Press("Z", 20);
  const int frames = r.frame;

  const fs::path replay = dir / "camp.txt";
  std::ofstream(replay) << r.text.str();
  std::string shotArgs;
  const fs::path shotDir = keep ? fs::path(keep) : dir;
  if (keep) fs::create_directories(shotDir);
  for (const auto& [frame, name] : r.shots)
    shotArgs += " --screenshot " + std::to_string(frame) + ":'" + (shotDir / (name + ".png")).string() + "'";
  const fs::path report = dir / "report.txt";
  const std::string cmd = "cd '" VELMORA_BUILD_DIR "' && XDG_DATA_HOME='" + (dir / "xdg").string() +
                          "' ./velmora --headless --frames " + std::to_string(frames) +
                          " --seed 7 --replay '" + replay.string() + "' --report '" + report.string() + "'" +
                          shotArgs + " > '" + (dir / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  auto values = ReadReport(report);
  EXPECT_EQ(values["scene"], "1");
  EXPECT_EQ(values["floor"], "-1");
  EXPECT_EQ(values["debug_lines"], "0");
  EXPECT_EQ(values["camp_menu_open"], "0");
  EXPECT_EQ(values["camp_page"], "0");
  EXPECT_EQ(values["party"], "2,0,5,7");
  // The heal and the rice cracker: between 285 and 315, and 78 and 82, on 400 HP.
  std::istringstream hp(values["hp"]);
  int healerHp = 0, leaderHp = 0;
  char comma = 0;
  hp >> healerHp >> comma >> leaderHp;
  EXPECT_GE(healerHp, 478);
  EXPECT_LE(healerHp, 482);
  EXPECT_GE(leaderHp, 685);
  EXPECT_LE(leaderHp, 715);
  EXPECT_EQ(values["sp"].substr(0, 3), "17,");  // the heal's 3 SP
  EXPECT_EQ(values["items_used"], "1");
  EXPECT_EQ(values["weapon"], "160,-1,-1,-1");

  // The music setting went from 7 to 14 and both settings files were written; the slot
  // was not saved.
  const std::vector<char> common = FileBytes(saves / "Common.dat");
  ASSERT_EQ(common.size(), sizeof(CommonRecord));
  CommonRecord settings;
  std::memcpy(&settings, common.data(), sizeof settings);
  EXPECT_EQ(settings.musicVolume, 14);
  EXPECT_EQ(settings.soundVolume, 7);
  EXPECT_EQ(FileBytes(saves / "ButtonConfig.dat").size(), static_cast<std::size_t>(ButtonConfigWords * 4));
  EXPECT_EQ(FileBytes(saves / "SaveData00.dat"), slotBefore);
  if (!keep) fs::remove_all(dir);
}

}  // namespace
