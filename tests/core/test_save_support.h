// A fixture for tests that touch the save folder: XDG_DATA_HOME and the working folder
// point at fresh temporary folders for the test, and are restored afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/game_reset.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/headless.h"

struct SaveFolderTest : ::testing::Test {
  std::filesystem::path root;
  std::filesystem::path dataHome;
  std::filesystem::path gameFolder;
  std::filesystem::path saveData;  // <data home>/CORVANTH/QELDRA_CO/SaveData
  std::filesystem::path oldCwd;
  // Empty when the variable was unset, so TearDown unsets it instead of setting it to an empty
  // value.
  std::optional<std::string> oldXdg;

  void SetUp() override {
    // mkdtemp fills the X characters in place, so the array itself becomes the folder's path.
    char pattern[] = "/tmp/velmora-save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    dataHome = root / "data";
    gameFolder = root / "game";
    saveData = dataHome / "CORVANTH" / "QELDRA_CO" / "SaveData";
    std::filesystem::create_directories(dataHome);
    std::filesystem::create_directories(gameFolder);
    if (const char* x = getenv("XDG_DATA_HOME")) oldXdg = x;
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    oldCwd = std::filesystem::current_path();
    // Relative paths such as Log.txt, which LogLines reads, resolve inside the game folder.
    std::filesystem::current_path(gameFolder);
    // Started only after the environment and working folder point at the temporary folders, so the
    // game sees them.
    StartHeadlessGame();
  }

  void TearDown() override {
    // Shut down before the working folder and environment are restored.
    ShutdownPlatform();
    std::filesystem::current_path(oldCwd);
    if (oldXdg)
      setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    // Restores permissions so remove_all can delete folders a test made read-only; the error_code
    // overloads keep TearDown from throwing.
    std::filesystem::permissions(root, std::filesystem::perms::all, ec);
    std::filesystem::remove_all(root, ec);
  }

  static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    // A missing or unopenable file gives an empty vector.
    if (!in) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Trimmed to what was actually read, so a short read leaves no zero tail.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
  }
  static void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    // Creates the parent folders, so a test can place a file before the game has made its save
    // folder.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::int32_t WordAt(const std::vector<std::uint8_t>& b, std::size_t byteOffset) {
    // Little-endian; the top byte is shifted as unsigned so setting bit 31 stays defined.
    return static_cast<std::int32_t>(b[byteOffset] | b[byteOffset + 1] << 8 | b[byteOffset + 2] << 16 |
                                     static_cast<std::uint32_t>(b[byteOffset + 3]) << 24);
  }
  // The names of what is in the folder, sorted.
  static std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Log.txt's lines, without the time each starts with.
  static std::vector<std::string> LogLines() {
    std::ifstream in("Log.txt");
    std::vector<std::string> lines;
    // When there is no space, find returns npos and npos + 1 wraps to 0, so the whole line is
    // kept.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
  }
  static std::string LastLogLine() {
    const std::vector<std::string> lines = LogLines();
    return lines.empty() ? std::string() : lines.back();
  }
  // Four little-endian bytes per word: -1 becomes FF FF FF FF and 256 becomes 00 01 00 00.
  static std::vector<std::uint8_t> WordsToBytes(const std::vector<std::int32_t>& words) {
    std::vector<std::uint8_t> out;
    for (std::int32_t w : words)
      for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * i)));
    return out;
  }
};
