/*
 * Records the platform requests a test makes (sounds and music started and stopped) beside the
 * facts of each frame, and checks them two ways. BrokenRules walks frames and requests together
 * and enforces two rules. First, a floor's track must be playing once its arrival frame has run.
 * Second, in a frame where buttons are pressed, a menu may answer only with the cues MenuTable
 * gives those buttons. RequestLog starts recording when built, takes a FrameFacts in each
 * BeforeFrame and marks sections with Cut and Heading. Its Finish stops recording, turns the
 * requests into lines, and records or diffs them against the family's reference file, using the
 * reference net's settings.
 */
#include "e2e/request_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/battle_state.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "e2e/reference_net.h"
#include "field/field_recruit.h"
#include "field/field_state.h"
#include "field/floor_state.h"
#include "platform/run_options.h"
#include "scenes/ending.h"
#include "scenes/option_screens.h"
#include "scenes/title.h"
#include "scenes/title_state.h"

namespace reqrec {

namespace {

// ---- the menus' cues, as the game is designed to answer a player ----
// Effects by their number (img/se/seNN.mp3): 1 a stone breaks, 2 a cursor moves, 3 a cancel
// or a refusal, 4 a choice (a screen entered, a page turned), 9 the way into the hidden
// dungeon, 13 a menu closes, 15 something takes effect.
enum Action { Move, Decide, Cancel, MenuKey, ShopKey, ActionCount };
// Indexed by Action, for the messages naming which buttons asked for a stray cue.
constexpr std::array<const char*, ActionCount> ActionNames = {"a move", "Decide", "Cancel", "the menu button",
                                                              "the shop button"};

using Cues = std::uint64_t;
// Sets one bit per effect number: Cue({4, 15}) sets bits 4 and 15. Numbers must be below 64 to fit
// the mask.
constexpr Cues Cue(std::initializer_list<int> numbers) {
  Cues c = 0;
  for (const int n : numbers) c |= Cues{1} << n;
  return c;
}

// One row of MenuTable: a display name and, for each Action, the cues any one of which is a right
// answer. 0 means the menu gives that button no interface cue.
struct MenuCues {
  const char* name;
  std::array<Cues, ActionCount> allowed;  // by Action
};

// Indices into MenuTable, in the same order; MenuNow returns one of these, or -1 when no checked
// menu is open.
enum Menu {
  TitleIntroMenu,
  TitleMainMenu,
  LoadSlotsMenu,
  NewGameSlotsMenu,
  OptionsMenu,
  VolumeRowsMenu,
  VolumeHeldMenu,
  ScreenModeMenu,
  TrophyListMenu,
  ButtonRowsMenu,
  CampMenu,
  ShopMenu,
  RecruitQuestionMenu,
  RecruitPagesMenu,
  TalkMenu,
  ChestMessageMenu,
  SpecialPowersMenu,
  StoneMenu,
  CommandMenu,
  OpeningMenu,
  EndingDialogueMenu,
  ClearSaveMenu,
  MenuCount
};

// Move, Decide, Cancel, the menu button, the shop button.
constexpr std::array<MenuCues, MenuCount> MenuTable = {{
    {"the title's intro", {0, Cue({4}), Cue({4}), 0, 0}},
    {"the title menu", {Cue({2}), Cue({4}), 0, 0, 0}},
    {"the load screen", {Cue({2}), Cue({15, 3}), Cue({3}), 0, 0}},
    {"the new-game screen", {Cue({2}), Cue({4, 15}), Cue({3}), 0, 0}},
    {"the title's options", {Cue({2}), Cue({4}), Cue({3}), 0, 0}},
    {"the volume screen's rows", {Cue({2}), Cue({4}), Cue({3}), 0, 0}},
    // While a volume is being set, both leave it with the choice's cue.
    {"the volume screen's setting", {Cue({2}), Cue({4}), Cue({4}), 0, 0}},
    {"the screen mode", {Cue({2}), Cue({15, 3}), Cue({3}), 0, 0}},
    {"the trophy list", {Cue({2}), Cue({4, 3}), Cue({3}), 0, 0}},
    {"the button menu", {Cue({2}), Cue({4}), Cue({3}), 0, 0}},
    {"the camp menu", {Cue({2}), Cue({4, 15, 3}), Cue({3, 13}), Cue({13}), Cue({2})}},
    {"the shop", {Cue({2}), Cue({4, 15, 3, 13}), Cue({3, 13}), 0, Cue({2})}},
    {"the recruit's question", {Cue({2}), Cue({4, 15, 3}), Cue({3}), 0, 0}},
    // Her other pages turn on either button.
    {"the recruit's pages", {0, Cue({4}), Cue({4}), 0, 0}},
    {"a talk", {0, Cue({4}), Cue({4}), 0, 0}},
    {"a chest's message", {0, Cue({4}), 0, 0, 0}},
    {"the special powers", {Cue({2}), Cue({4, 15, 3, 9}), Cue({3}), 0, 0}},
    {"the stone's dialog", {Cue({2}), Cue({4, 1}), Cue({3}), 0, 0}},
    {"the battle's command menu", {Cue({2}), Cue({4, 15, 3}), Cue({3}), 0, 0}},
    {"the opening", {0, Cue({4}), 0, 0, 0}},
    // Holding Cancel turns its messages too.
    {"the ending's dialogue", {0, Cue({4}), Cue({4}), 0, 0}},
    {"the clear save's question", {Cue({2}), Cue({4, 15}), 0, 0, 0}},
}};

// The cues a menu answers with, any of them: one a menu does not answer that button with is
// a slip wherever it stands.
constexpr Cues InterfaceCues = Cue({2, 3, 4, 12, 13, 15});

// The cues checked for this menu: the shared interface cues plus any it answers with. An effect
// outside this set, such as se01 on the title menu, is taken as game sound and is neither counted
// nor a slip.
Cues Palette(const MenuCues& m) {
  Cues all = InterfaceCues;
  for (const Cues c : m.allowed) all |= c;
  return all;
}

// On the field, the order of the tests decides which menu is checked. A story event hides them
// all; after that come the recruit's dialogue, shop, camp menu, special powers, stone, chest
// message and talk. With the shop and camp menu both open, the shop's cues are checked.
int MenuNow() {
  switch (CurrentScene) {
    case SceneTitle:
      switch (TitleState) {
        case TitleIntro: return TitleIntroMenu;
        case TitleMenu: return TitleMainMenu;
        case TitleLoadSlots: return LoadSlotsMenu;
        case TitleNewGameSlots: return NewGameSlotsMenu;
        case TitleOptions: return OptionsMenu;
        // The volume screen is two menus: while a volume is held (VolumeEditMode nonzero), Cancel
        // gives the choice cue instead of the cancel cue.
        case TitleVolume: return VolumeEditMode == 0 ? VolumeRowsMenu : VolumeHeldMenu;
        case TitleScreenMode: return ScreenModeMenu;
        case TitleTrophyList: return TrophyListMenu;
        case TitleButtonConfigMenu: return ButtonRowsMenu;
        default: return -1;
      }
    case SceneField:
      if (CurrentStoryEvent >= 0) return -1;
      if (OpenRecruitMember >= 0)
        return DialoguePage == RecruitQuestionPage ? RecruitQuestionMenu : RecruitPagesMenu;
      if (ShopOpen != 0) return ShopMenu;
      if (CampMenuOpen != 0) return CampMenu;
      if (SpecialPowersOpen > 0) return SpecialPowersMenu;
      if (OpenStone >= 0) return StoneMenu;
      if (ChestMessageOpen != 0) return ChestMessageMenu;
      if (OpenTalkSpot >= 0) return TalkMenu;
      return -1;
    // Checked only while a member's command menu is open and the fight goes on.
    case SceneBattle: return MenuMember >= 0 && BattleResult == BattleFighting ? CommandMenu : -1;
    case SceneOpening: return OpeningMenu;
    case SceneEnding:
      if (EndingStage == EndingDialogue) return EndingDialogueMenu;
      if (EndingStage == EndingClearSave) return ClearSaveMenu;
      return -1;
    default: return -1;
  }
}

// Directions, L and R all count as a move. Any other button maps to ActionCount, which BrokenRules
// skips.
Action ActionOf(int button) {
  switch (button) {
    case ButtonDecide: return Decide;
    case ButtonCancel: return Cancel;
    case ButtonMenu: return MenuKey;
    case ButtonShop: return ShopKey;
    case ButtonUp:
    case ButtonDown:
    case ButtonLeft:
    case ButtonRight:
    case ButtonL:
    case ButtonR: return Move;
    default: return ActionCount;
  }
}

// "img/se/se07.mp3" -> 7, "img/bgm/03.mp3" -> 3; -1 for any other name.
int NumberIn(const std::string& path, const char* prefix) {
  // Requires exactly two digits and ".mp3" after the prefix: "img/se/se7.mp3" and
  // "img/se/se107.mp3" both fail the size check and give -1.
  const std::size_t n = std::strlen(prefix);
  if (path.compare(0, n, prefix) != 0 || path.size() != n + 6 || path.compare(n + 2, 4, ".mp3") != 0)
    return -1;
  const char a = path[n], b = path[n + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}
// Effects come only from non-music sounds and tracks only from music, so music under img/se/ never
// counts as a cue.
int EffectNumber(const plat::PlatformRequest& r) { return r.music ? -1 : NumberIn(r.sound, "img/se/se"); }
int TrackNumber(const plat::PlatformRequest& r) { return r.music ? NumberIn(r.sound, "img/bgm/") : -1; }

// Lists the set bits as effect names, lowest first: bits 3 and 13 give "se03 or se13", and no bits
// give "none".
std::string CueNames(Cues cues) {
  std::string out;
  for (int n = 0; n < 64; ++n)
    if (cues & (Cues{1} << n)) {
      char name[8];
      std::snprintf(name, sizeof name, "se%02d", n);
      out += (out.empty() ? "" : " or ") + std::string(name);
    }
  return out.empty() ? "none" : out;
}

// The scene number indexes the words directly. An out-of-range scene prints "scene ?", and the
// floor is added only for field and battle.
std::string PlaceWords(const FrameFacts& f) {
  static constexpr std::array<const char*, 7> Scenes = {"the logo", "the title",   "the field", "scene 3",
                                                        "a battle", "the opening", "the ending"};
  const std::string scene =
      f.scene >= 0 && f.scene < static_cast<int>(Scenes.size()) ? Scenes[f.scene] : "scene ?";
  return f.scene == SceneField || f.scene == SceneBattle ? scene + " on floor " + std::to_string(f.floor)
                                                         : scene;
}

}  // namespace

// The track an arrival must have playing: floors 13 and 24 take 11, floors 0, 1 and 7 take 6, and
// every other floor takes 3.
int FloorTrack(int floor) {
  switch (floor) {
    case 13:
    case 24: return 11;
    case 0:
    case 1:
    case 7: return 6;
    default: return 3;
  }
}

// Taken before a frame runs (from BeforeFrame), so BrokenRules pairs it with the requests that
// frame then makes. Bit b of pressed is set for each logical button whose LogicalButtons value is
// at least 1. The arena flag also covers floor 24 while HiddenBossReloads is nonzero.
FrameFacts FactsNow() {
  FrameFacts f;
  f.frame = plat::PresentedFrames();
  f.scene = CurrentScene;
  f.floor = CurrentFloor;
  f.storyEvent = CurrentStoryEvent >= 0;
  f.arena = ArenaRound > 0 || (CurrentFloor == 24 && HiddenBossReloads != 0);
  f.menu = MenuNow();
  for (int b = 0; b < LogicalButtonCount; ++b)
    if (LogicalButtons[b] >= 1) f.pressed |= 1u << b;
  return f;
}

// Both lists are in frame order, and next only moves forward, so each request is read once.
// Requests from frames before the current one still update the playing track, but only those whose
// frame equals f.frame count as that frame's cues.
std::vector<std::string> BrokenRules(const std::vector<plat::PlatformRequest>& requests,
                                     const std::vector<FrameFacts>& frames, RulesChecked* checked) {
  RulesChecked counted;
  std::vector<std::string> out;
  // Walk the frames with the requests each asked: a request of frame F follows the facts
  // of F (taken before it ran) and comes before those of F + 1.
  std::size_t next = 0;
  int playing = -1;  // the track the record has started and not stopped
  const FrameFacts* before = nullptr;
  bool arrivalDue = false;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const FrameFacts& f = frames[i];
    // The floor's track, once its arrival's frame has run: a floor entered, or the field
    // come back to from a battle. The arena's rounds and the event scenes play their own.
    const bool onField = f.scene == SceneField && !f.storyEvent;
    // A field frame is an arrival when there is no earlier frame, or the earlier one was another
    // scene or floor. The check waits for the next field frame that is not an arrival, so a track
    // asked for during the arrival frame counts. Example: entering floor 5 on frame 100 is checked
    // on frame 101 against bgm 03.
    const bool arrived =
        f.scene == SceneField && (!before || before->scene != SceneField || before->floor != f.floor);
    if (arrived) arrivalDue = true;
    if (arrivalDue && onField && !arrived) {
      arrivalDue = false;
      // Arena arrivals clear the pending check without counting or checking it.
      counted.arrivals += f.arena ? 0 : 1;
      if (!f.arena && playing != FloorTrack(f.floor)) {
        char heard[16] = "none";
        if (playing >= 0) std::snprintf(heard, sizeof heard, "bgm %02d", playing);
        char line[200];
        std::snprintf(line, sizeof line,
                      "frame %lld, %s: the track playing on arrival is %s, not bgm %02d, the floor's",
                      f.frame, PlaceWords(f).c_str(), heard, FloorTrack(f.floor));
        out.push_back(line);
      }
    }
    // Leaving the field, or a story event, before the check drops it. Coming back makes a new
    // arrival that sets it again.
    if (!onField && !arrived) arrivalDue = false;
    // The requests of this frame.
    std::uint64_t cues = 0;
    std::vector<int> asked;
    // Every request up to this frame updates the playing track; a stop clears it only when it
    // names the track that is playing.
    for (; next < requests.size() && requests[next].frame <= f.frame; ++next) {
      const plat::PlatformRequest& r = requests[next];
      if (r.kind == plat::RequestKind::SoundStarted && r.music) playing = TrackNumber(r);
      if (r.kind == plat::RequestKind::SoundStopped && r.music && TrackNumber(r) == playing) playing = -1;
      const int effect = r.kind == plat::RequestKind::SoundStarted ? EffectNumber(r) : -1;
      if (effect >= 0 && r.frame == f.frame) {
        cues |= Cues{1} << effect;
        asked.push_back(effect);
      }
    }
    // A menu answers the buttons its scene sees in the frame with one of its cues.
    if (f.menu >= 0 && f.menu < MenuCount && f.pressed != 0) {
      const MenuCues& m = MenuTable[static_cast<std::size_t>(f.menu)];
      Cues due = 0;
      std::string actions;
      for (int b = 0; b < LogicalButtonCount; ++b) {
        const Action a = (f.pressed & (1u << b)) ? ActionOf(b) : ActionCount;
        if (a == ActionCount) continue;
        due |= m.allowed[a];
        if (actions.find(ActionNames[a]) == std::string::npos)
          actions += (actions.empty() ? "" : " and ") + std::string(ActionNames[a]);
      }
      // A stray cue is a palette cue that no pressed action allows. Example: Cancel on the title
      // menu allows nothing, so se03 there is a slip, reported with the answer "none".
      const Cues stray = cues & Palette(m) & ~due;
      // Counted only when a checked action was pressed; Broken prints these totals.
      if (!actions.empty() && (cues & Palette(m)) != 0) {
        counted.cues += std::popcount(cues & Palette(m));
        counted.cuesByMenu[m.name] += std::popcount(cues & Palette(m));
      }
      if (!actions.empty() && stray != 0) {
        std::ostringstream line;
        line << "frame " << f.frame << ", " << m.name << ": " << actions << " asked for " << CueNames(stray)
             << "; its answer to that is " << CueNames(due);
        out.push_back(line.str());
      }
    }
    // frames is not changed during the walk, so this pointer stays valid for the next frame.
    before = &f;
  }
  if (checked) *checked = counted;
  return out;
}

// Recording starts even with refused settings, which Finish then returns. cutFrame_ starts at the
// current frame count, so a Heading given before any Cut measures frames from construction.
RequestLog::RequestLog(std::string family, std::string what)
    : family_(std::move(family)), what_(std::move(what)) {
  const refnet::Settings settings = refnet::ReadSettings();
  refused_ = settings.refused;
  UseFolders(settings.referenceDir, settings.recordInto);
  plat::StartRecordingRequests();
  cutFrame_ = plat::PresentedFrames();
}

// Stops the platform's recording only if Finish has not, so a test that ends early still leaves
// recording off.
RequestLog::~RequestLog() {
  if (!stopped_) plat::StopRecordingRequests();
}

void RequestLog::UseFolders(std::string referenceDir, std::string recordInto) {
  referenceDir_ = std::move(referenceDir);
  recordInto_ = std::move(recordInto);
}

// Returns the platform's live list before Finish and Finish's copy after it; the indices Cut
// stores count into either one.
const std::vector<plat::PlatformRequest>& RequestLog::Requests() const {
  return stopped_ ? requests_ : plat::RecordedRequests();
}

// The time taken to gather facts is added to seconds_, which Broken reports as the log's cost to
// the test.
void RequestLog::BeforeFrame() {
  const auto start = std::chrono::steady_clock::now();
  frames_.push_back(FactsNow());
  seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A heading starts at the request count and frame of the last Cut (or of construction), not the
// current ones; call Cut first for it to start now.
void RequestLog::Heading(const std::string& name) { headings_.push_back({cut_, cutFrame_, name}); }

void RequestLog::Cut() {
  cut_ = Requests().size();
  cutFrame_ = plat::PresentedFrames();
}

// Interleaves heading lines, place lines and one line per request. Frames in request and place
// lines are relative to the frame of the last heading passed, so a section's lines stay the same
// when earlier parts run a different number of frames. Example: a heading at frame 500 and a
// request at frame 512 is written as frame 12.
std::vector<std::string> RequestLog::Lines() const {
  const std::vector<plat::PlatformRequest>& requests = Requests();
  std::vector<std::string> out;
  std::size_t frame = 0, heading = 0;
  long long base = 0;
  const FrameFacts* place = nullptr;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    for (; heading < headings_.size() && headings_[heading].request <= i; ++heading) {
      base = headings_[heading].frame;
      // Only the last heading before a request is written: a stop that asked nothing has none.
      if (heading + 1 < headings_.size() && headings_[heading + 1].request <= i) continue;
      out.push_back("-- " + headings_[heading].name);
    }
    plat::PlatformRequest r = requests[i];
    // The place, where it changed since the last request's: the frame's facts come before
    // its requests.
    for (; frame < frames_.size() && frames_[frame].frame <= r.frame; ++frame) {
      const FrameFacts& f = frames_[frame];
      // Place lines are written only as requests are reached, so scene or floor changes after the
      // last request never appear.
      if (!place || place->scene != f.scene || place->floor != f.floor) {
        char line[96];
        std::snprintf(line, sizeof line, "%6lld  -- %s", f.frame - base, PlaceWords(f).c_str());
        out.push_back(line);
      }
      place = &f;
    }
    // r is a copy, so shifting its frame leaves the recorded request unchanged.
    r.frame -= base;
    out.push_back(plat::RequestLine(r));
  }
  return out;
}

// Prints a summary to stdout: counts, the memory both lists hold, the time spent including
// BrokenRules itself, and the cues checked per menu. Returns the broken rules' lines for the test
// to fail on.
std::vector<std::string> RequestLog::Broken() const {
  const auto start = std::chrono::steady_clock::now();
  RulesChecked checked;
  std::vector<std::string> broken = BrokenRules(Requests(), frames_, &checked);
  const double seconds =
      seconds_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string menus;
  for (const auto& [menu, n] : checked.cuesByMenu)
    menus += (menus.empty() ? "" : ", ") + menu + " " + std::to_string(n);
  std::printf(
      "%s: %zu requests over %zu frames, kept in %zu KiB, %.1f ms of the test's time; the rules held %d "
      "arrivals on a floor and %d menu cues (%s), %zu broken\n",
      what_.c_str(), Requests().size(), frames_.size(),
      (Requests().capacity() * sizeof(plat::PlatformRequest) + frames_.capacity() * sizeof(FrameFacts)) /
          1024,
      seconds * 1000, checked.arrivals, checked.cues, menus.c_str(), broken.size());
  return broken;
}

// Timed's destructor adds Finish's whole time to seconds_ on every return path. Stopping first
// means Requests() returns the copy from then on, and a second Finish reuses it.
std::vector<std::string> RequestLog::Finish() {
  const auto start = std::chrono::steady_clock::now();
  struct Timed {
    double& into;
    std::chrono::steady_clock::time_point from;
    ~Timed() { into += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count(); }
  } timed{seconds_, start};
  if (!stopped_) {
    requests_ = plat::StopRecordingRequests();
    stopped_ = true;
  }
  // A setting the net does not take records and compares nothing: a failure, never a pass.
  if (!refused_.empty()) return refused_;
  const std::vector<std::string> lines = Lines();
  const std::string file = family_ + ".txt";
  if (!recordInto_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(recordInto_, ec);
    std::ofstream out(recordInto_ + "/" + file);
    out << "# " << what_ << ", as last looked at: frame, then what was asked (sounds by the file they\n"
        << "# were loaded from, volumes 0..255), and where the scene or floor changed.\n"
        << "# See a change with scripts/reference-changes, then record with scripts/record-references.\n";
    for (const std::string& line : lines) out << line << "\n";
    out.close();
    if (!out) return {what_ + ": could not record " + recordInto_ + "/" + file};
    std::printf("%s: recorded %zu lines in %s/%s\n", what_.c_str(), lines.size(), recordInto_.c_str(),
                file.c_str());
    return {};
  }
  const std::string path = referenceDir_ + "/" + file;
  const std::string howToLook =
      "See what changed with scripts/reference-changes (a diff of these lines), then record with "
      "scripts/record-references.";
  std::ifstream in(path);
  if (!in) return {what_ + ": no reference " + path + ". " + howToLook};
  std::vector<std::string> theirs;
  // Blank and "#" lines are dropped, so the header written when recording takes no part in the
  // comparison.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') theirs.push_back(line);
  if (theirs == lines) {
    std::printf("%s: all %zu lines as in %s\n", what_.c_str(), lines.size(), path.c_str());
    return {};
  }
  // The stretch between what both begin and end with.
  std::size_t head = 0;
  while (head < lines.size() && head < theirs.size() && lines[head] == theirs[head]) ++head;
  std::size_t tail = 0;
  while (tail < lines.size() - head && tail < theirs.size() - head &&
         lines[lines.size() - 1 - tail] == theirs[theirs.size() - 1 - tail])
    ++tail;
  const std::size_t was = theirs.size() - head - tail, now = lines.size() - head - tail;
  std::ostringstream msg;
  msg << what_ << ": " << lines.size() << " lines, against " << path << ": from line " << head + 1 << ", "
      << was << " line" << (was == 1 ? "" : "s") << " became " << now << ":";
  // Each side shows at most ten lines, then a count of the rest.
  constexpr std::size_t Shown = 10;
  for (std::size_t i = 0; i < was && i < Shown; ++i) msg << "\n  - " << theirs[head + i];
  if (was > Shown) msg << "\n  - ... and " << was - Shown << " more";
  for (std::size_t i = 0; i < now && i < Shown; ++i) msg << "\n  + " << lines[head + i];
  if (now > Shown) msg << "\n  + ... and " << now - Shown << " more";
  msg << "\n" << howToLook;
  return {msg.str()};
}

}  // namespace reqrec
