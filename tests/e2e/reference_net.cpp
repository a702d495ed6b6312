/*
 * Fingerprints what a test reaches, by name, and either records them into the family's reference
 * file or compares them with it. ReadSettings turns the environment into folders and flags, which
 * each Net takes once, when it is built. Add and AddScreen append entries in the order reached,
 * and AddScreen may also save a PNG. Finish either writes the file (comment lines, then "outside:"
 * lines, then "HASH  NAME[ | FACTS]" lines) or reads it back. When reading, it refuses to compare
 * if the outside lines differ from this machine's, and otherwise reports changed, new and
 * unreached names. ReadReference parses the file at most once per UseFolders call, since
 * UseFolders resets that flag.
 */
#include "e2e/reference_net.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/reference_seams.h"
#include "platform/test_seams.h"

namespace refnet {

namespace {

// Multipliers for mixing: Prime1 also seeds Fingerprint's lanes, and Avalanche uses both.
constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4Full;

// XORs a word into a lane, multiplies by Prime1 and rotates left 31 bits, so the low bits a
// multiplication spreads upward are carried back around.
std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) { return std::rotl((lane ^ word) * Prime1, 31); }

// Final scramble of the folded value: alternating shift-XORs and multiplications, so that every
// input bit can reach every output bit.
std::uint64_t Avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= Prime2;
  h ^= h >> 29;
  h *= Prime1;
  return h ^ (h >> 32);
}

// An environment variable's value, with an empty value returned as nullptr like an unset one, so
// "NAME=" is never refused as a wrong value.
const char* Setting(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : nullptr;
}

// The checked-in references folder, built from a build-time macro; it is the default both to
// compare with and to record into.
std::string SourceReferences() { return std::string(VELMORA_SOURCE_DIR) + "/tests/references"; }

// The file's lines of what it depends on, and of its entries: "HASH  NAME[ | FACTS]".
constexpr const char* OutsidePrefix = "outside: ";
// Separates a name from its facts on an entry line; ReadReference splits at its first occurrence
// after column 18.
constexpr const char* FactsSeparator = " | ";

// Sixteen lowercase hex digits, zero-padded, so every fingerprint fills columns 0-15 and
// ReadReference finds the name at column 18, after two spaces.
std::string Hex(std::uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

// "a, b, c and 7 more" of the first names.
std::string FirstNames(const std::vector<std::string>& names, std::size_t shown = 12) {
  // Joins at most `shown` names with "; " and counts the rest: 15 names with shown 12 give the
  // first twelve, then "; and 3 more".
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < shown; ++i) out += (i ? "; " : "") + names[i];
  if (names.size() > shown) out += "; and " + std::to_string(names.size() - shown) + " more";
  return out;
}

}  // namespace

// Reads 64-byte blocks, one 8-byte word per lane, then folds the size, the eight lanes and any
// trailing bytes into one value. Words are copied with memcpy, so an unaligned buffer is read
// correctly, and the result follows the machine's byte order. A size of 0 skips both byte loops
// and hashes only the size and the seeded lanes.
std::uint64_t Fingerprint(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  // Eight lanes apart, so that the multiplications of one step overlap.
  constexpr int Lanes = 8;
  std::uint64_t lanes[Lanes];
  // Distinct odd multiples of Prime1, so the same word in two lanes mixes differently.
  for (int k = 0; k < Lanes; ++k) lanes[k] = Prime1 * static_cast<std::uint64_t>(2 * k + 1);
  std::size_t i = 0;
  // Whole blocks only: a 100-byte input takes one block (bytes 0-63) and leaves 36 bytes for the
  // byte loop below.
  for (; i + sizeof lanes <= size; i += sizeof lanes) {
    std::uint64_t w[Lanes];
    std::memcpy(w, p + i, sizeof w);
    for (int k = 0; k < Lanes; ++k) lanes[k] = Mix(lanes[k], w[k]);
  }
  // Starting from the size makes inputs of different lengths begin from different values.
  std::uint64_t h = size;
  for (const std::uint64_t lane : lanes) h = Mix(h, lane);
  // Each tail byte is mixed as a word of value 0-255.
  for (; i < size; ++i) h = Mix(h, p[i]);
  return Avalanche(h);
}

// Lowercases letters, keeps digits, and turns every run of other characters into one dash. Family
// "tour" with name "The Title Menu (2)" gives "tour-the-title-menu-2.png". The family's own dash
// means a leading separator is never doubled, and trailing dashes are dropped.
std::string PictureName(const std::string& family, const std::string& name) {
  std::string out = family + "-";
  for (const char c : name) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (keep)
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    else if (out.back() != '-')
      out += '-';
  }
  while (out.back() == '-') out.pop_back();
  return out + ".png";
}

// Checks each setting separately and turns a wrong value into a message in `refused` rather than
// stopping, so one run reports every bad setting. The defaults are: compare with the checked-in
// folder, save no pictures, and do not require the same machine.
Settings ReadSettings() {
  Settings out;
  out.referenceDir = SourceReferences();
  const auto refuse = [&](const char* name, const char* value, const std::string& takes) {
    out.refused.push_back(std::string(name) + "='" + value + "' is not a value the net takes: " + takes +
                          ". Nothing was recorded or compared.");
  };
  // Only absolute paths are taken, so the folder meant does not depend on the test's working
  // directory.
  const auto absolute = [](const char* value) { return std::filesystem::path(value).is_absolute(); };
  const char* record = Setting("VELMORA_RECORD_REFERENCES");
  const char* into = Setting("VELMORA_RECORD_REFERENCES_INTO");
  // Records only for exactly "1". INTO given alone, or as a relative path, is refused, and
  // recordInto then stays empty, which means comparing.
  if (record != nullptr && std::strcmp(record, "1") != 0) {
    refuse("VELMORA_RECORD_REFERENCES", record,
           "it takes 1 (record into tests/references, or into VELMORA_RECORD_REFERENCES_INTO), or "
           "nothing (compare)");
  } else if (into != nullptr && record == nullptr) {
    refuse("VELMORA_RECORD_REFERENCES_INTO", into, "it is read only with VELMORA_RECORD_REFERENCES=1");
  } else if (into != nullptr && !absolute(into)) {
    refuse("VELMORA_RECORD_REFERENCES_INTO", into, "it takes an absolute path");
  } else if (record != nullptr) {
    out.recordInto = into != nullptr ? into : SourceReferences();
  }
  // Here the folder must already exist, unlike the pictures folder, which AddScreen creates when
  // it writes.
  if (const char* dir = Setting("VELMORA_REFERENCES")) {
    std::error_code ec;
    if (!absolute(dir) || !std::filesystem::is_directory(dir, ec))
      refuse("VELMORA_REFERENCES", dir, "it takes the absolute path of a folder of references");
    else
      out.referenceDir = dir;
  }
  if (const char* dir = Setting("VELMORA_REFERENCE_PICTURES")) {
    if (!absolute(dir))
      refuse("VELMORA_REFERENCE_PICTURES", dir, "it takes an absolute path");
    else
      out.picturesDir = dir;
  }
  // Each non-empty line names a PNG file as PictureName would make it. Once a list is given,
  // AddScreen uses it instead of comparing with the reference, even when it is empty.
  if (const char* list = Setting("VELMORA_REFERENCE_PICTURES_OF")) {
    std::ifstream in(list);
    if (!in) refuse("VELMORA_REFERENCE_PICTURES_OF", list, "it takes a file that can be read");
    out.picturesListed = true;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.picturesOf.insert(line);
  }
  if (const char* exact = Setting("VELMORA_REFERENCES_EXACT")) {
    if (std::strcmp(exact, "1") != 0)
      refuse("VELMORA_REFERENCES_EXACT", exact,
             "it takes 1 (fail on a machine unlike the references'), or nothing");
    else
      out.exact = true;
  }
  return out;
}

// Returns nothing when the file cannot be opened, so that Finish reports the missing reference
// itself. The quick equality check is order-sensitive; the line-by-line pass below is not. For
// there {A, B} and here {B, C}, the result is "  there: A" then "  here:  C".
std::vector<std::string> MachineDifferences(const std::string& path, const std::vector<std::string>& here) {
  std::ifstream in(path);
  if (!in) return {};
  std::vector<std::string> there;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(OutsidePrefix, 0) == 0) there.push_back(line.substr(std::strlen(OutsidePrefix)));
  if (there == here) return {};
  std::vector<std::string> out;
  for (const std::string& line : there)
    if (std::find(here.begin(), here.end(), line) == here.end()) out.push_back("  there: " + line);
  for (const std::string& line : here)
    if (std::find(there.begin(), there.end(), line) == there.end()) out.push_back("  here:  " + line);
  // The same lines in another order.
  if (out.empty()) out.push_back("  (the same lines in another order)");
  return out;
}

// Settings are read once, here, so a setting changed later in the test does not affect this net.
Net::Net(std::string family, std::string what) : family_(std::move(family)), what_(std::move(what)) {
  Settings settings = ReadSettings();
  UseFolders(settings.referenceDir, settings.recordInto);
  picturesDir_ = settings.picturesDir;
  picturesListed_ = settings.picturesListed;
  picturesOf_ = std::move(settings.picturesOf);
  exact_ = settings.exact;
  refused_ = std::move(settings.refused);
}

// The platform's lines come first, then DependsOn's in the order given. MachineDifferences
// compares this exact order before it falls back to line-by-line.
std::vector<std::string> Net::Outside() const {
  std::vector<std::string> outside = plat::OutsideDependencies();
  outside.insert(outside.end(), outside_.begin(), outside_.end());
  return outside;
}

// Resetting referenceRead_ makes the next ReadReference read the new folder's file instead of
// keeping the old contents.
void Net::UseFolders(std::string referenceDir, std::string recordInto) {
  referenceDir_ = std::move(referenceDir);
  recordInto_ = std::move(recordInto);
  referenceRead_ = false;
}

// A missing file leaves reference_ empty, so every screen then counts as new and is pictured.
// Lines shorter than 18 characters, comments and outside lines are skipped, and a later line with
// the same name replaces an earlier one.
void Net::ReadReference() {
  if (referenceRead_) return;
  referenceRead_ = true;
  reference_.clear();
  std::ifstream in(referenceDir_ + "/" + family_ + ".txt");
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 18 || line[0] == '#' || line.rfind(OutsidePrefix, 0) == 0) continue;
    Entry e;
    // Columns 0-15 hold Hex's digits and 16-17 the two spaces, so the name starts at 18.
    e.fingerprint = std::strtoull(line.substr(0, 16).c_str(), nullptr, 16);
    std::string name = line.substr(18);
    const std::size_t bar = name.find(FactsSeparator);
    if (bar != std::string::npos) {
      e.facts = name.substr(bar + std::strlen(FactsSeparator));
      name.resize(bar);
    }
    reference_[name] = e;
  }
}

void Net::Add(const std::string& given, std::uint64_t fingerprint, const std::string& facts) {
  // A name reached twice is told apart by its count, so both are held.
  const int seen = repeats_[given]++;
  // seen counts the earlier uses of the name: 0 keeps it as is, 1 gives "Boss (2)", 2 gives "Boss
  // (3)"; order_ keeps the order reached for writing.
  const std::string name = seen == 0 ? given : given + " (" + std::to_string(seen + 1) + ")";
  order_.push_back(name);
  entries_[name] = {fingerprint, facts};
}

// Hashes width × height 32-bit pixels, computing the size in size_t so a large frame's byte count
// does not overflow int. A PNG is saved only when a pictures folder is set, and then either
// because its file is listed, or, with no list, because the screen is new to the reference or has
// another fingerprint. The name used is the one Add held, so a repeated screen gets its own file.
void Net::AddScreen(const std::string& name, const std::uint32_t* pixels, int width, int height) {
  const std::uint64_t fp = Fingerprint(
      pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof *pixels);
  Add(name, fp);
  if (picturesDir_.empty()) return;
  const std::string& held = order_.back();
  const std::string file = PictureName(family_, held);
  bool wanted = false;
  if (picturesListed_) {
    wanted = picturesOf_.count(file) != 0;
  } else {
    ReadReference();
    const auto it = reference_.find(held);
    wanted = it == reference_.end() || it->second.fingerprint != fp;
  }
  if (!wanted) return;
  std::error_code ec;
  std::filesystem::create_directories(picturesDir_, ec);
  // Only the first failed write is reported; picturesFailed_ silences the rest, and a failed write
  // never fails the test.
  if (!plat::WritePng(picturesDir_ + "/" + file, pixels, width, height) && picturesFailed_++ == 0)
    std::fprintf(stderr, "%s: cannot write %s/%s\n", what_.c_str(), picturesDir_.c_str(), file.c_str());
}

// Refused settings are returned first, so neither recording nor comparing happens. Recording
// rewrites the whole file from order_. Comparing fails on a missing file, stops on a machine with
// other outside lines, and otherwise lists the changed, new and unreached names.
std::vector<std::string> Net::Finish() {
  if (!refused_.empty()) return refused_;
  const std::vector<std::string> outside = Outside();
  const std::string file = family_ + ".txt";

  if (!recordInto_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(recordInto_, ec);
    std::ofstream out(recordInto_ + "/" + file);
    out << "# " << what_ << ", as last looked at: a 64-bit fingerprint of each, by name.\n"
        << "# See a change with scripts/reference-changes, then record with scripts/record-references.\n";
    for (const std::string& line : outside) out << OutsidePrefix << line << "\n";
    for (const std::string& name : order_) {
      const Entry& e = entries_.at(name);
      out << Hex(e.fingerprint) << "  " << name << (e.facts.empty() ? "" : FactsSeparator + e.facts) << "\n";
    }
    out.close();
    if (!out) return {what_ + ": could not record " + recordInto_ + "/" + file};
    std::printf("%s: recorded %d in %s/%s\n", what_.c_str(), size(), recordInto_.c_str(), file.c_str());
    return {};
  }

  const std::string path = referenceDir_ + "/" + file;
  std::ifstream in(path);
  const std::string howToLook =
      "See what changed with scripts/reference-changes (before | after | difference "
      "sheets), then record with scripts/record-references.";
  if (!in) return {what_ + ": no reference " + path + ". " + howToLook};
  in.close();
  // Checked before ReadReference, so fingerprints taken from another machine's outputs are never
  // compared.
  const std::vector<std::string> unlike = MachineDifferences(path, outside);
  if (!unlike.empty()) {
    std::string why = what_ + ": not compared, as " + path + " was recorded on a machine unlike this one:";
    for (const std::string& line : unlike) why += "\n" + line;
    if (exact_)
      return {why +
              "\n(VELMORA_REFERENCES_EXACT is set: the machine "
              "must be the references' own)"};
    // Where a developer sees it: ctest hides a passing test's stdout, and the test
    // ReferenceMachine.IsTheOneTheReferencesWereRecordedOn shows as skipped.
    std::fprintf(stderr, "%s\n", why.c_str());
    return {};
  }

  // AddScreen may already have read the reference for its pictures; referenceRead_ keeps this to
  // one read.
  ReadReference();
  std::vector<std::string> changed, added, unreached, changedFacts;
  for (const std::string& name : order_) {
    const Entry& now = entries_.at(name);
    const auto it = reference_.find(name);
    if (it == reference_.end()) {
      added.push_back(name);
    } else if (it->second.fingerprint != now.fingerprint) {
      changed.push_back(name);
      // Facts appear only for changed fingerprints, and only when either side has some.
      if (!now.facts.empty() || !it->second.facts.empty())
        changedFacts.push_back(name + ": was " + it->second.facts + ", now " + now.facts);
    }
  }
  // Names the file holds that this run never added. This includes counted ones such as "Boss (2)"
  // when a name is now reached fewer times.
  for (const auto& [name, e] : reference_)
    if (!entries_.count(name)) unreached.push_back(name);
  if (changed.empty() && added.empty() && unreached.empty()) {
    std::printf("%s: all %d as in %s\n", what_.c_str(), size(), path.c_str());
    return {};
  }
  std::ostringstream msg;
  msg << what_ << ": " << size() << " reached, against " << path << ":";
  if (!changed.empty()) msg << "\n  " << changed.size() << " changed: " << FirstNames(changed);
  // Facts lines are capped at twelve, like FirstNames; the full lists go to stdout below.
  for (std::size_t i = 0; i < changedFacts.size() && i < 12; ++i) msg << "\n    " << changedFacts[i];
  if (!added.empty()) msg << "\n  " << added.size() << " not in the reference: " << FirstNames(added);
  if (!unreached.empty())
    msg << "\n  " << unreached.size() << " no longer reached: " << FirstNames(unreached);
  msg << "\n" << howToLook;
  // Every name, for a change too wide for the message.
  std::printf("%s: every difference:\n", what_.c_str());
  for (const std::string& n : changed) std::printf("  changed: %s\n", n.c_str());
  for (const std::string& n : added) std::printf("  new: %s\n", n.c_str());
  for (const std::string& n : unreached) std::printf("  unreached: %s\n", n.c_str());
  return {msg.str()};
}

}  // namespace refnet
