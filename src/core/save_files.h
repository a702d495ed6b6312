// The files kept in the per-user save folder: button configuration, common settings,
// trophies and one file per save slot. Each is the raw image of a fixed-size array of
// little-endian int32 words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int ButtonConfigWords = 64;  // 0..31 pad bits, 32..63 key codes, by logical button
constexpr int CommonDataWords = 4;
constexpr int TrophyDataWords = 32;

struct CommonRecord {
  std::int32_t musicVolume = 7;  // percent 0..100
  std::int32_t soundVolume = 7;
  std::int32_t lastSlot = 0;    // 0..5
  std::int32_t fullScreen = 0;  // 0 window, 1 full screen
};
static_assert(sizeof(CommonRecord) == CommonDataWords * 4);

using ButtonConfigRecord = std::array<std::int32_t, ButtonConfigWords>;
using TrophyRecord = std::array<std::int32_t, TrophyDataWords>;

extern ButtonConfigRecord ButtonConfig;
extern CommonRecord CommonData;
extern TrophyRecord TrophyData;  // words 0..9 trophies, 20 the hidden-dungeon flag

// Remembers the game folder (the current folder) and builds the save folder's path from
// LocalAppDataPath. Runs in the logo scene's first frame; the others build it on demand.
void BuildSaveFolderPath();
// <LocalAppDataPath>/CORVANTH/QELDRA_CO/SaveData, where every file lives. Empty when the
// application-data folder is unknown (then nothing is read from or written to disk).
const std::string& SaveDataFolder();
const std::string& GameFolderPath();
// Absolute path of a file of the save folder, e.g. "Common.dat".
std::string SaveFilePath(const char* name);

// A file that exists but cannot be opened or read leaves the defaults in memory, and every
// write of it fails (with the usual debug line, the reason in Log.txt) until a later load
// reads it: the player's bytes are never replaced by defaults.

// Defaults into ButtonConfig and into the live KeyBindings / PadBindings.
void SetDefaultButtonConfig();
// Reads ButtonConfig.dat into the live bindings; on the very first start (no file) writes
// the defaults and makes the "SaveData.lnk" shortcut in the game folder.
void LoadButtonConfig();
bool SaveButtonConfig();
void LoadCommonData();
bool SaveCommonData();
void LoadTrophies();
bool SaveTrophies();
// Reads SaveSlots[slot] (0..5); a missing file is created from a reset slot. False when the
// slot in memory holds defaults because the file was missing, unreadable or damaged.
bool ReadSaveSlot(int slot);
// Writes SaveSlots[slot] (0..5); false (and a debug line) when the file was not replaced.
bool WriteSaveSlot(int slot);
// A symbolic link named fileName in the game folder pointing at the save folder; 1 on
// success, 0 on failure (nothing reported).
int CreateShortcut(const char* fileName);

// A temporary file of a save left in the save folder for longer than this is removed when
// the folder is opened; younger ones may be another running game's save.
constexpr int LeftoverTemporaryFileSeconds = 3600;

// Test seams. Make the next writes fail after the temporary file is written and before it
// replaces the old file, as a crash or a full disk would.
void SetSaveWriteFailureForTest(bool failBeforeRename);
// The steps of every write, in order. A hook runs before each on the writing thread, so a
// test can hold a writer between its steps. Create makes the folder and the temporary file;
// Finished comes after everything, the failure's report included, and also ends a write
// that failed or was refused before its other steps.
enum class SaveWriteStep { Create, Write, Sync, Rename, Finished };
void SetSaveWriteStepHookForTest(void (*hook)(SaveWriteStep step));
// Stands in for write(2) in every save (nullptr: the system's own).
void SetSaveWriteCallForTest(long (*write)(int fd, const void* data, std::size_t size));
// Makes a call fail with the errno value `error` (0: as it would) until set back.
enum class SaveFileCall { OpenToRead, Read, MakeFolder };
void SetSaveFileFailureForTest(SaveFileCall call, int error);

void ResetSaveFilesState();
