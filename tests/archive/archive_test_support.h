// Small helpers shared by the archive tests: byte buffers and a hand-laid archive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace archive_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Working key of the key string "ABCDE" and of no key, as the format fixes them.
inline const Bytes KeyAbcde = {0x47, 0xA6, 0xF8, 0x03, 0x26, 0xE8, 0x82, 0x8F, 0xC6, 0x61, 0xB1, 0x65};
inline const Bytes KeyNone = {0x4E, 0x9A, 0x59, 0x0F, 0xA6, 0xC9, 0x9C, 0x5F, 0xDE, 0x21, 0x21, 0x6A};

inline void Xor(Bytes& b, std::size_t from, std::size_t count, std::uint64_t position, const Bytes& key) {
  for (std::size_t i = 0; i < count; ++i) b[from + i] ^= key[(position + i) % 12];
}

inline void PutU16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// An archive laid out by hand from the format's tables, not by the writer:
//   Hello.txt        "Hi!\n", stored plain
//   Dir/abc.csv      "abcabcabca", stored as the documented 15-byte compressed block
// (version 1: abc.csv stored plain, as that version cannot compress).
// Offsets of the fields, so that tests can damage them before scrambling.
struct HandArchive {
  Bytes plain;  // before scrambling
  int version = 5;
  std::size_t headerSize = 28, entrySize = 44, tablesOffset = 0, fileTable = 0, dirTable = 0;
  std::size_t helloEntry = 0, dirEntry = 0, abcEntry = 0, abcData = 0;  // absolute file offsets
  std::size_t rootRecord = 0, dirRecord = 0, helloName = 0;
};

inline HandArchive LayOutHandArchive(int version) {
  HandArchive a;
  a.version = version;
  a.headerSize = version >= 4 ? 28 : 24;
  a.entrySize = version == 1 ? 40 : 44;
  const Bytes hello = Text("Hi!\n");
  const Bytes abcPacked = {0x0A, 0, 0, 0, 0x0F, 0, 0, 0, 0xFF, 0x61, 0x62, 0x63, 0xFF, 0x18, 0x02};
  const Bytes abcPlain = Text("abcabcabca");
  const Bytes& abcStored = version == 1 ? abcPlain : abcPacked;

  Bytes& b = a.plain;
  b.assign(a.headerSize, 0);
  const std::size_t dataArea = b.size();
  b.insert(b.end(), hello.begin(), hello.end());
  a.abcData = b.size();
  b.insert(b.end(), abcStored.begin(), abcStored.end());
  a.tablesOffset = b.size();

  // Name table: L, parity, the upper-cased key padded with 1-4 NULs, the name as stored.
  Bytes names;
  auto addName = [&](const std::string& key, const std::string& name) {
    std::size_t at = names.size();
    std::size_t units = (key.size() + 4) / 4;
    std::uint16_t parity = 0;
    for (unsigned char c : key) parity = static_cast<std::uint16_t>(parity + c);
    Bytes e(4 + units * 4, 0);
    PutU16(e, 0, static_cast<std::uint16_t>(units));
    PutU16(e, 2, parity);
    for (std::size_t i = 0; i < key.size(); ++i) e[4 + i] = static_cast<std::uint8_t>(key[i]);
    e.insert(e.end(), name.begin(), name.end());
    e.push_back(0);
    names.insert(names.end(), e.begin(), e.end());
    while (names.size() % 4) names.push_back(0);
    return static_cast<std::uint32_t>(at);
  };
  std::uint32_t rootName = addName("", "");
  std::uint32_t helloName = addName("HELLO.TXT", "Hello.txt");
  std::uint32_t dirName = addName("DIR", "Dir");
  std::uint32_t abcName = addName("ABC.CSV", "abc.csv");
  a.helloName = a.tablesOffset + helloName;

  const std::size_t es = a.entrySize;
  Bytes files(4 * es, 0);
  auto entry = [&](int i, std::uint32_t name, std::uint32_t attributes, std::uint32_t at, std::uint32_t size,
                   std::uint32_t stored) {
    PutU32(files, i * es + 0, name);
    PutU32(files, i * es + 4, attributes);
    PutU32(files, i * es + 32, at);
    PutU32(files, i * es + 36, size);
    if (es == 44) PutU32(files, i * es + 40, stored);
  };
  entry(0, rootName, 0x10, 0, 0, 0xFFFFFFFF);   // root, record 0
  entry(1, helloName, 0x20, 0, 4, 0xFFFFFFFF);  // data offset 0
  entry(2, dirName, 0x10, 16, 0, 0xFFFFFFFF);   // record at 16
  entry(3, abcName, 0x20, static_cast<std::uint32_t>(a.abcData - dataArea), 10,
        version == 1 ? 0xFFFFFFFF : static_cast<std::uint32_t>(abcStored.size()));

  Bytes dirs(32, 0);
  PutU32(dirs, 0, 0);
  PutU32(dirs, 4, 0xFFFFFFFF);
  PutU32(dirs, 8, 2);
  PutU32(dirs, 12, static_cast<std::uint32_t>(es));
  PutU32(dirs, 16, static_cast<std::uint32_t>(2 * es));
  PutU32(dirs, 20, 0);
  PutU32(dirs, 24, 1);
  PutU32(dirs, 28, static_cast<std::uint32_t>(3 * es));

  const std::size_t fileTable = names.size();
  const std::size_t dirTable = fileTable + files.size();
  a.fileTable = a.tablesOffset + fileTable;
  a.dirTable = a.tablesOffset + dirTable;
  a.helloEntry = a.fileTable + es;
  a.dirEntry = a.fileTable + 2 * es;
  a.abcEntry = a.fileTable + 3 * es;
  a.rootRecord = a.dirTable;
  a.dirRecord = a.dirTable + 16;
  b.insert(b.end(), names.begin(), names.end());
  b.insert(b.end(), files.begin(), files.end());
  b.insert(b.end(), dirs.begin(), dirs.end());

  b[0] = 'D';
  b[1] = 'X';
  PutU16(b, 2, static_cast<std::uint16_t>(version));
  PutU32(b, 4, static_cast<std::uint32_t>(b.size() - a.tablesOffset));
  PutU32(b, 8, static_cast<std::uint32_t>(dataArea));
  PutU32(b, 12, static_cast<std::uint32_t>(a.tablesOffset));
  PutU32(b, 16, static_cast<std::uint32_t>(fileTable));
  PutU32(b, 20, static_cast<std::uint32_t>(dirTable));
  if (version >= 4) PutU32(b, 24, 932);
  return a;
}

// Scrambles the laid-out bytes by the version's key positions.
inline Bytes ScrambleHandArchive(const HandArchive& a, const Bytes& key) {
  Bytes b = a.plain;
  const std::size_t dataArea = a.headerSize;
  Xor(b, 0, a.headerSize, 0, key);
  if (a.version == 5) {
    Xor(b, dataArea, 4, 4, key);                                // Hello.txt: its size
    Xor(b, a.abcData, a.tablesOffset - a.abcData, 10, key);     // abc.csv: its size
    Xor(b, a.tablesOffset, b.size() - a.tablesOffset, 0, key);  // tables from position 0
  } else {
    Xor(b, dataArea, b.size() - dataArea, dataArea, key);  // everything by file offset
  }
  return b;
}

}  // namespace archive_test
