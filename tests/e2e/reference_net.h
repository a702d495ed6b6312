// The net of references: every screen the tour and the playthrough reach and every sound
// the game loads, each held to the fingerprint it had when last looked at, in
// tests/references/. A change of any of them, meant or not, fails the test that reaches
// it, by name, until it is looked at (scripts/reference-changes) and recorded
// (scripts/record-references).
//
// Settings, read from the environment (ReadSettings); unset and empty are alike, and any
// other value than those below is refused: the test fails and nothing is recorded or
// compared, since a setting misread would pass the net without a look.
//   VELMORA_RECORD_REFERENCES=1     write the fingerprints into tests/references/ instead of
//                                   comparing...
//   VELMORA_RECORD_REFERENCES_INTO=/DIR  ...or into /DIR (an absolute path; the scripts')
//   VELMORA_REFERENCES=/DIR         compare with /DIR's files (default tests/references/)
//   VELMORA_REFERENCE_PICTURES=/DIR save the screens that differ from them as PNGs in /DIR...
//   VELMORA_REFERENCE_PICTURES_OF=FILE  ...or, when given, those whose PNG names FILE lists
//   VELMORA_REFERENCES_EXACT=1      a machine unlike the references' fails instead of
//                                   passing uncompared (CI runs on the references' image)
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace refnet {

// The settings above, as the net takes them.
struct Settings {
  std::string referenceDir;  // compared with, and where the playthrough's stages start from
  std::string recordInto;    // where a recording writes; empty when comparing
  std::string picturesDir;   // empty: no pictures
  bool picturesListed = false;
  std::set<std::string> picturesOf;
  bool exact = false;
  // A whole message for each setting given a value the net does not take.
  std::vector<std::string> refused;
  bool recording() const { return !recordInto.empty(); }
};
// Read afresh at each call, so that a test may hold a setting for its length. Every part
// of the net that records or compares reads its settings here.
Settings ReadSettings();

// The lines telling this machine (`here`: what the outputs depend on outside the project)
// from the one the reference file `path` was recorded on, "  there: ..." and "  here:  ...";
// none when they are alike or there is no such file.
std::vector<std::string> MachineDifferences(const std::string& path, const std::vector<std::string>& here);

// A 64-bit fingerprint of bytes, read a word at a time in eight lanes: a frame in a
// fraction of a millisecond.
std::uint64_t Fingerprint(const void* bytes, std::size_t size);

// The picture file a screen's name is saved as when it is looked at: "tour-the-title-menu.png".
std::string PictureName(const std::string& family, const std::string& name);

// One family of fingerprints (a file of tests/references): what one test reaches, by name,
// in the order reached.
class Net {
 public:
  // `family` names the file ("tour" is tests/references/tour.txt); `what` says in a
  // message what it holds ("the tour's screens").
  Net(std::string family, std::string what);

  // A screen as drawn: its fingerprint, and its picture when one is asked for.
  void AddScreen(const std::string& name, const std::uint32_t* pixels, int width, int height);
  // Anything else: its fingerprint and, readable beside it, what it is (a sound's length
  // and loudness).
  void Add(const std::string& name, std::uint64_t fingerprint, const std::string& facts = "");
  // A line of what the outputs depend on beyond the game's own (the platform adds its own).
  void DependsOn(const std::string& line) { outside_.push_back(line); }
  // Everything the outputs depend on outside the project: the platform's, then those above.
  std::vector<std::string> Outside() const;

  // Records, or compares with the reference: the failures, each a whole message (none
  // when all is the same, when recording, and on a machine unlike the reference's unless
  // VELMORA_REFERENCES_EXACT is set); a refused setting is a failure and neither records
  // nor compares. Notes go to stdout, but "not compared" goes to stderr.
  std::vector<std::string> Finish();

  int size() const { return static_cast<int>(order_.size()); }

  // Where the reference is read from and, when recording, written to (the settings above
  // choose them; a test of the net itself gives its own). An empty `recordInto` compares.
  void UseFolders(std::string referenceDir, std::string recordInto);

 private:
  struct Entry {
    std::uint64_t fingerprint = 0;
    std::string facts;
  };
  void ReadReference();
  std::string family_, what_;
  std::string referenceDir_, recordInto_;
  std::vector<std::string> order_;
  std::map<std::string, Entry> entries_;
  std::map<std::string, int> repeats_;
  std::vector<std::string> outside_;
  std::vector<std::string> refused_;
  bool exact_ = false;
  // What the reference holds, read once at the start (for choosing pictures to save).
  std::map<std::string, Entry> reference_;
  bool referenceRead_ = false;
  std::string picturesDir_;
  std::set<std::string> picturesOf_;
  bool picturesListed_ = false;
  int picturesFailed_ = 0;
};

}  // namespace refnet
