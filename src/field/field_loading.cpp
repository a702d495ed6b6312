// Floor loading: the three floor files, the start camera, the fixed figures, the floor's
// objects, the music and the load-time triggers of the last floors.
#include "field/field_loading.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/csv_reader.h"
#include "core/csv_records.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/camp_menu.h"
#include "field/field_state.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"
#include "world/world_state.h"

namespace {

// Printed when a floor file cannot be opened; the table it would fill stays as it was cleared
// before reading.
constexpr const char* FloorFileError = "インストールエラー 202\n";
// Lines skipped at the top of each floor file before the first record.
constexpr int FloorFileHeaderLines = 3;
// Every record of all three files holds x, y and a type or id.
constexpr int CellsPerRecord = 3;
constexpr int NoTileLayer = -1000;  // an empty tile slot: a layer the field never draws
constexpr int StoneFlagWords = 512;
constexpr int TalkSpotCount = 16;

// A floor load asked for by RequestFloorLoad and run later by RunPendingFloorLoad; only one is
// held, so a second request before the run replaces the first.
struct PendingLoad {
  bool pending = false;
  int floor = 0;
  int entry = 0;
};
PendingLoad Pending;

// The start camera by floor: entry other than 1, then entry 1.
struct FloorCameraRow {
  int floor;
  CameraStart start;
  CameraStart farEnd;
};
// Looked up by FloorStartCamera; a floor without a row starts at (0, 1900). On floors 13 and 20 to
// 24 both entries share one camera.
constexpr std::array<FloorCameraRow, 19> FloorCameras = {{
    {0, {2080, 132}, {-64, 2608}},    {1, {5568, 112}, {-128, 112}},    {2, {-64, 1968}, {8640, 48}},
    {3, {9088, 48}, {128, 240}},      {4, {-128, 1520}, {8896, 4144}},  {5, {128, 3888}, {7040, 304}},
    {6, {1088, -80}, {-384, 4272}},   {7, {320, 3440}, {-128, 48}},     {8, {-128, 3376}, {5760, 3184}},
    {9, {-192, 1456}, {5632, 1520}},  {10, {-256, 1008}, {3904, -16}},  {11, {3776, -80}, {-192, -80}},
    {12, {-384, 944}, {5376, 944}},   {13, {192, 2968}, {192, 2968}},   {20, {-306, 102}, {-306, 102}},
    {21, {-206, 1306}, {-206, 1306}}, {22, {4061, 1486}, {4061, 1486}}, {23, {6462, 3457}, {6462, 3457}},
    {24, {192, 2968}, {192, 2968}},
}};

// The hub's waiting characters, in the order they are placed.
struct HubFigure {
  int character;
  float x;
  float y;
};
// HubFigurePlace searches this list as well, so a member who leaves the party stands again at the
// spot listed here.
constexpr std::array<HubFigure, 8> HubFigures = {{
    {1, 448, 1900},
    {2, 705, 2000},
    {3, 448, 2300},
    {4, 705, 2400},
    {6, 448, 2500},
    {7, 705, 2600},
    {5, 448, 2700},
    {8, 2438, 490},
}};

// Whole numbers from a cell, kept inside the int range whatever the file holds.
int ClampToInt(double v) {
  // NaN is the only value unequal to itself, so it reads as 0; values past either end saturate to
  // the largest or smallest int.
  if (!(v == v)) return 0;
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}
float ClampToFloat(double v) {
  // NaN and infinities read as 0; finite values are held within one billion either way, so sums
  // such as x1 + 64 stay finite.
  if (!std::isfinite(v)) return 0;
  if (v > 1e9) return 1e9f;
  if (v < -1e9) return -1e9f;
  return static_cast<float>(v);
}

// Reads one floor file record by record. A '/' line uses up a record slot that then holds
// nothing; the count grows only when a full record follows. `store(k, cells)` fills slot
// k from a full record, `clear(k)` marks slot k empty. Returns false when the file could
// not be opened.
template <typename Store, typename Clear>
bool ReadFloorFile(const char* path, int capacity, const char* tableName, Store store, Clear clear,
                   std::int32_t& count) {
  CsvReader reader;
  if (!reader.Open(path, FloorFileHeaderLines)) {
    PrintDebugText("%s", FloorFileError);
    return false;
  }
  // Adapts the two callbacks to ReadCsvRecords; each cell is kept both as a float and as an
  // integer, so each caller takes the form it needs.
  struct Records {
    Store& store;
    Clear& clear;
    std::int32_t& count;
    std::array<double, CellsPerRecord> cells{};
    std::array<long, CellsPerRecord> ints{};
    void EmptyRow(CsvPlace at) { clear(at.row); }
    void Cell(const CsvReader& csv, CsvPlace at) {
      cells[at.cell] = csv.Float();
      ints[at.cell] = csv.Int();
    }
    void RowDone(CsvPlace at) {
      store(at.row, cells, ints);
      // Set from the row of the last full record, so '/' lines after it do not raise the count;
      // e.g. records in slots 0 and 1 and a '/' in slot 2 leave count 2.
      count = at.row + 1;
    }
  };
  // Built before reading; ReadCsvRecords prints it if the file holds more than `capacity` records.
  char overflowLine[96];
  std::snprintf(overflowLine, sizeof overflowLine, "%s: more than %d records, the rest is ignored", tableName,
                capacity);
  ReadCsvRecords(reader, {CellsPerRecord, 1, capacity, CsvSlashLine::EmptyRow}, overflowLine,
                 Records{store, clear, count});
  return true;
}

void ClearTiles() {
  // Only slots below the old count are reset; the capacity bound keeps a bad count from indexing
  // past the table.
  for (int i = 0; i < BlockTileCount && i < BlockTileCapacity; ++i) BlockTileTable[i] = BlockTile{};
  BlockTileCount = 0;
}

void ReadTiles(int floor, bool stopAtVanishingTiles) {
  char path[64];
  std::snprintf(path, sizeof path, "img/script/Block%02dPos.csv", floor);
  bool stopped = false;
  bool badType = false;
  // An empty slot gets the never-drawn layer, which is also what the trimming below looks for.
  auto empty = [](int k) {
    BlockTileTable[k] = BlockTile{};
    BlockTileTable[k].layer = NoTileLayer;
  };
  ReadFloorFile(
      path, BlockTileCapacity, "Block Pos",
      [&](int k, const std::array<double, 3>& c, const std::array<long, 3>& n) {
        BlockTile& t = BlockTileTable[k];
        const long type = n[2];
        // Once the boss of floor 4 is beaten, its vanishing tiles and all after them go.
        if (stopAtVanishingTiles && type == 104) stopped = true;
        if (stopped || type < 0 || type >= BlockTypes) {
          if (!stopped) badType = true;
          empty(k);
          return;
        }
        t = BlockTile{};
        t.x = ClampToFloat(c[0]);
        t.y = ClampToFloat(c[1]);
        t.type = static_cast<int>(type);
        t.alpha = 255;
        // A tile's draw layer is the layer of the first frame of its type's animation.
        t.layer = BlockAnimTable[t.type][0].layer;
      },
      empty, BlockTileCount);
  if (stopped) {
    // Everything from the first vanishing tile on is not part of the floor.
    int last = 0;
    for (int i = 0; i < BlockTileCount; ++i) {
      if (BlockTileTable[i].layer != NoTileLayer) last = i + 1;
    }
    BlockTileCount = last;
  }
  if (badType) PrintDebugText("Block Pos: tile types outside 0..255 were skipped\n");
}

void ClearCollisions() {
  for (int i = 0; i < BlockCollisionCount && i < BlockCollisionCapacity; ++i) {
    BlockCollisionTable[i] = BlockCollision{};
  }
  BlockCollisionCount = 0;
}

void ReadCollisions(int floor) {
  char path[64];
  std::snprintf(path, sizeof path, "img/script/Block%02dCol.csv", floor);
  ReadFloorFile(
      path, BlockCollisionCapacity, "Block Col",
      [](int k, const std::array<double, 3>& c, const std::array<long, 3>&) {
        // The rectangle runs from (x1, y1) to x1 plus a width and y1 plus a height, both taken
        // from the id.
        BlockCollision& r = BlockCollisionTable[k];
        r.x1 = ClampToFloat(c[0]);
        r.y1 = ClampToFloat(c[1]);
        r.CollisionId = ClampToInt(c[2]);
        // Ids outside the size table are solid 64 x 64 blocks like the others. The id is
        // bounded before it is used in arithmetic: any int may come from the file.
        int w = 64, h = 64;
        constexpr int sizes = static_cast<int>(CollisionSizeTable.size());
        // Ids from CollisionSolid on index the size table; e.g. CollisionSolid + 2 takes row 2's
        // width and height.
        if (r.CollisionId >= CollisionSolid && r.CollisionId < CollisionSolid + sizes) {
          w = CollisionSizeTable[r.CollisionId - CollisionSolid][0];
          h = CollisionSizeTable[r.CollisionId - CollisionSolid][1];
        }
        r.x2 = r.x1 + w;
        r.y2 = r.y1 + h;
      },
      [](int k) { BlockCollisionTable[k] = BlockCollision{}; }, BlockCollisionCount);
}

void ReadObjects(int floor) {
  char path[64];
  std::snprintf(path, sizeof path, "img/script/Block%02dEne.csv", floor);
  ReadFloorFile(
      path, BlockObjectCapacity, "Block Ene",
      [](int k, const std::array<double, 3>&, const std::array<long, 3>& n) {
        // Objects take the integer form of the cells, while tiles and collisions take the float
        // form.
        BlockObject& o = BlockObjectTable[k];
        o.x = ClampToInt(static_cast<double>(n[0]));
        o.y = ClampToInt(static_cast<double>(n[1]));
        o.type = ClampToInt(static_cast<double>(n[2]));
        // SpawnFloorObjects spawns only records marked active 1.
        o.active = 1;
      },
      [](int k) { BlockObjectTable[k] = BlockObject{}; }, BlockObjectCount);
}

void SpawnFieldEffect(float x, float y, int number, int motion, int param1, int param2) {
  // Every field effect gets FirstEffectSlot as its slot argument; slot 0 is where LoadFieldBlock
  // places the player.
  SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, number, motion, param1, param2, 0, 0);
}

// Place 0 is not checked, so a character in place 0 counts as not in the party here.
bool InPartyPlaces1To3(int character) {
  for (int p = 1; p < PartyPlaces; ++p) {
    if (GetPartyMember(p) == character) return true;
  }
  return false;
}

void SpawnFixedFigures(int floor) {
  SaveRecord& rec = CurrentRecord();
  switch (floor) {
    case 0:
      // Each listed character not in places 1 to 3 gets a figure at its spot; param1 and param2
      // both carry the character number, and OpenWhatDecideFinds reads it from param1.
      for (const HubFigure& f : HubFigures) {
        if (!InPartyPlaces1To3(f.character)) {
          SpawnFieldEffect(f.x, f.y, EffectPartyFigure, 0, f.character, f.character);
        }
      }
      // The hub's fairy appears only once the record's clear count is above 0.
      if (rec.cleared() > 0) SpawnFieldEffect(2592, 320, EffectFairy, 0, 5, 0);
      break;
    case 1:
      // Floor 1's fixed stone uses stone flag 0 and stands until that flag is set.
      if (rec.StoneFlags()[0] == 0) SpawnFieldEffect(5152, 1855, EffectStone, 0, 0, 0);
      break;
    // Floors 13 and 24 place the same figure at one spot, differing only in its motion.
    case 13: SpawnFieldEffect(832, 440, EffectFinalBossFigure, 203, 0, 0); break;
    case 24: SpawnFieldEffect(832, 440, EffectFinalBossFigure, 247, 0, 0); break;
    default: break;
  }
}

// Whether a boss symbol of this floor still stands: the floor's boss flag is not set.
bool BossSymbolStands(int floor) {
  // Floors 2, 4, 6 and 9 each read their own boss flag from event flags 0 to 3; on any other floor
  // the symbol always stands.
  SaveRowSpan flags = CurrentRecord().EventFlags();
  switch (floor) {
    case 2: return flags[0] != 1;
    case 4: return flags[1] != 1;
    case 6: return flags[2] != 1;
    case 9: return flags[3] != 1;
    default: return true;
  }
}

void SpawnFloorObjects(int floor) {
  SaveRecord& rec = CurrentRecord();
  SaveRowSpan flags = rec.EventFlags();
  SaveRowSpan stones = rec.StoneFlags();
  int talkSpot = 0;
  bool reportedSpots = false;
  bool reportedStones = false;
  // The capacity bound guards the table even if BlockObjectCount were larger.
  for (int k = 0; k < BlockObjectCount && k < BlockObjectCapacity; ++k) {
    const BlockObject& o = BlockObjectTable[k];
    const float x = static_cast<float>(o.x);
    const float y = static_cast<float>(o.y);
    const bool isFairy = o.type >= 10 && o.type <= 12;
    // Talk spots are numbered over every fairy record of the file, in file order.
    const int spot = isFairy ? talkSpot++ : -1;
    if (o.active != 1) continue;
    // The type chooses the effect; stones and solid objects are moved 32 right and down from the
    // record's point, other kinds stand on it.
    switch (o.type) {
      case 0: SpawnFieldEffect(x, y, EffectEncounterSymbol, 0, 0, k); break;
      case 2:
        // The grey boss symbol shows while event flag 4 is 0.
        if (flags[4] == 0) SpawnFieldEffect(x, y, EffectGreyBossSymbol, 0, 0, k);
        break;
      case 10:
      case 11:
      case 12:
        // Spots numbered 16 and up have no talk slot; only the first overflow is reported.
        if (spot >= TalkSpotCount) {
          if (!reportedSpots) PrintDebugText("Block Ene: more than %d talk spots\n", TalkSpotCount);
          reportedSpots = true;
          break;
        }
        // param1 is the talk spot number and param2 the fairy variant 0 to 2 from types 10 to 12.
        SpawnFieldEffect(x, y, EffectFairy, 0, spot, o.type - 10);
        break;
      case 20:
      case 21: {
        // StoneCounter advances on every stone record, taken or not; LoadFieldBlock resets it only
        // on floors 0, 5 and 6, so on other floors numbering continues from whatever value it
        // held.
        const int stone = StoneCounter;
        StoneCounter += 1;
        if (stone < 0 || stone >= StoneFlagWords) {
          if (!reportedStones) PrintDebugText("Block Ene: stone number %d out of range\n", stone);
          reportedStones = true;
          break;
        }
        // An untaken stone spawns with its number in param2; a taken type 21 leaves a solid object
        // behind, a taken type 20 leaves nothing.
        if (stones[stone] == 0) {
          SpawnFieldEffect(x + 32, y + 32, o.type == 20 ? EffectStone : EffectStoneWithRemains, 0, 0, stone);
        } else if (o.type == 21) {
          SpawnFieldEffect(x + 32, y + 32, EffectSolidObject, 0, 0, 0);
        }
        break;
      }
      case 22:
        // This solid object depends on event flag 3 below floor 10 and on flag 4 from floor 10 on;
        // it stands while that flag is 0.
        if (flags[floor < 10 ? 3 : 4] == 0) SpawnFieldEffect(x + 32, y + 32, EffectSolidObject, 0, 1, 0);
        break;
      case 50: SpawnFieldEffect(x + 30, y, EffectSavePoint, 0, 0, 0); break;
      case 60: SpawnFieldEffect(x, y, EffectMapExit, 0, 0, 0); break;
      case 61: SpawnFieldEffect(x, y, EffectMapExit, 0, 1, 0); break;
      default:
        // Every type not listed above is a boss symbol, shown while the floor's boss flag is
        // unset.
        if (BossSymbolStands(floor)) SpawnFieldEffect(x, y, EffectBossSymbol, 0, 0, k);
        break;
    }
  }
}

void ChooseFloorMusic(int floor) {
  switch (floor) {
    case 13:
    case 24: PlayBgm(11); break;
    case 0:
    case 1:
    case 7: PlayBgm(6); break;
    default: PlayBgm(3); break;
  }
}

void CloseFieldWindows() {
  // The banner starts closed here; LoadFieldBlock reopens it at frame 1 only when the floor
  // changes.
  FloorBannerFrame = 0;
  StartFade(FadeIn, 30);
  ShopOpen = 0;
  FullMapHeld = 0;
  CloseCampMenu();  // the menu's lists open at their top on the new floor
  MapExitLatch = {0, 0};
  ChestMessageOpen = 0;
  // -1 closes the talk, recruit and stone windows; the decide key opens one only while it is -1.
  OpenTalkSpot = -1;
  OpenRecruitMember = -1;
  OpenStone = -1;
  CurrentStoryEvent = -1;
  DialoguePage = 0;
  SavePointLatch = 10;
  FloorExitTimer = 0;
  HiddenFloorTriggerFired = 0;
}

void HoldMagicMastery() {
  SaveRecord& rec = CurrentRecord();
  // Without the ultimate spell book the first eight magic use counts are capped at 80, the top
  // threshold set below.
  if (rec.ItemCounts()[UltimateSpellBook] <= 0) {
    SaveRowSpan counts = rec.MagicUseCounts();
    for (int i = 0; i < 8; ++i) {
      if (counts[i] > 80) counts[i] = 80;
    }
  }
  // Reset on every floor load.
  MagicMasteryThresholds = {20, 40, 60, 80};
}

}  // namespace

// Returns the character's first listed place; x and y are left untouched when it returns false.
bool HubFigurePlace(int character, float& x, float& y) {
  for (const HubFigure& f : HubFigures) {
    if (f.character == character) {
      x = f.x;
      y = f.y;
      return true;
    }
  }
  return false;
}

CameraStart FloorStartCamera(int floor, int entry) {
  for (const FloorCameraRow& row : FloorCameras) {
    // e.g. floor 2 with entry 1 starts the camera at (8640, 48), with any other entry at (-64,
    // 1968).
    if (row.floor == floor) return entry == 1 ? row.farEnd : row.start;
  }
  return {0, 1900};
}

void LoadFieldBlock(int floor, int entry) {
  if (!IsKnownFloor(floor)) {
    PrintDebugText("LoadFieldBlock: no floor %d\n", floor);
    return;
  }
  // Any request still waiting is dropped, so a load asked for earlier does not run after this one.
  Pending = PendingLoad{};
  // CloseFieldWindows resets CurrentStoryEvent to -1 before the story checks below set it.
  CloseFieldWindows();
  HoldMagicMastery();
  // Actors are emptied before anything is spawned, so the player and every figure below are placed
  // fresh.
  ResetAllActors();

  SaveRecord& rec = CurrentRecord();
  SaveRowSpan flags = rec.EventFlags();
  ClearTiles();
  // Event flag 1 removes the vanishing tiles; ReadTiles applies it on any floor whose file holds
  // type 104.
  ReadTiles(floor, flags[1] == 1);
  ClearCollisions();
  ReadCollisions(floor);

  // Each flag i in 0..4 that is set while flag 7 + i is still 0 queues story event 10 + i, and the
  // highest such i wins; e.g. flags 0 and 2 set with 7 and 9 clear give event 12.
  for (int i = 0; i < 5; ++i) {
    if (flags[i] == 1 && flags[7 + i] == 0) CurrentStoryEvent = 10 + i;
  }

  // CurrentFloor still holds the previous floor here; reloading the same floor keeps its object
  // table and returns the camera to SavedCameraX and SavedCameraY.
  if (floor != CurrentFloor) {
    FloorBannerFrame = 1;
    // The table is emptied before reading, so an object file that cannot be opened leaves the
    // floor with no objects.
    BlockObjectTable = {};
    BlockObjectCount = 0;
    ReadObjects(floor);
    // The first hub visit sets event flag 5 and starts story event 0, replacing any story event
    // chosen above.
    if (floor == 0 && flags[5] == 0) {
      flags[5] = 1;
      CurrentStoryEvent = 0;
    }
    const CameraStart camera = FloorStartCamera(floor, entry);
    CameraX = camera.x;
    CameraY = camera.y;
    CurrentFloor = floor;
    // Floors 20 and up never count toward the deepest floor.
    if (floor < 20 && floor > rec.deepestFloor()) rec.deepestFloor() = floor;
  } else {
    CameraX = SavedCameraX;
    CameraY = SavedCameraY;
  }

  SpawnFixedFigures(floor);

  SpawnActor(0, ActorKind::Player, CameraX + 640, CameraY + 360, 0, 0, 0, 0, 0, 1);
  Actor& player = ActorTable[0];
  if (floor == 20) player.facing = 1;

  switch (floor) {
    // Stone numbering restarts on these floors before SpawnFloorObjects numbers the floor's
    // stones; e.g. floor 6's first stone uses stone flag 130.
    case 0: StoneCounter = 0; break;
    case 5: StoneCounter = 1; break;
    case 6: StoneCounter = 130; break;
    default: break;
  }
  SpawnFloorObjects(floor);

  player.state = 1;
  player.stateFrame = -1;
  ChooseFloorMusic(floor);

  // The last floor's arena: each reload above its line after a battle brings on the
  // next opponent.
  if (floor == 13 && player.centerY < 620) {
    // Rounds 1 to 8 stop the music, freeze all actors and start the battle wipe; round 9 starts
    // story event 3 and returns; every later reload plays music 12 and starts story event 4.
    ArenaRound += 1;
    if (ArenaRound < 9) {
      StopAllBgm();
      PlaySoundEffect(38);
      SetFreezeAllActors(1);
      SpawnActor(FirstEffectSlot, ActorKind::Effect, CameraX, CameraY, EffectBattleStartWipe, 0, 0, 0, 0, 0);
    } else if (ArenaRound == 9) {
      CurrentStoryEvent = 3;
      // The early return skips the floor 24 count below, so it is reset here instead.
      HiddenBossReloads = 0;
      return;
    } else {
      PlayBgm(12);
      CurrentStoryEvent = 4;
    }
  } else {
    ArenaRound = 0;
  }

  // HiddenBossReloads counts loads of floor 24 that leave the player above the line; any other
  // load sets it back to 0.
  if (floor == 24 && player.centerY < 620) {
    HiddenBossReloads += 1;
  } else {
    HiddenBossReloads = 0;
  }
}

void RequestFloorLoad(int floor, int entry) {
  Pending.pending = true;
  Pending.floor = floor;
  Pending.entry = entry;
}

void RunPendingFloorLoad() {
  if (!Pending.pending) return;
  // Copied and cleared before loading; LoadFieldBlock clears Pending too, so the copy is what
  // keeps the floor and entry.
  const PendingLoad load = Pending;
  Pending = PendingLoad{};
  LoadFieldBlock(load.floor, load.entry);
}

bool FloorLoadPending() { return Pending.pending; }

// Drops a waiting request without loading.
void ResetPendingFloorLoad() { Pending = PendingLoad{}; }
