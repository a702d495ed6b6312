// libFuzzer target: any bytes as an archive, opened with a fixed key, then every path
// of a fixed list and every listed file read whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DataArchive archive;
  if (!archive.Open(MakeMemoryArchiveSource(std::vector<std::uint8_t>(data, data + size)), true, "FUZZY"))
    return 0;
  static const char* const paths[] = {"a.csv",        "DIR/B.TXT", "dir\\sub\\c.bin", "dir/../a.csv", "./x",
                                      "\x83\x5C.txt", ""};
  std::vector<std::uint8_t> out;
  for (const char* p : paths) {
    ArchiveFileInfo info;
    if (archive.FindFile(p, info)) archive.ReadFile(info, out);
  }
  int budget = 64;
  archive.ForEachFile([&](const std::string& path, const ArchiveFileInfo& info) {
    if (budget-- > 0) {
      ArchiveFileInfo again;
      if (archive.FindFile(path, again)) archive.ReadFile(again, out);
      archive.ReadFile(info, out);
    }
  });
  return 0;
}
