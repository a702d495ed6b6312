// The save folder a playthrough stage leaves, kept beside the references as text, so that
// every stage can start from the one recorded for the stage before it and a plain run
// names the changes of every stage at once. Every file of the folder is an array of
// little-endian int32 words, and nearly all of a slot's words are zero: the text holds
// each file's length and its words that are not, readable and a few kilobytes.
#pragma once

#include <string>
#include <vector>

namespace stagesave {

struct SaveFile {
  std::string name;  // "SaveData00.dat"
  std::string bytes;
};

// The files of `folder`, by name; an empty list when there is none.
std::vector<SaveFile> ReadFolder(const std::string& folder);
// The text of them: "file NAME WORDS", then "INDEX VALUE" for each word that is not zero.
// A file whose length is no whole number of words is kept whole as "bytes NAME HEX".
std::string ToText(const std::vector<SaveFile>& files);
// Back from the text; false, with the line that is not right in `error`.
bool FromText(const std::string& text, std::vector<SaveFile>& files, std::string& error);
// Writes them into `folder` (made when missing); false, with why, when one is not written.
bool WriteFolder(const std::string& folder, const std::vector<SaveFile>& files, std::string& error);
// What a file holds, beside its fingerprint: "98336 words, 2291 not zero".
std::string Facts(const SaveFile& file);

}  // namespace stagesave
