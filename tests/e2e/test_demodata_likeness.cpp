// Figures a player must tell apart do not look alike: every boss has a look of her own, and
// a boss's copies and servants look like no member a player can recruit; and every picture
// of a boss, her face in her speeches and her figure on the field, looks like the boss the
// party fights. Held on the demo data, and on the slips that once stood in it: a copy drawn
// as a member (with or without a speck no player sees to stretch her ink), two bosses drawn
// alike but for a shift of hue, and the two last bosses' faces and the last boss's arena
// figure drawn as girls in their colours.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "data_set.h"
#include "figures.h"
#include "likeness_checks.h"
#include "support/problem_lines.h"

namespace {

demo::DataSet Figures() {
  demo::DataSet set;
  demo::AddActorAnimations(set);
  demo::AddEffectAnimations(set);
  demo::AddInterfaceImages(set);
  return set;
}

// A speaker's face as the members' are drawn: the head and shoulders of a standing girl in
// the character's colours, on a ground of them, her number beside her.
demo::Canvas GirlsFace(int character) {
  demo::Canvas c(220, 84);
  const demo::Rgba tone = demo::CharacterColour(character);
  c.VerticalGradient(0, 0, 220, 84, demo::Shade(tone, 0.5f), demo::Shade(tone, 0.9f));
  demo::Canvas figure(96, 168);
  demo::DrawCharacter(figure, character, 0, 0);
  for (int y = 0; y < 84; ++y)
    for (int x = 0; x < 84; ++x) c.Blend(x + 10, y, figure.Get(x * 96 / 84, y * 60 / 84));
  c.TextCentred(160, 42, "BOSS", 3, demo::White);
  c.FrameRect(0, 0, 220, 84, demo::White, 2);
  return c;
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

// The faces are the boss's head and shoulders on a card, and her figure on the field her
// battle figure on a taller canvas: each reads nearer her than any other boss or member.
TEST(DemoDataLikeness, ABossesFaceAndFieldFigureLookLikeHerBattleFigure) {
  const demo::DataSet set = Figures();
  for (const auto& [picture, battle] :
       {std::pair{"img/charaface/09.png", "img/enemy/enemy34_00_00.png"},
        std::pair{"img/effect/effect203_00.png", "img/enemy/enemy34_00_00.png"},
        std::pair{"img/charaface/10.png", "img/enemy/enemy42_00_00.png"},
        std::pair{"img/effect/effect247_00.png", "img/enemy/enemy42_00_00.png"}})
    EXPECT_LE(demo::PictureDistance(Decoded(set, picture), Decoded(set, battle)), demo::LikeHer) << picture;
  // A member's face is a card too: read the same way, it is hers and not a boss's.
  const demo::Canvas members = Decoded(set, "img/charaface/03.png");
  EXPECT_LT(demo::PictureDistance(members, Decoded(set, "img/player/player03_00_00.png")),
            demo::PictureDistance(members, Decoded(set, "img/enemy/enemy42_00_00.png")));
}

TEST(DemoDataLikeness, ABossShownAsAGirlInHerColoursIsCaught) {
  struct Slip {
    const char* what;
    const char* path;
    demo::Canvas picture;
    const char* expected;
  };
  demo::Canvas arenaGirl(160, 200);
  demo::DrawCharacter(arenaGirl, 9, 0, 0);
  const std::vector<Slip> slips = {
      {"the last boss's face a magenta girl", "img/charaface/09.png", GirlsFace(9),
       "img/charaface/09.png (the last boss) does not look like her battle figure"},
      {"the hidden dungeon's boss's face a violet girl", "img/charaface/10.png", GirlsFace(10),
       "img/charaface/10.png (the hidden dungeon's boss) does not look like her battle figure"},
      {"the last boss waiting in her arena as a magenta girl", "img/effect/effect203_00.png", arenaGirl,
       "img/effect/effect203_00.png (the last boss) does not look like her battle figure"},
  };
  const demo::DataSet set = Figures();
  for (const Slip& slip : slips) {
    demo::DataSet slipped = set;
    slipped.AddPng(slip.path, slip.picture);
    const std::string problems = Joined(demo::CheckLikenesses(slipped));
    EXPECT_NE(problems.find(slip.expected), std::string::npos) << slip.what << ":\n" << problems;
  }
}

}  // namespace
