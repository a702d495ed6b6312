// kwbtool: packs a folder into a data archive, lists an archive, prints one of its files.
//
//   kwbtool pack DIR OUT.kwb [--key K] [--version 1..5] [--no-compress]
//   kwbtool list ARCHIVE [--key K]
//   kwbtool cat ARCHIVE PATH [--key K]
//
// Without --key the key comes from VELMORA_ARCHIVE_KEY when that is set, else none.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "kwbwriter.h"

namespace {

// Prints the three command forms to standard error and returns 2, the exit code main gives for
// every misuse of the command line; failures of the work itself return 1.
int Usage() {
  std::fprintf(stderr,
               "usage: kwbtool pack DIR OUT.kwb [--key K] [--version 1..5] [--no-compress]\n"
               "       kwbtool list ARCHIVE [--key K]\n"
               "       kwbtool cat ARCHIVE PATH [--key K]\n"
               "Without --key the key is taken from VELMORA_ARCHIVE_KEY when set.\n");
  return 2;
}

// Opens the archive at path into archive and returns whether that worked, printing the reason to
// standard error otherwise; Open is told whether a key is given at all, besides the key's text.
bool OpenArchive(const std::string& path, const std::optional<std::string>& key, DataArchive& archive) {
  std::string why;
  auto source = OpenArchiveFileSource(path, &why);
  if (!source) {
    std::fprintf(stderr, "kwbtool: cannot open %s: %s\n", path.c_str(), why.c_str());
    return false;
  }
  if (archive.Open(std::move(source), key.has_value(), key.value_or(""))) return true;
  // Each failure kind gets its own message; CannotRead and None share the generic "cannot read"
  // one.
  switch (archive.Failure()) {
    case ArchiveFailure::KeyDoesNotFit:
      std::fprintf(stderr, "kwbtool: %s is an archive of another key\n", path.c_str());
      break;
    case ArchiveFailure::Damaged: std::fprintf(stderr, "kwbtool: %s is damaged\n", path.c_str()); break;
    case ArchiveFailure::NotAnArchive:
      std::fprintf(stderr, "kwbtool: %s is not an archive\n", path.c_str());
      break;
    case ArchiveFailure::CannotRead:
    case ArchiveFailure::None: std::fprintf(stderr, "kwbtool: cannot read %s\n", path.c_str()); break;
  }
  return false;
}

// Reopens the written archive and compares every file, so a writer fault never ships.
bool Verify(const std::string& outPath, const std::vector<kwb::ArchiveInput>& files,
            const std::optional<std::string>& key) {
  // Reopens with the same key the writer was given, so an archive that does not open under that
  // key fails the check here.
  DataArchive archive;
  if (!OpenArchive(outPath, key, archive)) return false;
  std::vector<std::uint8_t> bytes;
  for (const kwb::ArchiveInput& f : files) {
    ArchiveFileInfo info;
    // A file fails the check when its path is not found, its stored bytes do not read back, or
    // they differ from the input in any byte.
    if (!archive.FindFile(f.path, info) || !archive.ReadFile(info, bytes) || bytes != f.bytes) {
      std::fprintf(stderr, "kwbtool: check of %s failed at %s\n", outPath.c_str(), f.path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::optional<std::string> key;
  // The environment key is read before the arguments, so a --key given later replaces it; an empty
  // variable counts as unset, while an empty --key is refused below.
  if (const char* env = std::getenv("VELMORA_ARCHIVE_KEY"); env && *env) key = env;
  int version = 5;
  bool compress = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A flag that needs a value but is the last argument fails this test and falls through to the
    // "--" branch below, which prints the usage.
    if (a == "--key" && i + 1 < argc) {
      key = argv[++i];
    } else if (a == "--version" && i + 1 < argc) {
      char* end = nullptr;
      long v = std::strtol(argv[++i], &end, 10);
      // Rejects trailing characters such as "3x" and numbers outside 1..5; an empty value parses
      // as 0 with end at its start, so it too fails v < 1.
      if (!end || *end || v < 1 || v > 5) {
        std::fprintf(stderr, "kwbtool: --version takes 1 to 5\n");
        return 2;
      }
      version = static_cast<int>(v);
    } else if (a == "--no-compress") {
      compress = false;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return Usage();
    } else {
      positional.push_back(a);
    }
  }
  if (key && key->empty()) {
    std::fprintf(stderr, "kwbtool: the key must not be empty\n");
    return 2;
  }
  if (positional.empty()) return Usage();
  const std::string& command = positional[0];

  // Each command needs its exact count of positional arguments; a wrong count falls through to the
  // usage at the end.
  if (command == "pack" && positional.size() == 3) {
    const std::string& dir = positional[1];
    const std::string& out = positional[2];
    namespace fs = std::filesystem;
    // The archive stands for the folder of its own name: img.kwb holds the contents of img.
    std::string folderName = fs::path(dir).lexically_normal().filename().string();
    // A path ending in a separator, such as "img/", normalises to a path with an empty file name,
    // so the name is taken from its parent instead, giving "img".
    if (folderName.empty()) folderName = fs::path(dir).lexically_normal().parent_path().filename().string();
    std::string archiveStem = fs::path(out).stem().string();
    // The comparison ignores letter case, and a mismatch is only a note: the archive is still
    // packed.
    if (strcasecmp(folderName.c_str(), archiveStem.c_str()) != 0)
      std::fprintf(stderr, "kwbtool: note: %s will stand for a folder named \"%s\", not \"%s\"\n",
                   out.c_str(), archiveStem.c_str(), folderName.c_str());
    std::vector<kwb::ArchiveInput> files;
    std::string error;
    kwb::WriterOptions options;
    options.key = key;
    options.version = version;
    options.compress = compress;
    // CollectDirectory gives each path relative to dir with '/' separators, which is what
    // WriteArchive splits into the folder tree.
    if (!kwb::CollectDirectory(dir, files, error) || !kwb::WriteArchive(files, out, options, error)) {
      std::fprintf(stderr, "kwbtool: %s\n", error.c_str());
      return 1;
    }
    // The archive is already in place when the check runs; a failed check turns the exit code to
    // 1.
    if (!Verify(out, files, key)) return 1;
    std::printf("%zu files packed into %s\n", files.size(), out.c_str());
    return 0;
  }
  if (command == "list" && positional.size() == 2) {
    DataArchive archive;
    if (!OpenArchive(positional[1], key, archive)) return 1;
    // One line per file: original size, then the stored size for compressed files or "-" for files
    // stored plain, then the path.
    bool whole = archive.ForEachFile([](const std::string& path, const ArchiveFileInfo& info) {
      if (info.compressed())
        std::printf("%10u %10u  %s\n", info.size, info.storedSize, path.c_str());
      else
        std::printf("%10u %10s  %s\n", info.size, "-", path.c_str());
    });
    // ForEachFile returns false when it could not walk every folder record; the lines already
    // printed stay on standard output.
    if (!whole) {
      std::fprintf(stderr, "kwbtool: some folder records are damaged; the list is incomplete\n");
      return 1;
    }
    return 0;
  }
  if (command == "cat" && positional.size() == 3) {
    DataArchive archive;
    if (!OpenArchive(positional[1], key, archive)) return 1;
    ArchiveFileInfo info;
    if (!archive.FindFile(positional[2], info)) {
      std::fprintf(stderr, "kwbtool: no file %s in %s\n", positional[2].c_str(), positional[1].c_str());
      return 1;
    }
    std::vector<std::uint8_t> bytes;
    if (!archive.ReadFile(info, bytes)) {
      std::fprintf(stderr, "kwbtool: %s is damaged in %s\n", positional[2].c_str(), positional[1].c_str());
      return 1;
    }
    // The file's bytes go to standard output as they are; an empty file writes nothing, and a
    // short write or a failed flush gives exit code 1.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  return Usage();
}
