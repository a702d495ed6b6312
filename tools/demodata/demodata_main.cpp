// The demo data generator: builds every file the game loads, checks them, and packs
// them into the archive beside the program. A player's own archive is never replaced:
// we only overwrite an archive whose stamp says we made it.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "data_checks.h"
#include "data_set.h"
#include "game_items.h"
#include "kwbwriter.h"

namespace fs = std::filesystem;

namespace {

// 64-bit FNV-1a over every byte, printed as 16 lowercase hex digits. Equal bytes always give equal
// text, and empty input gives the offset basis itself. Only the comparison with the stamp depends
// on this value.
std::string HashOf(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// A file that cannot be opened reads as an empty vector, because the iterators over a failed
// stream meet at once.
std::vector<std::uint8_t> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes to "path.tmp" and then renames it over path, so anyone reading path sees either the old
// file or the whole new one. Returns false if the write or the rename fails.
bool WriteWhole(const fs::path& path, const void* data, std::size_t size) {
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size))) return false;
  }
  // The inner block has already closed the stream, so every byte is flushed to the temporary file
  // before the rename.
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

// Ours when the stamp beside it holds the archive's hash.
bool IsOurArchive(const fs::path& archive, const fs::path& stamp) {
  // Without a stamp, an existing archive counts as someone else's.
  if (!fs::exists(stamp)) return false;
  const std::vector<std::uint8_t> s = ReadWhole(stamp);
  std::string text(s.begin(), s.end());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Any change to the archive's bytes after it was written, even one byte, makes the hashes
  // differ, and the archive is then left alone.
  return text == HashOf(ReadWhole(archive));
}

// Each part fills its own DataSet on its own thread, and the results are merged in the order the
// parts are listed. std::map::merge keeps a key already present, so if two parts produced the same
// path, the earlier part's file and findings win.
demo::DataSet BuildDataSet() {
  // The parts are independent; building them side by side keeps the build quick.
  using Part = void (*)(demo::DataSet&);
  const Part parts[] = {demo::AddCharacterTables, demo::AddActorAnimations, demo::AddEffectAnimations,
                        demo::AddBlockAnimations, demo::AddInterfaceImages, demo::AddTitleImages,
                        demo::AddSounds,          demo::AddFloors,          demo::AddManualPages};
  std::vector<std::future<demo::DataSet>> futures;
  for (Part part : parts)
    futures.push_back(std::async(std::launch::async, [part] {
      demo::DataSet s;
      part(s);
      return s;
    }));
  demo::DataSet all;
  for (auto& f : futures) {
    // get() rethrows anything a part threw. The futures still pending then wait for their threads
    // as they are destroyed.
    demo::DataSet s = f.get();
    all.Merge(s);
  }
  return all;
}

void Usage() {
  std::fprintf(stderr,
               "usage: demodata --archive PATH [--key KEY] [--loose DIR] [--marker FILE]\n"
               "  Builds the demo data, checks it, and writes the archive PATH (and its stamp\n"
               "  PATH.demo); with --loose also the loose files under DIR/img. FILE is touched\n"
               "  once the archive is written, for the build to know it is up to date.\n");
}

}  // namespace

// Returns 2 for bad arguments, 1 for broken rules or a failed build or write, and 0 otherwise. It
// also returns 0 when a foreign archive is found and nothing is done.
int main(int argc, char** argv) {
  std::string archivePath, loose, key, marker;
  bool haveKey = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each option takes the following argument as its value. An option given last with no value,
    // or any other word, prints the usage.
    if (arg == "--archive" && i + 1 < argc)
      archivePath = argv[++i];
    else if (arg == "--loose" && i + 1 < argc)
      loose = argv[++i];
    else if (arg == "--marker" && i + 1 < argc)
      marker = argv[++i];
    else if (arg == "--key" && i + 1 < argc) {
      key = argv[++i];
      haveKey = true;
    } else {
      Usage();
      return 2;
    }
  }
  // At least one output is needed. --marker or --key alone do nothing useful.
  if (archivePath.empty() && loose.empty()) {
    Usage();
    return 2;
  }
  const fs::path archive(archivePath), stamp(archivePath + ".demo");
  // The foreign-archive test comes before any building, so that case returns at once, writes
  // nothing and leaves the marker untouched.
  if (!archivePath.empty() && fs::exists(archive) && !IsOurArchive(archive, stamp)) {
    std::printf("demodata: %s is not a demo archive made here; it is left as it is.\n", archivePath.c_str());
    return 0;
  }

  const auto started = std::chrono::steady_clock::now();
  const demo::DataSet set = BuildDataSet();
  // Every check runs before anything is written, so a broken data set leaves all earlier output
  // files as they were.
  const std::vector<std::string> problems = demo::CheckDataSet(set, demo::GameItems());
  if (!problems.empty()) {
    std::fprintf(stderr, "demodata: the demo data breaks %zu rules:\n", problems.size());
    // The count covers every problem, but only the first 60 are printed.
    for (std::size_t i = 0; i < problems.size() && i < 60; ++i)
      std::fprintf(stderr, "  %s\n", problems[i].c_str());
    return 1;
  }

  if (!loose.empty()) {
    // Paths already begin with "img/", so "--loose out" yields files such as
    // out/img/script/PlayerData.csv. These files are written directly, without the
    // temporary-and-rename step.
    for (const auto& [path, bytes] : set.files) {
      const fs::path out = fs::path(loose) / path;
      fs::create_directories(out.parent_path());
      std::ofstream(out, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }

  std::size_t archiveBytes = 0;
  if (!archivePath.empty()) {
    std::vector<kwb::ArchiveInput> inputs;
    for (const auto& [path, bytes] : set.files)
      inputs.push_back({path.substr(std::strlen("img/")), bytes});  // the archive holds the folder's contents
    kwb::WriterOptions options;
    // An empty --key is treated the same as no key, leaving the writer's default in place.
    if (haveKey && !key.empty()) options.key = key;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!kwb::BuildArchive(inputs, options, bytes, error)) {
      std::fprintf(stderr, "demodata: cannot build the archive: %s\n", error.c_str());
      return 1;
    }
    // The stamp holds the hash plus a newline, which IsOurArchive strips before it compares.
    const std::string hash = HashOf(bytes) + "\n";
    // The archive is replaced before its stamp. A run that fails in between leaves a stamp that no
    // longer matches, so later runs treat the archive as foreign.
    if (!WriteWhole(archive, bytes.data(), bytes.size()) || !WriteWhole(stamp, hash.data(), hash.size())) {
      std::fprintf(stderr, "demodata: cannot write %s\n", archivePath.c_str());
      return 1;
    }
    archiveBytes = bytes.size();
  }
  // The marker is touched only after every requested output was written.
  if (!marker.empty()) std::ofstream(marker, std::ios::trunc) << "written\n";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // MB here means 1048576 bytes. With --loose alone, the archive size shows as 0.0.
  std::printf("demodata: %zu files, archive %.1f MB, %.1f s\n", set.files.size(), archiveBytes / 1048576.0,
              seconds);
  return 0;
}
