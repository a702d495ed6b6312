/*
 * Gives each fuzz input a fresh headless game. The first StartGame makes a temporary root holding
 * "game" and "data" folders and one small PNG, and resets the whole game once. Every call then
 * resets what its scope names, starts the platform headless with seed 1, and installs ReadServed
 * as the file hook, so loaders see only files put in the Served map. ChangedSlot, WriteSaveFile,
 * ServeRoomFloor and RunField build a save file and a small floor for the targets that play.
 * EndGame shuts the platform down, forgets served files, empties both folders and returns to the
 * start folder. Serve calls must come after StartGame, which clears them.
 */
#include "fuzz/fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "archive/file_layer.h"
#include "core/actor.h"
#include "core/block_collision.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "platform/data_file_hook.h"
#include "platform/platform.h"
#include "platform/run_options.h"
#include "platform/test_seams.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Served files by exact path, as a function-local static so it exists before any other static
// needs it; cleared by both StartGame and EndGame.
std::map<std::string, std::vector<std::uint8_t>>& Served() {
  static std::map<std::string, std::vector<std::uint8_t>> files;
  return files;
}

// The bytes of the PNG that MakeFolders writes and reads back once; returned for any unserved
// ".png" path while g_servePictures is set.
std::vector<std::uint8_t>& AnyPicture() {
  static std::vector<std::uint8_t> bytes;
  return bytes;
}
bool g_servePictures = false;

// The file hook: an exact path in Served wins, then any name longer than four characters ending in
// ".png" gets AnyPicture if pictures are on; anything else reports false. For example,
// "img/block/Block00_00.png" not in the map still reads as the small picture.
bool ReadServed(const char* path, std::vector<std::uint8_t>& out) {
  const auto found = Served().find(path);
  if (found != Served().end()) {
    out = found->second;
    return true;
  }
  const std::string name(path);
  if (g_servePictures && name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
    out = AnyPicture();
    return true;
  }
  return false;
}

// Captured on the first call, which MakeFolders makes before anything changes the working folder,
// so it stays the folder the process started in.
fs::path& StartFolder() {
  static fs::path folder = fs::current_path();
  return folder;
}

fs::path& Root() {
  static fs::path root;
  return root;
}

// Runs once per process: a non-empty Root means the folders already exist. XDG_DATA_HOME is
// pointed at the data folder, and a failed mkdtemp aborts rather than fuzzing without folders.
void MakeFolders() {
  if (!Root().empty()) return;
  char pattern[] = "/tmp/velmora-fuzz-XXXXXX";
  if (!::mkdtemp(pattern)) ::abort();
  Root() = pattern;
  StartFolder();
  fs::create_directories(Root() / "game");
  fs::create_directories(Root() / "data");
  ::setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
  // A small picture with an odd size and see-through pixels, written as screenshots are.
  const std::vector<std::uint32_t> pixels(6 * 5, 0x00336699);
  const fs::path picture = Root() / "any.png";
  // The hook is cleared before the read, so the PNG is read from disk; AnyPicture then holds
  // exactly the bytes WritePng produced. Either step failing aborts.
  if (!plat::WritePng(picture.string(), pixels.data(), 6, 5)) ::abort();
  plat::SetFileReadHook(nullptr);
  if (!plat::ReadWholeDataFile(picture.c_str(), AnyPicture())) ::abort();
  // Leave no folder behind in /tmp however the run ends.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(Root(), ec);
  });
}

// Ground (type 0, under everything), a wall (type 1) and a tall pillar drawn above.
constexpr const char* Tiles =
    "unused,ticks,offsetX,offsetY,layer\ntiles\n"
    "0,8,0,0,-21\n/\n0,8,0,0,-20\n0,8,0,0,-20\n/\n0,8,0,-64,-1\n";

// Back to program start, but for the animation table: tens of megabytes that only the
// table fuzzer writes, and only number 0 of each kind.
void ResetAllButAnimations() {
  // Each game module reset in turn; the animation table is the one thing left, and
  // ResetTouchedTables clears the parts of it that other targets write.
  plat::ResetPlatformState();
  ResetArchiveState();
  ResetSavesState();  // the slots, and the tables and files that belong with them
  ResetMainLoopState();
  ResetInputState();
  ResetActorState();
  ResetBlockTables();
  ResetBlockCollisionState();
  ResetSoundState();
  ResetWorldState();
  ResetFieldState();
  ResetBattleState();
  ResetScenesState();
}

// Runs on every StartGame whatever the scope: number 0 of every animation kind, the block
// animation table and both font handle arrays go back to empty.
void ResetTouchedTables() {
  for (auto& kind : AnimTable) {
    for (AnimMotion& motion : kind[0]) motion.fill(AnimFrame{});
  }
  AnimTable[ActorKind::Player][0][0][0] = AnimFrame{};
  for (auto& type : BlockAnimTable) type.fill(BlockAnimFrame{});
  FontHandles.fill(0);
  OutlinedFontHandles.fill(0);
}

}  // namespace

// The first call alone makes folders and resets the whole game; later calls reset only what the
// scope names. Options are rebuilt from defaults with a fixed seed, so the same input plays the
// same way. LocalAppDataPath is set before BuildSaveFolderPath, so save files land under the
// temporary data folder. A failed InitPlatform aborts.
void StartGame(Scope scope) {
  static bool started = false;
  if (!started) {
    MakeFolders();
    ResetGameState();
    started = true;
  }
  // The working folder is the temporary game folder, so relative paths the game writes stay inside
  // the root.
  fs::current_path(Root() / "game");
  switch (scope) {
    case Scope::Platform: plat::ResetPlatformState(); break;
    case Scope::Tables:
      plat::ResetPlatformState();
      ResetCharacterTables();
      ResetActorState();
      break;
    case Scope::Game: ResetAllButAnimations(); break;
  }
  ResetTouchedTables();
  plat::Options() = plat::RunOptions{};
  plat::Options().headless = true;
  plat::Options().haveSeed = true;
  plat::Options().seed = 1;
  if (InitPlatform() != 0) ::abort();
  std::snprintf(LocalAppDataPath, sizeof LocalAppDataPath, "%s", (Root() / "data").c_str());
  BuildSaveFolderPath();
  Served().clear();
  g_servePictures = false;
  plat::SetFileReadHook(&ReadServed);
}

// Every filesystem error here is ignored; the game folder is recreated empty for the next
// StartGame to enter.
void EndGame() {
  ShutdownPlatform();
  Served().clear();
  std::error_code ec;
  fs::remove_all(Root() / "data", ec);
  fs::remove_all(Root() / "game", ec);
  fs::create_directories(Root() / "game", ec);
  // libFuzzer writes the corpus and what it finds by paths relative to where it started.
  fs::current_path(StartFolder(), ec);
}

// Copies the bytes; serving the same path again replaces the earlier file.
void ServeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  Served()[path] = std::vector<std::uint8_t>(data, data + size);
}

void ServeAnyPicture() { g_servePictures = true; }

void ServeFile(const std::string& path, const std::string& text) {
  Served()[path] = std::vector<std::uint8_t>(text.begin(), text.end());
}

// Starts slot 0 as a started game, applies setUp, then reads the input as whole 7-byte changes;
// fewer than 7 trailing bytes are ignored, and a later change to the same word wins. Example: 05
// 00 00 FF FF FF 7F sets word 5 to 0x7FFFFFFF.
std::vector<std::uint8_t> ChangedSlot(const std::uint8_t* data, std::size_t size,
                                      const std::function<void(SaveRecord&)>& setUp) {
  ResetSaveSlot(0);
  SaveRecord& rec = SaveSlots[0];
  WriteStartingMembers(rec);
  rec.inUse() = 1;
  if (setUp) setUp(rec);
  for (std::size_t at = 0; at + 7 <= size; at += 7) {
    // The modulo keeps any 3-byte number inside the record, so every change lands on some word.
    const std::uint32_t word = (data[at] | data[at + 1] << 8 | data[at + 2] << 16) % SaveRecordWords;
    rec.words[word] = static_cast<std::int32_t>(data[at + 3] | data[at + 4] << 8 | data[at + 5] << 16 |
                                                static_cast<std::uint32_t>(data[at + 6]) << 24);
  }
  std::vector<std::uint8_t> bytes(SaveRecordBytes);
  for (int i = 0; i < SaveRecordWords; ++i) {
    const auto v = static_cast<std::uint32_t>(rec.words[i]);
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<std::uint8_t>(v >> (8 * b));
  }
  // Slot 0 in memory is cleared again, so the changes reach the game only through the file it
  // reads back.
  ResetSaveSlot(0);
  return bytes;
}

// Aborts if the file cannot be opened; a size of 0 leaves an empty file.
void WriteSaveFile(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::string path = SaveFilePath(name);
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) ::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// Floor 1 with kind "Pos" gives "img/script/Block01Pos.csv"; floors of 100 or more print three
// digits.
std::string FloorPath(int floor, const char* kind) {
  char path[64];
  std::snprintf(path, sizeof path, "img/script/Block%02d%s.csv", floor, kind);
  return path;
}

// Built around the floor's start camera plus (640, 360): a 5 by 4 grid of ground tiles 64 apart,
// one pillar at (+128, −128), rows of collision types 1000 above and 1001 below, seven wide, and
// one object per listed type. Types are spaced 3 apart per unit, so type 50 sits at x − 100 + 150
// = x + 50.
void ServeRoomFloor(int floor, int entry) {
  ServeAnyPicture();
  ServeFile("img/block/BlockAnime.csv", Tiles);
  LoadBlockAnimCsv();
  LoadBlockImages();
  const CameraStart camera = FloorStartCamera(floor, entry);
  const int x = static_cast<int>(camera.x) + 640;
  const int y = static_cast<int>(camera.y) + 360;
  std::string pos = "x,y,type\nh\nh\n";
  std::string col = pos;
  std::string ene = pos;
  for (int j = -2; j < 2; ++j) {
    for (int i = -2; i < 3; ++i)
      pos += std::to_string(x + 64 * i) + "," + std::to_string(y + 64 * j) + ",0\n";
  }
  pos += std::to_string(x + 128) + "," + std::to_string(y - 128) + ",2\n";
  for (int i = -3; i < 4; ++i) {
    col += std::to_string(x + 64 * i) + "," + std::to_string(y - 192) + ",1000\n";
    col += std::to_string(x + 64 * i) + "," + std::to_string(y + 128) + ",1001\n";
  }
  for (int type : {0, 2, 10, 20, 21, 22, 50, 60, 61, 99}) {
    ene += std::to_string(x - 100 + type * 3) + "," + std::to_string(y - 100) + "," + std::to_string(type) +
           "\n";
  }
  ServeFile(FloorPath(floor, "Pos"), pos);
  ServeFile(FloorPath(floor, "Col"), col);
  ServeFile(FloorPath(floor, "Ene"), ene);
}

// CurrentFloor is set to −1 before loading, so no floor counts as current; frames are counted the
// same way the play target's Frame counts them.
void RunField(int floor, int entry, int frames) {
  CurrentScene = SceneField;
  CurrentFloor = -1;
  LoadFieldBlock(floor, entry);
  FieldFrame = 1;
  // The screen fade is left out: it draws the same whatever the files hold, and costs
  // as much as the rest of a frame.
  for (int i = 0; i < frames; ++i) {
    RunFieldScene();
    FrameCounter += 1;
  }
}

}  // namespace fuzz
