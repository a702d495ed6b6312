// The demo data as it is built: every file by its path under "img/", in memory, before it
// is written out as loose files or packed into the archive.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "canvas.h"

namespace demo {

using Bytes = std::vector<std::uint8_t>;

struct DataSet {
  std::map<std::string, Bytes> files;  // "img/script/PlayerData.csv" -> contents
  // Pictures whose text, or whose outlined ink, ran past their edge as they were drawn
  // (see Canvas::TextCut and Canvas::RimCut), for the checks.
  std::set<std::string> textCut, rimCut;
  // What a picture's drawing told of its text, for the checks: the first line that runs
  // into a drawing or another line (Canvas::TextCrowding), and the boxes of its lines.
  std::map<std::string, std::string> textCrowded;
  std::map<std::string, std::vector<PixelBox>> textLines;
  // The lines of a picture with a character their font has no glyph for.
  std::map<std::string, std::vector<std::string>> glyphless;

  void Add(const std::string& path, Bytes bytes) { files[path] = std::move(bytes); }
  void AddText(const std::string& path, const std::string& text) {
    files[path] = Bytes(text.begin(), text.end());
  }
  void AddPng(const std::string& path, const Canvas& canvas);
  bool Has(const std::string& path) const { return files.count(path) != 0; }
  void Merge(DataSet& other) {
    files.merge(other.files);
    textCut.merge(other.textCut);
    rimCut.merge(other.rimCut);
    textCrowded.merge(other.textCrowded);
    textLines.merge(other.textLines);
    glyphless.merge(other.glyphless);
  }
};

// The width and height a PNG's header gives; false (and both left as they are) when the
// bytes are no PNG.
bool PngSize(const Bytes& png, int& width, int& height);

// printf into a std::string, for the numbered paths.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Japanese texts are written in UTF-8 here and stored as code page 932 bytes, as the game
// reads them. Returns an empty string when a text has no CP932 form.
std::string ToCp932(const std::string& utf8);
// And back, for the checks' lines; empty when the text is no code page 932.
std::string ToUtf8(const std::string& cp932);

// Each part of the data set.
void AddCharacterTables(DataSet& set);   // PlayerData.csv, EnemyData.csv
void AddActorAnimations(DataSet& set);   // players, enemies, bosses
void AddEffectAnimations(DataSet& set);  // the 256 image sets
void AddBlockAnimations(DataSet& set);   // BlockAnime.csv and the tiles
void AddInterfaceImages(DataSet& set);   // ui, faces, sort texts, number fonts, clear
void AddManualPages(DataSet& set);       // the manual, in Japanese
void AddTitleImages(DataSet& set);  // title pictures, portraits, menu texts, logo letters, battle grounds
void AddSounds(DataSet& set);       // sound effects, music, logo clicks
void AddFloors(DataSet& set);       // floor files and the map pictures

}  // namespace demo
