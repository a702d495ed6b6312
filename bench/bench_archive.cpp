// Archive decompression against zlib's inflate on the same data, and reading every file
// of a large archive through the file layer against a plain read of the same files.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_decode.h"
#include "archive/file_layer.h"
#include "core/game_reset.h"
#include "kwbwriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Table-like text, as the game's CSV files are: numbers, names, repeated structure.
Bytes TableText(std::size_t size, unsigned seed) {
  // Seeded per call, so a given seed always yields the same text and both the archive and the
  // loose copy hold identical bytes.
  std::mt19937 rng(seed);
  static const char* const names[] = {"Slime", "Bat", "Golem", "Wisp", "Knight", "Mage", "Hydra", "Imp"};
  std::string s;
  while (s.size() < size) {
    s += names[rng() % 8];
    // Each row is a name and ten numbers: the first three range 0 to 999, the other seven 0 to 39,
    // so short repeated values dominate, as in the game's tables.
    for (int c = 0; c < 10; ++c) s += "," + std::to_string(rng() % (c < 3 ? 1000 : 40));
    s += "\n";
  }
  // Cuts the last row mid-line so the result is exactly `size` bytes.
  s.resize(size);
  return Bytes(s.begin(), s.end());
}

// Random bytes, which compress poorly; it stands in for sound data.
Bytes Noise(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes b(size);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

// One 4 MiB (4194304-byte) table text held in three forms: plain, compressed by the archive
// writer, and deflated by zlib at level 6, so both decoders face the same input.
struct DecodeData {
  Bytes original = TableText(4 << 20, 1);
  Bytes block = kwb::CompressBlock(original.data(), original.size());
  Bytes deflated;
  DecodeData() {
    // compressBound gives the worst-case room; compress2 then lowers `n` to the bytes it wrote,
    // and the buffer is shrunk to that.
    uLongf n = compressBound(static_cast<uLong>(original.size()));
    deflated.resize(n);
    compress2(deflated.data(), &n, original.data(), static_cast<uLong>(original.size()), 6);
    deflated.resize(n);
  }
};
// Built on first call, before any timed loop, and shared by the decode, inflate and compress
// benchmarks.
const DecodeData& Data() {
  static DecodeData data;
  return data;
}

void BM_ArchiveDecode(benchmark::State& state) {
  const DecodeData& d = Data();
  Bytes out(d.original.size());
  for (auto _ : state) {
    std::int64_t n = DecodeArchiveData(d.block.data(), d.block.size(), out.data(), out.size());
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.original.size()));
  // Compressed size over original size, so a lower ratio means better compression.
  state.counters["ratio"] = static_cast<double>(d.block.size()) / static_cast<double>(d.original.size());
}
BENCHMARK(BM_ArchiveDecode)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state) {
  const DecodeData& d = Data();
  Bytes out(d.original.size());
  for (auto _ : state) {
    // Reset each iteration because uncompress overwrites `n` with the length it produced.
    uLongf n = static_cast<uLongf>(out.size());
    int rc = uncompress(out.data(), &n, d.deflated.data(), static_cast<uLong>(d.deflated.size()));
    benchmark::DoNotOptimize(rc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.original.size()));
  state.counters["ratio"] = static_cast<double>(d.deflated.size()) / static_cast<double>(d.original.size());
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

void BM_ArchiveCompress(benchmark::State& state) {
  const DecodeData& d = Data();
  for (auto _ : state) benchmark::DoNotOptimize(kwb::CompressBlock(d.original.data(), d.original.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.original.size()));
}
BENCHMARK(BM_ArchiveCompress)->Unit(benchmark::kMillisecond);

// A 48 MB game folder: tables (compressed in the archive) and sound-like noise (plain).
struct BigArchive {
  std::filesystem::path folder;
  std::vector<std::string> paths;
  std::size_t bytes = 0;
  // 240 files alternate kinds: even `i` is table text of 100000 + 997·i bytes, odd `i` is noise of
  // 300000 + 1009·i bytes (i = 0 gives script/t0.csv at 100000 bytes, i = 1 gives se/s1.mp3 at
  // 301009). Each is written loose under loose/img and also packed into packed/img.kwb.
  BigArchive() {
    // The process id keeps concurrent runs from sharing a folder.
    folder = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
    std::vector<kwb::ArchiveInput> files;
    for (int i = 0; i < 240; ++i) {
      bool table = i % 2 == 0;
      std::string path =
          std::string(table ? "script/t" : "se/s") + std::to_string(i) + (table ? ".csv" : ".mp3");
      Bytes content = table ? TableText(100000 + 997 * i, i) : Noise(300000 + 1009 * i, i);
      bytes += content.size();
      // Stored with the "img/" prefix; prepending "loose/" turns it into the loose copy's path.
      paths.push_back("img/" + path);
      std::filesystem::create_directories((folder / "loose/img" / path).parent_path());
      std::ofstream(folder / "loose/img" / path, std::ios::binary)
          .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
      files.push_back({path, std::move(content)});
    }
    std::filesystem::create_directories(folder / "packed");
    kwb::WriterOptions options;
    // Must match the key given to SetArchiveKey in the file-layer benchmark, or the reads cannot
    // decode.
    options.key = "BENCH";
    std::string error;
    if (!kwb::WriteArchive(files, (folder / "packed/img.kwb").string(), options, error))
      std::fprintf(stderr, "bench: %s\n", error.c_str());
  }
  // Runs at static destruction and removes both the loose and the packed copies.
  ~BigArchive() { std::filesystem::remove_all(folder); }
};
BigArchive& Big() {
  static BigArchive big;
  return big;
}

void BM_ReadArchiveThroughFileLayer(benchmark::State& state) {
  BigArchive& big = Big();
  auto previous = std::filesystem::current_path();
  // The file layer resolves relative names, so the working folder becomes the one holding img.kwb;
  // it is restored at the end.
  std::filesystem::current_path(big.folder / "packed");
  // Reset before the key is set and again after the loop, so this benchmark's file-layer state
  // does not carry into others.
  ResetGameState();
  SetArchiveKey("BENCH");
  Bytes out;
  for (auto _ : state)
    for (const std::string& p : big.paths) {
      if (!ReadDataFileWhole(p.c_str(), out)) state.SkipWithError("read failed");
      benchmark::DoNotOptimize(out.data());
    }
  // `bytes` is the uncompressed total, so this rate can be compared directly with the plain read.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * big.bytes));
  ResetGameState();
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_ReadArchiveThroughFileLayer)->Unit(benchmark::kMillisecond);

void BM_ReadLooseFilesPlain(benchmark::State& state) {
  BigArchive& big = Big();
  Bytes out;
  for (auto _ : state)
    for (const std::string& p : big.paths) {
      std::FILE* f = std::fopen((big.folder / "loose" / p).c_str(), "rb");
      if (!f) {
        state.SkipWithError("open failed");
        break;
      }
      // The file's size comes from seeking to its end and reading the position, before rewinding
      // to read it whole.
      std::fseek(f, 0, SEEK_END);
      out.resize(static_cast<std::size_t>(std::ftell(f)));
      std::fseek(f, 0, SEEK_SET);
      benchmark::DoNotOptimize(std::fread(out.data(), 1, out.size(), f));
      std::fclose(f);
    }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * big.bytes));
}
BENCHMARK(BM_ReadLooseFilesPlain)->Unit(benchmark::kMillisecond);

}  // namespace
