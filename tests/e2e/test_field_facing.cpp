// On the field the player's figure looks the way she walks, read from the frames the real
// program draws as the arrows are held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/save_record.h"
#include "e2e/facing.h"
#include "e2e/in_process_game.h"
#include "e2e/room_checks.h"
#include "platform/test_seams.h"
#include "support/key_codes.h"

namespace {

using namespace testkeys;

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
};

TEST_F(FieldFacingTest, ThePlayerLooksTheWaySheWalks) {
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

}  // namespace
