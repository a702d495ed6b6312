// The demo data's pictures for the spells, particles, marks and notices: every set those
// effects give is there and on a layer the battle draws, and the check catches one that
// is not.
#include <gtest/gtest.h>

#include "data_set.h"
#include "effect_sets_spells.h"

namespace {

TEST(DemoSpellSets, EverySetTheSpellsGiveIsThereAndDrawn) {
  demo::DataSet set;
  demo::AddEffectAnimations(set);
  EXPECT_TRUE(demo::CheckSpellEffectSets(set).empty());

  // A set that lost its table, and one moved to a layer the battle never draws.
  demo::DataSet broken = set;
  broken.files.erase("img/effect/Effect136Anime.csv");
  const std::string header = "layer,ticks\nheader\n";
  broken.AddText("img/effect/Effect188Anime.csv", header + "5,4,0,0,0,0,0,0,0,0,0,0.5,0,0,0,0,0,0\n");
  broken.AddText("img/effect/Effect63Anime.csv", header);
  const std::vector<std::string> problems = demo::CheckSpellEffectSets(broken);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("Effect63Anime.csv: no frames"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("missing img/effect/Effect136Anime.csv"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("layer 5"), std::string::npos) << problems[2];
}

}  // namespace
