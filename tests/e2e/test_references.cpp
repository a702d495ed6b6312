// The net of references (reference_net.h) over the tour's screens and the game's sounds,
// the rule of sounds a player hears (sound_rules.h), and both seen failing on slips planted
// where a test can plant them. The playthrough's stages hold their own screens to the net.
#include <gtest/gtest.h>
#include <lame/lame.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/logo.h"
#include "core/resources.h"
#include "core/sound.h"
#include "demo_archive_fixture.h"
#include "e2e/reference_net.h"
#include "e2e/screen_tour.h"
#include "e2e/sound_rules.h"
#include "platform/platform.h"
#include "platform/reference_seams.h"
#include "platform/test_seams.h"
#include "support/problem_lines.h"

namespace fs = std::filesystem;

namespace {

// What the sounds depend on beyond the platform: the encoder that made the demo data's.
std::string EncoderLine() { return std::string("lame ") + get_lame_version() + " (the demo data's encoder)"; }

std::string Numbered(const char* what, int n) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %02d", what, n);
  return text;
}

// An environment setting held for a test's length.
struct HeldSetting {
  const char* name;
  std::string before;
  bool was;
  HeldSetting(const HeldSetting&) = delete;
  HeldSetting(HeldSetting&& o) noexcept : name(o.name), before(std::move(o.before)), was(o.was) {
    o.name = nullptr;
  }
  HeldSetting(const char* n, const char* value) : name(n), was(std::getenv(n) != nullptr) {
    if (was) before = std::getenv(n);
    if (value)
      ::setenv(n, value, 1);
    else
      ::unsetenv(n);
  }
  ~HeldSetting() {
    if (name == nullptr) return;
    if (was)
      ::setenv(name, before.c_str(), 1);
    else
      ::unsetenv(name);
  }
};

struct ReferenceNetTest : DemoArchiveTest {
  fs::path scratch;
  void SetUp() override {
    DemoArchiveTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InitColours();  // as the start-up makes them before the first screen
    CreateFonts();
    scratch = fs::temp_directory_path() / ("velmora-references-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
  }
  void TearDown() override {
    if (!scratch.empty()) fs::remove_all(scratch);
    DemoArchiveTest::TearDown();
  }

  // A stop drawn from one state of chance, whatever the stops before it drew: a battle's
  // gauges start where the chance puts them, and the run's seed comes from the clock.
  static void DrawStop(const e2e::TourStop& stop) {
    SeedRandom(21);
    stop.draw();
  }

  // The tour's stops named by `only`, each with `slip` drawn after it when it is the stop
  // `slipped`, into `net`.
  static void WalkInto(
      refnet::Net& net, const std::string& only = "", const std::string& slipped = "",
      const std::function<void()>& slip = [] {}) {
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          DrawStop(stop);
          if (stop.what == slipped) slip();
          net.AddScreen(stop.what, plat::Framebuffer(), plat::ScreenWidth, plat::ScreenHeight);
        },
        only);
  }

  // Every sound as the game loaded it: its effects and tracks, and the logo's two clicks,
  // which its first frame loads.
  static std::vector<soundrule::NamedSound> LoadedSounds() {
    CurrentScene = SceneLogo;
    LogoFirstFrameDone = false;
    RunLogoScene();
    std::vector<soundrule::NamedSound> out;
    const auto add = [&](const std::string& name, bool music, int handle) {
      soundrule::NamedSound n{name, music, {}};
      plat::ReadMixedSound(handle, n.sound);
      out.push_back(std::move(n));
    };
    for (int i = 0; i < SoundEffectCount; ++i) add(Numbered("se", i), false, SoundEffectHandles[i]);
    for (int i = 0; i < BgmCount; ++i) add(Numbered("bgm", i), true, BgmHandles[i]);
    add("the logo's click", false, LogoClickSound);
    add("the logo's last click", false, LogoLastSound);
    return out;
  }

  static std::uint64_t SoundFingerprint(const plat::MixedSound& s) {
    const std::uint64_t pcm = refnet::Fingerprint(s.pcm.data(), s.pcm.size() * sizeof s.pcm[0]);
    // The gain too: what the volume makes of the samples is what a player hears.
    const long long head[] = {static_cast<long long>(pcm), s.channels, s.rate, s.askedLoopStart,
                              std::lround(s.gain * 1e6)};
    return refnet::Fingerprint(head, sizeof head);
  }
};

TEST_F(ReferenceNetTest, EveryScreenOfTheTourIsAsLastLookedAt) {
  refnet::Net net("tour", "the tour's screens");
  WalkInto(net);
  for (const std::string& line : net.Finish()) ADD_FAILURE() << line;
}

TEST_F(ReferenceNetTest, EverySoundIsAsLastHeardAndHeard) {
  refnet::Net net("sounds", "the sounds");
  net.DependsOn(EncoderLine());
  const std::vector<soundrule::NamedSound> sounds = LoadedSounds();
  for (const soundrule::NamedSound& n : sounds)
    net.Add(n.name, SoundFingerprint(n.sound), soundrule::Facts(n.sound, n.music));
  for (const std::string& line : net.Finish()) ADD_FAILURE() << line;
  for (const std::string& line : soundrule::Unheard(sounds)) ADD_FAILURE() << line;
}

// Slips of every kind a sound can take, planted in the samples as loaded, each caught by
// the sound's name.
TEST_F(ReferenceNetTest, SoundsNoPlayerWouldHearAreNamed) {
  const std::vector<soundrule::NamedSound> loaded = LoadedSounds();
  ASSERT_TRUE(soundrule::Unheard(loaded).empty()) << Joined(soundrule::Unheard(loaded));
  const auto find = [&](std::vector<soundrule::NamedSound>& in, const char* name) -> plat::MixedSound& {
    return std::find_if(in.begin(), in.end(), [&](const auto& n) { return n.name == name; })->sound;
  };
  struct Slip {
    const char* what;
    std::function<void(std::vector<soundrule::NamedSound>&)> plant;
    const char* expected;
  };
  const Slip slips[] = {
      {"an effect synthesized at a hundredth of its level",
       [&](auto& s) {
         for (auto& v : find(s, "se 07").pcm) v = static_cast<std::int16_t>(v / 100);
       },
       "se 07: peaks at"},
      {"an effect of a single click in silence",
       [&](auto& s) {
         auto& pcm = find(s, "se 40").pcm;
         std::fill(pcm.begin(), pcm.end(), 0);
         pcm[100] = 8000;
       },
       "se 40: its loudest tenth of a second is"},
      {"the effects' volume a tenth of what the setting says",
       [&](auto& s) {
         for (auto& n : s)
           if (!n.music) n.sound.gain /= 1000;
       },
       "the logo's click: peaks at"},
      {"the last boss's track cut short of its loop point",
       [&](auto& s) { find(s, "bgm 14").pcm.resize(static_cast<std::size_t>(27 * find(s, "bgm 14").rate)); },
       "bgm 14: 27.000 s long, not 1.000 s past the point its loop goes back to, 27.777 s"},
      {"a track that opens on a second of silence",
       [&](auto& s) {
         auto& t = find(s, "bgm 03");
         std::fill_n(t.pcm.begin(), t.rate * t.channels, 0);
       },
       "bgm 03: its first half second is -inf dBFS"},
      {"a track that did not load", [&](auto& s) { find(s, "bgm 09") = {}; }, "bgm 09: holds no samples"},
      {"a loop that falls silent after its opening second",
       [&](auto& s) {
         auto& t = find(s, "bgm 05");
         const std::size_t opening = static_cast<std::size_t>(t.askedLoopStart + t.rate) * t.channels;
         std::fill(t.pcm.begin() + static_cast<std::ptrdiff_t>(std::min(opening, t.pcm.size())), t.pcm.end(),
                   0);
       },
       "bgm 05: its loop falls silent for 0.750 s from"},
      {"a loop with a second's gap in its middle",
       [&](auto& s) {
         auto& t = find(s, "bgm 14");
         const std::size_t middle = static_cast<std::size_t>(t.askedLoopStart + t.frames()) / 2 * t.channels;
         std::fill_n(t.pcm.begin() + static_cast<std::ptrdiff_t>(middle), t.rate * t.channels, 0);
       },
       "bgm 14: its loop falls silent"},
      {"a loop whose end and loop point each hold half a second of silence",
       [&](auto& s) {
         auto& t = find(s, "bgm 08");
         const std::size_t half = static_cast<std::size_t>(t.rate / 2 * t.channels);
         const std::size_t loop = static_cast<std::size_t>(t.askedLoopStart) * t.channels;
         std::fill_n(t.pcm.begin() + static_cast<std::ptrdiff_t>(loop), half, 0);
         std::fill(t.pcm.end() - static_cast<std::ptrdiff_t>(half), t.pcm.end(), 0);
       },
       "bgm 08: its loop falls silent"},
  };
  for (const Slip& slip : slips) {
    std::vector<soundrule::NamedSound> sounds = loaded;
    slip.plant(sounds);
    const std::vector<std::string> caught = soundrule::Unheard(sounds);
    EXPECT_TRUE(AnyProblemMentions(caught, slip.expected))
        << slip.what << ": expected \"" << slip.expected << "\" among:\n"
        << Joined(caught);
  }
}

// A screen of the tour changed in a pixel, in a colour or in a word, and a stop gone or
// new: each named, with how to look and how to record.
TEST_F(ReferenceNetTest, AChangedScreenIsNamedWithHowToLookAndRecord) {
  const std::string only = "the quit screen";
  const std::string dir = (scratch / "refs").string();
  {
    refnet::Net net("tour", "the tour's screens");
    net.UseFolders(dir, dir);
    WalkInto(net, only);
    ASSERT_GE(net.size(), 2);
    ASSERT_TRUE(net.Finish().empty());
  }
  const auto walk = [&](const std::string& slipped, const std::function<void()>& slip,
                        const std::string& renamed = "") {
    refnet::Net net("tour", "the tour's screens");
    net.UseFolders(dir, "");
    e2e::WalkScreenTour(
        [&](const e2e::TourStop& stop) {
          DrawStop(stop);
          if (stop.what == slipped) slip();
          net.AddScreen(stop.what == slipped && !renamed.empty() ? renamed : stop.what, plat::Framebuffer(),
                        plat::ScreenWidth, plat::ScreenHeight);
        },
        only);
    return net.Finish();
  };
  {
    const std::vector<std::string> same = walk("", [] {});
    EXPECT_TRUE(same.empty()) << Joined(same);
  }
  struct Slip {
    const char* what;
    std::function<void()> draw;
    std::string renamed;
    const char* expected;
  };
  const Slip slips[] = {
      {"a figure's pixel", [] { plat::Framebuffer()[360 * plat::ScreenWidth + 640] ^= 0x000001; }, "",
       "1 changed: the quit screen, line 1"},
      {"a colour", [] { DrawRect(0, 0, 1280, 720, 0x010000, 1); }, "", "1 changed: the quit screen, line 1"},
      {"a word", [] { DrawTextWithFont(100, 100, "a", 0xFFFFFF, FontHandles[0], 0); }, "",
       "1 changed: the quit screen, line 1"},
      {"a stop renamed", [] {}, "the quit screen, the first line",
       "1 not in the reference: the quit screen, the first line"},
      {"a stop renamed", [] {}, "the quit screen, the first line",
       "1 no longer reached: the quit screen, line 1"},
      {"any change", [] { DrawRect(0, 0, 2, 2, 0xFFFFFF, 1); }, "", "scripts/reference-changes"},
      {"any change", [] { DrawRect(0, 0, 2, 2, 0xFFFFFF, 1); }, "", "scripts/record-references"},
  };
  for (const Slip& s : slips) {
    const std::vector<std::string> caught = walk("the quit screen, line 1", s.draw, s.renamed);
    EXPECT_TRUE(AnyProblemMentions(caught, s.expected))
        << s.what << ": expected \"" << s.expected << "\" among:\n"
        << Joined(caught);
  }
}

// A machine unlike the references' compares nothing and says why, by name; where it must
// be alike (CI), it fails.
TEST_F(ReferenceNetTest, AnotherMachineIsNamedAndComparesNothing) {
  const std::string dir = (scratch / "refs").string();
  {
    refnet::Net net("tour", "the tour's screens");
    net.UseFolders(dir, dir);
    net.DependsOn("a library 1.0");
    WalkInto(net, "the quit screen, line 0");
    ASSERT_TRUE(net.Finish().empty());
  }
  const auto compare = [&] {
    refnet::Net net("tour", "the tour's screens");
    net.UseFolders(dir, "");
    net.DependsOn("a library 1.1");
    WalkInto(net, "the quit screen, line 0", "the quit screen, line 0",
             [] { DrawRect(0, 0, 9, 9, 0xFF, 1); });
    return net.Finish();
  };
  {
    const HeldSetting loose("VELMORA_REFERENCES_EXACT", nullptr);
    // On stderr, where a developer running a test by hand sees it (ctest shows neither
    // stream of a passing test; the machine's own test below shows there as skipped).
    testing::internal::CaptureStderr();
    const std::vector<std::string> failures = compare();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_NE(said.find("not compared"), std::string::npos) << said;
    EXPECT_NE(said.find("there: a library 1.0"), std::string::npos) << said;
    EXPECT_NE(said.find("here:  a library 1.1"), std::string::npos) << said;
  }
  {
    const HeldSetting exact("VELMORA_REFERENCES_EXACT", "1");
    const std::vector<std::string> failures = compare();
    EXPECT_TRUE(AnyProblemMentions(failures, "here:  a library 1.1")) << Joined(failures);
  }
}

// The machine's "not compared", where a developer sees it: ctest prints nothing of a
// passing test, but marks a skipped one on every run and lists it again at the end. The
// net's own tests still pass (what else they hold still holds); this one is skipped, or
// fails where VELMORA_REFERENCES_EXACT asks for the references' own machine.
std::vector<std::string> UnlikeMachines(const std::string& referenceDir) {
  std::vector<std::string> out;
  std::error_code ec;
  std::vector<fs::path> files;
  // What the game asks of its platform owes nothing to the machine: those are compared
  // everywhere.
  for (const auto& e : fs::directory_iterator(referenceDir, ec))
    if (e.path().extension() == ".txt" && e.path().filename() != "CHANGES.txt" &&
        !e.path().filename().string().starts_with("requests-"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::vector<std::string> here = plat::OutsideDependencies();
    if (file.stem() == "sounds") here.push_back(EncoderLine());
    const std::vector<std::string> unlike = refnet::MachineDifferences(file.string(), here);
    if (unlike.empty()) continue;
    out.push_back(file.string() + " is not compared here:");
    out.insert(out.end(), unlike.begin(), unlike.end());
  }
  return out;
}

TEST(ReferenceMachine, IsTheOneTheReferencesWereRecordedOn) {
  const refnet::Settings settings = refnet::ReadSettings();
  ASSERT_TRUE(settings.refused.empty()) << Joined(settings.refused);
  const std::vector<std::string> unlike = UnlikeMachines(settings.referenceDir);
  if (unlike.empty()) return;
  if (settings.exact) FAIL() << Joined(unlike) << "\n(VELMORA_REFERENCES_EXACT is set)";
  GTEST_SKIP() << "This machine is not the references', so the net compared nothing:\n" << Joined(unlike);
}

TEST(ReferenceMachine, AnUnlikeFileIsNamedWithWhatDiffers) {
  const fs::path dir = fs::temp_directory_path() / ("velmora-machine-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const auto write = [&](const char* family, const std::vector<std::string>& outside) {
    std::ofstream out(dir / family);
    for (const std::string& line : outside) out << "outside: " << line << "\n";
    out << "0123456789abcdef  a screen\n";
  };
  std::vector<std::string> here = plat::OutsideDependencies();
  write("tour.txt", here);
  write("CHANGES.txt", {"not a family"});
  std::vector<std::string> sounds = here;
  sounds.push_back(EncoderLine());
  write("sounds.txt", sounds);
  EXPECT_TRUE(UnlikeMachines(dir.string()).empty()) << Joined(UnlikeMachines(dir.string()));
  here.back() = "compiler 99";
  write("playthrough-3.txt", here);
  const std::vector<std::string> unlike = UnlikeMachines(dir.string());
  EXPECT_TRUE(AnyProblemMentions(unlike, "playthrough-3.txt is not compared here")) << Joined(unlike);
  EXPECT_TRUE(AnyProblemMentions(unlike, "there: compiler 99")) << Joined(unlike);
  EXPECT_FALSE(AnyProblemMentions(unlike, "tour.txt")) << Joined(unlike);
  fs::remove_all(dir);
}

// A setting the net does not take is refused, naming it, and the net neither records nor
// compares: "0" read as a folder to record into passed every test of the net unlooked.
TEST(ReferenceSettings, OnlyTheValuesTheNetTakesAreTaken) {
  const fs::path scratch = fs::temp_directory_path() / ("velmora-settings-" + std::to_string(::getpid()));
  fs::create_directories(scratch / "refs");
  std::ofstream(scratch / "list.txt") << "tour-a.png\n";
  const std::string refs = (scratch / "refs").string(), list = (scratch / "list.txt").string();
  struct Case {
    const char* name;
    std::string value;
    const char* also = nullptr;  // a second setting, "NAME=VALUE"
    bool taken;
  };
  const Case cases[] = {
      {"VELMORA_RECORD_REFERENCES", "", nullptr, true},
      {"VELMORA_RECORD_REFERENCES", "1", nullptr, true},
      {"VELMORA_RECORD_REFERENCES", "0", nullptr, false},
      {"VELMORA_RECORD_REFERENCES", "yes", nullptr, false},
      {"VELMORA_RECORD_REFERENCES", refs, nullptr, false},
      {"VELMORA_RECORD_REFERENCES_INTO", refs, "VELMORA_RECORD_REFERENCES=1", true},
      {"VELMORA_RECORD_REFERENCES_INTO", refs, nullptr, false},
      {"VELMORA_RECORD_REFERENCES_INTO", "refs", "VELMORA_RECORD_REFERENCES=1", false},
      {"VELMORA_REFERENCES", refs, nullptr, true},
      {"VELMORA_REFERENCES", (scratch / "none").string(), nullptr, false},
      {"VELMORA_REFERENCES", "refs", nullptr, false},
      {"VELMORA_REFERENCE_PICTURES", refs, nullptr, true},
      {"VELMORA_REFERENCE_PICTURES", "0", nullptr, false},
      {"VELMORA_REFERENCE_PICTURES_OF", list, nullptr, true},
      {"VELMORA_REFERENCE_PICTURES_OF", (scratch / "none.txt").string(), nullptr, false},
      {"VELMORA_REFERENCES_EXACT", "1", nullptr, true},
      {"VELMORA_REFERENCES_EXACT", "0", nullptr, false},
      {"VELMORA_REFERENCES_EXACT", "true", nullptr, false},
  };
  const char* const names[] = {
      "VELMORA_RECORD_REFERENCES",  "VELMORA_RECORD_REFERENCES_INTO", "VELMORA_REFERENCES",
      "VELMORA_REFERENCE_PICTURES", "VELMORA_REFERENCE_PICTURES_OF",  "VELMORA_REFERENCES_EXACT"};
  std::vector<HeldSetting> held;  // each as it was, once the test is over
  for (const char* name : names) held.emplace_back(name, nullptr);
  const fs::path oldCwd = fs::current_path();
  fs::current_path(scratch);
  for (const Case& c : cases) {
    const std::string shown =
        std::string(c.name) + "='" + c.value + "'" + (c.also ? std::string(" ") + c.also : "");
    for (const char* name : names) ::unsetenv(name);
    ::setenv(c.name, c.value.c_str(), 1);
    if (c.also) {
      const std::string also = c.also;
      ::setenv(also.substr(0, also.find('=')).c_str(), also.substr(also.find('=') + 1).c_str(), 1);
    }
    const refnet::Settings read = refnet::ReadSettings();
    EXPECT_EQ(read.refused.empty(), c.taken) << shown << ": " << Joined(read.refused);
    if (c.taken) continue;
    EXPECT_TRUE(AnyProblemMentions(read.refused, c.name)) << shown << ": " << Joined(read.refused);
    // Refused, the net fails, records nothing and compares nothing.
    refnet::Net net("tour", "the tour's screens");
    net.Add("a screen", 1);
    const std::vector<std::string> failures = net.Finish();
    EXPECT_TRUE(AnyProblemMentions(failures, "is not a value the net takes"))
        << shown << ": " << Joined(failures);
    std::size_t made = 0;
    for (const auto& e : fs::recursive_directory_iterator(scratch)) made += e.path().filename() == "tour.txt";
    EXPECT_EQ(made, 0u) << shown << ": recorded all the same";
  }
  fs::current_path(oldCwd);
  fs::remove_all(scratch);
}

TEST(ReferenceFingerprint, TellsApartAnyOnePixelAndTheOrderOfTwo) {
  std::vector<std::uint32_t> frame(plat::ScreenWidth * plat::ScreenHeight, 0x203040);
  const auto fp = [&] { return refnet::Fingerprint(frame.data(), frame.size() * 4); };
  const std::uint64_t plain = fp();
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}, frame.size() / 2, frame.size() - 1}) {
    for (const std::uint32_t bit : {1u, 0x800000u}) {
      frame[at] ^= bit;
      EXPECT_NE(fp(), plain) << "pixel " << at << " bit " << bit;
      frame[at] ^= bit;
    }
  }
  frame[10] = 1;
  const std::uint64_t one = fp();
  std::swap(frame[10], frame[11]);
  EXPECT_NE(fp(), one);
  EXPECT_EQ(refnet::PictureName("tour", "the shop 3, buying entry 2 x9"),
            "tour-the-shop-3-buying-entry-2-x9.png");
}

}  // namespace
