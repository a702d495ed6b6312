// On the field the player's figure looks the way she walks, read from the frames the real
// program draws as the arrows are held; and the way she last walked she keeps, standing,
// walking up or down, through a talk, until the floor is laid out again (a floor taken, a
// battle's end), which stands her as a new floor does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/save_record.h"
#include "e2e/autopilot.h"
#include "e2e/facing.h"
#include "e2e/in_process_game.h"
#include "e2e/room_checks.h"
#include "field/field_state.h"
#include "field/floor_requests.h"
#include "platform/test_seams.h"
#include "support/key_codes.h"
#include "support/problem_lines.h"
#include "world/effect_numbers.h"

namespace {

using namespace testkeys;

// Her figure on the field, frame after frame, held to the way she last walked. What she
// was asked (the keys, while the field took them) and where she stands (the floor laid out
// again) say which way that is; what was drawn says which way she looks.
class FacingWatch {
 public:
  explicit FacingWatch(const roomcheck::LoadedPictures& known) : known_(known) {}

  // Before a frame: the keys held for it, and whether the field takes them. The field
  // steers by the keys of the frame before (what the input had when the frame began).
  void Before(const std::vector<int>& keys, bool fieldFree) {
    const std::vector<int> steering = held_;
    held_ = keys;
    const auto held = [&](int k) { return std::find(steering.begin(), steering.end(), k) != steering.end(); };
    // Up and down come first: a sideways key held with them turns her nowhere.
    sideways_ = fieldFree && !held(KeyUp) && !held(KeyDown) && (held(KeyLeft) || held(KeyRight));
    if (sideways_) {
      way_ = held(KeyRight) ? e2e::Facing::Right : e2e::Facing::Left;
      since_ = std::string("walking ") + e2e::Word(*way_);
      kind_ = Walking;
    } else if (way_ && kind_ == Walking) {
      since_ = std::string("since she stopped walking ") + e2e::Word(*way_);
      kind_ = Stopped;
    }
    if (OpenTalkSpot >= 0 || OpenRecruitMember >= 0) talking_ = true;
  }

  // After it: what was drawn.
  void After(const std::vector<plat::DrawnImage>& images) {
    if (CurrentScene != SceneField) {
      if (CurrentScene == SceneBattle) battle_ = true;
      lastScene_ = CurrentScene;
      return;
    }
    // Laid out again: a floor taken, the field come back from a battle or a defeat.
    const bool laidOut =
        lastScene_ != SceneField || CurrentFloor != lastFloor_ || FieldFrame < lastFieldFrame_;
    if (laidOut) {
      const bool afterBattle = battle_;
      battle_ = false;
      way_.reset();
      if (!sideways_) {
        way_ = CurrentFloor == 20 ? e2e::Facing::Right : e2e::Facing::Left;
        since_ = std::string("as the floor laid out stands her, ") + e2e::Word(*way_) +
                 (afterBattle ? ", after a battle" : ", on a new floor");
        kind_ = afterBattle ? AfterBattle : NewFloor;
      }
    }
    ++sinceLaidOut_;
    if (laidOut) sinceLaidOut_ = 0;
    lastScene_ = CurrentScene;
    lastFloor_ = CurrentFloor;
    lastFieldFrame_ = FieldFrame;
    if (talking_ && OpenTalkSpot < 0 && OpenRecruitMember < 0 && kind_ == Stopped) {
      talking_ = false;
      since_ += ", after a talk";
      kind_ = AfterTalk;
    }
    ++frame_;
    if (!way_) return;
    for (const plat::DrawnImage& d : images) {
      const auto frame = known_.frames.find(d.image);
      if (d.drawnFor != plat::DrawnFor::ActorFrame || frame == known_.frames.end() ||
          frame->second.rfind("img/player/", 0) != 0)
        continue;
      const std::optional<e2e::Facing> looks = e2e::DrawnFacing(d);
      if (!looks) return;  // her back or her face: no side to look to
      ++judged_[kind_];
      if (*looks != *way_ && problems_.size() < 20)
        problems_.push_back("frame " + std::to_string(frame_) + " on floor " + std::to_string(CurrentFloor) +
                            ": she looks " + e2e::Word(*looks) + ", " + since_ + " (" + frame->second + ")");
      return;
    }
  }

  // Back from a battle she stands a second before walking on, as a player looks around.
  bool Resting() const { return kind_ == AfterBattle && sinceLaidOut_ < 60; }

  enum Kind { Walking, Stopped, AfterTalk, NewFloor, AfterBattle, Kinds };
  int Judged(Kind k) const { return judged_[k]; }
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  const roomcheck::LoadedPictures& known_;
  std::optional<e2e::Facing> way_;
  std::vector<int> held_;
  std::string since_;
  Kind kind_ = NewFloor;
  bool sideways_ = false, talking_ = false, battle_ = false;
  int lastScene_ = -1, lastFloor_ = -1, lastFieldFrame_ = 0, frame_ = 0, sinceLaidOut_ = 0;
  int judged_[Kinds] = {};
  std::vector<std::string> problems_;
};

struct FieldFacingTest : e2e::InProcessGame {
  // The way the player's figure looks in the frame drawn while `key` is held, after a few
  // steps that way; nothing when no figure of hers with eyes was drawn.
  std::optional<e2e::Facing> LooksWalking(int key, const roomcheck::LoadedPictures& known,
                                          std::string& drawn) {
    for (int i = 0; i < 12; ++i) Step({key});
    plat::StartRecordingImages();
    Step({key});
    const std::vector<plat::DrawnImage> images = plat::StopRecordingImages();
    std::optional<e2e::Facing> looks;
    for (const plat::DrawnImage& d : images) {
      const auto whose = known.characterOf.find(d.image);
      if (d.drawnFor != plat::DrawnFor::ActorFrame || whose == known.characterOf.end()) continue;
      drawn += " " + known.frames.at(d.image) + (d.mirrored ? " mirrored" : "");
      if (!looks) looks = e2e::DrawnFacing(d);
    }
    return looks;
  }
  // Slot 0 made by hand (the hub's introduction seen) and loaded from the title.
  void LoadPreparedSlot();
};

TEST_F(FieldFacingTest, ThePlayerLooksTheWaySheWalks) {
  LoadPreparedSlot();
  if (HasFatalFailure()) return;
  const roomcheck::LoadedPictures known = roomcheck::KnownPictures();
  for (const auto& [key, way] :
       {std::pair{KeyLeft, e2e::Facing::Left}, std::pair{KeyRight, e2e::Facing::Right},
        std::pair{KeyLeft, e2e::Facing::Left}}) {
    std::string drawn;
    const std::optional<e2e::Facing> looks = LooksWalking(key, known, drawn);
    ASSERT_TRUE(looks.has_value()) << "no figure of a member with eyes drawn:" << drawn;
    EXPECT_EQ(*looks, way) << "walking " << e2e::Word(way) << ", she looks " << e2e::Word(*looks) << ":"
                           << drawn;
  }
}

// The road of a few minutes' play, watched on every frame: she walks each way and stops,
// walks up, talks to the hub's fairy, takes the way down and fights what she meets.
TEST_F(FieldFacingTest, SheKeepsTheWaySheLastWalkedWhateverComesBetween) {
  LoadPreparedSlot();
  if (HasFatalFailure()) return;
  const roomcheck::LoadedPictures known = roomcheck::KnownPictures();
  FacingWatch watch(known);
  autopilot::Autopilot ap([&](const std::vector<int>& asked) {
    const std::vector<int> keys = watch.Resting() ? std::vector<int>{} : asked;
    watch.Before(keys, autopilot::Autopilot::FieldFree());
    plat::StartRecordingImages();
    Step(keys);
    watch.After(plat::StopRecordingImages());
  });
  for (const int key : {KeyLeft, KeyRight, KeyLeft, KeyRight}) {
    for (int i = 0; i < 10; ++i) ap.Step({key});
    ap.Idle(70);  // longer than a breath of her stance
  }
  for (int i = 0; i < 10; ++i) ap.Step({KeyUp});
  ap.Idle(30);
  ASSERT_TRUE(ap.TalkTo(0)) << ap.log();
  ap.SettleField();
  ap.Idle(70);
  // Down the floors, and into the first wandering enemy she meets.
  ASSERT_TRUE(ap.TakeExit(true)) << ap.log();
  ap.Idle(40);
  int floors = 0;
  for (int leg = 0; leg < 100 && ap.battles() == 0 && CurrentScene == SceneField; ++leg) {
    const Actor& her = ActorTable[0];
    std::optional<autopilot::WorldPoint> nearest;
    float best = 0;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[static_cast<std::size_t>(s)];
      if (a.life <= 0 || a.kind != ActorKind::Effect || a.number != EffectEncounterSymbol || a.param1 != 0)
        continue;
      const float d = std::hypot(a.centerX - her.centerX, a.centerY - her.centerY);
      if (!nearest || d < best) {
        nearest = autopilot::WorldPoint{a.centerX, a.centerY};
        best = d;
      }
    }
    if (!nearest) {
      // None here: on down a floor.
      if (floors++ == 3 || !ap.TakeExit(true)) break;
      continue;
    }
    ap.WalkTo(*nearest, 30);
  }
  if (CurrentScene == SceneBattle) ap.FightBattle();
  ap.SettleField();
  ap.Idle(120);
  for (int i = 0; i < 10; ++i) ap.Step({KeyRight});
  ap.Idle(70);
  EXPECT_GT(ap.battles(), 0) << "no battle met on the way: " << ap.log();
  for (const auto kind : {FacingWatch::Walking, FacingWatch::Stopped, FacingWatch::AfterTalk,
                          FacingWatch::NewFloor, FacingWatch::AfterBattle})
    EXPECT_GT(watch.Judged(kind), 20) << "the road showed her too seldom in case " << kind;
  EXPECT_TRUE(watch.Problems().empty()) << Joined(watch.Problems());
}

void FieldFacingTest::LoadPreparedSlot() {
  ResetSaveSlot(0);
  SaveRecord& prepared = SaveSlots[0];
  prepared.inUse() = 1;
  prepared.EventFlags()[5] = 1;
  std::filesystem::create_directories(SaveDir());
  {
    std::ofstream out(SlotPath(0), std::ios::binary);
    out.write(reinterpret_cast<const char*>(prepared.words.data()), SaveRecordBytes);
  }
  StartGame();
  ASSERT_TRUE(RunUntil([] { return CurrentScene == SceneTitle; }, 200));
  for (int i = 0; i < 2; ++i) Step();
  Press(KeyZ);
  Press(KeyZ);  // the menu opens on "load"
  Step();
  Press(KeyZ);  // slot 0
  ASSERT_EQ(CurrentScene, SceneField);
  for (int i = 0; i < 40; ++i) Step();
}

}  // namespace
