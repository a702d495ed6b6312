// Reading the data archive: header and tables, lookup of a path inside it, and a file's
// bytes (unscrambled, decoded). Every offset and size from the file is checked before
// use, so a damaged archive fails to open or its bad entries fail to read.
// An open archive is only read, so several threads may read files from it at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_format.h"

// Where the archive's bytes come from: the archive file, or a copy in memory.
class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  virtual std::uint64_t Size() const = 0;
  // All `count` bytes at `offset`, or false (a short read is a failure).
  virtual bool ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) const = 0;
};

// nullptr when the file cannot be opened or is no regular file; `why` then says which,
// in the system's words.
std::unique_ptr<ArchiveSource> OpenArchiveFileSource(const std::string& path, std::string* why = nullptr);
std::unique_ptr<ArchiveSource> MakeMemoryArchiveSource(std::vector<std::uint8_t> bytes);

// A file's entry, as the tables give it.
struct ArchiveFileInfo {
  std::uint32_t dataOffset = 0;  // within the data area
  std::uint32_t size = 0;        // decoded size
  std::uint32_t storedSize = kwbformat::StoredPlain;
  bool compressed() const { return storedSize != kwbformat::StoredPlain; }
};

// The most a single file may decode to: a damaged size never asks for more memory.
inline constexpr std::uint64_t MaxArchiveEntrySize = 512ull << 20;

// Why an archive did not open, told from its header alone.
enum class ArchiveFailure {
  None,
  CannotRead,     // no source, or its bytes could not be read
  NotAnArchive,   // under no key does it read as one
  KeyDoesNotFit,  // an archive, scrambled with another key
  Damaged,        // this key's archive, but its header or tables do not hold together
};

class DataArchive {
 public:
  // Opens with the working key of keyString (or the no-key key), falling back to the
  // fallback key when the magic does not come out right. false: nothing stays open.
  bool Open(std::unique_ptr<ArchiveSource> source, bool hasKey, std::string_view keyString);
  // After an Open that failed: why.
  ArchiveFailure Failure() const { return failure_; }
  bool KeyDidNotFit() const { return failure_ == ArchiveFailure::KeyDoesNotFit; }
  bool IsOpen() const { return source_ != nullptr; }
  void Close();

  int Version() const { return version_; }
  std::uint32_t CodePage() const { return codePage_; }

  // A path inside the archive, components separated by '\' or '/', any letter case.
  // Only files match: a folder's path finds nothing, as does a missing folder.
  bool FindFile(std::string_view path, ArchiveFileInfo& out) const;
  // The file's bytes. false for a damaged entry.
  bool ReadFile(const ArchiveFileInfo& file, std::vector<std::uint8_t>& out) const;

  // Every file with its path ('/'-separated, the stored case), folders walked in order.
  // Stops at a damaged folder record; returns false when something was skipped.
  bool ForEachFile(const std::function<void(const std::string&, const ArchiveFileInfo&)>& visit) const;

 private:
  struct DirRecord {
    std::uint32_t parent = 0;
    std::uint32_t count = 0;
    std::uint32_t firstEntry = 0;
  };
  bool ReadDirRecord(std::uint32_t offset, DirRecord& out) const;
  // Entry `index` of a folder: offset of the entry within the file table, or false.
  bool EntryOffset(const DirRecord& dir, std::uint32_t index, std::uint32_t& out) const;
  bool EntryMatches(std::uint32_t entryOffset, const kwbformat::NameKey& key, bool wantDirectory) const;
  bool FindInDirectory(const DirRecord& dir, const kwbformat::NameKey& key, bool wantDirectory,
                       std::uint32_t& entryOffset) const;
  const std::uint8_t* Entry(std::uint32_t entryOffset) const;
  bool EntryName(std::uint32_t entryOffset, std::string& name) const;
  ArchiveFileInfo InfoOf(const std::uint8_t* entry) const;
  bool Walk(const DirRecord& dir, const std::string& prefix, int depth,
            const std::function<void(const std::string&, const ArchiveFileInfo&)>& visit,
            long long& budget) const;

  std::unique_ptr<ArchiveSource> source_;
  kwbformat::WorkingKey key_{};
  int version_ = 0;
  std::uint32_t codePage_ = 0;
  kwbformat::LeadByteRule rule_ = kwbformat::LeadByteRule::ShiftJis;
  std::uint64_t dataArea_ = 0;
  std::uint64_t tablesOffset_ = 0;
  std::uint32_t fileTable_ = 0;
  std::uint32_t dirTable_ = 0;
  int entrySize_ = kwbformat::FileEntrySize;
  std::vector<std::uint8_t> tables_;
  ArchiveFailure failure_ = ArchiveFailure::None;
};

// Splits a path at '\' and '/' without cutting a double-byte character in two.
std::vector<std::string> SplitArchivePath(std::string_view path, kwbformat::LeadByteRule rule);
