// The screen tour sees what each stop's name promises (blind_stops.h): the rule on small
// pictures of its own, then over the whole tour as it runs, and caught on slips planted on
// the tour's own stops: a banner left over the next ones, a list drawn past its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_state.h"
#include "core/resources.h"
#include "demo_archive_fixture.h"
#include "e2e/blind_stops.h"
#include "e2e/screen_tour.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "support/problem_lines.h"

namespace {

// A picture of 4 x 2 pixels, its last pixel set apart when `mark` is not 0.
e2e::SeenPicture Tiny(const std::string& stop, std::uint32_t ground, std::uint32_t mark = 0) {
  std::vector<std::uint32_t> pixels(8, ground);
  if (mark) pixels.back() = mark;
  return e2e::SeePicture(stop, pixels.data(), 4, 2);
}

TEST(BlindStops, NamesStopsAlikeOrBlankAndDeclarationsThatNoLongerHold) {
  const std::vector<e2e::Allowance> allowed = {{"a wipe's frames are black by design", {"wipe 1", "wipe 2"}},
                                               {"two sighs alike", {"sigh a", "sigh b"}}};
  struct Case {
    const char* what;
    std::vector<e2e::SeenPicture> seen;
    const char* expected;  // "" when nothing is wrong
  };
  const Case cases[] = {
      {"each stop a picture of its own, the declared ones alike",
       {Tiny("a", 1, 2), Tiny("b", 1, 3), Tiny("wipe 1", 0), Tiny("wipe 2", 0), Tiny("sigh a", 5, 6),
        Tiny("sigh b", 5, 6)},
       ""},
      {"two names, one picture",
       {Tiny("skill 1", 1, 2), Tiny("skill 2", 1, 2), Tiny("wipe 1", 0), Tiny("wipe 2", 0),
        Tiny("sigh a", 5, 6), Tiny("sigh b", 5, 6)},
       "one picture under 2 stops, whose names promise screens of their own: skill 1 | skill 2"},
      {"a plain screen",
       {Tiny("shop 3, entry 9", 0x102030), Tiny("wipe 1", 0), Tiny("wipe 2", 0), Tiny("sigh a", 5, 6),
        Tiny("sigh b", 5, 6)},
       "a blank screen, every pixel 0x102030: shop 3, entry 9"},
      {"a declared stop alike one outside its declaration",
       {Tiny("wipe 1", 0), Tiny("wipe 2", 0), Tiny("sigh a", 5, 6), Tiny("sigh b", 5, 6),
        Tiny("other", 5, 6)},
       "one picture under 3 stops, whose names promise screens of their own: sigh a | sigh b | other"},
      {"a declaration of stops that now differ",
       {Tiny("wipe 1", 0), Tiny("wipe 2", 0), Tiny("sigh a", 5, 6), Tiny("sigh b", 5, 7)},
       "declared alike or blank (two sighs alike), but now a picture of its own: sigh b"},
      {"a declaration of a stop not reached",
       {Tiny("wipe 1", 0), Tiny("sigh a", 5, 6), Tiny("sigh b", 5, 6)},
       "declared alike or blank (a wipe's frames are black by design), but not reached: wipe 2"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = e2e::BlindStops(c.seen, allowed);
    if (c.expected[0] == '\0')
      EXPECT_TRUE(found.empty()) << c.what << ":\n" << Joined(found);
    else
      EXPECT_TRUE(AnyProblemMentions(found, c.expected))
          << c.what << ": expected \"" << c.expected << "\" among:\n"
          << Joined(found);
  }
  // Hundreds of stops on one picture make one line, not hundreds of names.
  std::vector<e2e::SeenPicture> many;
  for (int i = 0; i < 300; ++i) many.push_back(Tiny("blank " + std::to_string(i), 0));
  const std::vector<std::string> found = e2e::BlindStops(many, {});
  EXPECT_TRUE(AnyProblemMentions(found, "one picture under 300 stops")) << Joined(found);
  EXPECT_TRUE(AnyProblemMentions(found, "and 292 more")) << Joined(found);
  EXPECT_LE(found.size(), 10u) << Joined(found);
}

struct TourPicturesTest : DemoArchiveTest {
  void SetUp() override {
    DemoArchiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InitColours();  // as the start-up makes them before the first screen, and the net draws them
    CreateFonts();
  }

  // The stops named by `only` as drawn, each drawn as the net draws it (from one state of
  // chance), or by `slipped`, which draws a stop as a slip would.
  static std::vector<e2e::SeenPicture> Seen(const std::string& only = "",
                                            const std::function<void(const e2e::TourStop&)>& slipped = {}) {
    std::vector<e2e::SeenPicture> seen;
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          SeedRandom(21);
          if (slipped)
            slipped(stop);
          else
            stop.draw();
          seen.push_back(
              e2e::SeePicture(stop.what, plat::Framebuffer(), plat::ScreenWidth, plat::ScreenHeight));
        },
        only);
    return seen;
  }
};

TEST_F(TourPicturesTest, EveryStopOfTheTourShowsAPictureOfItsOwn) {
  const std::vector<e2e::SeenPicture> seen = Seen();
  std::set<std::uint64_t> pictures;
  for (const e2e::SeenPicture& p : seen) pictures.insert(p.fingerprint);
  std::printf("the tour: %zu stops, %zu pictures\n", seen.size(), pictures.size());
  const std::vector<std::string> blind = e2e::BlindStops(seen, e2e::TourAllowances());
  EXPECT_TRUE(blind.empty()) << Joined(blind);
}

// The item banner of an item used before, left up and drawn over the skills' banners:
// every skill's stop shows the item's name, as the tour once did.
TEST_F(TourPicturesTest, ABannerLeftOverTheSkillsIsCaught) {
  const std::vector<e2e::SeenPicture> clean = Seen("skill banner");
  ASSERT_GE(clean.size(), 10u);
  ASSERT_TRUE(e2e::BlindStops(clean, {}).empty()) << Joined(e2e::BlindStops(clean, {}));
  const std::vector<e2e::SeenPicture> slipped = Seen("skill banner", [](const e2e::TourStop& stop) {
    stop.draw();
    ItemBannerFlag = 0;
    ItemBannerId = 472;
    DrawNameBanners();
  });
  const std::vector<std::string> found = e2e::BlindStops(slipped, {});
  EXPECT_TRUE(AnyProblemMentions(found, "one picture under " + std::to_string(clean.size()) + " stops"))
      << Joined(found);
  EXPECT_TRUE(AnyProblemMentions(found, "the battle's enemy skill banner, skill 1 | ")) << Joined(found);
}

// A stop past the end of what its shop sells, which the tour once left undrawn: the black
// screen it shows is named.
TEST_F(TourPicturesTest, AStopPastTheEndOfItsListIsCaught) {
  const std::string only = "shop 3, buying entry";
  const std::string past = "shop 3, buying entry 2 x 20";
  const std::vector<e2e::SeenPicture> slipped = Seen(only, [&](const e2e::TourStop& stop) {
    if (stop.what != past) stop.draw();
  });
  ASSERT_GE(slipped.size(), 4u);
  const std::vector<std::string> found = e2e::BlindStops(slipped, {});
  EXPECT_TRUE(AnyProblemMentions(found, "a blank screen, every pixel 0x000000: " + past)) << Joined(found);
}

}  // namespace
