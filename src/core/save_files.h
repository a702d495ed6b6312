// The files kept in the per-user save folder: button configuration, common settings,
// trophies and one file per save slot. Each is the raw image of a fixed-size array of
// little-endian int32 words.
#pragma once

#include <array>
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

// Test seam: make the next writes fail after the temporary file is written and before it
// replaces the old file, as a crash or a full disk would.
void SetSaveWriteFailureForTest(bool failBeforeRename);

void ResetSaveFilesState();
