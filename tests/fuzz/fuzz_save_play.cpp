// libFuzzer target: a slot of any words, loaded as the load screen loads it, then played
// with scripted keys: the camp menu's pages, an item shop and an equipment shop, and a
// battle, a few hundred frames in all.
//
// The input: a first byte that seeds the keys, then changes to a started game's slot whose
// party is full, each a 3-byte word number and a 4-byte value, little-endian. No fonts are
// made (the slot target draws the texts): with them an input would take seconds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/game_hooks.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "field/camp_menu_state.h"
#include "field/field_shop.h"
#include "field/field_state.h"
#include "fuzz/fuzz_support.h"
#include "support/field_tables.h"

namespace {

constexpr int Floor = 1;

// Enemies and members with a box and two frames to every motion, and enemies weak enough
// for a battle to end within the frames given.
void PrepareBattleTables() {
  for (int kind : {ActorKind::Player, ActorKind::Enemy}) {
    for (int number = 0; number < 64; ++number) {
      for (int motion = 0; motion < 16; ++motion) {
        AnimFrame& f = AnimTable[kind][number][motion][0];
        f = AnimFrame{};
        f.boxWidth = 40;
        f.boxHeight = 80;
        f.ticks = 4;
        f.frameCount = 2;
        f.life = 1;
        AnimTable[kind][number][motion][1] = f;
      }
    }
  }
  for (int t = 0; t < EnemyTypes; ++t) {
    EnemyRecord& r = EnemyTable[t];
    r.life = 30;
    r.attack = 40;
    r.defence = 10;
    r.speed = 60;
    r.exp = 10 + t;
    r.money = 5 + t;
    r.dropItem = t % 3 == 0 ? t : -1;
  }
}

// Keys as a player presses them: a fresh press every other frame, mostly Decide and the
// arrows, from a small generator seeded by the input.
class KeyScript {
 public:
  explicit KeyScript(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}

  int Next() {
    state_ = state_ * 1103515245u + 12345u;
    static constexpr std::array<int, 12> Keys = {ButtonDecide, ButtonDecide, ButtonDecide, ButtonCancel,
                                                 ButtonUp,     ButtonDown,   ButtonLeft,   ButtonRight,
                                                 ButtonShop,   ButtonL,      ButtonR,      ButtonDecide};
    return Keys[(state_ >> 16) % Keys.size()];
  }

 private:
  std::uint32_t state_;
};

std::array<int, LogicalButtonCount> g_held{};

// One frame of the scene in play with `button` held (-1 none); false once the scene is
// neither the field nor the battle.
bool Frame(int button) {
  for (int b = 0; b < LogicalButtonCount; ++b) {
    g_held[b] = b == button ? g_held[b] + 1 : 0;
    LogicalButtons[b] = g_held[b];
  }
  switch (CurrentScene) {
    case SceneField: RunFieldScene(); break;
    case SceneBattle: RunBattleScene(); break;
    default: return false;
  }
  FrameCounter += 1;
  return true;
}

void Play(KeyScript& keys, int frames, int scene) {
  for (int f = 0; f < frames && CurrentScene == scene; ++f) {
    if (!Frame(f % 2 == 0 ? keys.Next() : -1)) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::StartGame(fuzz::Scope::Game);
  InitCharacterNamesAndStats();
  InitSkillTable();
  InitItemTable();
  InitEquipmentTable();
  PrepareFieldTables();
  PrepareBattleTables();

  std::vector<std::uint8_t> slot = fuzz::ChangedSlot(data + 1, size - 1, [](SaveRecord& rec) {
    for (int p = 0; p < PartyPlaces; ++p) rec.PartyList()[p] = p;
    rec.returnFloor() = Floor;
    rec.money() = 5000;
    for (int id : {0, 2, 7, 8, 19, 128, 256}) rec.ItemCounts()[id] = 3;
  });
  fuzz::WriteSaveFile("SaveData00.dat", slot.data(), slot.size());
  ReadSaveSlot(0);
  CurrentSlot = 0;
  fuzz::ServeRoomFloor(Floor, 0);
  fuzz::RunField(Floor, 0, 2);
  g_held.fill(0);
  KeyScript keys(data[0]);

  // The camp menu, each page opened as the top list opens it.
  for (int page = 1; page <= 5 && CurrentScene == SceneField; ++page) {
    CampMenuOpen = 1;
    SetFreezeAllActors(1);
    CampPage = page;
    CampStep = 0;
    Play(keys, 24, SceneField);
    CampMenuOpen = 0;
    SetFreezeAllActors(0);
  }
  // A shop of items and one of weapons, as their fairies open them.
  for (int shop : {3, 8}) {
    if (CurrentScene != SceneField) break;
    ShopOpen = 1;
    ShopId = shop;
    SetFreezeAllActors(1);
    Play(keys, 40, SceneField);
    ShopOpen = 0;
    SetFreezeAllActors(0);
  }
  // A battle, handed over as the encounter's wipe hands it over.
  if (CurrentScene == SceneField) {
    BossBattleCode = 0;
    BattleFrame = 0;
    SavedCameraX = CameraX;
    SavedCameraY = CameraY;
    FieldFrame = -1;
    CurrentScene = SceneBattle;
    Play(keys, 240, SceneBattle);
  }
  fuzz::EndGame();
  return 0;
}
