// Screenshots of a whole play, for looking at every screen of it at once (see
// scripts/contact-sheets). VELMORA_PLAYTHROUGH_SHOTS=DIR turns them on for the
// playthrough; VELMORA_PLAYTHROUGH_SHOT_EVERY=N (default 300) sets the frames between
// two shots while nothing changes. The recorder only reads the game's state and the back
// buffer, so the play takes the same course with shots on or off.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

// "s3-0012345-f05-battle.png": by stage, then frame, so that a sorted listing is the
// play in order; the floor and what made the shot follow.
std::string ShotFileName(int stage, int frame, int floor, const std::string& reason);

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
  void Shoot(const std::string& reason);
  bool Write(int frame, const std::string& reason, const std::uint32_t* pixels);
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
};

}  // namespace autopilot
