// The one pose a member takes when she is knocked out, slowed, asleep or left out in the
// shop reads as down, never as dead: she kneels on the ground she stands on. Held on the
// demo data, and on the slips it must refuse: the member drawn lying flat, as she once
// was, and the kneeling figure lifted off her ground.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "pose_checks.h"
#include "support/problem_lines.h"

namespace {

demo::DataSet Members() {
  demo::DataSet set;
  demo::AddActorAnimations(set);
  return set;
}

demo::Canvas Decoded(const demo::DataSet& set, const std::string& path) {
  const auto found = set.files.find(path);
  EXPECT_NE(found, set.files.end()) << path;
  std::optional<demo::Canvas> c =
      found == set.files.end() ? std::nullopt : demo::Canvas::DecodePng(found->second);
  return c ? *c : demo::Canvas(1, 1);
}

TEST(DemoDataPoses, EveryMemberIsDownOnHerGroundAndNotLying) {
  EXPECT_EQ(Joined(demo::CheckDownPoses(Members())), "");
}

TEST(DemoDataPoses, AMemberLyingFlatOrFloatingIsCaught) {
  const demo::DataSet set = Members();
  const demo::Canvas kneeling = Decoded(set, "img/player/player02_07_00.png");
  const int w = kneeling.Width(), h = kneeling.Height();
  struct Slip {
    const char* what;
    demo::Canvas picture;
    const char* expected;
  };
  demo::Canvas lying(w, h);  // a body and a head on the ground, as a corpse lies
  lying.Ellipse(w / 2.0f, h - 14.0f, 28, 9, demo::Rgba{90, 200, 90, 255});
  lying.Disc(w / 2.0f - 24, h - 16.0f, 9, demo::Rgba{250, 220, 190, 255});
  lying.Outline(demo::Black);
  demo::Canvas lifted(w, h);
  for (int y = 0; y + 20 < h; ++y)
    for (int x = 0; x < w; ++x) lifted.Set(x, y, kneeling.Get(x, y + 20));
  const std::vector<Slip> slips = {
      {"lying flat", lying, "player02_07_00.png: the down pose is"},
      {"lifted 20 px", lifted, "player02_07_00.png: the down pose ends at y"},
  };
  for (const Slip& slip : slips) {
    demo::DataSet slipped = set;
    slipped.AddPng("img/player/player02_07_00.png", slip.picture);
    const std::string problems = Joined(demo::CheckDownPoses(slipped));
    EXPECT_NE(problems.find(slip.expected), std::string::npos) << slip.what << ":\n" << problems;
  }
}

}  // namespace
