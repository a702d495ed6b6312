// The saves the playthrough's stages start from, kept as text: read back byte for byte,
// and a damaged text refused by its line, never written in part or past a file's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/stage_saves.h"

namespace {

TEST(StageSaves, ReadBackByteForByte) {
  std::string slot(4 * 1000, '\0');
  slot[4 * 7] = 1;
  slot[4 * 999 + 3] = static_cast<char>(0x80);  // the lowest int32
  slot[4 * 500] = static_cast<char>(0xFF);
  slot[4 * 500 + 1] = static_cast<char>(0xFF);
  slot[4 * 500 + 2] = static_cast<char>(0xFF);
  slot[4 * 500 + 3] = static_cast<char>(0xFF);  // -1
  const std::vector<stagesave::SaveFile> files = {{"SaveData00.dat", slot},
                                                  {"Odd.dat", std::string("\x01\x00\xfe", 3)}};
  const std::string text = stagesave::ToText(files);
  EXPECT_LT(text.size(), 400u) << "a slot's zero words are not left out";
  std::vector<stagesave::SaveFile> back;
  std::string error;
  ASSERT_TRUE(stagesave::FromText(text, back, error)) << error;
  ASSERT_EQ(back.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(back[i].name, files[i].name);
    EXPECT_TRUE(back[i].bytes == files[i].bytes) << files[i].name;
  }
  EXPECT_EQ(stagesave::Facts(files[0]), "1000 words, 3 not zero");
}

TEST(StageSaves, ADamagedTextIsRefusedByItsLine) {
  const char* damaged[] = {
      "7 1\n",                          // a word before any file
      "file A.dat 10\n10 1\n",          // past the file's end
      "file A.dat 10\n-1 1\n",          // before its start
      "file A.dat 10\n3 4294967296\n",  // no int32
      "file A.dat 10\n3 x\n",           // no number
      "file A.dat 10\n3 1 2\n",         // too much on the line
      "file ../A.dat 10\n",             // out of the folder
      "file A.dat 99999999999\n",       // a length past any save file
      "bytes A.dat 0g\n",               // no hex
  };
  for (const char* text : damaged) {
    std::vector<stagesave::SaveFile> files;
    std::string error;
    EXPECT_FALSE(stagesave::FromText(text, files, error)) << text;
    EXPECT_NE(error.find("line "), std::string::npos) << text;
  }
}

}  // namespace
