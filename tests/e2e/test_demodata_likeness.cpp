// Figures a player must tell apart do not look alike: every boss has a look of her own, and
// a boss's copies and servants look like no member a player can recruit. Held on the demo
// data, and on the two slips that once stood in it: a copy drawn as a member (with or
// without a speck no player sees to stretch her ink), and two bosses drawn alike but for a
// shift of hue.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "likeness_checks.h"
#include "support/problem_lines.h"

namespace {

demo::DataSet Figures() {
  demo::DataSet set;
  demo::AddActorAnimations(set);
  demo::AddEffectAnimations(set);
  return set;
}

demo::Canvas Decoded(const demo::DataSet& set, const std::string& path) {
  const auto found = set.files.find(path);
  EXPECT_NE(found, set.files.end()) << path;
  std::optional<demo::Canvas> c =
      found == set.files.end() ? std::nullopt : demo::Canvas::DecodePng(found->second);
  return c ? *c : demo::Canvas(1, 1);
}

TEST(DemoDataLikeness, NoTwoBossesAndNoCopyAndMemberLookAlike) {
  const demo::DataSet set = Figures();
  const std::vector<std::string> problems = demo::CheckLikenesses(set);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  // A copy at another size is still its boss: the measure cuts each to its ink.
  EXPECT_LT(demo::LikenessDistance(Decoded(set, "img/effect/effect205_00.png"),
                                   Decoded(set, "img/enemy/enemy30_00_00.png")),
            demo::NearIdentical);
}

TEST(DemoDataLikeness, ACopyDrawnAsAMemberOrTwoBossesApartOnlyInHueAreCaught) {
  {
    demo::DataSet set = Figures();
    set.files["img/effect/effect205_00.png"] = set.files.at("img/player/player01_00_00.png");
    const std::vector<std::string> problems = demo::CheckLikenesses(set);
    EXPECT_NE(Joined(problems).find(
                  "effect205_00.png (a boss's servant and copy) and img/player/player01_00_00.png "
                  "(character 1) look near-identical: 0 apart"),
              std::string::npos)
        << Joined(problems);
  }
  {
    // Two pixels no player sees, in the corners of the copy's picture, widen no ink: she is
    // still the member she was drawn as.
    demo::DataSet set = Figures();
    demo::Canvas copy = Decoded(set, "img/player/player01_00_00.png");
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{copy.Width() - 1, copy.Height() - 1}})
      copy.Set(x, y, demo::Rgba{255, 255, 255, 1});
    set.AddPng("img/effect/effect205_00.png", copy);
    const std::vector<std::string> problems = demo::CheckLikenesses(set);
    EXPECT_NE(Joined(problems).find("effect205_00.png (a boss's servant and copy) and "
                                    "img/player/player01_00_00.png (character 1) look near-identical"),
              std::string::npos)
        << Joined(problems);
  }
  {
    demo::DataSet set = Figures();
    demo::Canvas last = Decoded(set, "img/enemy/enemy34_00_00.png");
    for (int y = 0; y < last.Height(); ++y)
      for (int x = 0; x < last.Width(); ++x) {
        demo::Rgba p = last.Get(x, y);
        p.b = static_cast<std::uint8_t>(std::min(255, p.b + 30));
        last.Set(x, y, p);
      }
    set.AddPng("img/enemy/enemy42_00_00.png", last);
    const std::vector<std::string> problems = demo::CheckLikenesses(set);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(Joined(problems).find("enemy34_00_00.png (the last boss) and img/enemy/enemy42_00_00.png (the "
                                    "hidden dungeon's boss)"),
              std::string::npos)
        << Joined(problems);
  }
}

}  // namespace
