// Writes the seed corpora of the fuzz targets, one folder each under the folder given:
// small archives of every version (with the targets' key and without) and compressed
// blocks for the archive targets; the demo data's tables, floors, pictures and sounds
// for the game's readers; and plausible save files.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_set.h"
#include "field/floor_state.h"
#include "kwbwriter.h"
#include "sound_synth.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Output root, set once by main from its single argument; every Save writes under it.
fs::path g_out;

// Makes the corpus folder if needed and writes the seed, truncating any file of the same name; a
// failed open or write goes unreported.
void Save(const char* corpus, const std::string& name, const Bytes& bytes) {
  const fs::path folder = g_out / corpus;
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The string's bytes, with no terminator.
Bytes Text(const std::string& s) { return {s.begin(), s.end()}; }

// A seed whose leading bytes choose what the target does with the rest.
Bytes Led(std::initializer_list<std::uint8_t> lead, const Bytes& rest) {
  // The lead bytes first, then the rest; for example, Led({5}, csv) stores the effect table under
  // loader byte 5.
  Bytes out(lead);
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// Each word as four little-endian bytes: 7 becomes 07 00 00 00, and −1 becomes FF FF FF FF.
Bytes Words(const std::vector<std::int32_t>& words) {
  Bytes out;
  for (std::int32_t w : words) {
    const auto v = static_cast<std::uint32_t>(w);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
  }
  return out;
}

// The same five files go into archives of versions 1 to 5, once with the key and once without,
// named seed0 to seed9. Each non-empty file is then compressed alone, and numbering continues from
// 10. The first failed build prints its error and returns false.
bool ArchiveSeeds() {
  std::string text;
  // Sixty near-identical rows give the compressor repeats to match, and each row carries a
  // non-ASCII byte.
  for (int i = 0; i < 60; ++i) text += "row," + std::to_string(i % 7) + ",\xFF\n";
  // Nested folders, a name with non-ASCII bytes, a long run of one byte and an empty file.
  std::vector<kwb::ArchiveInput> files = {
      {"a.csv", Text(text)},
      {"dir/b.txt", Text("hello hello hello hello")},
      {"dir/sub/c.bin", Bytes(300, 0xFF)},
      {"\x83\x5C.txt", Text("sjis")},
      {"empty", {}},
  };
  int n = 0;
  for (int version = 1; version <= 5; ++version) {
    for (bool keyed : {true, false}) {
      kwb::WriterOptions options;
      options.version = version;
      if (keyed) options.key = "FUZZY";
      Bytes out;
      std::string error;
      if (!kwb::BuildArchive(files, options, out, error)) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
        return false;
      }
      Save("archive", "seed" + std::to_string(n++), out);
    }
  }
  // The empty file is skipped, so four blocks are written, named block10 to block13.
  for (const auto& f : files) {
    if (!f.bytes.empty())
      Save("decode", "block" + std::to_string(n++), kwb::CompressBlock(f.bytes.data(), f.bytes.size()));
  }
  return true;
}

// The order of the table target's loaders.
constexpr std::array<const char*, 7> Tables = {
    "img/script/PlayerData.csv",  "img/script/EnemyData.csv", "img/player/Player00Anime.csv",
    "img/enemy/Enemy00Anime.csv", "img/boss/boss00Anime.csv", "img/effect/Effect00Anime.csv",
    "img/block/BlockAnime.csv",
};

// The floors the floor targets choose from, in their order.
constexpr const auto& Floors = KnownFloors;

// Builds the demo data set in memory and saves parts of it. Each table is led by its index in
// Tables, each floor file by its index in Floors and a zero byte, pictures are saved as they are,
// and three synthesized cues are saved as MP3.
void DataSeeds() {
  demo::DataSet set;
  demo::AddCharacterTables(set);
  demo::AddActorAnimations(set);
  demo::AddEffectAnimations(set);
  demo::AddBlockAnimations(set);
  demo::AddFloors(set);
  // A table the demo set lacks is skipped without a word.
  for (std::size_t t = 0; t < Tables.size(); ++t) {
    const auto found = set.files.find(Tables[t]);
    if (found != set.files.end())
      Save("csv_tables", "table" + std::to_string(t), Led({std::uint8_t(t)}, found->second));
  }
  // Another effect and enemy, stored as number 0's.
  Save("csv_tables", "effect7", Led({5}, set.files["img/effect/Effect07Anime.csv"]));
  Save("csv_tables", "enemy3", Led({3}, set.files["img/enemy/Enemy03Anime.csv"]));
  // A floor and kind missing from the set are skipped; floor names use the floor number itself,
  // not its index.
  for (std::size_t i = 0; i < Floors.size(); ++i) {
    char name[64];
    for (const char* kind : {"Pos", "Col", "Ene"}) {
      std::snprintf(name, sizeof name, "img/script/Block%02d%s.csv", Floors[i], kind);
      const auto found = set.files.find(name);
      if (found == set.files.end()) continue;
      // The kind's first letter picks the folder: "Pos" goes to floor_pos, "Col" to floor_col,
      // "Ene" to floor_ene.
      const std::string corpus = std::string("floor_") + (kind[0] == 'P'   ? "pos"
                                                          : kind[0] == 'C' ? "col"
                                                                           : "ene");
      Save(corpus.c_str(), "floor" + std::to_string(Floors[i]), Led({std::uint8_t(i), 0}, found->second));
    }
  }
  for (const char* picture : {"img/block/Block00_00.png", "img/player/player00_00_00.png",
                              "img/enemy/enemy00_00_00.png", "img/effect/effect01_00.png"}) {
    const auto found = set.files.find(picture);
    if (found != set.files.end()) Save("png", fs::path(picture).filename().string(), found->second);
  }
  for (int cue : {3, 15, 38})
    Save("mp3", "cue" + std::to_string(cue), demo::EncodeMp3(demo::SynthesizeCue(cue), 32));
}

// Button, common and trophy seeds are raw words; slot and play seeds are a lead byte followed by
// 7-byte changes in the layout ChangedSlot reads.
void SaveSeeds() {
  // The first 32 words cycle 0 to 15, and the next 32 run from 0x10 to 0x2F.
  std::vector<std::int32_t> buttons(64, 0);
  for (int k = 0; k < 32; ++k) {
    buttons[k] = k % 16;
    buttons[32 + k] = 0x10 + k;
  }
  Save("save_buttons", "plain", Words(buttons));
  Save("save_common", "defaults", Words({7, 7, 0, 0}));
  Save("save_common", "loud", Words({100, 100, 5, 1}));
  std::vector<std::int32_t> trophies(32, 0);
  Save("save_trophies", "none", Words(trophies));
  // Trophies 0, 3, 6, 9 and 20 are set.
  for (int t = 0; t < 10; t += 3) trophies[t] = 1;
  trophies[20] = 1;
  Save("save_trophies", "some", Words(trophies));
  // Slot seeds: changes to a started game (word number, value), and a short raw file.
  const auto change = [](Bytes& out, std::uint32_t word, std::int32_t value) {
    for (int b = 0; b < 3; ++b) out.push_back(static_cast<std::uint8_t>(word >> (8 * b)));
    const auto v = static_cast<std::uint32_t>(value);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
  };
  Save("save_slot", "started", Bytes{0});
  Save("save_slot", "started-with-text", Bytes{2});
  for (std::uint32_t word = 0; word < 32; ++word) {
    // The lead byte alternates 0 and 2 with the word; each seed sets its word to the largest int
    // and the word 32 after it to −1.
    Bytes out{std::uint8_t(word % 2 == 0 ? 0 : 2)};
    change(out, word, 0x7FFFFFFF);
    change(out, word + 32, -1);
    Save("save_slot", "word" + std::to_string(word), out);
  }
  Save("save_slot", "short", Led({1}, Words({1, 2, 3})));
  // Played slots: members, money and counters at the int's ends.
  Save("save_play", "started", Bytes{0});
  Save("save_play", "other-keys", Bytes{1});
  // The first pass writes INT32_MAX with lead byte 0, and the second INT32_MIN with lead byte 2.
  for (int end = 0; end < 2; ++end) {
    const std::int32_t value = end == 0 ? 0x7FFFFFFF : -0x7FFFFFFF - 1;
    Bytes out{std::uint8_t(end * 2)};
    for (std::uint32_t word = 0; word < 32; ++word) change(out, word, value);
    // Words 32 + 512·c + w; for example, c = 1 and w = 1 gives 545. The row loop below reaches 32
    // + 512·42 + 63, and ChangedSlot folds large numbers back into the record.
    for (std::uint32_t c = 0; c < 4; ++c)
      for (std::uint32_t w = 1; w < 10; ++w) change(out, 32 + 512 * c + w, value);
    for (std::uint32_t row : {33u, 35u, 39u, 40u, 41u, 42u})
      for (std::uint32_t w = 0; w < 64; ++w) change(out, 32 + 512 * row + w, value);
    Save("save_play", end == 0 ? "top" : "bottom", out);
  }
}

}  // namespace

// Exits with 2 on wrong usage, 1 if an archive fails to build, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER\n");
    return 2;
  }
  g_out = argv[1];
  if (!ArchiveSeeds()) return 1;
  DataSeeds();
  SaveSeeds();
  return 0;
}
