// The demo data's pictures for the attack shows, and the check that guards them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "effect_sets_attacks.h"

namespace {

bool Mentions(const std::vector<std::string>& problems, const std::string& words) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(words) != std::string::npos; });
}

TEST(AttackEffectSets, GeneratedSetsPassTheirCheck) {
  demo::DataSet set;
  demo::AddEffectAnimations(set);
  EXPECT_TRUE(demo::CheckAttackEffectSets(set).empty());
  // The sets of their own are drawn larger than the general looks.
  EXPECT_TRUE(set.Has("img/effect/effect249_01.png"));
  EXPECT_FALSE(demo::AddAttackEffectSet(set, 0));
}

TEST(AttackEffectSets, CheckCatchesShortAndEmptySets) {
  demo::DataSet set;
  demo::AddEffectAnimations(set);
  // The debris ends on its fourth frame: two frames would leave it for ever.
  set.AddText("img/effect/Effect250Anime.csv",
              "h\nh\n1,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n1,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
  // The halving sign drawn with the invisible carrier's picture.
  set.AddPng("img/effect/effect202_00.png", demo::Canvas(1, 1));
  const std::vector<std::string> problems = demo::CheckAttackEffectSets(set);
  EXPECT_TRUE(Mentions(problems, "effect set 250: 2 frames")) << problems.size();
  EXPECT_TRUE(Mentions(problems, "effect set 202: an attack show would draw nothing"));
  EXPECT_EQ(problems.size(), 2u);
}

}  // namespace
