// Writes the seed corpora of the archive fuzz targets: small archives of every version,
// with the targets' key and without, and compressed blocks.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kwbwriter.h"

namespace {

void Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds ARCHIVE_CORPUS_DIR BLOCK_CORPUS_DIR\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  std::filesystem::create_directories(argv[2]);
  std::string text;
  for (int i = 0; i < 60; ++i) text += "row," + std::to_string(i % 7) + ",\xFF\n";
  std::vector<kwb::ArchiveInput> files = {
      {"a.csv", Bytes(text)},
      {"dir/b.txt", Bytes("hello hello hello hello")},
      {"dir/sub/c.bin", std::vector<std::uint8_t>(300, 0xFF)},
      {"\x83\x5C.txt", Bytes("sjis")},
      {"empty", {}},
  };
  int n = 0;
  for (int version = 1; version <= 5; ++version) {
    for (bool keyed : {true, false}) {
      kwb::WriterOptions options;
      options.version = version;
      if (keyed) options.key = "FUZZY";
      std::vector<std::uint8_t> out;
      std::string error;
      if (!kwb::BuildArchive(files, options, out, error)) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
        return 1;
      }
      Save(std::filesystem::path(argv[1]) / ("seed" + std::to_string(n++)), out);
    }
  }
  for (const auto& f : files) {
    if (f.bytes.empty()) continue;
    Save(std::filesystem::path(argv[2]) / ("block" + std::to_string(n++)),
         kwb::CompressBlock(f.bytes.data(), f.bytes.size()));
  }
  return 0;
}
