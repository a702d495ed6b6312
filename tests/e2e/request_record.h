// What the game asked of its platform that a player hears or meets (platform/request_record.h),
// held like the screens: a file of readable lines per tour and playthrough stage in
// tests/references/ ("requests-tour.txt", "requests-playthrough-N.txt"), recorded by the same
// switch (VELMORA_RECORD_REFERENCES) and compared line by line; and the rules a player can
// tell from it: each floor's track, and each menu's cue for moving, deciding, cancelling
// and refusing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/request_record.h"

namespace reqrec {

// Where the game stands as a frame begins, and the buttons its scenes see in it.
struct FrameFacts {
  long long frame = 0;  // frames presented before it
  int scene = -1, floor = -1;
  bool storyEvent = false;    // an event scene runs on the field, with music of its own
  bool arena = false;         // the arena's rounds, which change the music on arrival
  int menu = -1;              // a row of the menus' cue table, -1 for none
  std::uint32_t pressed = 0;  // logical buttons held (a fresh press or a repeat), a bit each
};

// The game's state as a frame begins: what the rules read beside the record.
FrameFacts FactsNow();

// A record from its construction on (the platform's recording is switched on), held to
// tests/references/`family`.txt at Finish.
class RequestLog {
 public:
  RequestLog(std::string family, std::string what);
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  // Before each frame of play: the place and the buttons, for the lines and the rules.
  void BeforeFrame();
  // A heading (a tour's stop) over the requests since the last cut, counted in frames from
  // that cut; written only when some follow. A stop's frames that bring a screen to its entry
  // run before the stop is named: it cuts when it is done.
  void Heading(const std::string& name);
  void Cut();

  // The record as held: the requests, and a line where the scene or the floor changed.
  std::vector<std::string> Lines() const;
  // Each broken rule, a line naming the frame, the place, what was asked and what was due.
  std::vector<std::string> Broken() const;
  // Records, or compares with the reference: the failures, each a whole message.
  std::vector<std::string> Finish();

  // Where the reference is read and, when recording, written (an empty `recordInto` compares).
  void UseFolders(std::string referenceDir, std::string recordInto);
  const std::vector<plat::PlatformRequest>& Requests() const;
  const std::vector<FrameFacts>& Frames() const { return frames_; }

 private:
  struct Mark {
    std::size_t request = 0;  // the requests before it
    long long frame = 0;
    std::string name;
  };
  std::string family_, what_, referenceDir_, recordInto_;
  std::vector<std::string> refused_;  // settings the net does not take
  std::vector<FrameFacts> frames_;
  double seconds_ = 0;  // what keeping the facts and the lines cost the test, for its summary
  std::vector<Mark> headings_;
  std::size_t cut_ = 0;
  long long cutFrame_ = 0;
  std::vector<plat::PlatformRequest> requests_;  // once stopped
  bool stopped_ = false;
};

// The rules over a record and the facts of its frames (RequestLog::Broken), for a test that
// plants a slip in a record of its own.
// `checked`, when given, counts what they held: floors arrived at, menu cues answering a button.
struct RulesChecked {
  int arrivals = 0, cues = 0;
  std::map<std::string, int> cuesByMenu;
};
std::vector<std::string> BrokenRules(const std::vector<plat::PlatformRequest>& requests,
                                     const std::vector<FrameFacts>& frames, RulesChecked* checked = nullptr);

// The track a floor plays on arrival by the game's design: the hub's, the labyrinth's, the last floors'.
int FloorTrack(int floor);

}  // namespace reqrec
