// The data-file layer: every data file of the game (tables, images, sounds) is opened by
// a relative path such as "img/script/PlayerData.csv" and read from the archive named
// like one of the path's folders (img.kwb beside the program), or from the disk when no
// such archive exists. A file missing from an existing archive is not looked for on disk.
//
// File handles belong to the game's thread. Other threads (the sound streaming) read
// whole files through ReadDataFileWhole, which shares the archive cache under one lock.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The file's handle; 0 when it cannot be opened; -1 when 32768 files are already open.
// The asynchronous flag is accepted and ignored: every open completes at once.
int OpenDataFile(const char* path, int async);
// The next byte as a signed char; -1 for the byte 0xFF and at the end (and ever after);
// 0 for a handle that names no open file. Files are closed with ReleaseHandle.
int ReadFileChar(int handle);
// Closes a file handle; 0, or -1 for a handle that names no open file.
int CloseDataFile(int handle);

// Extension of archive files ("kwb" for the game). Empty, none or 64 characters and
// more: the default "ARC". Returns 0.
int SetArchiveExtension(const char* text);
// Key string of the archives (its first 12 characters count); none or empty: no key.
// Returns 0.
int SetArchiveKey(const char* text);

// The whole file by the same rules as OpenDataFile; false when it cannot be read.
// Safe to call from any thread.
bool ReadDataFileWhole(const char* path, std::vector<std::uint8_t>& out);

// Whether the data of `folder` ("img") is there at all, as its archive or as loose files
// in the working folder; when neither is, whereLooked names the folder and both names.
bool FindDataFolder(const char* folder, std::string& whereLooked);

// Whether the game can start from the data of `folder` ("img"): every one of `needed`
// (paths such as "img/script/PlayerData.csv") is found where the game's reads will look,
// in the archive that opens or else among the loose files. When not, `reason` says why
// in one line: where it looked and what is missing, a key that does not fit, an archive
// that is damaged or no archive at all.
bool DataFolderPlayable(const char* folder, std::span<const char* const> needed, std::string& reason);

// Open data files right now (for tests and the report).
int OpenDataFileCount();

// Start-up: the game's archive extension ("kwb") and key, and the file layer as the
// platform's loaders read data files.
void ConfigureDataArchive();
// Closes every file and forgets every archive, then configures again as at start-up.
void ResetArchiveState();
