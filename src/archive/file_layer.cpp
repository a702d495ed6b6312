// Path resolution, the archive cache and the table of open data files.
#include "archive/file_layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <thread>

#include "archive/archive_reader.h"
#include "platform/data_file_hook.h"
#include "platform/handles.h"
#include "platform/platform.h"

#ifndef VELMORA_ARCHIVE_KEY_SETTING
#define VELMORA_ARCHIVE_KEY_SETTING ""
#endif

namespace {

constexpr int MaxOpenFiles = 32768;
constexpr int MaxCachedArchives = 4096;
constexpr std::size_t MaxExtensionChars = 63;
constexpr char DefaultExtension[] = "ARC";
constexpr kwbformat::LeadByteRule PathRule = kwbformat::LeadByteRule::ShiftJis;  // the game's paths are CP932

struct OpenFile {
  std::vector<std::uint8_t> data;
  std::size_t position = 0;
  bool atEnd = false;
};

struct CachedArchive {
  std::string path;  // as found on disk, from the working folder
  std::shared_ptr<DataArchive> archive;
};

struct FileLayerState {
  std::mutex lock;
  plat::HandleTable<OpenFile> files{plat::HandleType::File, MaxOpenFiles};
  std::vector<CachedArchive> cache;
  std::set<std::string> unreadableArchives;  // reported once each
  // The archive found last: the working folder, the folded folder prefix, the cache slot.
  std::string rememberedFolder;
  std::vector<std::string> rememberedPrefix;
  int rememberedSlot = -1;
  std::string extension = DefaultExtension;
  bool hasKey = false;
  std::string key;
  // The debug overlay belongs to the game's thread: lines from other threads wait here.
  std::thread::id gameThread = std::this_thread::get_id();
  struct PendingLine {
    std::string text;
    bool toLog;  // an archive that cannot be used: worth finding in Log.txt afterwards
  };
  std::vector<PendingLine> pendingLines;
};

FileLayerState& State() {
  static FileLayerState state;
  return state;
}

// Letters folded as archive names fold them, so "img/Script" and "IMG/SCRIPT" agree.
std::string Fold(const std::string& component) {
  kwbformat::NameKey key;
  if (!kwbformat::MakeArchiveNameKey(component, PathRule, key)) return component;
  return std::string(reinterpret_cast<const char*>(key.bytes.data()), static_cast<std::size_t>(key.length));
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// The path as components below the working folder: "." and empty parts dropped, ".."
// resolved. false for a path that leaves the working folder (the archive is looked for
// only inside it) or an absolute path outside it.
bool SplitDataPath(const char* path, const std::string& folder, std::vector<std::string>& parts,
                   bool& outside) {
  parts.clear();
  outside = false;
  std::string text(path);
  if (!text.empty() && (text[0] == '/' || text[0] == '\\')) {
    std::string prefix = folder + "/";
    if (folder.empty() || text.compare(0, prefix.size(), prefix) != 0) {
      outside = true;
      return true;
    }
    text.erase(0, prefix.size());
  }
  for (std::string& part : SplitArchivePath(text, PathRule)) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  return !parts.empty();
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The disk path of the components, each matched exactly or else without regard to the
// case of its letters (the data's names mix case). Empty when there is none.
std::string FindOnDisk(const std::vector<std::string>& parts, std::size_t count,
                       const std::string& lastSuffix) {
  std::string at = ".";
  for (std::size_t i = 0; i < count; ++i) {
    bool last = i + 1 == count;
    std::string name = last ? parts[i] + lastSuffix : parts[i];
    std::string exact = at + "/" + name;
    if (last ? Exists(exact) : IsDirectory(exact)) {
      at = exact;
      continue;
    }
    std::string wanted = Fold(name);
    DIR* dir = ::opendir(at.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* e = ::readdir(dir)) {
      if (Fold(e->d_name) == wanted) {
        std::string candidate = at + "/" + e->d_name;
        if (last || IsDirectory(candidate)) {
          found = candidate;
          break;
        }
      }
    }
    ::closedir(dir);
    if (found.empty()) return {};
    at = found;
  }
  return at.size() > 2 ? at.substr(2) : std::string();  // drop the leading "./"
}

bool ReadDiskFile(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  // Never held up by a FIFO: it is no data file, and is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
      ssize_t n = ::read(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ok = done == out.size();  // a file that shrank under us is not read as whole
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

// What is wrong with an archive that did not open, in one line naming its whole path.
std::string ArchiveTroubleLine(const std::string& path, const DataArchive& archive,
                               const std::string& openError, std::uint64_t size) {
  const std::string where = CurrentFolder() + "/" + path;
  if (!openError.empty()) return "the data archive " + where + " cannot be read: " + openError;
  switch (archive.Failure()) {
    case ArchiveFailure::KeyDoesNotFit:
      return "the key does not fit the data archive " + where + ": set VELMORA_ARCHIVE_KEY to its key";
    case ArchiveFailure::Damaged:
      return "the data archive " + where + " is damaged: its header or tables do not hold together";
    case ArchiveFailure::NotAnArchive:
      return where + " is not a data archive (" + std::to_string(size) + " bytes)";
    case ArchiveFailure::CannotRead:
    case ArchiveFailure::None: break;
  }
  return "the data archive " + where + " cannot be read: a read of it failed";
}

// The cached archive of this disk path, opening it on first use; -1 when it is no
// readable archive. Caller holds the lock.
int CachedArchiveSlot(FileLayerState& s, const std::string& path) {
  for (std::size_t i = 0; i < s.cache.size(); ++i)
    if (s.cache[i].path == path) return static_cast<int>(i);
  if (s.unreadableArchives.count(path)) return -1;
  if (static_cast<int>(s.cache.size()) >= MaxCachedArchives) return -1;
  auto archive = std::make_shared<DataArchive>();
  std::string openError;
  auto source = OpenArchiveFileSource(path, &openError);
  const std::uint64_t size = source ? source->Size() : 0;
  if (!archive->Open(std::move(source), s.hasKey, s.key)) {
    s.unreadableArchives.insert(path);
    s.pendingLines.push_back({ArchiveTroubleLine(path, *archive, openError, size) + "\n", true});
    return -1;
  }
  s.cache.push_back(CachedArchive{path, std::move(archive)});
  return static_cast<int>(s.cache.size()) - 1;
}

std::string JoinFrom(const std::vector<std::string>& parts, std::size_t first) {
  std::string inner;
  for (std::size_t i = first; i < parts.size(); ++i) {
    if (i > first) inner += '/';
    inner += parts[i];
  }
  return inner;
}

// Where a path's bytes come from: an archive and the path inside it, or a disk file.
struct Resolved {
  bool ok = false;
  std::shared_ptr<DataArchive> archive;
  std::string inner;     // inside the archive
  std::string diskPath;  // without an archive
};

Resolved Resolve(FileLayerState& s, const char* path) {
  Resolved r;
  if (!path || !*path) return r;
  std::string folder = CurrentFolder();
  std::vector<std::string> parts;
  bool outside = false;
  if (!SplitDataPath(path, folder, parts, outside)) return r;
  if (outside) {  // not the game's data: read as given, never from an archive
    r.ok = true;
    r.diskPath = path;
    return r;
  }
  std::vector<std::string> folded;
  for (const std::string& p : parts) folded.push_back(Fold(p));

  // The archive found last serves every path below its folder.
  if (s.rememberedSlot >= 0 && s.rememberedFolder == folder && folded.size() > s.rememberedPrefix.size() &&
      std::equal(s.rememberedPrefix.begin(), s.rememberedPrefix.end(), folded.begin())) {
    r.ok = true;
    r.archive = s.cache[static_cast<std::size_t>(s.rememberedSlot)].archive;
    r.inner = JoinFrom(parts, s.rememberedPrefix.size());
    return r;
  }
  // Each folder prefix, shortest first; the file name itself is never an archive.
  std::string suffix = "." + s.extension;
  for (std::size_t k = 1; k < parts.size(); ++k) {
    std::string candidate = FindOnDisk(parts, k, suffix);
    if (candidate.empty()) continue;
    int slot = CachedArchiveSlot(s, candidate);
    if (slot < 0) continue;
    s.rememberedFolder = folder;
    s.rememberedPrefix.assign(folded.begin(), folded.begin() + static_cast<std::ptrdiff_t>(k));
    s.rememberedSlot = slot;
    r.ok = true;
    r.archive = s.cache[static_cast<std::size_t>(slot)].archive;
    r.inner = JoinFrom(parts, k);
    return r;
  }
  r.diskPath = FindOnDisk(parts, parts.size(), "");
  r.ok = !r.diskPath.empty();
  return r;
}

void PrintPendingLines(FileLayerState& s) {
  if (std::this_thread::get_id() != s.gameThread) return;
  std::vector<FileLayerState::PendingLine> lines;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    lines.swap(s.pendingLines);
  }
  for (const auto& line : lines) {
    if (line.toLog) {
      PrintDebugTextAndLog("%s", line.text.c_str());
    } else {
      PrintDebugText("%s", line.text.c_str());
    }
  }
}

// Reads what Resolve found. Runs outside the lock: an open archive is only read.
bool ReadResolved(FileLayerState& s, const Resolved& r, const char* path, std::vector<std::uint8_t>& out) {
  out.clear();
  if (!r.ok) return false;
  if (!r.archive) return ReadDiskFile(r.diskPath, out);
  ArchiveFileInfo info;
  if (!r.archive->FindFile(r.inner, info)) return false;  // missing from the archive: the disk is not tried
  if (!r.archive->ReadFile(info, out)) {
    std::lock_guard<std::mutex> guard(s.lock);
    s.pendingLines.push_back({std::string("damaged entry in the data archive: ") + path + "\n", false});
    return false;
  }
  return true;
}

int ReleaseFileHook(int handle) { return CloseDataFile(handle); }
bool ReadHook(const char* path, std::vector<std::uint8_t>& out) { return ReadDataFileWhole(path, out); }

void ForgetArchives(FileLayerState& s) {
  s.cache.clear();
  s.unreadableArchives.clear();
  s.rememberedFolder.clear();
  s.rememberedPrefix.clear();
  s.rememberedSlot = -1;
}

}  // namespace

int SetArchiveExtension(const char* text) {
  FileLayerState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  std::string extension = text ? text : "";
  if (extension.empty() || extension.size() > MaxExtensionChars) extension = DefaultExtension;
  if (extension != s.extension) ForgetArchives(s);
  s.extension = extension;
  return 0;
}

int SetArchiveKey(const char* text) {
  FileLayerState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  std::string key = text ? std::string(text).substr(0, kwbformat::MaxKeyChars) : std::string();
  bool hasKey = !key.empty();
  if (hasKey != s.hasKey || key != s.key) ForgetArchives(s);  // archives opened with the old key
  s.hasKey = hasKey;
  s.key = key;
  return 0;
}

namespace {
std::string NoDataLine(const std::string& folder, const std::string& extension) {
  return "no game data in " + CurrentFolder() + ": neither the archive " + folder + "." + extension +
         " nor the folder " + folder + "/ is there";
}
}  // namespace

bool FindDataFolder(const char* folder, std::string& whereLooked) {
  std::string extension;
  {
    FileLayerState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    extension = s.extension;
  }
  const std::vector<std::string> parts{folder ? folder : ""};
  const std::string loose = FindOnDisk(parts, 1, "");
  if (!FindOnDisk(parts, 1, "." + extension).empty() || (!loose.empty() && IsDirectory(loose))) return true;
  whereLooked = NoDataLine(parts[0], extension);
  return false;
}

bool DataFolderPlayable(const char* folder, std::span<const char* const> needed, std::string& reason) {
  FileLayerState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  const std::vector<std::string> parts{folder ? folder : ""};
  const std::string archive = FindOnDisk(parts, 1, "." + s.extension);
  const std::string loose = FindOnDisk(parts, 1, "");
  const bool haveLoose = !loose.empty() && IsDirectory(loose);
  if (archive.empty() && !haveLoose) {
    reason = NoDataLine(parts[0], s.extension);
    return false;
  }
  std::string archiveTrouble;
  const std::size_t linesBefore = s.pendingLines.size();
  if (!archive.empty() && CachedArchiveSlot(s, archive) < 0 && s.pendingLines.size() > linesBefore) {
    archiveTrouble = s.pendingLines.back().text;
    while (!archiveTrouble.empty() && archiveTrouble.back() == '\n') archiveTrouble.pop_back();
  }
  // Each file as the game will look for it: in the archive that serves its folder, or,
  // without one that opens, among the loose files.
  int missing = 0;
  std::string first;  // where the first missing file was looked for, and the file
  for (const char* path : needed) {
    const Resolved r = Resolve(s, path);
    ArchiveFileInfo info;
    if (r.ok && (r.archive ? r.archive->FindFile(r.inner, info) : IsRegularFile(r.diskPath))) continue;
    if (missing++ > 0) continue;
    if (r.archive) {
      for (const CachedArchive& c : s.cache)
        if (c.archive == r.archive) first = "the data archive " + CurrentFolder() + "/" + c.path;
      first += " lacks " + r.inner;
    } else {
      std::string inner = path;
      const std::string prefix = parts[0] + "/";
      if (inner.compare(0, prefix.size(), prefix) == 0) inner.erase(0, prefix.size());
      first = "the folder " + CurrentFolder() + "/" + (haveLoose ? loose : parts[0]) + " lacks " + inner;
    }
  }
  if (missing == 0) return true;  // an archive's trouble is said at its first read
  // Said once, by the caller, rather than again at the next read.
  if (!archiveTrouble.empty())
    s.pendingLines.erase(s.pendingLines.begin() + static_cast<std::ptrdiff_t>(linesBefore));
  if (!haveLoose && !archiveTrouble.empty()) {
    reason = archiveTrouble;
    return false;
  }
  reason = first + (missing > 1
                        ? " and " + std::to_string(missing - 1) + " more of the files the game needs to start"
                        : ", which the game needs to start");
  if (!archiveTrouble.empty()) reason = archiveTrouble + "; " + reason;
  return false;
}

bool ReadDataFileWhole(const char* path, std::vector<std::uint8_t>& out) {
  FileLayerState& s = State();
  Resolved r;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    r = Resolve(s, path);
  }
  bool ok = ReadResolved(s, r, path, out);
  PrintPendingLines(s);
  return ok;
}

int OpenDataFile(const char* path, int async) {
  FileLayerState& s = State();
  Resolved r;
  int handle;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    handle = s.files.Create();
    if (handle < 0) {
      // The handle table fills before the table of open streams can, so its line is the one seen.
      PrintDebugText("%sハンドルの数が限界数( %d )に達していて新たなハンドルを作成できません\n", "ファイル",
                     MaxOpenFiles);
      return -1;
    }
    r = Resolve(s, path);
  }
  std::vector<std::uint8_t> bytes;
  bool ok = ReadResolved(s, r, path, bytes);
  {
    std::lock_guard<std::mutex> guard(s.lock);
    OpenFile* file = s.files.Get(handle);
    if (!ok || !file) {
      s.files.Release(handle);
      handle = 0;
    } else {
      file->data = std::move(bytes);
    }
  }
  PrintPendingLines(s);
  return handle;
}

int ReadFileChar(int handle) {
  OpenFile* file = State().files.Get(handle);
  if (!file) return 0;
  if (file->atEnd || file->position >= file->data.size()) {
    file->atEnd = true;
    return -1;
  }
  return static_cast<signed char>(file->data[file->position++]);
}

int CloseDataFile(int handle) {
  FileLayerState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.files.Release(handle) ? 0 : -1;
}

int OpenDataFileCount() {
  FileLayerState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.files.LiveCount();
}

void ConfigureDataArchive() {
  {
    FileLayerState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.gameThread = std::this_thread::get_id();
  }
  SetArchiveExtension("kwb");
  // A player's own archive may use another key than the build's.
  const char* key = std::getenv("VELMORA_ARCHIVE_KEY");
  SetArchiveKey(key ? key : VELMORA_ARCHIVE_KEY_SETTING);
  plat::SetFileReadHook(&ReadHook);
  plat::SetFileReleaseHook(&ReleaseFileHook);
}

// Closes every file and forgets every archive. The archive settings are the build's, so
// they come back as the game sets them at start-up.
void ResetArchiveState() {
  {
    FileLayerState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.files.Clear();
    ForgetArchives(s);
    s.pendingLines.clear();
    s.gameThread = std::this_thread::get_id();
  }
  ConfigureDataArchive();
}
