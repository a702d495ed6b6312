// The save folder and its four kinds of file. Every file is read and written whole by
// its absolute path; a write goes to a temporary file in the same folder, is flushed to
// the disk and then renamed over the old one, so an interrupted write never leaves a
// cut file behind. Only a file that does not exist is created with its defaults: one
// that cannot be read or has the wrong size is left as it is for the player to rescue,
// and the game plays on with defaults in memory.
#include "core/save_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "core/character_tables.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

ButtonConfigRecord ButtonConfig{};
CommonRecord CommonData{};
TrophyRecord TrophyData{};

namespace {

std::string g_gameFolder;
std::string g_saveDataFolder;
bool g_pathsBuilt = false;
bool g_failBeforeRename = false;

constexpr const char* ButtonConfigFailed =
    "ボタンコンフィグのセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n";
constexpr const char* CommonFailed =
    "コモンデータのセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n";
constexpr const char* TrophyFailed =
    "トロフィーのセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n";
constexpr const char* SlotFailed = "セーブに失敗しています。詳しくはReadMeをご覧下さい\n";

enum class ReadResult { Ok, Missing, Damaged };

void EnsurePaths() {
  if (!g_pathsBuilt) BuildSaveFolderPath();
}

// Reads exactly words.size() little-endian int32 words. A file that is there but cannot
// be read whole, or has another size, is Damaged; only a file that is not there is Missing.
ReadResult ReadWords(const char* name, std::span<std::int32_t> words) {
  EnsurePaths();
  if (g_saveDataFolder.empty()) return ReadResult::Damaged;
  const std::string path = SaveFilePath(name);
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return ReadResult::Missing;
  const std::size_t expected = words.size() * 4;
  std::vector<std::uint8_t> bytes(expected + 1);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    PrintDebugText("%s: cannot be read; defaults are used\n", name);
    return ReadResult::Damaged;
  }
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  const bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError || got != expected) {
    PrintDebugText("%s: damaged (%zu bytes); the file is kept and defaults are used\n", name, got);
    // The next save of this file (a trophy, a setting, a save point) replaces it with
    // what is in memory; a copy beside it keeps what is left of the player's data. The
    // first copy is never replaced by a later one.
    std::error_code copyError;
    fs::copy_file(path, path + ".damaged", fs::copy_options::skip_existing, copyError);
    return ReadResult::Damaged;
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::uint8_t* b = bytes.data() + i * 4;
    words[i] = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }
  return ReadResult::Ok;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  ok = (::fsync(fd) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  if (ok && g_failBeforeRename) ok = false;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself is made durable with the folder.
  const int dir = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool WriteWords(const char* name, std::span<const std::int32_t> words, const char* failureMessage) {
  EnsurePaths();
  std::vector<std::uint8_t> bytes(words.size() * 4);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto v = static_cast<std::uint32_t>(words[i]);
    bytes[i * 4] = static_cast<std::uint8_t>(v);
    bytes[i * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
    bytes[i * 4 + 2] = static_cast<std::uint8_t>(v >> 16);
    bytes[i * 4 + 3] = static_cast<std::uint8_t>(v >> 24);
  }
  if (g_saveDataFolder.empty() || !ReplaceFile(SaveFilePath(name), bytes)) {
    PrintDebugText("%s", failureMessage);
    return false;
  }
  return true;
}

// Replaces w by its default when it lies outside [lo, hi]; true when it did.
bool KeepInRange(std::int32_t& w, std::int32_t lo, std::int32_t hi, std::int32_t fallback) {
  if (w >= lo && w <= hi) return false;
  w = fallback;
  return true;
}

bool IsFloorNumber(std::int32_t f) { return (f >= 0 && f <= 13) || (f >= 20 && f <= 24); }

std::int32_t DefaultPadBit(int k) { return k < LogicalButtonCount ? DefaultPadBindings[k] : 0; }
std::int32_t DefaultKeyCode(int k) { return k < LogicalButtonCount ? DefaultKeyBindings[k] : 0; }

bool CheckButtonConfig(ButtonConfigRecord& r) {
  bool fixed = false;
  for (int k = 0; k < 32; ++k) {
    fixed |= KeepInRange(r[k], 0, 15, DefaultPadBit(k));
    fixed |= KeepInRange(r[32 + k], 0, 255, DefaultKeyCode(k));
  }
  return fixed;
}

bool CheckCommonData(CommonRecord& r) {
  const CommonRecord d{};
  bool fixed = KeepInRange(r.musicVolume, 0, 100, d.musicVolume);
  fixed |= KeepInRange(r.soundVolume, 0, 100, d.soundVolume);
  fixed |= KeepInRange(r.lastSlot, 0, SaveSlotsUsed - 1, d.lastSlot);
  fixed |= KeepInRange(r.fullScreen, 0, 1, d.fullScreen);
  return fixed;
}

// The words of a slot that index the game's tables.
bool CheckSaveRecord(SaveRecord& r) {
  bool fixed = false;
  for (int c = 0; c < PlayableCharacters; ++c) {
    MemberRecord m = r.Member(c);
    fixed |= KeepInRange(m.level(), 1, PlayerDataRows, 1);
    for (int k = 0; k < 3; ++k) {
      // Weapons are ids 128..255, armour 256..383, shoes 384..511.
      std::int32_t& item = m[static_cast<MemberWord>(MemberWeapon + k)];
      fixed |= item != -1 && KeepInRange(item, 128 * (k + 1), 128 * (k + 2) - 1, -1);
    }
  }
  const SaveRowSpan party = r.PartyList();
  fixed |= KeepInRange(party[0], 0, PlayableCharacters - 1, 0);
  for (int p = 1; p < PartyPlaces; ++p) fixed |= KeepInRange(party[p], -1, PlayableCharacters - 1, -1);
  const SaveRowSpan order = r.ItemOrderList();
  for (int i = 0; i < ItemOrderLength; ++i) fixed |= KeepInRange(order[i], -1, ItemIdCount - 1, -1);
  if (!IsFloorNumber(r.returnFloor())) {
    r.returnFloor() = 0;
    fixed = true;
  }
  if (!IsFloorNumber(r.deepestFloor())) {
    r.deepestFloor() = 0;
    fixed = true;
  }
  return fixed;
}

void CopyConfigToBindings() {
  for (int k = 0; k < 32; ++k) {
    PadBindings[k] = ButtonConfig[k];
    KeyBindings[k] = ButtonConfig[32 + k];
  }
}

}  // namespace

void BuildSaveFolderPath() {
  std::error_code ec;
  g_gameFolder = fs::current_path(ec).string();
  std::string base = LocalAppDataPath;
  if (base.empty()) base = GetLocalAppDataFolder();
  if (base.empty()) {
    PrintDebugText("No application-data folder: the game cannot save\n");
    g_saveDataFolder.clear();
  } else {
    g_saveDataFolder = base + "/CORVANTH/QELDRA_CO/SaveData";
  }
  g_pathsBuilt = true;
}

const std::string& SaveDataFolder() {
  EnsurePaths();
  return g_saveDataFolder;
}

const std::string& GameFolderPath() {
  EnsurePaths();
  return g_gameFolder;
}

std::string SaveFilePath(const char* name) { return SaveDataFolder() + "/" + name; }

void SetDefaultButtonConfig() {
  ButtonConfig.fill(0);
  for (int k = 0; k < LogicalButtonCount; ++k) {
    ButtonConfig[k] = DefaultPadBindings[k];
    ButtonConfig[32 + k] = DefaultKeyBindings[k];
  }
  CopyConfigToBindings();
}

void LoadButtonConfig() {
  ButtonConfigRecord read{};
  switch (ReadWords("ButtonConfig.dat", read)) {
    case ReadResult::Ok:
      if (CheckButtonConfig(read)) PrintDebugText("ButtonConfig.dat: bad bindings replaced by defaults\n");
      ButtonConfig = read;
      CopyConfigToBindings();
      break;
    case ReadResult::Missing:
      // The very first start: folders, the file, and the shortcut in the game folder.
      SetDefaultButtonConfig();
      SaveButtonConfig();
      CreateShortcut("SaveData.lnk");
      break;
    case ReadResult::Damaged: SetDefaultButtonConfig(); break;
  }
}

bool SaveButtonConfig() {
  for (int k = 0; k < 32; ++k) {
    ButtonConfig[k] = PadBindings[k];
    ButtonConfig[32 + k] = KeyBindings[k];
  }
  return WriteWords("ButtonConfig.dat", ButtonConfig, ButtonConfigFailed);
}

void LoadCommonData() {
  std::array<std::int32_t, CommonDataWords> w{};
  switch (ReadWords("Common.dat", w)) {
    case ReadResult::Ok:
      CommonData = CommonRecord{w[0], w[1], w[2], w[3]};
      if (CheckCommonData(CommonData)) PrintDebugText("Common.dat: bad settings replaced by defaults\n");
      break;
    case ReadResult::Missing:
      CommonData = CommonRecord{};
      SaveCommonData();
      break;
    case ReadResult::Damaged: CommonData = CommonRecord{}; break;
  }
}

bool SaveCommonData() {
  const std::array<std::int32_t, CommonDataWords> w = {CommonData.musicVolume, CommonData.soundVolume,
                                                       CommonData.lastSlot, CommonData.fullScreen};
  return WriteWords("Common.dat", w, CommonFailed);
}

void LoadTrophies() {
  TrophyRecord read{};
  switch (ReadWords("Trophy.dat", read)) {
    case ReadResult::Ok: TrophyData = read; break;
    case ReadResult::Missing:
      TrophyData.fill(0);
      SaveTrophies();
      break;
    case ReadResult::Damaged: TrophyData.fill(0); break;
  }
}

bool SaveTrophies() { return WriteWords("Trophy.dat", TrophyData, TrophyFailed); }

namespace {
std::string SlotFileName(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "SaveData%02d.dat", slot);
  return name;
}
}  // namespace

bool ReadSaveSlot(int slot) {
  if (slot < 0 || slot >= SaveSlotsUsed) return false;
  const std::string name = SlotFileName(slot);
  // Read beside the slot, so a damaged file never mixes into the record in memory.
  std::vector<std::int32_t> words(SaveRecordWords);
  switch (ReadWords(name.c_str(), words)) {
    case ReadResult::Ok: {
      SaveRecord& rec = SaveSlots[slot];
      std::copy(words.begin(), words.end(), rec.words.begin());
      if (CheckSaveRecord(rec)) PrintDebugText("%s: bad values replaced by defaults\n", name.c_str());
      return true;
    }
    case ReadResult::Missing:
      ResetSaveSlot(slot);
      WriteSaveSlot(slot);
      return false;
    case ReadResult::Damaged: ResetSaveSlot(slot); return false;
  }
  return false;
}

bool WriteSaveSlot(int slot) {
  if (slot < 0 || slot >= SaveSlotsUsed) return false;
  return WriteWords(SlotFileName(slot).c_str(), SaveSlots[slot].words, SlotFailed);
}

int CreateShortcut(const char* fileName) {
  const std::string& target = SaveDataFolder();
  if (target.empty() || fileName == nullptr || *fileName == 0) return 0;
  std::error_code ec;
  const fs::path link = fs::path(GameFolderPath()) / fileName;
  // Never clobber what is there (a link from an earlier start, or a player's own file).
  if (fs::symlink_status(link, ec).type() != fs::file_type::not_found) return 0;
  fs::create_directory_symlink(target, link, ec);
  return ec ? 0 : 1;
}

void SetSaveWriteFailureForTest(bool failBeforeRename) { g_failBeforeRename = failBeforeRename; }

void ResetSaveFilesState() {
  ButtonConfig.fill(0);
  CommonData = CommonRecord{};
  TrophyData.fill(0);
  g_gameFolder.clear();
  g_saveDataFolder.clear();
  g_pathsBuilt = false;
  g_failBeforeRename = false;
}
