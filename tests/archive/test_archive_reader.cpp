#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive_test_support.h"
#include "core/game_reset.h"
#include "kwbwriter.h"

namespace {

using namespace archive_test;

bool OpenBytes(DataArchive& archive, const Bytes& bytes, const char* key) {
  return archive.Open(MakeMemoryArchiveSource(bytes), key != nullptr, key ? key : "");
}

// The file's bytes, or "<missing>" / "<damaged>".
std::string ReadText(const DataArchive& archive, const std::string& path) {
  ArchiveFileInfo info;
  if (!archive.FindFile(path, info)) return "<missing>";
  Bytes out;
  if (!archive.ReadFile(info, out)) return "<damaged>";
  return std::string(out.begin(), out.end());
}

TEST(ArchiveKey, WorkingKeysMatchTheFixedVectors) {
  ResetGameState();
  auto abcde = kwbformat::DeriveArchiveKey(true, "ABCDE");
  auto none = kwbformat::DeriveArchiveKey(false, "");
  EXPECT_EQ(Bytes(abcde.begin(), abcde.end()), KeyAbcde);
  EXPECT_EQ(Bytes(none.begin(), none.end()), KeyNone);
  // An empty key string is no key; only the first 12 characters count; case counts.
  EXPECT_EQ(kwbformat::DeriveArchiveKey(true, ""), none);
  EXPECT_EQ(kwbformat::DeriveArchiveKey(true, "ABCDEFGHIJKLxyz"),
            kwbformat::DeriveArchiveKey(true, "ABCDEFGHIJKL"));
  EXPECT_NE(kwbformat::DeriveArchiveKey(true, "ABCDEFGHIJKL"),
            kwbformat::DeriveArchiveKey(true, "ABCDEFGHIJK"));
  EXPECT_NE(kwbformat::DeriveArchiveKey(true, "abcde"), abcde);
  // The fallback key takes no transform.
  auto fallback = kwbformat::FallbackArchiveKey();
  EXPECT_EQ(Bytes(fallback.begin(), fallback.end()), Bytes(12, 0x6B));
}

TEST(ArchiveNameKey, LengthParityAndFolding) {
  ResetGameState();
  struct Case {
    std::string name;
    int units;
    std::string key;
  };
  const Case cases[] = {
      {"", 1, ""},
      {"a", 1, "A"},
      {"abc", 1, "ABC"},
      {"abcd", 2, "ABCD"},  // a whole four NULs follow a multiple of four
      {"Enemy01Anime.csv", 5, "ENEMY01ANIME.CSV"},
      {"\x83\x5C.txt", 2, "\x83\x5C.TXT"},  // a double-byte character whose second byte is '\'
      {"\x83\x61z", 1, "\x83\x61Z"},        // trail byte 'a' is not folded
      {"\xB2\xD9\xD2", 1, "\xB2\xD9\xD2"},  // half-width kana are single bytes, kept
      {"dir/rest", 1, "DIR"},               // one component only
      {"\x81\x5C", 1, "\x81\x5C"},          // the first and last lead bytes of each range
      {"\x9F\x5C", 1, "\x9F\x5C"},
      {"\xE0\x5C", 1, "\xE0\x5C"},
      {"\xFC\x5C", 1, "\xFC\x5C"},
      {"\x80\x61", 1, "\x80\x41"},  // the bytes beside them lead nothing: 'a' is folded
      {"\xA0\x61", 1, "\xA0\x41"},
      {"\xDF\x61", 1, "\xDF\x41"},
      {"\xFD\x61", 1, "\xFD\x41"},
  };
  for (const Case& c : cases) {
    kwbformat::NameKey key;
    ASSERT_TRUE(kwbformat::MakeArchiveNameKey(c.name, kwbformat::LeadByteRule::ShiftJis, key)) << c.name;
    EXPECT_EQ(key.units, c.units) << c.name;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(key.bytes.data()), key.length), c.key) << c.name;
    std::uint16_t parity = 0;
    for (unsigned char ch : c.key) parity = static_cast<std::uint16_t>(parity + ch);
    EXPECT_EQ(key.parity, parity) << c.name;
    for (int i = key.length; i < key.units * 4; ++i) EXPECT_EQ(key.bytes[i], 0) << c.name;
  }
}

// A name key fills at most 1020 bytes and its padding the rest of the 1024: one byte more,
// as a single byte or a double-byte character, is refused.
TEST(ArchiveNameKey, TheLongestKeyFillsItsBufferAndOneByteMoreIsRefused) {
  ResetGameState();
  const struct {
    std::string name;
    bool fits;
  } cases[] = {
      {std::string(1020, 'a'), true},
      {std::string(1021, 'a'), false},
      {std::string(1018, 'a') + "\x83\x41", true},
      {std::string(1019, 'a') + "\x83\x41", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    kwbformat::NameKey key;
    EXPECT_EQ(kwbformat::MakeArchiveNameKey(c.name, kwbformat::LeadByteRule::ShiftJis, key), c.fits);
    if (c.fits) {
      EXPECT_EQ(key.length, 1020);
      EXPECT_EQ(key.units, 256);
    }
  }
}

TEST(ArchiveReader, ReadsHandLaidArchivesOfEveryVersion) {
  ResetGameState();
  for (int version = 1; version <= 5; ++version) {
    SCOPED_TRACE(version);
    HandArchive hand = LayOutHandArchive(version);
    DataArchive archive;
    ASSERT_TRUE(OpenBytes(archive, ScrambleHandArchive(hand, KeyAbcde), "ABCDE"));
    EXPECT_EQ(archive.Version(), version);
    EXPECT_EQ(ReadText(archive, "Hello.txt"), "Hi!\n");
    EXPECT_EQ(ReadText(archive, "HELLO.TXT"), "Hi!\n");
    EXPECT_EQ(ReadText(archive, "dir\\ABC.csv"), "abcabcabca");
    EXPECT_EQ(ReadText(archive, "Dir/abc.csv"), "abcabcabca");
    EXPECT_EQ(ReadText(archive, "Dir/../Hello.txt"), "Hi!\n");
    EXPECT_EQ(ReadText(archive, "Dir"), "<missing>");  // a folder is no file
    EXPECT_EQ(ReadText(archive, "Dir/"), "<missing>");
    EXPECT_EQ(ReadText(archive, "Nope/abc.csv"), "<missing>");  // missing folder
    EXPECT_EQ(ReadText(archive, "abc.csv"), "<missing>");       // not in the root
    EXPECT_EQ(ReadText(archive, "Hello.txt/x"), "<missing>");   // a file is no folder

    // Without the key the magic does not come out right, and the fallback key fails too.
    DataArchive wrong;
    EXPECT_FALSE(OpenBytes(wrong, ScrambleHandArchive(hand, KeyAbcde), nullptr));
    DataArchive noKey;
    ASSERT_TRUE(OpenBytes(noKey, ScrambleHandArchive(hand, KeyNone), nullptr));
    EXPECT_EQ(ReadText(noKey, "dir/abc.csv"), "abcabcabca");
    // An archive under the fallback key opens whatever key string is set.
    DataArchive fallback;
    ASSERT_TRUE(OpenBytes(fallback, ScrambleHandArchive(hand, Bytes(12, 0x6B)), "ABCDE"));
    EXPECT_EQ(ReadText(fallback, "hello.txt"), "Hi!\n");
    EXPECT_EQ(ReadText(fallback, "dir/abc.csv"), "abcabcabca");
  }
}

TEST(ArchiveReader, RefusesVersionsOutsideOneToFive) {
  ResetGameState();
  for (int version : {0, 6, 0xFFFF}) {
    HandArchive hand = LayOutHandArchive(5);
    PutU16(hand.plain, 2, static_cast<std::uint16_t>(version));
    DataArchive archive;
    EXPECT_FALSE(OpenBytes(archive, ScrambleHandArchive(hand, KeyAbcde), "ABCDE")) << version;
  }
}

// Each damaged field leaves the archive closed, or the files it touches unreadable;
// nothing reads outside the buffers (the sanitizer build checks that).
TEST(ArchiveReader, DamagedFieldsFailCleanly) {
  ResetGameState();
  struct Damage {
    const char* name;
    void (*apply)(HandArchive&);
    bool opens;
    const char* hello;  // expected result of Hello.txt
    const char* abc;    // expected result of Dir/abc.csv
  };
  const Damage cases[] = {
      {"tables size past the end", [](HandArchive& a) { PutU32(a.plain, 4, 0x7FFFFFFF); }, false, "", ""},
      {"tables offset past the end", [](HandArchive& a) { PutU32(a.plain, 12, 0xFFFFFFF0); }, false, "", ""},
      {"data area past the end", [](HandArchive& a) { PutU32(a.plain, 8, 0xFFFFFF00); }, false, "", ""},
      {"file table past the block", [](HandArchive& a) { PutU32(a.plain, 16, 0x10000); }, false, "", ""},
      {"directory table past the block", [](HandArchive& a) { PutU32(a.plain, 20, 0x10000); }, false, "", ""},
      {"root count huge", [](HandArchive& a) { PutU32(a.plain, a.rootRecord + 8, 0x7FFFFFFF); }, true,
       "Hi!\n", "abcabcabca"},  // the first entries are found before the count runs out
      {"root first entry huge", [](HandArchive& a) { PutU32(a.plain, a.rootRecord + 12, 0xFFFFFFF0); }, true,
       "<missing>", "<missing>"},
      {"name offset huge", [](HandArchive& a) { PutU32(a.plain, a.helloEntry, 0xFFFFFFFE); }, true,
       "<missing>", "abcabcabca"},
      {"name length huge", [](HandArchive& a) { PutU16(a.plain, a.helloName, 0xFFFF); }, true, "<missing>",
       "abcabcabca"},
      {"folder record offset huge", [](HandArchive& a) { PutU32(a.plain, a.dirEntry + 32, 0xFFFFFFF0); },
       true, "Hi!\n", "<missing>"},
      {"data offset huge", [](HandArchive& a) { PutU32(a.plain, a.helloEntry + 32, 0xFFFFFFF0); }, true,
       "<damaged>", "abcabcabca"},
      {"plain size past the end", [](HandArchive& a) { PutU32(a.plain, a.helloEntry + 36, 0x7FFFFFFF); },
       true, "<damaged>", "abcabcabca"},
      {"stored size past the end", [](HandArchive& a) { PutU32(a.plain, a.abcEntry + 40, 0x7FFFFFF0); }, true,
       "Hi!\n", "<damaged>"},
      {"stored size below a block header", [](HandArchive& a) { PutU32(a.plain, a.abcEntry + 40, 3); }, true,
       "Hi!\n", "<damaged>"},
      {"entry size disagrees with the block", [](HandArchive& a) { PutU32(a.plain, a.abcEntry + 36, 9); },
       true, "Hi!\n", "<damaged>"},
      {"block's decoded size disagrees", [](HandArchive& a) { PutU32(a.plain, a.abcData, 11); }, true,
       "Hi!\n", "<damaged>"},
      {"block's stored size disagrees", [](HandArchive& a) { PutU32(a.plain, a.abcData + 4, 14); }, true,
       "Hi!\n", "<damaged>"},
      {"entry size a decompression bomb",
       [](HandArchive& a) {
         PutU32(a.plain, a.abcEntry + 36, 0x40000000);
         PutU32(a.plain, a.abcData, 0x40000000);
       },
       true, "Hi!\n", "<damaged>"},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    HandArchive hand = LayOutHandArchive(5);
    d.apply(hand);
    Bytes bytes = ScrambleHandArchive(hand, KeyAbcde);
    DataArchive archive;
    bool opened = OpenBytes(archive, bytes, "ABCDE");
    EXPECT_EQ(opened, d.opens);
    if (!opened || !d.opens) continue;
    EXPECT_EQ(ReadText(archive, "Hello.txt"), d.hello);
    EXPECT_EQ(ReadText(archive, "Dir/abc.csv"), d.abc);
  }
}

Bytes PackWithWriter(const std::vector<kwb::ArchiveInput>& files, const kwb::WriterOptions& options) {
  Bytes out;
  std::string error;
  EXPECT_TRUE(kwb::BuildArchive(files, options, out, error)) << error;
  return out;
}

std::vector<kwb::ArchiveInput> SampleFiles() {
  std::vector<kwb::ArchiveInput> files;
  std::string csv;
  for (int i = 0; i < 400; ++i) csv += std::to_string(i) + ",180,0,10,5,7,120\n";
  std::mt19937 rng(3);
  Bytes noise(5000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  files.push_back({"script/PlayerData.csv", Text(csv)});
  files.push_back({"script/Empty.csv", {}});
  files.push_back({"se/se00.mp3", noise});
  files.push_back({"ABCD", Text("four")});
  files.push_back({"deep/a/b/c/d/leaf.txt", Text("leaf")});
  files.push_back(
      {"\x83\x5C\x83\x74\x83\x67/\x83\x5C.txt", Text("sjis")});  // names with '\' as a second byte
  files.push_back({"\xB2\xD9\xD2\xB0\xC0\xDE.csv", Text("kana")});
  files.push_back({"Mixed/Case.Txt", Text("mixed")});
  return files;
}

TEST(ArchiveReader, WriterRoundTripsOverVersionsKeysAndCompression) {
  ResetGameState();
  const std::vector<kwb::ArchiveInput> files = SampleFiles();
  const std::optional<std::string> keys[] = {std::nullopt, std::string("ABCDE"),
                                             std::string("LongerThanTwelve")};
  for (int version = 1; version <= 5; ++version) {
    for (const auto& key : keys) {
      for (bool compress : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "version " << version << " key " << key.value_or("(none)")
                                          << " compress " << compress);
        kwb::WriterOptions options;
        options.version = version;
        options.key = key;
        options.compress = compress;
        Bytes bytes = PackWithWriter(files, options);
        DataArchive archive;
        ASSERT_TRUE(OpenBytes(archive, bytes, key ? key->c_str() : nullptr));
        for (const auto& f : files)
          EXPECT_EQ(ReadText(archive, f.path), std::string(f.bytes.begin(), f.bytes.end())) << f.path;
        EXPECT_EQ(ReadText(archive, "SCRIPT\\PLAYERDATA.CSV"), ReadText(archive, "script/PlayerData.csv"));
        EXPECT_EQ(ReadText(archive, "mixed/case.txt"), "mixed");
        EXPECT_EQ(ReadText(archive, "deep/a/b"), "<missing>");

        bool anyCompressed = false;
        int listed = 0;
        EXPECT_TRUE(archive.ForEachFile([&](const std::string&, const ArchiveFileInfo& info) {
          anyCompressed |= info.compressed();
          ++listed;
        }));
        EXPECT_EQ(listed, static_cast<int>(files.size()));
        EXPECT_EQ(anyCompressed, compress && version >= 2);
      }
    }
  }
}

// A ".." may climb back to the root, never above it: no path leaves the archive's root.
TEST(ArchiveReader, DotDotStopsAtTheRoot) {
  ResetGameState();
  HandArchive hand = LayOutHandArchive(5);
  DataArchive archive;
  ASSERT_TRUE(OpenBytes(archive, ScrambleHandArchive(hand, KeyAbcde), "ABCDE"));
  const struct {
    const char* path;
    const char* text;
  } cases[] = {
      {"Dir/../Hello.txt", "Hi!\n"},   {"Dir/../Dir/abc.csv", "abcabcabca"},
      {"../Hello.txt", "<missing>"},   {"Dir/../../Hello.txt", "<missing>"},
      {"../Dir/abc.csv", "<missing>"}, {"./../Hello.txt", "<missing>"},
      {"Dir/./../Hello.txt", "Hi!\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadText(archive, c.path), c.text) << c.path;
}

// One byte and then back-references of the longest length at distance 1: four code bytes
// for 8195 output bytes, the most a block can expand. Such a file is read whole.
TEST(ArchiveReader, AFileCompressedAtTheFormatsBestRatioIsRead) {
  ResetGameState();
  constexpr std::size_t References = 1000;
  const Bytes run(1 + 8195 * References, 'a');
  kwb::WriterOptions options;
  options.key = "ABCDE";
  options.compress = true;
  for (int version : {2, 5}) {
    SCOPED_TRACE(version);
    options.version = version;
    Bytes bytes = PackWithWriter({{"run.bin", run}}, options);
    DataArchive archive;
    ASSERT_TRUE(OpenBytes(archive, bytes, "ABCDE"));
    ArchiveFileInfo info;
    ASSERT_TRUE(archive.FindFile("run.bin", info));
    ASSERT_TRUE(info.compressed());
    // Beyond 2048 output bytes for every code byte: only a hair under the format's limit.
    ASSERT_GT(info.size, (std::uint64_t{info.storedSize} - 9) * 2048);
    Bytes out;
    ASSERT_TRUE(archive.ReadFile(info, out));
    EXPECT_EQ(out, run);
  }
}

// A version 5 archive whose tables come before the data, the tables' parts in the order
// given, so that the last file entry or the last file's bytes end exactly where the tables
// or the archive end. Files: a.txt "Hi!\n" plain, e.bin empty but compressed (a block of
// its header alone), z.csv "abcabcabca" compressed; `last` names the file laid out last.
Bytes LayOutTablesFirst(bool filesLast, const std::string& last) {
  const std::size_t es = 44;
  struct File {
    std::string key, name;
    Bytes stored;
    std::uint32_t size, storedSize;
  };
  std::vector<File> files = {
      {"A.TXT", "a.txt", Text("Hi!\n"), 4, 0xFFFFFFFF},
      {"E.BIN", "e.bin", {0, 0, 0, 0, 9, 0, 0, 0, 0xFF}, 0, 9},
      {"Z.CSV", "z.csv", {0x0A, 0, 0, 0, 0x0F, 0, 0, 0, 0xFF, 0x61, 0x62, 0x63, 0xFF, 0x18, 0x02}, 10, 15},
  };
  Bytes names;
  std::vector<std::uint32_t> nameAt;
  for (const std::string& key : {std::string(), files[0].key, files[1].key, files[2].key}) {
    nameAt.push_back(static_cast<std::uint32_t>(names.size()));
    const std::size_t units = (key.size() + 4) / 4;
    std::uint16_t parity = 0;
    for (unsigned char c : key) parity = static_cast<std::uint16_t>(parity + c);
    Bytes e(4 + units * 4, 0);
    PutU16(e, 0, static_cast<std::uint16_t>(units));
    PutU16(e, 2, parity);
    std::copy(key.begin(), key.end(), e.begin() + 4);
    const std::string stored = key.empty() ? "" : files[nameAt.size() - 2].name;
    e.insert(e.end(), stored.begin(), stored.end());
    e.push_back(0);
    while (e.size() % 4) e.push_back(0);
    names.insert(names.end(), e.begin(), e.end());
  }
  // The data: the file named `last` after the other two.
  std::vector<int> order;
  for (int i = 0; i < 3; ++i)
    if (files[static_cast<std::size_t>(i)].name != last) order.push_back(i);
  for (int i = 0; i < 3; ++i)
    if (files[static_cast<std::size_t>(i)].name == last) order.push_back(i);
  std::vector<std::uint32_t> dataAt(3);
  Bytes data;
  for (int i : order) {
    dataAt[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(data.size());
    const Bytes& b = files[static_cast<std::size_t>(i)].stored;
    data.insert(data.end(), b.begin(), b.end());
  }
  Bytes entries(4 * es, 0);
  PutU32(entries, 0, nameAt[0]);
  PutU32(entries, 4, 0x10);
  PutU32(entries, 40, 0xFFFFFFFF);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t at = (i + 1) * es;
    PutU32(entries, at, nameAt[i + 1]);
    PutU32(entries, at + 4, 0x20);
    PutU32(entries, at + 32, dataAt[i]);
    PutU32(entries, at + 36, files[i].size);
    PutU32(entries, at + 40, files[i].storedSize);
  }
  Bytes dirs(16, 0);
  PutU32(dirs, 4, 0xFFFFFFFF);
  PutU32(dirs, 8, 3);
  PutU32(dirs, 12, static_cast<std::uint32_t>(es));

  Bytes tables = dirs;
  const Bytes& middle = filesLast ? names : entries;
  const Bytes& end = filesLast ? entries : names;
  tables.insert(tables.end(), middle.begin(), middle.end());
  tables.insert(tables.end(), end.begin(), end.end());
  const std::uint32_t namesAt = static_cast<std::uint32_t>(filesLast ? 16 : 16 + entries.size());
  const std::uint32_t entriesAt = static_cast<std::uint32_t>(filesLast ? 16 + names.size() : 16);
  for (std::size_t i = 0; i < 4; ++i)
    PutU32(tables, entriesAt + i * es, kwbformat::ReadU32(tables.data() + entriesAt + i * es) + namesAt);

  const std::size_t tablesOffset = 28, dataArea = 28 + tables.size();
  Bytes b(28, 0);
  b[0] = 'D';
  b[1] = 'X';
  PutU16(b, 2, 5);
  PutU32(b, 4, static_cast<std::uint32_t>(tables.size()));
  PutU32(b, 8, static_cast<std::uint32_t>(dataArea));
  PutU32(b, 12, static_cast<std::uint32_t>(tablesOffset));
  PutU32(b, 16, entriesAt);
  PutU32(b, 20, 0);
  PutU32(b, 24, 932);
  Xor(b, 0, 28, 0, KeyAbcde);
  Xor(tables, 0, tables.size(), 0, KeyAbcde);
  b.insert(b.end(), tables.begin(), tables.end());
  for (int i : order) {
    const File& f = files[static_cast<std::size_t>(i)];
    Xor(data, dataAt[static_cast<std::size_t>(i)], f.stored.size(), f.size, KeyAbcde);
  }
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Tables before the data: the last entry ends where the tables end, the last file's bytes
// where the archive ends, and an empty file is stored as a block of its header alone.
TEST(ArchiveReader, EntriesAndFilesEndingExactlyAtTheEndAreRead) {
  ResetGameState();
  const struct {
    bool filesLast;
    const char* last;
  } layouts[] = {{true, "z.csv"}, {true, "a.txt"}, {false, "e.bin"}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(::testing::Message() << "entries last " << l.filesLast << ", " << l.last << " last");
    DataArchive archive;
    ASSERT_TRUE(OpenBytes(archive, LayOutTablesFirst(l.filesLast, l.last), "ABCDE"));
    EXPECT_EQ(ReadText(archive, "a.txt"), "Hi!\n");
    EXPECT_EQ(ReadText(archive, "e.bin"), "");
    EXPECT_EQ(ReadText(archive, "z.csv"), "abcabcabca");
    int listed = 0;
    EXPECT_TRUE(archive.ForEachFile([&](const std::string&, const ArchiveFileInfo&) { ++listed; }));
    EXPECT_EQ(listed, 3);
  }
}

TEST(ArchiveReader, VersionFiveScramblesEqualFilesAlikeWherever) {
  ResetGameState();
  Bytes noise(300);
  std::mt19937 rng(9);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  kwb::WriterOptions options;
  options.key = "ABCDE";
  options.compress = false;
  Bytes bytes = PackWithWriter({{"a.bin", noise}, {"pad.bin", Bytes(7, 1)}, {"z.bin", noise}}, options);
  // The two copies sit 307 bytes apart: not a multiple of 12, yet they scramble alike.
  const std::size_t first = 28, second = 28 + 300 + 7;
  EXPECT_TRUE(std::equal(bytes.begin() + first, bytes.begin() + first + 300, bytes.begin() + second));
  EXPECT_FALSE(std::equal(bytes.begin() + first, bytes.begin() + first + 300, noise.begin()));
}

TEST(ArchiveReader, TruncatedAndFlippedArchivesNeverReadOutside) {
  ResetGameState();
  kwb::WriterOptions options;
  options.key = "ABCDE";
  Bytes whole = PackWithWriter(SampleFiles(), options);
  // The tables come last, so every truncation loses them and the open fails.
  for (std::size_t n = 0; n < whole.size(); n += 7) {
    DataArchive archive;
    EXPECT_FALSE(OpenBytes(archive, Bytes(whole.begin(), whole.begin() + n), "ABCDE")) << n;
  }
  // Single flipped bytes: whatever opens may fail to find or read, but reads stay inside.
  std::mt19937 rng(11);
  for (int trial = 0; trial < 3000; ++trial) {
    Bytes damaged = whole;
    damaged[rng() % damaged.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    DataArchive archive;
    if (!OpenBytes(archive, damaged, "ABCDE")) continue;
    for (const char* p : {"script/PlayerData.csv", "se/se00.mp3", "deep/a/b/c/d/leaf.txt", "ABCD"})
      ReadText(archive, p);
    archive.ForEachFile([](const std::string&, const ArchiveFileInfo&) {});
  }
}

// Why an archive did not open is told from its header alone, whatever the version: a key
// that does not fit, damage, or a file that is no archive at all.
TEST(ArchiveReader, WhyAnArchiveDidNotOpenIsToldApart) {
  ResetGameState();
  const std::vector<kwb::ArchiveInput> files = SampleFiles();
  for (int version = 1; version <= 5; ++version) {
    SCOPED_TRACE(::testing::Message() << "version " << version);
    kwb::WriterOptions options;
    options.version = version;
    options.key = "ABCDE";
    const Bytes bytes = PackWithWriter(files, options);
    struct Attempt {
      const char* key;  // nullptr: no key
      ArchiveFailure failure;
    };
    // "ABCXY" reads the magic and "ABCDX" the whole header's key-independent part right;
    // neither reads the tables. The second is indistinguishable from damage.
    for (const Attempt& a :
         {Attempt{"ABCDE", ArchiveFailure::None}, Attempt{"WRONG", ArchiveFailure::KeyDoesNotFit},
          Attempt{nullptr, ArchiveFailure::KeyDoesNotFit}, Attempt{"abcde", ArchiveFailure::KeyDoesNotFit},
          Attempt{"ABXYZ", ArchiveFailure::KeyDoesNotFit}, Attempt{"ABCXY", ArchiveFailure::KeyDoesNotFit},
          Attempt{"ABCDX", ArchiveFailure::Damaged}}) {
      SCOPED_TRACE(a.key ? a.key : "(none)");
      DataArchive archive;
      EXPECT_EQ(OpenBytes(archive, bytes, a.key), a.failure == ArchiveFailure::None);
      EXPECT_EQ(archive.Failure(), a.failure);
      EXPECT_EQ(archive.KeyDidNotFit(), a.failure == ArchiveFailure::KeyDoesNotFit);
    }
    // Damage under the right key is damage, not a key: in the magic and the version too,
    // where the bytes alone would suggest another key.
    for (std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                           std::size_t{13}, bytes.size() - 20}) {
      for (std::uint8_t flip : {std::uint8_t{0x80}, std::uint8_t{0x01}, std::uint8_t{0x5A}}) {
        Bytes damaged = bytes;
        damaged[at] ^= flip;
        DataArchive archive;
        if (OpenBytes(archive, damaged, "ABCDE")) continue;
        EXPECT_EQ(archive.Failure(), ArchiveFailure::Damaged) << "byte " << at << " ^ " << int{flip};
      }
    }
  }
  // Files that are no archive at all.
  std::mt19937 rng(5);
  Bytes noise(4096);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R',
                     0,    0,   1,   0,   0,    0,    0,    0x80, 8, 6, 0, 0,    0,   0,   0,   0};
  for (const Bytes& b :
       {noise, png, Text("plain text, nothing more, not even close to an archive"), Bytes(3, 0), Bytes()}) {
    DataArchive archive;
    EXPECT_FALSE(OpenBytes(archive, b, "ABCDE"));
    EXPECT_EQ(archive.Failure(), ArchiveFailure::NotAnArchive) << b.size();
  }
  DataArchive none;
  EXPECT_FALSE(none.Open(nullptr, true, "ABCDE"));
  EXPECT_EQ(none.Failure(), ArchiveFailure::CannotRead);
}

// The root record has no parent; a key that reads only the header's first bytes right
// leaves something else there, and the archive stays closed rather than finding nothing.
TEST(ArchiveReader, ARootWithAParentIsRefused) {
  ResetGameState();
  HandArchive hand = LayOutHandArchive(5);
  PutU32(hand.plain, hand.rootRecord + 4, 0);
  DataArchive archive;
  EXPECT_FALSE(OpenBytes(archive, ScrambleHandArchive(hand, KeyAbcde), "ABCDE"));
  EXPECT_EQ(archive.Failure(), ArchiveFailure::Damaged);
}

TEST(ArchiveWriter, RefusesBadNamesKeysAndVersions) {
  ResetGameState();
  struct Case {
    const char* name;
    std::vector<kwb::ArchiveInput> files;
    kwb::WriterOptions options;
  };
  kwb::WriterOptions plain;
  kwb::WriterOptions emptyKey;
  emptyKey.key = "";
  kwb::WriterOptions version0;
  version0.version = 0;
  kwb::WriterOptions version6;
  version6.version = 6;
  const Case cases[] = {
      {"empty component", {{"a//b", {}}}, plain},
      {"leading separator", {{"/abs", {}}}, plain},
      {"dot dot", {{"a/../b", {}}}, plain},
      {"dot", {{"./b", {}}}, plain},
      {"colon", {{"c:x", {}}}, plain},
      {"control byte", {{"a\tb", {}}}, plain},
      {"duplicate by case", {{"A.txt", {}}, {"a.TXT", {}}}, plain},
      {"file and folder of one name", {{"a", {}}, {"a/b", {}}}, plain},
      {"folder and file of one name", {{"a/b", {}}, {"A", {}}}, plain},
      {"empty key", {{"a", {}}}, emptyKey},
      {"version 0", {{"a", {}}}, version0},
      {"version 6", {{"a", {}}}, version6},
  };
  for (const Case& c : cases) {
    Bytes out;
    std::string error;
    EXPECT_FALSE(kwb::BuildArchive(c.files, c.options, out, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
