// Lays out and scrambles an archive: header, data area (each file's stored bytes back to
// back), then the tables block (names, file entries, directory records).
#include "kwbwriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "archive/archive_format.h"

namespace kwb {
namespace {

namespace fs = std::filesystem;
using kwbformat::WriteU16;
using kwbformat::WriteU32;

// One folder-tree node, for a file or a folder, built from the input paths before any bytes are
// laid out.
struct Node {
  std::string name;  // original case
  // Siblings are found and sorted by this key, never by the name, so two names with the same key
  // clash.
  std::string key;   // name key bytes, for ordering and duplicate checks
  bool isDirectory = false;
  int input = -1;  // index into the files (files only)
  int parent = -1;
  std::vector<int> children;
  // Position in the file entry table, set in the ordering pass; entry 0 is the root.
  int entryIndex = 0;
  // While the tree is built, this indexes byKey; the ordering pass then overwrites it with the
  // directory record index; both are 0 for the root.
  int dirRecord = 0;  // directories only
};

// Splits at '/' and '\' without cutting a double-byte character whose second byte is '\'.
bool SplitPath(const std::string& path, kwbformat::LeadByteRule rule, std::vector<std::string>& parts,
               std::string& error) {
  // Fills parts and checks each one, returning false with error set at the first bad part.
  parts.clear();
  std::string current;
  // Running to path.size() treats the end as a separator, so the last part is pushed; a leading,
  // trailing or doubled separator gives an empty part, refused below.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      parts.push_back(current);
      current.clear();
      continue;
    }
    std::uint8_t b = static_cast<std::uint8_t>(path[i]);
    // A lead byte takes the next byte with it, untested, so '\' as a second byte stays inside the
    // name; a lead byte that is the last byte is kept alone.
    if (kwbformat::IsLeadByte(b, rule) && i + 1 < path.size()) {
      current += path[i];
      current += path[++i];
      continue;
    }
    current += path[i];
  }
  for (const std::string& part : parts) {
    if (part.empty() || part == "." || part == "..") {
      error = "bad path in archive: \"" + path + "\" (empty, \".\" or \"..\" component)";
      return false;
    }
    for (char c : part) {
      std::uint8_t b = static_cast<std::uint8_t>(c);
      // The bytes of double-byte characters go through the same test, so a second byte below 0x20
      // or equal to ':' is refused as well.
      if (b < 0x20 || b == 0x7F || c == ':') {
        error = "bad path in archive: \"" + path + "\" (control byte or ':')";
        return false;
      }
    }
  }
  return true;
}

void Append(std::vector<std::uint8_t>& out, const std::uint8_t* p, std::size_t n) {
  out.insert(out.end(), p, p + n);
}

}  // namespace

// Builds the whole archive in out. Every failure returns before out is sized, so on false out is
// empty and error says why.
bool BuildArchive(const std::vector<ArchiveInput>& files, const WriterOptions& options,
                  std::vector<std::uint8_t>& out, std::string& error) {
  out.clear();
  const int version = options.version;
  if (version < kwbformat::OldestVersion || version > kwbformat::NewestVersion) {
    error = "archive version must be 1 to 5";
    return false;
  }
  // An absent key means an archive without a key; a present but empty one is refused.
  if (options.key && options.key->empty()) {
    error = "the key must not be empty (leave it out for an archive without a key)";
    return false;
  }
  // Before version 4 the header has no code-page field, so names are split and keyed as for code
  // page 0.
  const std::uint32_t codePage = version >= 4 ? options.codePage : 0;
  const kwbformat::LeadByteRule rule = kwbformat::LeadByteRuleForCodePage(codePage);

  // The folder tree, with one node per file and per folder; node 0 is the root.
  std::vector<Node> nodes(1);
  nodes[0].isDirectory = true;
  // One map per folder, indexed by the folder's dirRecord, from name key to node index; byKey[0]
  // is the root's.
  std::vector<std::map<std::string, int>> byKey(1);
  std::vector<std::string> parts;
  for (std::size_t f = 0; f < files.size(); ++f) {
    if (!SplitPath(files[f].path, rule, parts, error)) return false;
    int dir = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      kwbformat::NameKey key;
      if (!kwbformat::MakeArchiveNameKey(parts[p], rule, key)) {
        error = "name too long: \"" + files[f].path + "\"";
        return false;
      }
      std::string keyText(reinterpret_cast<const char*>(key.bytes.data()),
                          static_cast<std::size_t>(key.length));
      bool last = p + 1 == parts.size();
      auto found =
          byKey[static_cast<std::size_t>(nodes[static_cast<std::size_t>(dir)].dirRecord)].find(keyText);
      if (found != byKey[static_cast<std::size_t>(nodes[static_cast<std::size_t>(dir)].dirRecord)].end()) {
        const Node& existing = nodes[static_cast<std::size_t>(found->second)];
        // A clash is an error when this part is the file name, or when it names an existing file
        // that would have to be a folder: "a" then "a/b" fails here, and so does "a/b" then "a".
        if (last || !existing.isDirectory) {
          error = "two entries share a name (letter case does not count): \"" + files[f].path + "\"";
          return false;
        }
        // An existing folder is shared, so "a/x" and "a/y" both go under the one node for a.
        dir = found->second;
        continue;
      }
      Node node;
      node.name = parts[p];
      node.key = keyText;
      node.isDirectory = !last;
      node.input = last ? static_cast<int>(f) : -1;
      node.parent = dir;
      int index = static_cast<int>(nodes.size());
      if (!last) {
        node.dirRecord = static_cast<int>(byKey.size());
        byKey.emplace_back();
      }
      byKey[static_cast<std::size_t>(nodes[static_cast<std::size_t>(dir)].dirRecord)][keyText] = index;
      nodes[static_cast<std::size_t>(dir)].children.push_back(index);
      nodes.push_back(std::move(node));
      // A new folder becomes the current one for the next part; after a file name the loop ends.
      if (!last) dir = index;
    }
  }

  // Entries: the root first, then each folder's children together, folders in the order
  // they are met; directory records in the same order.
  std::vector<int> dirOrder{0};
  std::vector<int> entryOrder{0};
  nodes[0].entryIndex = 0;
  nodes[0].dirRecord = 0;
  // dirOrder grows while it is walked, so each folder is reached after its parent, and all
  // children of one folder take consecutive entry indices, which the record's first-child offset
  // and count depend on.
  for (std::size_t k = 0; k < dirOrder.size(); ++k) {
    Node& dir = nodes[static_cast<std::size_t>(dirOrder[k])];
    // Sorting by key bytes fixes each folder's entry order whatever order the input came in.
    std::sort(dir.children.begin(), dir.children.end(), [&](int a, int b) {
      return nodes[static_cast<std::size_t>(a)].key < nodes[static_cast<std::size_t>(b)].key;
    });
    for (int child : dir.children) {
      Node& c = nodes[static_cast<std::size_t>(child)];
      c.entryIndex = static_cast<int>(entryOrder.size());
      entryOrder.push_back(child);
      if (c.isDirectory) {
        // From here on dirRecord is the record's index in dirOrder, no longer an index into byKey.
        c.dirRecord = static_cast<int>(dirOrder.size());
        dirOrder.push_back(child);
      }
    }
  }

  const int headerSize = kwbformat::HeaderSize(version);
  const int entrySize = kwbformat::FileEntrySizeFor(version);
  // Version 1 archives store every file plain, whatever options.compress says.
  const bool mayCompress = options.compress && version >= 2;

  // Data area: stored bytes of each file in entry order.
  struct Stored {
    std::uint64_t offset = 0;
    // StoredPlain marks a file kept uncompressed; otherwise this holds the compressed block's
    // length.
    std::uint32_t storedSize = kwbformat::StoredPlain;
    std::vector<std::uint8_t> block;  // the compressed block when that is smaller
  };
  std::vector<Stored> stored(nodes.size());
  std::uint64_t dataSize = 0;
  constexpr std::uint64_t Limit = 0xFFFFFFFFull;
  for (int index : entryOrder) {
    const Node& n = nodes[static_cast<std::size_t>(index)];
    if (n.isDirectory) continue;
    const std::vector<std::uint8_t>& bytes = files[static_cast<std::size_t>(n.input)].bytes;
    // Sizes go in 32-bit fields, and 0xFFFFFFFF itself is refused as well.
    if (bytes.size() >= Limit) {
      error = "file too large for an archive: \"" + files[static_cast<std::size_t>(n.input)].path + "\"";
      return false;
    }
    Stored& s = stored[static_cast<std::size_t>(index)];
    // offset counts from the start of the data area, just after the header.
    s.offset = dataSize;
    // The compressor's positions are 32-bit; a file past 1 GiB is stored plain.
    if (mayCompress && !bytes.empty() && bytes.size() < (std::size_t{1} << 30)) {
      std::vector<std::uint8_t> block = CompressBlock(bytes.data(), bytes.size());
      // The block is kept only when strictly smaller: a 100-byte file whose block is also 100
      // bytes is stored plain.
      if (block.size() < bytes.size()) {
        s.storedSize = static_cast<std::uint32_t>(block.size());
        s.block = std::move(block);
      }
    }
    dataSize += s.storedSize == kwbformat::StoredPlain ? bytes.size() : s.block.size();
  }

  // Tables block: names, then file entries, then directory records.
  std::vector<std::uint8_t> tables;
  std::vector<std::uint32_t> nameOffset(nodes.size());
  for (int index : entryOrder) {
    const Node& n = nodes[static_cast<std::size_t>(index)];
    kwbformat::NameKey key;
    // The result goes unchecked here: each input name already passed this call while the tree was
    // built.
    kwbformat::MakeArchiveNameKey(n.name, rule, key);
    nameOffset[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(tables.size());
    std::uint8_t head[4];
    // Name record: key units and parity, the key at 4 bytes per unit, the name as given with a
    // closing zero, padded to a multiple of 4.
    WriteU16(head, key.units);
    WriteU16(head + 2, key.parity);
    Append(tables, head, 4);
    Append(tables, key.bytes.data(), static_cast<std::size_t>(key.units) * 4);
    Append(tables, reinterpret_cast<const std::uint8_t*>(n.name.data()), n.name.size());
    tables.push_back(0);
    while (tables.size() % 4) tables.push_back(0);
  }
  // Like the directory table offset, this is relative to the start of the tables block.
  const std::uint32_t fileTableOffset = static_cast<std::uint32_t>(tables.size());
  for (int index : entryOrder) {
    const Node& n = nodes[static_cast<std::size_t>(index)];
    std::vector<std::uint8_t> e(static_cast<std::size_t>(entrySize), 0);
    WriteU32(&e[0], nameOffset[static_cast<std::size_t>(index)]);
    // Bytes 8 to 31 stay zero; a stored-size field at byte 40 exists only in entries longer than
    // 40 bytes.
    WriteU32(&e[4], n.isDirectory ? kwbformat::DirectoryAttribute : kwbformat::PlainFileAttribute);
    if (n.isDirectory) {
      // A folder's entry points to its directory record by byte offset within the directory table.
      WriteU32(&e[32], static_cast<std::uint32_t>(n.dirRecord * kwbformat::DirRecordSize));
      if (entrySize > 40) WriteU32(&e[40], kwbformat::StoredPlain);
    } else {
      const Stored& s = stored[static_cast<std::size_t>(index)];
      WriteU32(&e[32], static_cast<std::uint32_t>(s.offset));
      // The original size; the stored size beside it is what the data area holds.
      WriteU32(&e[36], static_cast<std::uint32_t>(files[static_cast<std::size_t>(n.input)].bytes.size()));
      if (entrySize > 40) WriteU32(&e[40], s.storedSize);
    }
    Append(tables, e.data(), e.size());
  }
  const std::uint32_t dirTableOffset = static_cast<std::uint32_t>(tables.size());
  for (int index : dirOrder) {
    const Node& n = nodes[static_cast<std::size_t>(index)];
    std::uint8_t r[kwbformat::DirRecordSize] = {};
    // Record: byte offset of the folder's own entry, its parent's record offset (NoParent for the
    // root), the child count, and the first child's entry offset, or 0 with no children.
    WriteU32(r, static_cast<std::uint32_t>(n.entryIndex * entrySize));
    WriteU32(r + 4, n.parent < 0
                        ? kwbformat::NoParent
                        : static_cast<std::uint32_t>(nodes[static_cast<std::size_t>(n.parent)].dirRecord *
                                                     kwbformat::DirRecordSize));
    WriteU32(r + 8, static_cast<std::uint32_t>(n.children.size()));
    // Children were sorted in the ordering pass, so front() is the child with the lowest entry
    // index.
    WriteU32(r + 12, n.children.empty()
                         ? 0u
                         : static_cast<std::uint32_t>(
                               nodes[static_cast<std::size_t>(n.children.front())].entryIndex * entrySize));
    Append(tables, r, sizeof r);
  }

  const std::uint64_t tablesOffset = static_cast<std::uint64_t>(headerSize) + dataSize;
  // Every header offset and size is a 32-bit field, so the whole archive must stay within
  // 0xFFFFFFFF bytes.
  if (tablesOffset + tables.size() > Limit) {
    error = "archive would pass 4 GiB";
    return false;
  }

  const kwbformat::WorkingKey key =
      kwbformat::DeriveArchiveKey(options.key.has_value(), options.key.value_or(""));
  out.resize(static_cast<std::size_t>(tablesOffset + tables.size()));
  std::uint8_t* header = out.data();
  header[0] = kwbformat::MagicByte0;
  header[1] = kwbformat::MagicByte1;
  WriteU16(header + 2, static_cast<std::uint16_t>(version));
  // Header: magic, version, tables size, header size, tables offset, file and directory table
  // offsets within the tables, and from version 4 the code page.
  WriteU32(header + 4, static_cast<std::uint32_t>(tables.size()));
  WriteU32(header + 8, static_cast<std::uint32_t>(headerSize));
  WriteU32(header + 12, static_cast<std::uint32_t>(tablesOffset));
  WriteU32(header + 16, fileTableOffset);
  WriteU32(header + 20, dirTableOffset);
  if (version >= 4) WriteU32(header + 24, codePage);
  // The header is scrambled at position 0, after all its fields are written.
  kwbformat::ScrambleBytes(header, static_cast<std::size_t>(headerSize), 0, key);

  for (int index : entryOrder) {
    const Node& n = nodes[static_cast<std::size_t>(index)];
    if (n.isDirectory) continue;
    const Stored& s = stored[static_cast<std::size_t>(index)];
    const std::vector<std::uint8_t>& bytes = files[static_cast<std::size_t>(n.input)].bytes;
    const std::vector<std::uint8_t>& source = s.storedSize == kwbformat::StoredPlain ? bytes : s.block;
    std::uint64_t at = static_cast<std::uint64_t>(headerSize) + s.offset;
    // Empty files take no data bytes, so nothing is copied or scrambled for them.
    if (source.empty()) continue;
    std::copy(source.begin(), source.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    // Version 5 keys a file's bytes by its size, so equal files scramble alike anywhere.
    std::uint64_t keyPosition = version == 5 ? bytes.size() : at;
    // Other versions use the file's absolute offset, so the same bytes scramble differently at
    // each place; under version 5 the position is the original size even when a compressed block
    // is stored.
    kwbformat::ScrambleBytes(out.data() + at, source.size(), keyPosition, key);
  }

  std::copy(tables.begin(), tables.end(), out.begin() + static_cast<std::ptrdiff_t>(tablesOffset));
  // Version 5 scrambles the tables from position 0, the other versions from their offset in the
  // file.
  kwbformat::ScrambleBytes(out.data() + tablesOffset, tables.size(), version == 5 ? 0 : tablesOffset, key);
  return true;
}

bool WriteArchive(const std::vector<ArchiveInput>& files, const std::string& outPath,
                  const WriterOptions& options, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!BuildArchive(files, options, bytes, error)) return false;
  // The archive is written under a temporary name and then renamed, so outPath changes only once
  // every byte has been written.
  const std::string temporary = outPath + ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot write " + temporary;
      return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.flush();
    if (!f) {
      error = "write failed: " + temporary;
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code ec;
  // A failed rename removes the temporary file and reports the system's reason.
  fs::rename(temporary, outPath, ec);
  if (ec) {
    error = "cannot rename " + temporary + " to " + outPath + ": " + ec.message();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Collects every regular file under dir, with its path relative to dir and its whole contents, and
// returns false with error set at the first failure.
bool CollectDirectory(const std::string& dir, std::vector<ArchiveInput>& files, std::string& error) {
  files.clear();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = "not a folder: " + dir;
    return false;
  }
  const fs::path base(dir);
  std::vector<fs::path> paths;
  for (fs::recursive_directory_iterator it(base, fs::directory_options::none, ec), end; !ec && it != end;
       it.increment(ec)) {
    // Links are skipped: an archive holds what is inside the folder, nothing it points to.
    if (it->is_symlink(ec)) {
      // A linked folder is neither packed nor descended into.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    // Only regular files are collected, so an empty folder leaves no node in the archive.
    if (it->is_regular_file(ec)) paths.push_back(it->path());
  }
  // ec is shared by the iterator and the checks, so an error at any entry ends the walk and is
  // reported here.
  if (ec) {
    error = "cannot list " + dir + ": " + ec.message();
    return false;
  }
  // Sorting makes the input order the same on every run, whatever order the file system lists
  // entries in.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    ArchiveInput input;
    // generic_string writes '/' separators, which SplitPath splits on.
    input.path = p.lexically_relative(base).generic_string();
    std::ifstream f(p, std::ios::binary);
    if (!f) {
      error = "cannot read " + p.string();
      return false;
    }
    input.bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // A read error while copying the contents is reported the same way as a file that cannot be
    // opened.
    if (f.bad()) {
      error = "cannot read " + p.string();
      return false;
    }
    files.push_back(std::move(input));
  }
  return true;
}

bool PackDirectory(const std::string& dir, const std::string& outPath, const WriterOptions& options,
                   std::string& error) {
  std::vector<ArchiveInput> files;
  // Collects and writes in one step, without kwbtool's folder-name note or its read-back check.
  if (!CollectDirectory(dir, files, error)) return false;
  return WriteArchive(files, outPath, options, error);
}

}  // namespace kwb
