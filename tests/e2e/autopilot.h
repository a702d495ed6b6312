// A scripted player for whole-game runs: it reads what the game shows (scene, floor,
// the player's box, the floor's collision and objects, the battle's menus) and answers
// with keys held through the real input path, one frame at a time. It never reads the
// random numbers, so a change to them changes the run's course, not its outcome.
// AUTOPILOT_TRACE=1 in the environment prints every walk and battle as it goes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/key_codes.h"

namespace autopilot {

using namespace testkeys;

// Runs one frame with these keys held; the caller's harness (in-process test, bench).
using StepFunction = std::function<void(const std::vector<int>& keys)>;

struct WorldPoint {
  float x = 0, y = 0;
};

class Autopilot {
 public:
  explicit Autopilot(StepFunction step) : step_(std::move(step)) {}

  // ---- keys ----
  void Step(const std::vector<int>& keys = {});
  void Idle(int frames);
  // Held one frame and let go for one: the game sees a fresh press each time.
  void Press(int key, int times = 1);
  // Presses `key` every `every` frames until done() or the limit; true when done.
  bool PressUntil(const std::function<bool()>& done, int key, int limit, int every = 2);
  bool WaitUntil(const std::function<bool()>& done, int limit);

  // ---- the field ----
  // Whether the field takes walking keys: the field scene, nothing open, not frozen.
  static bool FieldFree();
  // Walks the player's box centre to the point along a path over the collision map,
  // fighting the battles met on the way. False when no way is found, the player stops
  // for good, or the floor changes (which is the aim when walking onto an exit).
  bool WalkTo(WorldPoint target, int limit = 6000);
  // Onto the floor's forward (or back) exit and through to the next floor, settled.
  bool TakeExit(bool forward);
  // Every chest of the floor not yet opened, nearest first.
  int OpenAllChests();
  // Talk to talk spot n of the floor (counted over its fairies in file order).
  bool TalkTo(int spot);
  // Recruits a waiting figure at the hub.
  bool Recruit(int character);
  // Buys `count` of the shop's line `line` (the talk spot must open a shop).
  bool Buy(int spot, int line, int count);
  // Puts on, through the camp menu, the best weapon, armour and shoes the bag holds for
  // every member who can wear them; false when the menu would not open.
  bool EquipBest();
  // Walks onto the floor's save point and waits for the save.
  bool VisitSavePoint();
  // Closes whatever window or story event the field shows, answering with Decide.
  void SettleField(int limit = 4000);

  // ---- the road: pieces of a whole play, each false when its stretch failed ----
  // From the title: a new game through the opening to the hub, or slot 0 loaded.
  bool NewGame();
  bool LoadSlot();
  // The hub: the three recruits, its chests, down to the first floor.
  bool PlayHub();
  // The floor in play: its chests, its save point, and on through its forward exit. A
  // defeat sends the party back to its last save point; from there it walks back to
  // this floor and plays it again, `retries` times at most.
  bool PlayFloor(int floor, bool onward, int retries = 4);
  // The last floor or the hidden boss's: north over the line, every battle and speech
  // there, until the ending begins. Defeats restart the arena, up to `retries`.
  bool PlayToTheEnding(int retries = 4);
  // The ending's words, its roll, the results, the clear save's question answered yes,
  // and back to the title.
  bool FinishTheEnding();
  // On a cleared slot at the hub: the special powers' fairy, into the hidden dungeon.
  bool EnterHiddenDungeon();

  // ---- a newcomer's road (autopilot_road.cpp) ----
  // At the hub: walks to the waiting figures, the nearest by path first, and asks each
  // to join until `count` have joined or none is left to ask; the number who joined.
  int RecruitNearest(int count);
  // Where the floor's boss symbol stands, if one does.
  static bool BossSymbolAt(WorldPoint& at);
  // Toward the floor's boss symbol, fighting what comes, until she stands `shortBy`
  // pixels of the way before it: its door. False when she never got there.
  bool WalkToBossDoor(float shortBy);

  // ---- battles ----
  // How the autopilot answers a member's command cross: at once or after a person's
  // thinking time (the battle runs on meanwhile), and whether it may give healing food.
  struct BattleManner {
    int thinkingFrames = 0;  // before the first key of each command
    bool attackOnly = false;
    int targetThinkingFrames = 0;  // before choosing the enemy to strike
  };
  void SetBattleManner(BattleManner manner) { manner_ = manner; }
  // Plays the battle in progress to its end and back out to the next scene (or only until
  // it is decided): every member attacks the first standing enemy, unless a member is low
  // on health and the bag holds healing food, which the member whose turn it is gives to
  // the weakest. Returns the battle's result (victory 1, defeat 2), or 0 on the limit.
  int FightBattle(int limit = 30000, bool untilDecided = false);
  // The last battle fought: its result as FightBattle returns it, and the frames it took to
  // be decided.
  int lastBattleResult() const { return lastBattleResult_; }
  int lastBattleFrames() const { return lastBattleFrames_; }

  int frames() const { return frames_; }
  int battles() const { return battles_; }
  int defeats() const { return defeats_; }
  int heals() const { return heals_; }
  // A line per trouble met (a walk given up, a battle lost), for the failure message.
  const std::string& log() const { return log_; }

 private:
  std::vector<int> BattleKeys();
  bool WalkPath(std::vector<WorldPoint> path, WorldPoint target, int& budget);

  StepFunction step_;
  BattleManner manner_;
  int menuSeenMember_ = -1;  // the member whose open command cross is being thought over
  int menuSeenAt_ = 0;
  int targetSeenAt_ = -1;  // when the enemy target screen opened, -1 while it is shut
  int lastBattleResult_ = 0;
  int lastBattleFrames_ = 0;
  int frames_ = 0;
  int battles_ = 0;
  int defeats_ = 0;
  int heals_ = 0;
  std::string log_;
};

// The program's own start-up, as the executable makes it but without the window-size
// question: headless, seeded, on the build folder's data, with the save folder taken
// from XDG_DATA_HOME. False when the platform did not start.
bool StartHeadlessProgram(unsigned seed);

// The cell path helpers, for tests of the autopilot itself.
constexpr int CellSize = 64;
// Solid cells of the floor in play (walls, chests, figures, stones, barriers), as a
// grid of 256 x 128 cells; true where the player's box cannot stand.
std::vector<bool> BlockedCells();
// Which of the goals the player's box reaches by the shortest path (that path in `path`),
// -1 when it reaches none.
int NearestByPath(const std::vector<WorldPoint>& goals, std::vector<WorldPoint>& path);
// Waypoints (cell centres at the path's corners) from one point to another, avoiding
// damaging floors where it can; empty when there is no way.
std::vector<WorldPoint> FindPath(WorldPoint from, WorldPoint to);

}  // namespace autopilot
