// Screenshots of a whole play, for looking at every screen of it at once (see
// scripts/contact-sheets): named by what they show (ShotName), and listed in the play's
// order in s<stage>-order.txt beside them, a line "FRAME NAME.png" each. VELMORA_PLAYTHROUGH_SHOTS=DIR turns
// them on for the playthrough; VELMORA_PLAYTHROUGH_SHOT_EVERY=N (default 300) sets the frames between two
// shots while nothing changes. The recorder only reads the game's state and the back buffer, so the play
// takes the same course with shots on or off.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace autopilot {

// What the screen shows, as far as a change of it deserves a picture: the scene, the
// floor, the window open on it and the page or step that window is at.
struct ScreenView {
  int scene = -1;
  int floor = -1;
  int window = 0;
  int page = 0;
  bool operator==(const ScreenView&) const = default;
};
ScreenView CurrentScreenView();
// A short name of the view for file names, e.g. "battle", "camp-items", "story".
const char* ScreenViewName(const ScreenView& view);

// A shot's name says what happens, not when, so that a play whose course moves by some
// frames still pairs each shot with the one it had before: the stage, the floor, the
// stretch of play ("battle-2", the floor's second battle of the stage; "field-2", its field
// after that battle; or a scene: "title", "opening", "ending"), what the screen shows when
// that is not the stretch's own view ("victory", "camp-items", "chest-tick"), and the count
// of such shots in the stretch when past one:
//   "s2-f03-battle-2-victory", "s2-f03-field-2-chest-3", "s1-opening-4".
std::string ShotName(int stage, int floor, const std::string& stretch, const std::string& what, int count);

// The frames between two shots while nothing changes: 300 when the setting `text` is unset
// (null or empty), else a whole number from 1 to 2147483647 read as the game reads the
// numbers of its command line. False, with a message, for anything else.
bool ParseShotEverySetting(const char* text, int& every, std::string& error);

class ShotRecorder {
 public:
  // Saving no pictures when VELMORA_PLAYTHROUGH_SHOTS is unset or empty (its shots still
  // go to OnShot); null, with the test failed before it plays, when
  // VELMORA_PLAYTHROUGH_SHOT_EVERY is set to no number it takes.
  static std::unique_ptr<ShotRecorder> FromEnvironment(int stage);
  // An empty `dir` saves no pictures.
  ShotRecorder(std::filesystem::path dir, int stage, int every);

  // Hands every shot, by its picture's name less ".png", to `see` as it is taken.
  void OnShot(std::function<void(const std::string& name, const std::uint32_t* pixels)> see) {
    see_ = std::move(see);
  }
  bool savesPictures() const { return !dir_.empty(); }
  int every() const { return every_; }

  // After each frame of the stage: a shot when the view has held still a while since it
  // changed, or of its last frame when it changed again sooner (never two such shots
  // closer than a second), or when `every` frames have passed since the last shot.
  void AfterFrame();

  int written() const { return written_; }
  int failures() const { return failures_; }

 private:
  void Shoot(const std::string& what);
  bool Write(int frame, const std::string& what, const std::uint32_t* pixels);
  // The stretch of play view_ belongs to: "battle-2", "field-2", "title".
  std::string Stretch() const;
  std::string OrderFile() const;
  // Whether a change of view on the next frame would take this frame's picture.
  bool ChangeWouldShootHeld() const;

  std::function<void(const std::string&, const std::uint32_t*)> see_;
  std::filesystem::path dir_;
  int stage_;
  int every_;
  int frame_ = 0;
  ScreenView view_;
  ScreenView lastPlain_;  // the last view with no window, which a closing window returns to
  int viewSince_ = 0;
  bool viewShot_ = false;
  // The last frame of a view not yet shot, kept in case the view ends before it settles.
  std::vector<std::uint32_t> held_;
  int heldFrame_ = 0;
  int lastShot_ = 0;
  int lastChangeShot_ = -1000000;
  int written_ = 0;
  int failures_ = 0;
  // The battles begun on each floor in the stage, and the shots of each name so far.
  std::map<int, int> battles_;
  std::map<std::string, int> named_;
};

}  // namespace autopilot
