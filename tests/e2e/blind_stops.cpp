/*
 * Checks the pictures taken at the tour's stops for screens that show nothing of their own.
 * SeePicture reduces each frame to a fingerprint, its first pixel's colour and whether every pixel
 * has that colour. BlindStops then reports three things: one picture shared by several stop names,
 * a screen of one colour, and an allowance whose stops are not reached or no longer look alike or
 * blank. TourAllowances lists the sharings and blanks that are expected.
 */
#include "e2e/blind_stops.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "e2e/reference_net.h"

namespace e2e {

namespace {

// Past this many names a line says how many more: 600 stops on one picture are one fault.
constexpr std::size_t NamesShown = 8;

// Joins at most eight names with " | ". For ten names it gives the first eight and then " | and 2
// more".
std::string NameList(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < NamesShown; ++i) out += (i ? " | " : "") + names[i];
  if (names.size() > NamesShown) out += " | and " + std::to_string(names.size() - NamesShown) + " more";
  return out;
}

std::string Colour(std::uint32_t c) {
  char text[16];
  // Drops the top byte and prints the low 24 bits as six hex digits.
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return text;
}

}  // namespace

SeenPicture SeePicture(const std::string& stop, const std::uint32_t* pixels, int width, int height) {
  SeenPicture seen;
  seen.stop = stop;
  // The pixel count is multiplied as size_t, not int. When it is zero, colour is 0 and all_of
  // makes the picture plain.
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  seen.fingerprint = refnet::Fingerprint(pixels, n * sizeof pixels[0]);
  seen.colour = n > 0 ? pixels[0] : 0;
  seen.plain = std::all_of(pixels, pixels + n, [&](std::uint32_t p) { return p == seen.colour; });
  return seen;
}

const std::vector<Allowance>& TourAllowances() {
  // Built once and returned by reference. The why text of each entry is quoted in the messages
  // when its claim fails.
  static const std::vector<Allowance> allowed = {
      {"the title's quit screen and the field's quit curtain both end on a farewell on black, "
       "and the first is drawn alike by both",
       {"the quit screen, line 0", "the field's quit curtain, speaker 0"}},
      {"the opening's last page and the staff roll's first seconds show the logo alone on black",
       {"the opening, page 36", "the staff roll, frame 1"}},
      {"the start wipe's halves cover the screen in their one colour before they part",
       {"the battle's start wipe, frame 0"}},
      {"two story events close on the same sigh of the same speaker",
       {"the story event 13, page 5", "the story event 14, page 4"}},
  };
  return allowed;
}

std::vector<std::string> BlindStops(const std::vector<SeenPicture>& seen,
                                    const std::vector<Allowance>& allowed) {
  std::vector<std::string> out;
  // Which allowance, if any, names a stop.
  std::map<std::string, std::size_t> allowanceOf;
  // emplace keeps the first allowance that names a stop, so a stop listed twice belongs to the
  // earlier one.
  for (std::size_t a = 0; a < allowed.size(); ++a)
    for (const std::string& s : allowed[a].stops) allowanceOf.emplace(s, a);
  const auto allowance = [&](const std::string& stop) {
    const auto it = allowanceOf.find(stop);
    // allowed.size() stands for "no allowance" here and below.
    return it == allowanceOf.end() ? allowed.size() : it->second;
  };

  // Names by picture, in the order first reached.
  std::vector<std::uint64_t> order;
  std::map<std::uint64_t, std::vector<std::string>> names;
  std::set<std::string> reached;
  for (const SeenPicture& p : seen) {
    // Only a stop's first sighting counts, so its first fingerprint decides its group.
    if (!reached.insert(p.stop).second) continue;  // a stop walked twice is one name
    auto& list = names[p.fingerprint];
    if (list.empty()) order.push_back(p.fingerprint);
    list.push_back(p.stop);
  }
  for (const std::uint64_t fp : order) {
    const std::vector<std::string>& list = names[fp];
    if (list.size() < 2) continue;
    // A shared picture passes only when every name in it falls under the same allowance. Two stops
    // from different allowances that share a picture are still reported.
    const std::size_t first = allowance(list[0]);
    const bool declared =
        first < allowed.size() &&
        std::all_of(list.begin(), list.end(), [&](const std::string& s) { return allowance(s) == first; });
    if (!declared)
      out.push_back("one picture under " + std::to_string(list.size()) +
                    " stops, whose names promise screens of their own: " + NameList(list));
  }

  std::vector<std::string> plainStops;
  std::map<std::string, std::uint32_t> plainColour;
  for (const SeenPicture& p : seen)
    if (p.plain && allowance(p.stop) == allowed.size() && !plainColour.count(p.stop)) {
      plainColour[p.stop] = p.colour;
      plainStops.push_back(p.stop);
    }
  // The first eight blank stops get a line each. The rest share one line, and NameList caps that
  // line at eight more names.
  for (std::size_t i = 0; i < plainStops.size() && i < NamesShown; ++i)
    out.push_back("a blank screen, every pixel " + Colour(plainColour[plainStops[i]]) + ": " + plainStops[i]);
  if (plainStops.size() > NamesShown)
    out.push_back("and " + std::to_string(plainStops.size() - NamesShown) +
                  " more blank screens: " + NameList({plainStops.begin() + NamesShown, plainStops.end()}));

  // A declaration holds while each stop it names is reached and is plain or alike another of it.
  std::map<std::string, const SeenPicture*> byStop;
  // emplace keeps the first sighting of each stop, matching the grouping above.
  for (const SeenPicture& p : seen) byStop.emplace(p.stop, &p);
  for (const Allowance& a : allowed)
    for (const std::string& s : a.stops) {
      const auto it = byStop.find(s);
      if (it == byStop.end()) {
        out.push_back("declared alike or blank (" + std::string(a.why) + "), but not reached: " + s);
        continue;
      }
      // A stop holds if another stop of the same allowance has the same fingerprint. A stop alone
      // in its allowance can only hold by being plain.
      const bool alike = std::any_of(a.stops.begin(), a.stops.end(), [&](const std::string& other) {
        const auto o = byStop.find(other);
        return other != s && o != byStop.end() && o->second->fingerprint == it->second->fingerprint;
      });
      if (!alike && !it->second->plain)
        out.push_back("declared alike or blank (" + std::string(a.why) +
                      "), but now a picture of its own: " + s);
    }
  return out;
}

}  // namespace e2e
