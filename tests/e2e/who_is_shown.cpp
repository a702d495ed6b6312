#include "e2e/who_is_shown.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <utility>

#include "core/character_tables.h"
#include "platform/platform.h"

namespace e2e {
namespace {

constexpr int Characters = 9;

const char* Word(Shown what) {
  switch (what) {
    case Shown::Face: return "face";
    case Shown::FaceDot: return "small face";
    case Shown::Figure: return "figure";
    case Shown::Name: return "name";
  }
  return "?";
}

int PlaceIn(const Party& party, int character) {
  for (std::size_t p = 0; p < party.size(); ++p)
    if (party[p] == character) return static_cast<int>(p);
  return -1;
}

std::string Describe(const ShownCharacter& s, const Party& party) {
  const int place = PlaceIn(party, s.character);
  return std::string(Word(s.what)) + " of character " + std::to_string(s.character) +
         (place >= 0 ? " (place " + std::to_string(place) + ")" : " (in no place)");
}

// The lists a kind of showing makes on the screen: showings of party places that stand in
// one column (one x, read top to bottom) or on one line (one y, read left to right), each
// list's places in that order, one place once however often it is shown in a row.
std::vector<std::vector<int>> ListsAsRead(const std::vector<ShownCharacter>& shown, const Party& party) {
  std::vector<std::vector<int>> lists;
  for (const bool column : {true, false}) {
    std::map<long, std::vector<const ShownCharacter*>> lines;
    for (const ShownCharacter& s : shown)
      if (PlaceIn(party, s.character) >= 0) lines[std::lround(column ? s.x : s.y)].push_back(&s);
    for (auto& [at, line] : lines) {
      // A text naming two members reads in its own order: the sort keeps the drawing's
      // order where two stand at one point.
      std::stable_sort(line.begin(), line.end(), [&](const ShownCharacter* a, const ShownCharacter* b) {
        return column ? a->y < b->y : a->x < b->x;
      });
      std::vector<int> places;
      for (const ShownCharacter* s : line) {
        const int p = PlaceIn(party, s->character);
        if (places.empty() || places.back() != p) places.push_back(p);
      }
      if (places.size() > 1) lists.push_back(places);
    }
  }
  return lists;
}

// A list in the party's order: each place after the one before it, or the party begun
// again from its first (the save slots' parties one under the other).
bool InPartyOrder(const std::vector<int>& places) {
  for (std::size_t i = 1; i < places.size(); ++i)
    if (places[i] <= places[i - 1] && places[i] != 0) return false;
  return true;
}

// The places a kind shows in the order drawn, each at its first showing.
std::vector<int> FirstShowings(const std::vector<ShownCharacter>& shown, const Party& party) {
  std::vector<int> out;
  for (const ShownCharacter& s : shown) {
    const int p = PlaceIn(party, s.character);
    if (p >= 0 && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  }
  return out;
}

std::string Listed(const std::vector<int>& places) {
  std::string out;
  for (const int p : places) {
    if (!out.empty()) out += ',';
    out += std::to_string(p);
  }
  return out;
}

// The places two lists share, in the order the first shows them.
std::vector<int> Shared(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<int> out;
  for (const int p : a)
    if (std::find(b.begin(), b.end(), p) != b.end()) out.push_back(p);
  return out;
}

std::string Listed(const Party& party) {
  return std::to_string(party[0]) + "," + std::to_string(party[1]) + "," + std::to_string(party[2]) + "," +
         std::to_string(party[3]);
}

}  // namespace

std::vector<ShownCharacter> CharactersShown(const std::vector<plat::DrawnImage>& images,
                                            const std::vector<plat::DrawnText>& texts,
                                            const roomcheck::LoadedPictures& known) {
  std::vector<ShownCharacter> shown;
  for (const plat::DrawnImage& d : images) {
    // A face is whose its file is, whatever table slot it was drawn from.
    const auto file = known.laidOut.find(d.image);
    int c = -1, w = 0, h = 0;
    GetImageDimensions(d.image, &w, &h);
    const double x = d.x + (w / 2.0 - d.pivotX) * d.scaleX, y = d.y + (h / 2.0 - d.pivotY) * d.scaleY;
    if (file != known.laidOut.end()) {
      if (std::sscanf(file->second.c_str(), "img/charaface/dot/%d.png", &c) == 1) {
        shown.push_back({Shown::FaceDot, c, x, y});
      } else if (std::sscanf(file->second.c_str(), "img/charaface/%d.png", &c) == 1) {
        shown.push_back({Shown::Face, c, x, y});
      }
    }
    const auto figure = known.characterOf.find(d.image);
    if (figure != known.characterOf.end()) shown.push_back({Shown::Figure, figure->second, x, y});
  }
  for (const plat::DrawnText& t : texts) {
    // The names a text holds, in the order it holds them; a name inside a longer one counts
    // as the longer one only.
    std::vector<std::pair<std::size_t, int>> named;
    for (int c = 0; c < Characters; ++c) {
      const std::string name = CharacterName(c);
      if (name.empty()) continue;
      for (std::size_t at = t.text.find(name); at != std::string::npos; at = t.text.find(name, at + 1)) {
        const bool within = std::any_of(named.begin(), named.end(), [&](const auto& n) {
          const std::size_t length = std::string(CharacterName(n.second)).size();
          return n.first <= at && at + name.size() <= n.first + length;
        });
        if (!within) named.emplace_back(at, c);
      }
    }
    std::sort(named.begin(), named.end());
    for (const auto& [at, c] : named)
      shown.push_back({Shown::Name, c, static_cast<double>(t.x), static_cast<double>(t.y)});
  }
  return shown;
}

std::vector<std::string> WhoIsShownProblems(const std::vector<ShownCharacter>& first, const Party& one,
                                            const std::vector<ShownCharacter>& second, const Party& other) {
  std::vector<std::string> problems;
  const auto member = [](const std::vector<ShownCharacter>& shown, const Party& party) {
    return std::any_of(shown.begin(), shown.end(),
                       [&](const ShownCharacter& s) { return PlaceIn(party, s.character) >= 0; });
  };
  // A screen that shows nobody of either party is no screen of the party's.
  if (!member(first, one) && !member(second, other)) return problems;
  const std::string parties = " (with the party " + Listed(one) + ", then " + Listed(other) + ")";
  // The places each kind of showing that follows the party shows, in the order drawn: a
  // screen draws a member's face, name and figure together, so all of them name the places
  // they share in the same order.
  std::vector<std::pair<Shown, std::vector<int>>> placesShown;
  for (const Shown what : {Shown::Face, Shown::FaceDot, Shown::Figure, Shown::Name}) {
    std::vector<ShownCharacter> a, b;
    std::copy_if(first.begin(), first.end(), std::back_inserter(a),
                 [&](const auto& s) { return s.what == what; });
    std::copy_if(second.begin(), second.end(), std::back_inserter(b),
                 [&](const auto& s) { return s.what == what; });
    // Drawn alike for both parties, they show nobody's place (a speaker, a wearer, the
    // roll's cast); a list as long as the member's own (her spells, the pieces she wears)
    // has other entries for another member.
    const auto same = [](const ShownCharacter& x, const ShownCharacter& y) {
      return x.character == y.character;
    };
    if (a.size() != b.size() || std::equal(a.begin(), a.end(), b.begin(), same)) continue;
    // The party read in its order, in every column and line the kind makes, whichever
    // party it is: a party shown back to front reads from its last place.
    for (const auto& [shown, party] : {std::pair{&a, &one}, std::pair{&b, &other}})
      for (const std::vector<int>& read : ListsAsRead(*shown, *party))
        if (!InPartyOrder(read))
          problems.push_back(std::string("the ") + Word(what) + "s show the places " + Listed(read) +
                             " as a player reads them, not in the party's order (with the party " +
                             Listed(*party) + ")");
    // Kinds drawn together (a face and a name per member) show the places they share in the
    // same order, however many each shows.
    const std::vector<int> drawn = FirstShowings(a, one);
    for (const auto& [earlier, theirs] : placesShown)
      if (Shared(drawn, theirs) != Shared(theirs, drawn))
        problems.push_back(std::string("the ") + Word(what) + "s show the places " + Listed(drawn) +
                           " where the " + Word(earlier) + "s show " + Listed(theirs) + parties);
    placesShown.emplace_back(what, drawn);
    for (std::size_t i = 0; i < a.size(); ++i) {
      const int p = PlaceIn(one, a[i].character), q = PlaceIn(other, b[i].character);
      // What stays whose it was shows nobody's place (an item's help naming its wearer);
      // what changes with the party follows the place.
      if (a[i].character == b[i].character || (p == q && p >= 0)) continue;
      problems.push_back(std::string(Word(what)) + " no. " + std::to_string(i + 1) + " drawn showed the " +
                         Describe(a[i], one) + ", then the " + Describe(b[i], other) + parties);
    }
  }
  return problems;
}

}  // namespace e2e
