// A small floor written as loose files in a temporary working folder, a save folder under
// it, and a stepper that runs the field's frame as the main loop does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "field/camp_menu_state.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "platform/sound_mixer.h"
#include "platform/test_seams.h"
#include "support/field_tables.h"
#include "support/headless.h"
#include "world/world_state.h"

namespace fieldtest {

namespace fs = std::filesystem;

// Tile types of the fixture floors.
constexpr int GroundTile = 0;
constexpr int WallTile = 1;

// The next `count` draws of RandomUpTo(bound) after seeding; the stream is seeded again
// so that the game takes the same draws.
inline std::vector<int> DrawsAfter(std::uint32_t seed, int count, int bound) {
  SeedRandom(seed);
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(RandomUpTo(bound));
  SeedRandom(seed);
  return draws;
}

struct FieldFixture : ::testing::Test {
  fs::path root;
  fs::path oldCwd;
  std::set<int> held;
  std::vector<int> heldCounts = std::vector<int>(LogicalButtonCount, 0);

  void SetUp() override {
    StartHeadlessGame();

    oldCwd = fs::current_path();
    char pattern[] = "/tmp/velmora-field-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root / "game" / "img" / "script");
    fs::create_directories(root / "data");
    fs::current_path(root / "game");
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", (root / "data").c_str());
    BuildSaveFolderPath();

    PrepareFieldTables();
    BlockAnimTable[GroundTile][0].layer = -21;
    BlockAnimTable[WallTile][0].layer = -20;

    ResetSaveSlot(0);
    CurrentSlot = 0;
    CurrentScene = SceneField;
    // Every member healthy but short of full, so heals show.
    for (int c = 0; c < PlayableCharacters; ++c) {
      MemberRecord m = CurrentRecord().Member(c);
      m.maxHp() = 100;
      m.hp() = 50;
      m.maxSp() = 40;
      m.sp() = 10;
    }
    CurrentRecord().EventFlags()[5] = 1;  // the hub's introduction seen
  }

  void TearDown() override {
    fs::current_path(oldCwd);
    std::error_code ec;
    fs::remove_all(root, ec);
    ShutdownPlatform();
  }

  static void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }

  // A floor's three files: header lines first, then the records given ("x,y,v" lines).
  void WriteFloor(int floor, const std::vector<std::string>& pos, const std::vector<std::string>& col,
                  const std::vector<std::string>& ene) {
    char name[64];
    const auto write = [&](const char* kind, const std::vector<std::string>& lines) {
      std::snprintf(name, sizeof name, "Block%02d%s.csv", floor, kind);
      std::string text = "x,y,v\nheader\nheader\n";
      for (const std::string& l : lines) text += l + "\n";
      WriteFile(fs::path("img/script") / name, text);
    };
    write("Pos", pos);
    write("Col", col);
    write("Ene", ene);
  }

  // A room of ground cells whose top-left cell is (x0, y0), `cols` x `rows` cells of 64 px,
  // ringed by walls one cell outside. Extra collision records come first (chests must).
  void WriteRoom(int floor, int x0, int y0, int cols, int rows, std::vector<std::string> colFirst,
                 const std::vector<std::string>& ene) {
    std::vector<std::string> pos;
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < cols; ++i) pos.push_back(Cell(x0 + 64 * i, y0 + 64 * j, GroundTile));
    }
    std::vector<std::string> col = std::move(colFirst);
    for (int i = -1; i <= cols; ++i) {
      col.push_back(Cell(x0 + 64 * i, y0 - 64, 1000));
      col.push_back(Cell(x0 + 64 * i, y0 + 64 * rows, 1000));
    }
    for (int j = 0; j < rows; ++j) {
      col.push_back(Cell(x0 - 64, y0 + 64 * j, 1000));
      col.push_back(Cell(x0 + 64 * cols, y0 + 64 * j, 1000));
    }
    WriteFloor(floor, pos, col, ene);
  }

  // A room of 7 x 5 cells around the floor's start (entry 0).
  void RoomAtStart(int floor, const std::vector<std::string>& ene = {}) {
    const CameraStart c = FloorStartCamera(floor, 0);
    const int x = static_cast<int>(c.x) + 640 - 32;
    const int y = static_cast<int>(c.y) + 360 - 16;
    WriteRoom(floor, x - 3 * 64, y - 2 * 64, 7, 5, {}, ene);
  }

  static std::string Cell(int x, int y, int v) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(v);
  }

  // One frame as the main loop runs it: buttons held this frame, the scene, the fade.
  void Step(std::initializer_list<int> buttons = {}) {
    held = std::set<int>(buttons);
    for (int b = 0; b < LogicalButtonCount; ++b) {
      heldCounts[b] = held.count(b) ? heldCounts[b] + 1 : 0;
      LogicalButtons[b] = heldCounts[b];
    }
    RunFieldScene();
    UpdateScreenFade();
    FrameCounter += 1;
  }
  void Steps(int n, std::initializer_list<int> buttons = {}) {
    for (int i = 0; i < n; ++i) Step(buttons);
  }

  // Enters the field on a floor as the title does when it loads a slot.
  void Enter(int floor, int entry = 0) {
    CurrentFloor = -1;
    LoadFieldBlock(floor, entry);
    FieldFrame = 1;
  }

  static const Actor& Player() { return ActorTable[0]; }

  static int CountEffects(int number, int mode = -1) {
    int n = 0;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == number && (mode < 0 || a.param1 == mode))
        ++n;
    }
    return n;
  }
  static int FindEffect(int number, int mode = -1) {
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == number && (mode < 0 || a.param1 == mode))
        return s;
    }
    return -1;
  }
  // Puts a ten-second sound of its own on sound effect n, so that a test can count how many
  // of its voices a press started.
  static int LongSoundOnEffect(int n) {
    auto samples = std::make_shared<plat::SoundSamples>();
    samples->channels = 1;
    samples->rate = plat::MixRate;
    samples->pcm.assign(plat::MixRate * 10, 1000);
    const int sound = plat::CreateSoundFromSamples(samples, 3);
    SoundEffectHandles[n] = sound;
    return sound;
  }
  static int VoicesPlaying(int sound) {
    int playing = 0;
    for (int v = 0; v < plat::MaxVoicesPerSound; ++v) playing += plat::VoicePositionForTest(sound, v) >= 0;
    return playing;
  }
};

// The camp menu open on a small floor: the item, skill and name tables in place, a party
// of the given characters, every member learned in all eight skills and short of health.
struct CampFixture : FieldFixture {
  void SetUp() override {
    FieldFixture::SetUp();
    InitCharacterNamesAndStats();
    InitSkillTable();
    InitItemTable();
    InitEquipmentTable();
    RoomAtStart(2);
    Enter(2);
    for (int c = 0; c < PlayableCharacters; ++c) {
      MemberRecord m = CurrentRecord().Member(c);
      m.level() = 40;
      m.maxHp() = 1000;
      m.hp() = 100;
      m.maxSp() = 100;
      m.sp() = 100;
      m.weapon() = m.armour() = m.shoes() = -1;
    }
    SetParty({0, 2});
  }

  static void SetParty(std::initializer_list<int> members) {
    const SaveRowSpan party = CurrentRecord().PartyList();
    int p = 0;
    for (int c : members) party[p++] = c;
    for (; p < PartyPlaces; ++p) party[p] = -1;
  }

  // Opens the menu on a page, as the top list's decide does.
  void Open(int page, int step = 0) {
    CampMenuOpen = 1;
    SetFreezeAllActors(1);
    CampPage = page;
    CampStep = step;
  }

  // A fresh press of one button, then a frame with nothing held.
  void Press(int button) {
    Step({button});
    Step();
  }

  static MemberRecord Member(int c) { return CurrentRecord().Member(c); }
  static std::int32_t& Count(int id) { return CurrentRecord().ItemCounts()[id]; }

  // The amounts of the number pop-ups standing over the header, in slot order.
  static std::vector<int> Popups(int digitSet = -1) {
    std::vector<int> amounts;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == 23 &&
          (digitSet < 0 || a.param3 == digitSet))
        amounts.push_back(a.param1);
    }
    return amounts;
  }
};

}  // namespace fieldtest
