#include "archive/archive_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "archive/archive_decode.h"

namespace {

using kwbformat::ReadU16;
using kwbformat::ReadU32;

class FileSource final : public ArchiveSource {
 public:
  FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~FileSource() override { ::close(fd_); }
  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) const override {
    if (offset > size_ || count > size_ - offset) return false;
    // pread keeps no shared file position, so readers on other threads never disturb each other.
    while (count > 0) {
      ssize_t n = ::pread(fd_, out, count, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      out += n;
      offset += static_cast<std::uint64_t>(n);
      count -= static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  std::uint64_t size_;
};

class MemorySource final : public ArchiveSource {
 public:
  explicit MemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) const override {
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    if (count) std::memcpy(out, bytes_.data() + offset, count);
    return true;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

bool MagicOk(const std::uint8_t* h) { return h[0] == kwbformat::MagicByte0 && h[1] == kwbformat::MagicByte1; }

// Whether a header that did not open reads as an archive's under some key other than the
// ones tried. The magic, the version, the tables block's offset and the code page lie
// under the key's first four bytes only, and the magic and the version's high byte are
// known, so those fields read whatever the key: a version of 1 to 5, a tables block past
// the header and inside the file, and (versions 4 and 5) a code page number.
bool HeaderFitsAnotherKey(const std::uint8_t* raw, std::size_t count, std::uint64_t fileSize,
                          const kwbformat::WorkingKey& tried, const kwbformat::WorkingKey& fallback) {
  bool fitsAnother = false;
  for (int version = kwbformat::OldestVersion; version <= kwbformat::NewestVersion; ++version) {
    const int headerSize = kwbformat::HeaderSize(version);
    if (count < static_cast<std::size_t>(headerSize)) continue;
    const std::array<std::uint8_t, 4> key = {
        static_cast<std::uint8_t>(raw[0] ^ kwbformat::MagicByte0),
        static_cast<std::uint8_t>(raw[1] ^ kwbformat::MagicByte1),
        static_cast<std::uint8_t>(raw[2] ^ (version & 0xFF)),
        static_cast<std::uint8_t>(raw[3] ^ (version >> 8)),
    };
    auto field = [&](int at) {
      std::uint8_t b[4];
      for (int i = 0; i < 4; ++i) b[i] = raw[at + i] ^ key[static_cast<std::size_t>(i)];
      return ReadU32(b);
    };
    const std::uint64_t tablesOffset = field(12);
    if (tablesOffset < static_cast<std::uint64_t>(headerSize) || tablesOffset >= fileSize) continue;
    if (version >= 4 && field(24) > 0xFFFF) continue;
    // A header the tried key reads is this key's archive, damaged further on.
    if (std::equal(key.begin(), key.end(), tried.begin()) ||
        std::equal(key.begin(), key.end(), fallback.begin()))
      return false;
    fitsAnother = true;
  }
  return fitsAnother;
}

// Where an archive keeps its tables, as its header says, and the tables themselves.
struct ArchiveLayout {
  std::uint32_t codePage = 0;
  std::uint64_t dataArea = 0;
  std::uint64_t tablesOffset = 0;
  std::uint32_t fileTable = 0;
  std::uint32_t dirTable = 0;
  std::vector<std::uint8_t> tables;
};

// The header past its magic and version, and the tables, read as `version`'s under
// `key`: false unless they hold together (every offset inside the file, and a root
// folder without a parent).
bool ReadLayout(const ArchiveSource& source, int version, const kwbformat::WorkingKey& key,
                ArchiveLayout& out) {
  const std::uint64_t fileSize = source.Size();
  const int headerSize = kwbformat::HeaderSize(version);
  std::uint8_t h[kwbformat::HeaderSizeWithCodePage] = {};
  if (!source.ReadAt(4, h + 4, static_cast<std::size_t>(headerSize - 4))) return false;
  kwbformat::ScrambleBytes(h + 4, static_cast<std::size_t>(headerSize - 4), 4, key);

  const std::uint64_t tablesSize = ReadU32(h + 4);
  out.dataArea = ReadU32(h + 8);
  out.tablesOffset = ReadU32(h + 12);
  out.fileTable = ReadU32(h + 16);
  out.dirTable = ReadU32(h + 20);
  out.codePage = version >= 4 ? ReadU32(h + 24) : 0;
  if (out.tablesOffset > fileSize || tablesSize > fileSize - out.tablesOffset) return false;
  if (out.dataArea > fileSize) return false;
  if (out.fileTable > tablesSize) return false;
  if (out.dirTable > tablesSize || tablesSize - out.dirTable < kwbformat::DirRecordSize) return false;

  out.tables.assign(static_cast<std::size_t>(tablesSize), 0);
  if (!source.ReadAt(out.tablesOffset, out.tables.data(), out.tables.size())) return false;
  kwbformat::ScrambleBytes(out.tables.data(), out.tables.size(), version == 5 ? 0 : out.tablesOffset, key);
  // The root has no parent. Anything else there is a key that reads only the header's
  // first bytes right, or damage: either way nothing in the tables can be trusted.
  return ReadU32(out.tables.data() + out.dirTable + 4) == kwbformat::NoParent;
}

// Most output one code byte can stand for: E, c, x, d gives 8195 bytes from 4.
constexpr std::uint64_t MaxExpansionPerCodeByte = 2049;

}  // namespace

std::unique_ptr<ArchiveSource> OpenArchiveFileSource(const std::string& path, std::string* why) {
  // Without O_NONBLOCK a FIFO named like the archive would hold the start-up for good.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (why) *why = "it is not a regular file";
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FileSource>(fd, static_cast<std::uint64_t>(st.st_size));
}

std::unique_ptr<ArchiveSource> MakeMemoryArchiveSource(std::vector<std::uint8_t> bytes) {
  return std::make_unique<MemorySource>(std::move(bytes));
}

std::vector<std::string> SplitArchivePath(std::string_view path, kwbformat::LeadByteRule rule) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (c == '/' || c == '\\') {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
    if (kwbformat::IsLeadByte(static_cast<std::uint8_t>(c), rule) && i + 1 < path.size())
      parts.back() += path[++i];
  }
  return parts;
}

void DataArchive::Close() {
  source_.reset();
  tables_.clear();
  tables_.shrink_to_fit();
  version_ = 0;
}

bool DataArchive::Open(std::unique_ptr<ArchiveSource> source, bool hasKey, std::string_view keyString) {
  Close();
  failure_ = ArchiveFailure::None;
  if (!source) {
    failure_ = ArchiveFailure::CannotRead;
    return false;
  }
  const std::uint64_t fileSize = source->Size();
  std::uint8_t raw[kwbformat::HeaderSizeWithCodePage] = {};
  const std::size_t rawCount = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, sizeof raw));
  if (rawCount < 8) {
    failure_ = ArchiveFailure::NotAnArchive;
    return false;
  }
  if (!source->ReadAt(0, raw, rawCount)) {
    failure_ = ArchiveFailure::CannotRead;
    return false;
  }
  const kwbformat::WorkingKey tried = kwbformat::DeriveArchiveKey(hasKey, keyString);
  const kwbformat::WorkingKey fallback = kwbformat::FallbackArchiveKey();
  // The key whose magic comes out right: the one asked for, else the fallback.
  const kwbformat::WorkingKey* key = nullptr;
  int version = 0;
  for (const kwbformat::WorkingKey* k : {&tried, &fallback}) {
    std::uint8_t h[8];
    std::memcpy(h, raw, sizeof h);
    kwbformat::ScrambleBytes(h, sizeof h, 0, *k);
    if (!MagicOk(h)) continue;
    key = k;
    version = ReadU16(h + 2);
    break;
  }
  ArchiveLayout layout;
  if (key && version >= kwbformat::OldestVersion && version <= kwbformat::NewestVersion) {
    if (ReadLayout(*source, version, *key, layout)) {
      source_ = std::move(source);
      key_ = *key;
      version_ = version;
      codePage_ = layout.codePage;
      rule_ = kwbformat::LeadByteRuleForCodePage(layout.codePage);
      dataArea_ = layout.dataArea;
      tablesOffset_ = layout.tablesOffset;
      fileTable_ = layout.fileTable;
      dirTable_ = layout.dirTable;
      entrySize_ = kwbformat::FileEntrySizeFor(version);
      tables_ = std::move(layout.tables);
      return true;
    }
    // Magic and version read right: this key's archive, damaged further on.
    failure_ = ArchiveFailure::Damaged;
    return false;
  }
  // Everything but the magic and the version reads right under one of the keys: those
  // first bytes are damaged, whatever else they would suggest.
  for (const kwbformat::WorkingKey* k : {&tried, &fallback})
    for (int v = kwbformat::OldestVersion; v <= kwbformat::NewestVersion; ++v)
      if (ReadLayout(*source, v, *k, layout)) {
        failure_ = ArchiveFailure::Damaged;
        return false;
      }
  failure_ = HeaderFitsAnotherKey(raw, rawCount, fileSize, tried, fallback) ? ArchiveFailure::KeyDoesNotFit
                                                                            : ArchiveFailure::NotAnArchive;
  return false;
}

bool DataArchive::ReadDirRecord(std::uint32_t offset, DirRecord& out) const {
  std::uint64_t at = static_cast<std::uint64_t>(dirTable_) + offset;
  if (at > tables_.size() || tables_.size() - at < kwbformat::DirRecordSize) return false;
  const std::uint8_t* r = tables_.data() + at;
  out.parent = ReadU32(r + 4);
  out.count = ReadU32(r + 8);
  out.firstEntry = ReadU32(r + 12);
  return true;
}

bool DataArchive::EntryOffset(const DirRecord& dir, std::uint32_t index, std::uint32_t& out) const {
  std::uint64_t offset =
      static_cast<std::uint64_t>(dir.firstEntry) + static_cast<std::uint64_t>(index) * entrySize_;
  std::uint64_t at = fileTable_ + offset;
  if (at > tables_.size() || tables_.size() - at < static_cast<std::uint64_t>(entrySize_)) return false;
  out = static_cast<std::uint32_t>(offset);
  return true;
}

const std::uint8_t* DataArchive::Entry(std::uint32_t entryOffset) const {
  return tables_.data() + fileTable_ + entryOffset;  // checked by EntryOffset
}

bool DataArchive::EntryMatches(std::uint32_t entryOffset, const kwbformat::NameKey& key,
                               bool wantDirectory) const {
  const std::uint8_t* e = Entry(entryOffset);
  bool isDirectory = (ReadU32(e + 4) & kwbformat::DirectoryAttribute) != 0;
  if (isDirectory != wantDirectory) return false;
  std::uint64_t name = ReadU32(e);
  if (name > tables_.size() || tables_.size() - name < 4) return false;
  const std::uint8_t* n = tables_.data() + name;
  if (ReadU16(n) != key.units || ReadU16(n + 2) != key.parity) return false;
  std::uint64_t keyBytes = static_cast<std::uint64_t>(key.units) * 4;
  if (tables_.size() - name - 4 < keyBytes) return false;
  return std::memcmp(n + 4, key.bytes.data(), static_cast<std::size_t>(keyBytes)) == 0;
}

bool DataArchive::FindInDirectory(const DirRecord& dir, const kwbformat::NameKey& key, bool wantDirectory,
                                  std::uint32_t& entryOffset) const {
  for (std::uint32_t i = 0; i < dir.count; ++i) {
    std::uint32_t offset;
    if (!EntryOffset(dir, i, offset)) return false;  // the count runs past the table: damaged
    if (EntryMatches(offset, key, wantDirectory)) {
      entryOffset = offset;
      return true;
    }
  }
  return false;
}

ArchiveFileInfo DataArchive::InfoOf(const std::uint8_t* e) const {
  ArchiveFileInfo info;
  info.dataOffset = ReadU32(e + 32);
  info.size = ReadU32(e + 36);
  info.storedSize = version_ == 1 ? kwbformat::StoredPlain : ReadU32(e + 40);
  return info;
}

bool DataArchive::FindFile(std::string_view path, ArchiveFileInfo& out) const {
  if (!IsOpen()) return false;
  std::vector<std::string> parts = SplitArchivePath(path, rule_);
  DirRecord root;
  if (!ReadDirRecord(0, root)) return false;
  // Folder records walked on the way, so ".." can go back without trusting parent links.
  std::vector<DirRecord> trail{root};
  kwbformat::NameKey key;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    bool last = i + 1 == parts.size();
    if (part.empty() || part == ".") {
      if (last) return false;  // a trailing separator names a folder
      continue;
    }
    if (part == "..") {
      if (last || trail.size() == 1) return false;
      trail.pop_back();
      continue;
    }
    if (!kwbformat::MakeArchiveNameKey(part, rule_, key)) return false;
    std::uint32_t entry;
    if (!FindInDirectory(trail.back(), key, !last, entry)) return false;
    if (last) {
      out = InfoOf(Entry(entry));
      return true;
    }
    DirRecord next;
    if (!ReadDirRecord(ReadU32(Entry(entry) + 32), next)) return false;
    trail.push_back(next);
  }
  return false;
}

bool DataArchive::ReadFile(const ArchiveFileInfo& file, std::vector<std::uint8_t>& out) const {
  out.clear();
  if (!IsOpen() || file.size > MaxArchiveEntrySize) return false;
  const std::uint64_t fileSize = source_->Size();
  const std::uint64_t at = dataArea_ + file.dataOffset;
  if (!file.compressed()) {
    if (at > fileSize || file.size > fileSize - at) return false;
    out.resize(file.size);
    if (!source_->ReadAt(at, out.data(), out.size())) {
      out.clear();
      return false;
    }
    kwbformat::ScrambleBytes(out.data(), out.size(), version_ == 5 ? file.size : at, key_);
    return true;
  }
  const std::uint64_t stored = file.storedSize;
  if (stored < kwbformat::CompressedHeaderSize || at > fileSize || stored > fileSize - at) return false;
  if (file.size > (stored - kwbformat::CompressedHeaderSize) * MaxExpansionPerCodeByte) return false;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(stored));
  if (!source_->ReadAt(at, block.data(), block.size())) return false;
  kwbformat::ScrambleBytes(block.data(), block.size(), version_ == 5 ? file.size : at, key_);
  // The block's own header must agree with the table entry, or the sizes cannot be trusted.
  if (ReadU32(block.data()) != file.size || ReadU32(block.data() + 4) != file.storedSize) return false;
  out.resize(file.size);
  if (DecodeArchiveData(block.data(), block.size(), out.data(), out.size()) !=
      static_cast<std::int64_t>(file.size)) {
    out.clear();
    return false;
  }
  return true;
}

bool DataArchive::EntryName(std::uint32_t entryOffset, std::string& name) const {
  std::uint64_t at = ReadU32(Entry(entryOffset));
  if (at > tables_.size() || tables_.size() - at < 4) return false;
  std::uint64_t start = at + 4 + static_cast<std::uint64_t>(ReadU16(tables_.data() + at)) * 4;
  if (start >= tables_.size()) return false;
  const void* end = std::memchr(tables_.data() + start, 0, tables_.size() - start);
  if (!end) return false;
  name.assign(reinterpret_cast<const char*>(tables_.data() + start),
              static_cast<const char*>(end) - reinterpret_cast<const char*>(tables_.data() + start));
  return true;
}

bool DataArchive::Walk(const DirRecord& dir, const std::string& prefix, int depth,
                       const std::function<void(const std::string&, const ArchiveFileInfo&)>& visit,
                       long long& budget) const {
  // Depth and an overall budget stop a damaged archive whose folders loop into themselves.
  constexpr int MaxDepth = 64;
  bool whole = true;
  for (std::uint32_t i = 0; i < dir.count; ++i) {
    if (--budget < 0) return false;
    std::uint32_t offset;
    if (!EntryOffset(dir, i, offset)) return false;
    std::string name;
    if (!EntryName(offset, name)) {
      whole = false;
      continue;
    }
    const std::uint8_t* e = Entry(offset);
    if (ReadU32(e + 4) & kwbformat::DirectoryAttribute) {
      DirRecord child;
      if (depth >= MaxDepth || !ReadDirRecord(ReadU32(e + 32), child)) {
        whole = false;
        continue;
      }
      whole = Walk(child, prefix + name + "/", depth + 1, visit, budget) && whole;
    } else {
      visit(prefix + name, InfoOf(e));
    }
  }
  return whole;
}

bool DataArchive::ForEachFile(
    const std::function<void(const std::string&, const ArchiveFileInfo&)>& visit) const {
  DirRecord root;
  if (!IsOpen() || !ReadDirRecord(0, root)) return false;
  long long budget = static_cast<long long>(tables_.size() / static_cast<std::size_t>(entrySize_)) + 1;
  return Walk(root, "", 0, visit, budget);
}
