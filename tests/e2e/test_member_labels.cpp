// The screens that write a label under each member (the slot list her level, the shop's
// panels the comparison of her strength) write it centred on where they draw her: her
// figure's ink must stand centred over it, or the row reads as each label belonging to
// the member beside her. Held on the slot list and every stop of the tour's shops, and
// shown failing with the members' frames moved aside in the game's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "data_set.h"
#include "e2e/drawn_texts.h"
#include "e2e/screen_tour.h"
#include "room_checks.h"
#include "scenes/save_slot_screens.h"
#include "support/problem_lines.h"

namespace {

// A label belongs to the member it stands under: its ink begins at most this far below her
// feet, and its middle is nearer hers than half the step between two members (150 px).
constexpr int LabelDrop = 40, LabelReach = 75;
// How far the middles may differ: the paying panel draws her 4 px right of its number, and
// a number's ink stands a few px off the middle of the line it is centred by ("61").
constexpr int OffCentre = 8;

// One line per member drawn from the party's pictures whose label below her stands off
// her middle.
std::vector<std::string> LabelsOffCentre(const e2e::DrawnFrame& frame,
                                         const roomcheck::LoadedPictures& known) {
  std::vector<std::string> out;
  for (const plat::DrawnImage& d : frame.images) {
    const auto who = known.characterOf.find(d.image);
    if (who == known.characterOf.end() || d.strength == 0) continue;
    const std::optional<demo::ScreenBox> ink = roomcheck::InkOf(d);
    if (!ink) continue;
    const int middle = (ink->left + ink->right) / 2;
    const plat::DrawnText* label = nullptr;
    int nearest = LabelReach + 1;
    for (const plat::DrawnText& t : frame.texts) {
      if (!t.shown || t.inkRight <= t.inkLeft) continue;
      if (t.inkTop < ink->bottom - 4 || t.inkTop > ink->bottom + LabelDrop) continue;
      const int off = std::abs((t.inkLeft + t.inkRight) / 2 - middle);
      if (off < nearest) {
        nearest = off;
        label = &t;
      }
    }
    if (label == nullptr || nearest <= OffCentre) continue;
    char line[320];
    std::snprintf(
        line, sizeof line,
        "character %d's figure (%s) stands with her middle at x %d, %d px off the middle of her label "
        "\"%s\" (ink %d to %d) below her",
        who->second, known.frames.at(d.image).c_str(), middle, nearest, demo::ToUtf8(label->text).c_str(),
        label->inkLeft, label->inkRight);
    out.push_back(line);
  }
  return out;
}

struct MemberLabelsTest : DemoRoomsTest {
  static std::vector<std::string> SlotList() {
    // Every slot saved with a party of four, as the load screen shows a player's saves.
    for (int slot = 0; slot < SaveSlotsUsed; ++slot) {
      SaveSlots[static_cast<std::size_t>(slot)] = CurrentRecord();
      SaveSlots[static_cast<std::size_t>(slot)].inUse() = 1;
      const SaveRowSpan party = SaveSlots[static_cast<std::size_t>(slot)].PartyList();
      for (int place = 0; place < PartyPlaces; ++place) party[place] = (slot + place * 2) % 9;
    }
    e2e::StartRecordingFrame();
    DrawSaveSlotList();
    return LabelsOffCentre(e2e::StopRecordingFrame(), roomcheck::KnownPictures());
  }
  // Every stop of the shops, and how many drew a member over a label.
  static std::vector<std::string> Shops(int* labelled = nullptr) {
    e2e::TextProblemTally tally;
    const roomcheck::LoadedPictures known = roomcheck::KnownPictures();
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          e2e::StartRecordingFrame();
          stop.draw();
          const e2e::DrawnFrame frame = e2e::StopRecordingFrame();
          const bool members =
              std::any_of(frame.images.begin(), frame.images.end(),
                          [&](const plat::DrawnImage& d) { return known.characterOf.count(d.image); });
          if (labelled && members) ++*labelled;
          tally.Add(stop.what, LabelsOffCentre(frame, known));
        },
        "shop");
    return tally.Lines();
  }
};

TEST_F(MemberLabelsTest, EachMemberStandsCentredOverHerLabelAndOneMovedAsideIsCaught) {
  int labelled = 0;
  EXPECT_TRUE(SlotList().empty()) << Joined(SlotList());
  EXPECT_TRUE(Shops(&labelled).empty()) << Joined(Shops());
  EXPECT_GT(labelled, 0) << "no stop of the tour's shops drew a member";
  // Moved aside by a sixth of the step between two members, each member's middle leaves
  // her label: every member of the slot list, and the shops' too, is named.
  for (int character = 0; character < 9; ++character)
    for (int motion : {0, 7}) {
      AnimMotion* frames = FindAnimMotionForWrite(ActorKind::Player, character, motion);
      ASSERT_NE(frames, nullptr);
      for (AnimFrame& frame : *frames) frame.offsetX += 25;
    }
  const std::vector<std::string> slots = SlotList(), shops = Shops();
  EXPECT_EQ(slots.size(), 6u * PartyPlaces) << Joined(slots);
  ASSERT_FALSE(shops.empty());
  EXPECT_NE(shops.front().find(") below her"), std::string::npos) << shops.front();
  EXPECT_NE(shops.front().find("img/player/player"), std::string::npos) << shops.front();
}

}  // namespace
