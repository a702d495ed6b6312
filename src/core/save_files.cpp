// The save folder and its four kinds of file. Every file is read and written whole by
// its absolute path; a write goes to a temporary file of its own in the same folder, is
// flushed to the disk and then renamed over the old one, so an interrupted write never
// leaves a cut file behind, and two games saving at once leave one whole file or the
// other. Only a file that does not exist is created with its defaults: one that cannot be
// read is left as it is and not written while it cannot be read, one of the wrong size is
// moved aside whole for the player to rescue, and the game plays on with defaults in memory.
#include "core/save_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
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
void (*g_stepHook)(SaveWriteStep) = nullptr;
long (*g_writeCall)(int, const void*, std::size_t) = nullptr;
std::array<int, 3> g_injectedFailure{};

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

int SaveFileIndex(const char* name) {
  for (std::size_t i = 0; i < SaveFileNames.size(); ++i)
    if (std::strcmp(SaveFileNames[i], name) == 0) return static_cast<int>(i);
  return -1;
}

// Why each file could not be read when it was last loaded (empty: it was read, or was not
// there). What is in memory for such a file is the defaults, not the player's data, so it
// is never written over it: the player's file comes back as it was once it can be read.
std::array<std::string, SaveFileNames.size()> g_unreadable;

// `why` empty: the file was read, or is not there.
void NoteWhyUnreadable(const char* name, std::string why) {
  const int i = SaveFileIndex(name);
  if (i >= 0) g_unreadable[static_cast<std::size_t>(i)] = std::move(why);
}

void Step(SaveWriteStep step) {
  if (g_stepHook) g_stepHook(step);
}

// True (with errno set) when a test makes this call fail.
bool Injected(SaveFileCall call) {
  const int error = g_injectedFailure[static_cast<std::size_t>(call)];
  if (error == 0) return false;
  errno = error;
  return true;
}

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

// False when the file could not be moved and is still in its place (true too when its
// bytes are kept already, or when no more copies are kept).
bool MoveDamagedFileAside(const std::string& path, const char* name) {
  for (int n = 0; n < DamagedCopiesKept; ++n) {
    std::string aside = path + ".damaged";
    if (n > 0) aside += '.' + std::to_string(n);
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
        return false;
      }
      return true;
    }
    if (type == fs::file_type::regular && SameBytes(path, aside)) return true;
  }
  PrintDebugText("%s: too many damaged copies; no new one is kept\n", name);
  return true;
}

// Reads exactly words.size() little-endian int32 words. A file that is there but has
// another size is Damaged and moved aside; one that cannot be opened or read is Damaged
// too, but stays where it is and is not written over in this run (the reason may pass,
// and its bytes may be the player's whole save). Only a file that is not there is Missing.
ReadResult ReadWords(const char* name, std::span<std::int32_t> words) {
  EnsurePaths();
  if (g_saveDataFolder.empty()) return ReadResult::Damaged;
  const std::string path = SaveFilePath(name);
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) {
    NoteWhyUnreadable(name, {});
    return ReadResult::Missing;
  }
  auto unreadable = [&](int error) {
    PrintDebugText("%s: cannot be read (%s); it is kept and defaults are used\n", name, std::strerror(error));
    // Also where the player finds it after the game: why a slot showed NO DATA.
    PrintLogLine("cannot read %s: %s; it is kept as it is and not written over", path.c_str(),
                 std::strerror(error));
    NoteWhyUnreadable(name, std::strerror(error));
    return ReadResult::Damaged;
  };
  // Without O_NONBLOCK a FIFO put in the file's place would hang the title for good.
  const int fd =
      Injected(SaveFileCall::OpenToRead) ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return unreadable(errno);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const int error = errno;
    ::close(fd);
    return unreadable(error);
  }
  if (!S_ISREG(opened.st_mode)) {
    ::close(fd);
    PrintDebugText("%s: not a regular file; it is kept and defaults are used\n", name);
    return ReadResult::Damaged;
  }
  const std::size_t expected = words.size() * 4;
  std::vector<std::uint8_t> bytes(expected + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = Injected(SaveFileCall::Read) ? -1 : ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return unreadable(error);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  const auto size = static_cast<long long>(opened.st_size);
  if (got != expected || size != static_cast<long long>(expected)) {
    // The file's own size, not what was read of it (never more than one word's worth
    // past the record); a file that changed while it was read shows what was read.
    const long long shown = size != static_cast<long long>(expected) ? size : static_cast<long long>(got);
    PrintDebugText("%s: damaged (%lld bytes); the file is kept and defaults are used\n", name, shown);
    // The next save of this file (a trophy, a setting, a save point) would replace it with
    // what is in memory: moved aside, what is left of the player's data stays. Where it
    // cannot be moved, it is not written over either.
    NoteWhyUnreadable(name,
                      MoveDamagedFileAside(path, name) ? "" : "it is damaged and could not be moved aside");
    return ReadResult::Damaged;
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::uint8_t* b = bytes.data() + i * 4;
    words[i] = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }
  NoteWhyUnreadable(name, {});
  return ReadResult::Ok;
}

// Some network and user-space file systems answer a write with 0 bytes and no error: one
// more try, then the write fails rather than spinning for ever.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, std::string& why) {
  int idle = 0;
  while (size > 0) {
    const long n = g_writeCall ? g_writeCall(fd, data, size) : ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      return false;
    }
    if (n == 0) {
      if (++idle < 2) continue;
      why = "the file system took no bytes";
      return false;
    }
    idle = 0;
    const std::size_t done = std::min(static_cast<std::size_t>(n), size);
    data += done;
    size -= done;
  }
  return true;
}

// Makes the folder and every missing folder above it. False with the first folder that
// could not be made, and the system's reason, in `why`.
bool MakeFolders(const std::string& folder, std::string& why) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      int error = 0;
      if (Injected(SaveFileCall::MakeFolder) || ::mkdir(part.c_str(), 0777) != 0) error = errno;
      // Another game on the same folder may have made it meanwhile.
      if (error == EEXIST) error = ::stat(part.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
      if (error != 0) {
        why = "cannot make the folder " + part + ": " + std::strerror(error);
        return false;
      }
    }
    if (end == std::string::npos) return true;
  }
}

std::uint64_t RandomBits() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
  // No entropy yet (early boot): the exclusive create below still never shares a name.
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ns =
      static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
  return ns * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(::getpid()) << 40;
}

constexpr std::size_t TemporarySuffixLength = 1 + 16 + 4;  // ".<16 hex digits>.tmp"

// Every write has a temporary file of its own, NAME.<16 hex digits>.tmp beside the file:
// another game saving the same file at the same time, or starting up, never touches it.
// Made afresh, so whatever a player left under such a name (a FIFO would block the open)
// is never written through.
int CreateTemporaryFile(const std::string& path, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[TemporarySuffixLength + 1];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(RandomBits()));
    temp = path + suffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// False with the system's reason in `why` when the file could not be replaced.
bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& why) {
  Step(SaveWriteStep::Create);
  const std::string folder = fs::path(path).parent_path().string();
  if (!MakeFolders(folder, why)) return false;
  // Something that is not a file (a FIFO, a device) in the file's place is the
  // player's, and a rename would throw it away.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
    why = "something that is not a file is in its place";
    return false;
  }
  std::string temp;
  const int fd = CreateTemporaryFile(path, temp);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  Step(SaveWriteStep::Write);
  bool ok = WriteAll(fd, bytes.data(), bytes.size(), why);
  Step(SaveWriteStep::Sync);
  if (::fsync(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  Step(SaveWriteStep::Rename);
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
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
  bool ok = false;
  if (g_saveDataFolder.empty()) {
    PrintDebugText("%s", failureMessage);
    PrintLogLine("cannot write %s: there is no application-data folder to save in", name);
  } else {
    const std::string path = SaveFilePath(name);
    const int index = SaveFileIndex(name);
    std::string why;
    if (index >= 0 && !g_unreadable[static_cast<std::size_t>(index)].empty()) {
      why = "it could not be read (" + g_unreadable[static_cast<std::size_t>(index)] +
            ") and is kept as it is until the game can read it";
    } else {
      ok = ReplaceFile(path, bytes, why);
    }
    if (!ok) {
      PrintDebugText("%s", failureMessage);
      // The overlay's line is gone with the window; the player (or the support) finds this one.
      PrintLogLine("cannot write %s: %s", path.c_str(), why.c_str());
    }
  }
  Step(SaveWriteStep::Finished);
  return ok;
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
// NAME.tmp (as older versions named it) or NAME.<16 lower-case hex digits>.tmp, NAME a file
// of ours: only what the writer makes, never a name that merely resembles it.
bool IsTemporaryFileName(const char* entry) {
  const std::size_t length = std::strlen(entry);
  for (const char* name : SaveFileNames) {
    const std::size_t n = std::strlen(name);
    if (length <= n || std::strncmp(entry, name, n) != 0 || std::strcmp(entry + length - 4, ".tmp") != 0)
      continue;
    if (length == n + 4) return true;
    if (length != n + TemporarySuffixLength || entry[n] != '.') continue;
    bool hex = true;
    for (std::size_t i = n + 1; i < n + 17; ++i)
      hex &= (entry[i] >= '0' && entry[i] <= '9') || (entry[i] >= 'a' && entry[i] <= 'f');
    if (hex) return true;
  }
  return false;
}

// A save killed between creating its temporary file and the rename leaves that file
// behind, and nothing else will ever remove it. Another game on the same folder may be
// writing one right now, so only those untouched for an hour go: a write takes far less,
// the age needs no knowledge of which process wrote a file (a game in a container sees
// other process numbers), and a writer held up for longer (a machine put to sleep
// mid-save) only loses that save when its file is gone, never the old file.
void RemoveLeftoverTemporaryFiles() {
  DIR* dir = ::opendir(g_saveDataFolder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryFileName(entry->d_name)) continue;
    const std::string temp = g_saveDataFolder + "/" + entry->d_name;
    struct stat st {};
    if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        now - st.st_mtime > LeftoverTemporaryFileSeconds)
      ::unlink(temp.c_str());
  }
  ::closedir(dir);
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
void SetSaveWriteStepHookForTest(void (*hook)(SaveWriteStep step)) { g_stepHook = hook; }
void SetSaveWriteCallForTest(long (*write)(int fd, const void* data, std::size_t size)) {
  g_writeCall = write;
}
void SetSaveFileFailureForTest(SaveFileCall call, int error) {
  g_injectedFailure[static_cast<std::size_t>(call)] = error;
}

void ResetSaveFilesState() {
  ButtonConfig.fill(0);
  CommonData = CommonRecord{};
  TrophyData.fill(0);
  g_gameFolder.clear();
  g_saveDataFolder.clear();
  g_pathsBuilt = false;
  g_failBeforeRename = false;
  g_stepHook = nullptr;
  g_writeCall = nullptr;
  g_injectedFailure.fill(0);
  for (std::string& why : g_unreadable) why.clear();
}
