#include "e2e/playthrough_shots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <system_error>

#include "battle/battle_state.h"
#include "core/main_loop.h"
#include "field/camp_menu_state.h"
#include "field/field_shop.h"
#include "field/field_state.h"
#include "field/floor_state.h"
#include "platform/run_options.h"
#include "platform/test_seams.h"
#include "scenes/ending.h"
#include "scenes/opening.h"
#include "scenes/title_state.h"

namespace autopilot {

namespace {

enum ViewWindow : int {
  ViewPlain,
  ViewStory,
  ViewRecruit,
  ViewShop,
  ViewTalk,
  ViewPowers,
  ViewChest,
  ViewStone,
  ViewRemoval,
  ViewCamp,
  ViewQuit,
  ViewBattleMenu,
  ViewSpeech,
  ViewSkill,
  ViewVictory,
  ViewDefeat,
  ViewRoll,
  ViewClearSave,
  ViewWindows
};

constexpr std::array<const char*, 6> CampPageNames = {"camp",           "camp-spells", "camp-items",
                                                      "camp-equipment", "camp-status", "camp-options"};

const char* SceneName(int scene) {
  switch (scene) {
    case SceneLogo: return "logo";
    case SceneTitle: return "title";
    case SceneField: return "field";
    case SceneBattle: return "battle";
    case SceneOpening: return "opening";
    case SceneEnding: return "ending";
    default: return "scene";
  }
}

ScreenView FieldView() {
  // In the order the field gives them the keys: a shop opens from a talk, a story event
  // may stand over anything.
  if (CurrentStoryEvent >= 0)
    return {SceneField, CurrentFloor, ViewStory, CurrentStoryEvent * 100 + DialoguePage};
  if (OpenRecruitMember >= 0)
    return {SceneField, CurrentFloor, ViewRecruit, OpenRecruitMember * 100 + DialoguePage};
  if (ShopOpen != 0) return {SceneField, CurrentFloor, ViewShop, ShopMode};
  if (OpenTalkSpot >= 0) return {SceneField, CurrentFloor, ViewTalk, OpenTalkSpot * 100 + DialoguePage};
  if (SpecialPowersOpen != 0) return {SceneField, CurrentFloor, ViewPowers, 0};
  if (ChestMessageOpen != 0) return {SceneField, CurrentFloor, ViewChest, 0};
  if (OpenStone >= 0) return {SceneField, CurrentFloor, ViewStone, 0};
  if (PartyRemovalOpen != 0) return {SceneField, CurrentFloor, ViewRemoval, 0};
  if (CampMenuOpen != 0)
    return {SceneField, CurrentFloor, ViewCamp, CampPage * 16 + std::clamp(CampStep, 0, 15)};
  if (FieldQuitFrame != 0) return {SceneField, CurrentFloor, ViewQuit, 0};
  return {SceneField, CurrentFloor, ViewPlain, 0};
}

ScreenView BattleView() {
  if (BattleResult == BattleVictory) return {SceneBattle, CurrentFloor, ViewVictory, ResultStage};
  if (BattleResult == BattleDefeat) return {SceneBattle, CurrentFloor, ViewDefeat, ResultStage};
  if (SpeechActive > 0) return {SceneBattle, CurrentFloor, ViewSpeech, SpeechPage};
  if (SkillBannerKind >= 0)
    return {SceneBattle, CurrentFloor, ViewSkill, SkillBannerKind * 1000 + SkillBannerIndex};
  // The lists behind the cross of commands, with names to read (not its target arrows).
  if (MenuMember >= 0 && MenuWindowState == MenuWindowOpen) {
    switch (CommandMenuState) {
      case ScreenSpellList:
      case ScreenItemTabs:
      case ScreenItemList:
      case ScreenSummonList: return {SceneBattle, CurrentFloor, ViewBattleMenu, CommandMenuState};
      default: break;
    }
  }
  return {SceneBattle, CurrentFloor, ViewPlain, 0};
}

// Frames a view must hold before its picture is taken: long enough for a window to
// slide open and a page to be written out.
int SettleFrames(const ScreenView& v) {
  if (v.scene == SceneBattle && v.window == ViewPlain) return 90;  // past the way in
  if (v.scene == SceneField && v.window == ViewPlain) return 50;   // the floor's banner at full
  return 24;
}

// Change shots no closer than this: a battle's lists and a story's quick pages would
// otherwise fill the folder with near twins.
constexpr int ChangeShotGap = 60;
// Fewer frames than this is a flicker between two views, not a view. The autopilot turns a
// story's pages every four frames and closes a chest's message two frames after it opens.
constexpr int ShortestView = 2;
// A shot of the interval this close before a view's own shot already shows that view.
constexpr int TickCoversView = 30;
// The battle results' last stage, in which the screen darkens to leave.
constexpr int ResultsLeaving = 101;

// Views with nothing to see of their own.
bool WorthAShot(const ScreenView& v) {
  return !((v.window == ViewVictory || v.window == ViewDefeat) && v.page == ResultsLeaving);
}

}  // namespace

ScreenView CurrentScreenView() {
  switch (CurrentScene) {
    case SceneField: return FieldView();
    case SceneBattle: return BattleView();
    case SceneTitle: return {SceneTitle, -1, ViewPlain, TitleState};
    case SceneOpening: return {SceneOpening, -1, ViewPlain, OpeningPageIndex};
    case SceneEnding:
      if (EndingStage == EndingRoll) return {SceneEnding, -1, ViewRoll, 0};
      if (EndingStage == EndingClearSave) return {SceneEnding, -1, ViewClearSave, ClearSaveStep};
      return {SceneEnding, -1, ViewPlain, EndingMessage};
    default: return {CurrentScene, -1, ViewPlain, 0};
  }
}

const char* ScreenViewName(const ScreenView& v) {
  switch (v.window) {
    case ViewStory: return "story";
    case ViewRecruit: return "recruit";
    case ViewShop: return "shop";
    case ViewTalk: return "talk";
    case ViewPowers: return "powers";
    case ViewChest: return "chest";
    case ViewStone: return "stone";
    case ViewRemoval: return "removal";
    case ViewCamp: {
      const int page = v.page / 16;
      return page >= 0 && page < static_cast<int>(CampPageNames.size())
                 ? CampPageNames[static_cast<std::size_t>(page)]
                 : "camp";
    }
    case ViewQuit: return "quit";
    case ViewBattleMenu: return "battle-menu";
    case ViewSpeech: return "speech";
    case ViewSkill: return "skill";
    case ViewVictory: return "victory";
    case ViewDefeat: return "defeat";
    case ViewRoll: return "roll";
    case ViewClearSave: return "clear-save";
    default: return SceneName(v.scene);
  }
}

std::string ShotName(int stage, int floor, const std::string& stretch, const std::string& what, int count) {
  // Appended piece by piece: GCC 12 warns of a false overlap on a short literal joined to a
  // temporary string.
  std::string out = "s";
  out += std::to_string(stage);
  if (floor >= 0) {
    char text[16];
    std::snprintf(text, sizeof text, "-f%02d", floor);
    out += text;
  }
  out += "-" + stretch;
  // The stretch's own view needs no word of its own: "s2-f03-battle-2", not "...-battle-2-battle".
  const std::size_t dash = stretch.find('-');
  const std::string own = stretch.substr(0, dash);
  if (what.rfind(own + "-", 0) == 0)
    out += what.substr(own.size());  // "battle-menu" in a battle: "...-battle-2-menu"
  else if (what != own)
    out += "-" + what;
  if (count > 1) {
    out += '-';
    out += std::to_string(count);
  }
  return out;
}

bool ParseShotEverySetting(const char* text, int& every, std::string& error) {
  every = 300;
  if (text == nullptr || *text == 0) return true;
  constexpr int Largest = std::numeric_limits<int>::max();
  long long n = 0;
  if (!plat::ParseWholeNumber(text, 1, Largest, n))
    return error = "VELMORA_PLAYTHROUGH_SHOT_EVERY needs a whole number from 1 to " +
                   std::to_string(Largest) + ", not '" + text + "'",
           false;
  every = static_cast<int>(n);
  return true;
}

namespace {

// A fatal failure of the test being set up: its play is not started.
void RefuseSetting(const std::string& why) { FAIL() << why; }

}  // namespace

std::unique_ptr<ShotRecorder> ShotRecorder::FromEnvironment(int stage) {
  const char* dir = std::getenv("VELMORA_PLAYTHROUGH_SHOTS");
  if (dir == nullptr) dir = "";
  int every = 0;
  std::string error;
  if (!ParseShotEverySetting(std::getenv("VELMORA_PLAYTHROUGH_SHOT_EVERY"), every, error)) {
    RefuseSetting(error);
    return nullptr;
  }
  return std::make_unique<ShotRecorder>(dir, stage, every);
}

ShotRecorder::ShotRecorder(std::filesystem::path dir, int stage, int every)
    : dir_(std::move(dir)), stage_(stage), every_(every) {
  if (dir_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  // A stage played again replaces its own pictures and list, and only those.
  std::string prefix = "s";
  prefix += std::to_string(stage_);
  prefix += '-';
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && (entry.path().extension() == ".png" || name == OrderFile()))
      std::filesystem::remove(entry.path(), ec);
  }
}

void ShotRecorder::AfterFrame() {
  ++frame_;
  const ScreenView now = CurrentScreenView();
  if (!(now == view_)) {
    // A view that ended before it settled: its last frame, when it stood long enough to
    // be more than a flicker (and the interval did not just take it).
    const bool tickCovers = lastShot_ >= viewSince_ && heldFrame_ - lastShot_ < TickCoversView;
    if (!viewShot_ && heldFrame_ == frame_ - 1 && !tickCovers && frame_ - viewSince_ >= ShortestView &&
        frame_ - lastChangeShot_ >= ChangeShotGap) {
      // (the conditions ChangeWouldShootHeld foresaw a frame ago)
      lastChangeShot_ = heldFrame_;
      Write(heldFrame_, ScreenViewName(view_), held_.data());
    }
    if (now.scene == SceneBattle && view_.scene != SceneBattle) ++battles_[now.floor];
    view_ = now;
    viewSince_ = frame_;
    // Back to the field or the battle a window stood over: nothing new to see.
    viewShot_ = (now.window == ViewPlain && now == lastPlain_) || !WorthAShot(now);
    if (now.window == ViewPlain) lastPlain_ = now;
  }
  if (!viewShot_ && frame_ - viewSince_ >= SettleFrames(view_) && frame_ - lastChangeShot_ >= ChangeShotGap) {
    viewShot_ = true;
    if (lastShot_ < viewSince_ || frame_ - lastShot_ >= TickCoversView) {
      lastChangeShot_ = frame_;
      Shoot(ScreenViewName(view_));
    }
  } else if (frame_ - lastShot_ >= every_) {
    Shoot(std::string(ScreenViewName(view_)) + "-tick");
  }
  // Only a frame a change could still shoot is kept: a copy of the screen on every frame
  // would cost the play a good part of its time.
  if (!viewShot_ && ChangeWouldShootHeld()) {
    const std::uint32_t* fb = plat::Framebuffer();
    held_.assign(fb, fb + plat::ScreenWidth * plat::ScreenHeight);
    heldFrame_ = frame_;
  }
}

bool ShotRecorder::ChangeWouldShootHeld() const {
  const int next = frame_ + 1;
  const bool tickCovers = lastShot_ >= viewSince_ && frame_ - lastShot_ < TickCoversView;
  return !tickCovers && next - viewSince_ >= ShortestView && next - lastChangeShot_ >= ChangeShotGap;
}

void ShotRecorder::Shoot(const std::string& what) { Write(frame_, what, plat::Framebuffer()); }

std::string ShotRecorder::Stretch() const {
  const auto it = battles_.find(view_.floor);
  const int battles = it == battles_.end() ? 0 : it->second;
  if (view_.scene == SceneField) return "field-" + std::to_string(battles);
  if (view_.scene == SceneBattle) return "battle-" + std::to_string(battles);
  return SceneName(view_.scene);
}

std::string ShotRecorder::OrderFile() const {
  std::string name = "s";
  name += std::to_string(stage_);
  return name + "-order.txt";
}

bool ShotRecorder::Write(int frame, const std::string& what, const std::uint32_t* pixels) {
  lastShot_ = frame;
  const std::string stretch = Stretch();
  const std::string name =
      ShotName(stage_, view_.floor, stretch, what, ++named_[ShotName(stage_, view_.floor, stretch, what, 1)]);
  if (see_) see_(name, pixels);
  if (dir_.empty()) return true;
  const std::filesystem::path path = dir_ / (name + ".png");
  if (plat::WritePng(path.string(), pixels, plat::ScreenWidth, plat::ScreenHeight)) {
    std::ofstream order(dir_ / OrderFile(), std::ios::app);
    order << frame << " " << name << ".png\n";
    if (order) {
      ++written_;
      return true;
    }
  }
  if (failures_++ == 0) std::fprintf(stderr, "playthrough shots: cannot write %s\n", path.string().c_str());
  return false;
}

}  // namespace autopilot
