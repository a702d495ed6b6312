// Builds data archives in the format the game reads: every version from 1 to 5,
// scrambled with a key string (or the no-key key), entries LZ77-compressed where that
// saves space. Used by kwbtool and by the demo data generator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kwb {

// One file to store. The path is inside the archive, components separated by '/' (or
// '\'), with the case kept; names are code page 932 bytes (or plain ASCII). Folders are
// made from the paths; an empty folder cannot be stored.
struct ArchiveInput {
  std::string path;
  std::vector<std::uint8_t> bytes;
};

struct WriterOptions {
  std::optional<std::string> key;  // none: the no-key key; an empty string is refused
  int version = 5;                 // 1 to 5; version 1 never compresses
  bool compress = true;            // compress an entry only where that makes it smaller
  std::uint32_t codePage = 932;    // written from version 4 on
};

// Builds the archive in memory. false with a message on a bad name, a duplicate
// (letter case does not tell names apart), a bad key or version, or an archive past 4 GiB.
bool BuildArchive(const std::vector<ArchiveInput>& files, const WriterOptions& options,
                  std::vector<std::uint8_t>& out, std::string& error);

// BuildArchive, then writes the bytes to outPath (through a temporary file and a rename).
bool WriteArchive(const std::vector<ArchiveInput>& files, const std::string& outPath,
                  const WriterOptions& options, std::string& error);

// Every regular file under dir, with paths relative to dir ('/'-separated, sorted).
// Symbolic links are skipped.
bool CollectDirectory(const std::string& dir, std::vector<ArchiveInput>& files, std::string& error);

// The archive of a folder: an archive named img.kwb beside a folder img holds that
// folder's contents (paths inside have no "img" component).
bool PackDirectory(const std::string& dir, const std::string& outPath, const WriterOptions& options,
                   std::string& error);

// One compressed block (9-byte header, then codes) of data. Always valid; it may be
// larger than the input.
std::vector<std::uint8_t> CompressBlock(const std::uint8_t* data, std::size_t size);

}  // namespace kwb
