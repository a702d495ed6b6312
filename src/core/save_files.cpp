// The save folder and its four kinds of file. Every file is read and written whole by
// its absolute path; a write goes to a temporary file in the same folder, is flushed to
// the disk and then renamed over the old one, so an interrupted write never leaves a
// cut file behind. Only a file that does not exist is created with its defaults: one
// that cannot be read is left as it is, one of the wrong size is moved aside whole for
// the player to rescue, and the game plays on with defaults in memory.
#include "core/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// Every file the game keeps in the save folder; only these (and their temporary files)
// are ever touched there.
constexpr std::array<const char*, 9> SaveFileNames = {
    "ButtonConfig.dat", "Common.dat",     "Trophy.dat",     "SaveData00.dat", "SaveData01.dat",
    "SaveData02.dat",   "SaveData03.dat", "SaveData04.dat", "SaveData05.dat",
};

// A damaged file is renamed to NAME.damaged, then NAME.damaged.1, .2, ...: a rename needs
// no room on the disk, however large the file, and leaves nothing half made. A file damaged
// again in another way must not replace the first damage's copy; one whose bytes are kept
// already stays where it is, so the same damage is never kept twice.
constexpr int DamagedCopiesKept = 1000;

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const auto size = fs::file_size(a, ec);
  if (ec || fs::file_size(b, ec) != size || ec) return false;
  std::FILE* fa = std::fopen(a.c_str(), "rb");
  std::FILE* fb = fa ? std::fopen(b.c_str(), "rb") : nullptr;
  bool same = fa != nullptr && fb != nullptr;
  std::array<char, 65536> ba{};
  std::array<char, 65536> bb{};
  while (same) {
    const std::size_t na = std::fread(ba.data(), 1, ba.size(), fa);
    const std::size_t nb = std::fread(bb.data(), 1, bb.size(), fb);
    same = na == nb && std::memcmp(ba.data(), bb.data(), na) == 0;
    if (na < ba.size()) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

void MoveDamagedFileAside(const std::string& path, const char* name) {
  for (int n = 0; n < DamagedCopiesKept; ++n) {
    const std::string aside = path + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(aside, ec).type();
    if (type == fs::file_type::not_found) {
      // link() + unlink() rather than rename(): a name that appeared meanwhile is never
      // replaced.
      if (::link(path.c_str(), aside.c_str()) == 0) {
        ::unlink(path.c_str());
      } else if (errno == EEXIST) {
        continue;
      } else if (::rename(path.c_str(), aside.c_str()) != 0) {
        PrintDebugText("%s: the damaged file could not be moved aside\n", name);
      }
      return;
    }
    if (type == fs::file_type::regular && SameBytes(path, aside)) return;
  }
  PrintDebugText("%s: too many damaged copies; no new one is kept\n", name);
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
  // Without O_NONBLOCK a FIFO put in the file's place would hang the title for good.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    PrintDebugText("%s: cannot be read; defaults are used\n", name);
    return ReadResult::Damaged;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    PrintDebugText("%s: not a regular file; it is kept and defaults are used\n", name);
    return ReadResult::Damaged;
  }
  const std::size_t expected = words.size() * 4;
  std::vector<std::uint8_t> bytes(expected + 1);
  std::size_t got = 0;
  bool readError = false;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      readError = n < 0;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (readError || got != expected) {
    PrintDebugText("%s: damaged (%zu bytes); the file is kept and defaults are used\n", name, got);
    // The next save of this file (a trophy, a setting, a save point) would replace it with
    // what is in memory: moved aside, what is left of the player's data stays.
    MoveDamagedFileAside(path, name);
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

// False with the system's reason in `why` when the file could not be replaced.
bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& why) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // Something that is not a file (a FIFO, a device) in the file's place is the
  // player's, and a rename would throw it away.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
    why = "something that is not a file is in its place";
    return false;
  }
  const std::string temp = path + ".tmp";
  // A fresh file: whatever a crash or a player left under the temporary name (a FIFO
  // would block the open) is not written through.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (!ok) why = std::strerror(errno);
  if (::fsync(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  if (ok && g_failBeforeRename) {
    why = "made to fail by a test";
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    why = std::strerror(errno);
    ok = false;
  }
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
  if (g_saveDataFolder.empty()) {
    PrintDebugText("%s", failureMessage);
    PrintLogLine("cannot write %s: there is no application-data folder to save in", name);
    return false;
  }
  const std::string path = SaveFilePath(name);
  std::string why;
  if (!ReplaceFile(path, bytes, why)) {
    PrintDebugText("%s", failureMessage);
    // The overlay's line is gone with the window; the player (or the support) finds this one.
    PrintLogLine("cannot write %s: %s", path.c_str(), why.c_str());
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
    fixed |= KeepInRange(m.level(), 1, LevelCapHighest, 1);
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

namespace {
// A save killed between writing its temporary file and the rename leaves NAME.tmp
// behind; nothing else will ever remove it.
void RemoveLeftoverTemporaryFiles() {
  for (const char* name : SaveFileNames) {
    const std::string temp = SaveFilePath(name) + ".tmp";
    std::error_code ec;
    if (fs::symlink_status(temp, ec).type() == fs::file_type::regular) fs::remove(temp, ec);
  }
}
}  // namespace

void BuildSaveFolderPath() {
  std::error_code ec;
  g_gameFolder = fs::current_path(ec).string();
  std::string base = LocalAppDataPath;
  // LocalAppDataPath stays empty when the folder's path does not fit it (a cut path
  // would be another folder): then it is fetched whole here.
  if (base.empty()) base = GetLocalAppDataFolder();
  g_pathsBuilt = true;
  // A relative base would put the saves into the game folder, or wherever the game
  // happens to run.
  if (base.empty() || base.front() != '/') {
    PrintDebugText(
        "No application-data folder (neither XDG_DATA_HOME nor HOME is set): the game cannot save\n");
    g_saveDataFolder.clear();
    return;
  }
  g_saveDataFolder = base + "/CORVANTH/QELDRA_CO/SaveData";
  RemoveLeftoverTemporaryFiles();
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

namespace {
// A link this game made: it points at some <...>/CORVANTH/QELDRA_CO/SaveData.
bool IsSaveFolderLink(const fs::path& target) {
  const fs::path t = target.lexically_normal();
  const fs::path leaf = t.has_filename() ? t : t.parent_path();
  return leaf.filename() == "SaveData" && leaf.parent_path().filename() == "QELDRA_CO" &&
         leaf.parent_path().parent_path().filename() == "CORVANTH";
}
}  // namespace

int CreateShortcut(const char* fileName) {
  const std::string& target = SaveDataFolder();
  if (target.empty() || fileName == nullptr || *fileName == 0) return 0;
  std::error_code ec;
  const fs::path link = fs::path(GameFolderPath()) / fileName;
  switch (fs::symlink_status(link, ec).type()) {
    case fs::file_type::not_found: fs::create_directory_symlink(target, link, ec); return ec ? 0 : 1;
    case fs::file_type::symlink: {
      // Our link from a start with another save folder would lead the player to old
      // saves; a link of the player's own, to anywhere else, stays.
      const fs::path old = fs::read_symlink(link, ec);
      if (ec || !IsSaveFolderLink(old)) return 0;
      if (old == fs::path(target)) return 1;
      const fs::path fresh = link.string() + ".new";
      fs::remove(fresh, ec);
      fs::create_directory_symlink(target, fresh, ec);
      if (!ec) fs::rename(fresh, link, ec);
      if (!ec) return 1;
      fs::remove(fresh, ec);
      return 0;
    }
    default: return 0;  // a player's own file is never replaced
  }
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
