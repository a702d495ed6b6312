// The whole game played on the demo data by the autopilot, with a fixed seed: a new
// game through every floor, boss, recruit, shop and the arena to the ending and its
// clear save, then the clear save into the hidden dungeon to its end. The road is cut
// into stages at save points; each stage loads the slot the one before wrote, so CTest
// runs them in order (see tests.cmake) and a failure names the stretch it lies in.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/chest_table.h"
#include "core/main_loop.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/trophy.h"
#include "e2e/autopilot.h"
#include "e2e/drawn_texts.h"
#include "e2e/playthrough_shots.h"
#include "e2e/reference_net.h"
#include "e2e/request_record.h"
#include "e2e/room_checks.h"
#include "e2e/stage_saves.h"
#include "e2e/text_off_figures.h"
#include "e2e/text_over_text.h"
#include "field/field_state.h"
#include "field/floor_state.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "scenes/title_state.h"
#include "support/demo_archive.h"

namespace fs = std::filesystem;
using namespace autopilot;

namespace {

constexpr int LastStage = 8;

// Each stage's own application-data folder, and the save folder the game keeps in it.
fs::path StageSaves(int stage) {
  return fs::path(VELMORA_BUILD_DIR) / "playthrough-saves" / ("stage-" + std::to_string(stage));
}
fs::path SaveFolder(int stage) { return StageSaves(stage) / "CORVANTH" / "QELDRA_CO" / "SaveData"; }
// The save recorded for a stage's end, in a folder of references.
fs::path RecordedSave(const std::string& references, int stage) {
  return fs::path(references) / "playthrough-saves" / ("stage-" + std::to_string(stage) + ".txt");
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : "";
}

int ChestCountOf(int floor) {
  int n = 0;
  for (int k = 0; k < ChestsPerFloor; ++k) n += ChestEntry(floor, k) != 0;
  return n;
}

int ChestsOpenedIn(SaveRecord& rec, int floor) {
  int n = 0;
  for (int k = 0; k < ChestsPerFloor; ++k) n += rec.ChestFlags()[floor * ChestsPerFloor + k] != 0;
  return n;
}

struct Playthrough : ::testing::Test {
  fs::path oldCwd;
  fs::path screens = fs::path(VELMORA_BUILD_DIR) / "test-screens";
  std::string battleShot;               // a picture of the first battle that lasts 300 frames, when named
  std::unique_ptr<ShotRecorder> shots;  // the whole stage's screens, as pictures when asked for
  std::unique_ptr<refnet::Net> net;     // and each held to its reference
  // Every text of every frame is held to its window, the screen and the font.
  e2e::TextProblemTally texts;
  // And every picture the interface lays out stands in a room, as on the tour's screens.
  e2e::TextProblemTally pictures;
  std::unique_ptr<roomcheck::RoomFinder> rooms;  // once the game has loaded its pictures
  e2e::TextProblemTally onFigures;               // and no text stands on a figure
  std::unique_ptr<e2e::TextOffFigures> figures;
  std::unique_ptr<reqrec::RequestLog> requests;  // what it asked of the platform, held like the screens
  e2e::TextProblemTally overTexts;               // and no text is printed over another
  e2e::TextOverText overText;
  Autopilot pilot{[this](const std::vector<int>& keys) {
    plat::SetHeldKeysForTest(keys);
    if (requests) requests->BeforeFrame();
    e2e::StartRecordingFrame();
    const bool ran = RunOneFrame();
    const e2e::DrawnFrame drawn = e2e::StopRecordingFrame();
    texts.Add(SceneWords(), e2e::TextProblems(drawn));
    if (!rooms && CurrentScene != SceneLogo)
      rooms = std::make_unique<roomcheck::RoomFinder>(demo::Rooms(), roomcheck::KnownPictures());
    if (rooms) pictures.Add(SceneWords(), rooms->Homeless(drawn.images, drawn.texts, drawn.windows));
    if (!figures && rooms) figures = std::make_unique<e2e::TextOffFigures>(roomcheck::KnownPictures());
    if (figures) onFigures.Add(SceneWords(), figures->Problems(drawn));
    overTexts.Add(SceneWords(), overText.Problems(drawn));
    ASSERT_TRUE(ran);
    if (!battleShot.empty() && CurrentScene == SceneBattle && BattleFrame == 300) {
      Shot(battleShot);
      battleShot.clear();
    }
    if (shots) shots->AfterFrame();
  }};
  std::chrono::steady_clock::time_point started;
  int stage = 0;
  refnet::Settings settings = refnet::ReadSettings();

  void SetUp() override {
    REQUIRE_DEMO_ARCHIVE();
    for (const std::string& line : settings.refused) ADD_FAILURE() << line;
    if (!settings.refused.empty()) FAIL() << "the stage is not played";
    // "DISABLED_Stage3_..." is stage 3.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::size_t at = name.find("Stage");
    stage = at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 5);
    requests = std::make_unique<reqrec::RequestLog>("requests-playthrough-" + std::to_string(stage),
                                                    "stage " + std::to_string(stage) + "'s requests");
    fs::remove_all(StageSaves(stage));
    fs::create_directories(StageSaves(stage));
    if (stage > 1) StartFromTheRecordedSave();
    if (HasFatalFailure()) return;
    fs::create_directories(screens);
    oldCwd = fs::current_path();
    ::setenv("XDG_DATA_HOME", StageSaves(stage).c_str(), 1);
    shots = ShotRecorder::FromEnvironment(stage);
    if (!shots) return;
    net = std::make_unique<refnet::Net>("playthrough-" + std::to_string(stage),
                                        "stage " + std::to_string(stage) + "'s screens");
    shots->OnShot([this](const std::string& shot, const std::uint32_t* pixels) {
      net->AddScreen(shot, pixels, plat::ScreenWidth, plat::ScreenHeight);
    });
    started = std::chrono::steady_clock::now();
  }

  // Where a frame's texts were drawn, in words that stay the same over a stretch of play.
  static std::string SceneWords() {
    static constexpr std::array<const char*, 7> Scenes = {"the logo", "the title",   "the field", "scene 3",
                                                          "a battle", "the opening", "the ending"};
    const std::string scene = CurrentScene >= 0 && static_cast<std::size_t>(CurrentScene) < Scenes.size()
                                  ? Scenes[static_cast<std::size_t>(CurrentScene)]
                                  : "scene ?";
    return CurrentScene == SceneField || CurrentScene == SceneBattle
               ? scene + " on floor " + std::to_string(CurrentFloor)
               : scene;
  }

  // The save folder recorded for the stage before: from the references compared with, or
  // when recording, from the recording, which plays the stages in order.
  void StartFromTheRecordedSave() {
    const fs::path from =
        RecordedSave(settings.recording() ? settings.recordInto : settings.referenceDir, stage - 1);
    const std::string text = FileText(from);
    ASSERT_FALSE(text.empty()) << "no save recorded for the end of stage " << stage - 1 << " in " << from
                               << (settings.recording()
                                       ? ": record the stages in order (scripts/record-references)"
                                       : ": see scripts/record-references");
    std::vector<stagesave::SaveFile> files;
    std::string error;
    ASSERT_TRUE(stagesave::FromText(text, files, error)) << from << ", " << error;
    ASSERT_TRUE(stagesave::WriteFolder(SaveFolder(stage).string(), files, error)) << error;
    std::printf("stage %d starts from the save recorded for stage %d's end: %s\n", stage, stage - 1,
                from.string().c_str());
  }

  // The save folder the stage leaves, held to the recorded one (or recorded): the next
  // stage starts from the recorded one, whatever this one left.
  void HoldTheEndSave() {
    const std::vector<stagesave::SaveFile> files = stagesave::ReadFolder(SaveFolder(stage).string());
    for (const stagesave::SaveFile& f : files)
      net->Add("end save " + f.name, refnet::Fingerprint(f.bytes.data(), f.bytes.size()),
               stagesave::Facts(f));
    const std::string text = stagesave::ToText(files);
    if (settings.recording()) {
      const fs::path to = RecordedSave(settings.recordInto, stage);
      std::error_code ec;
      fs::create_directories(to.parent_path(), ec);
      std::ofstream out(to, std::ios::binary | std::ios::trunc);
      out << text;
      out.close();
      EXPECT_TRUE(out) << "cannot record " << to;
      return;
    }
    const fs::path recorded = RecordedSave(settings.referenceDir, stage);
    // Compared, as the screens are, only on the machine the references were recorded on.
    const std::string screens = settings.referenceDir + "/playthrough-" + std::to_string(stage) + ".txt";
    const bool compared = refnet::MachineDifferences(screens, net->Outside()).empty();
    if (compared && FileText(recorded) != text && stage < LastStage)
      ADD_FAILURE() << "stage " << stage << " left a save unlike the one recorded for its end (" << recorded
                    << "): stage " << stage + 1
                    << " starts from the recorded one all the same, not from this";
  }

  void TearDown() override {
    if (oldCwd.empty()) return;  // set-up stopped before the game started
    for (const std::string& line : texts.Lines()) ADD_FAILURE() << line;
    for (const std::string& line : pictures.Lines()) ADD_FAILURE() << line;
    for (const std::string& line : onFigures.Lines()) ADD_FAILURE() << line;
    for (const std::string& line : overTexts.Lines()) ADD_FAILURE() << line;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The slot's checksum tells two runs' courses apart (with and without shots, say).
    std::printf("stage: %d frames, %d battles, %d defeats, %d heals, slot %08x, %.1f s\n%s", pilot.frames(),
                pilot.battles(), pilot.defeats(), pilot.heals(), SlotChecksum(), seconds,
                pilot.log().c_str());
    // The screens are held to their references once the stage has played to its end.
    if (net && !HasFatalFailure()) {
      if (shots->every() == 300) {
        HoldTheEndSave();
        for (const std::string& line : net->Finish()) ADD_FAILURE() << line;
      } else if (settings.recording()) {
        ADD_FAILURE() << "not recorded: the references are shot every 300 frames, not " << shots->every();
      } else {
        std::fprintf(stderr, "%d screens not compared: the references are shot every 300 frames, not %d\n",
                     net->size(), shots->every());
      }
    }
    if (shots && shots->savesPictures()) {
      std::printf("shots: %d written\n", shots->written());
      EXPECT_EQ(shots->failures(), 0) << "some shots could not be written";
    }
    if (requests && !HasFatalFailure()) {
      for (const std::string& line : requests->Finish()) ADD_FAILURE() << line;
      for (const std::string& line : requests->Broken()) ADD_FAILURE() << line;
    }
    ShutdownPlatform();
    fs::current_path(oldCwd);
    ::unsetenv("XDG_DATA_HOME");
  }

  void StartGame() { ASSERT_TRUE(StartHeadlessProgram(21)); }

  fs::path SlotFile() const { return SaveFolder(stage) / "SaveData00.dat"; }

  void LoadStage(int floor) {
    ASSERT_TRUE(fs::exists(SlotFile())) << "the recorded save holds no slot";
    StartGame();
    ASSERT_TRUE(pilot.LoadSlot()) << pilot.log();
    ASSERT_EQ(CurrentFloor, floor);
  }

  void Shot(const std::string& name) { plat::WriteFramebufferPng((screens / name).string()); }

  void PlayFloors(int first, int last, bool onwardFromLast) {
    for (int floor = first; floor <= last; ++floor) {
      ASSERT_TRUE(pilot.PlayFloor(floor, floor < last || onwardFromLast)) << "floor " << floor << "\n"
                                                                          << pilot.log();
      EXPECT_EQ(ChestsOpenedIn(CurrentRecord(), floor), ChestCountOf(floor)) << "floor " << floor;
    }
    if (onwardFromLast) return;
    // A boss waits past the far hall's crystal, before the way on: the stage meets him
    // and saves again after him.
    autopilot::WorldPoint boss;
    for (int tries = 0; tries < 4 && autopilot::Autopilot::BossSymbolAt(boss) && CurrentFloor == last;
         ++tries)
      pilot.WalkTo(boss);
    if (CurrentFloor == last && !autopilot::Autopilot::BossSymbolAt(boss)) pilot.VisitSavePoint();
  }

  // FNV-1a over the slot file; 0 when there is none.
  unsigned SlotChecksum() const {
    std::ifstream in(SlotFile(), std::ios::binary);
    std::uint32_t hash = 2166136261u;
    for (char c; in.get(c);) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return in.eof() && hash != 2166136261u ? hash : 0;
  }

  SaveRecord SlotOnDisk() const {
    SaveRecord out;
    std::ifstream in(SlotFile(), std::ios::binary);
    in.read(reinterpret_cast<char*>(out.words.data()), SaveRecordBytes);
    EXPECT_EQ(in.gcount(), SaveRecordBytes);
    return out;
  }
};

TEST_F(Playthrough, DISABLED_Stage1_ANewGameToTheSecondFloor) {
  StartGame();
  ASSERT_TRUE(pilot.NewGame()) << pilot.log();
  ASSERT_EQ(CurrentFloor, 0);
  Shot("playthrough_hub.png");
  ASSERT_TRUE(pilot.PlayHub()) << pilot.log();
  SaveRecord& rec = CurrentRecord();
  EXPECT_EQ(ChestsOpenedIn(rec, 0), ChestCountOf(0));
  const int party[] = {0, 1, 2, 5};
  for (int p = 0; p < PartyPlaces; ++p) EXPECT_EQ(rec.PartyList()[p], party[p]);
  ASSERT_EQ(CurrentFloor, 1);
  // Healing food for the battles ahead, from the first floor's food stall.
  const int cookies = rec.ItemCounts()[1];
  EXPECT_TRUE(pilot.Buy(8, 1, 6)) << pilot.log();
  EXPECT_GT(rec.ItemCounts()[1], cookies);
  PlayFloors(1, 2, false);
  EXPECT_EQ(rec.EventFlags()[0], 1);  // the second floor's boss
}

TEST_F(Playthrough, DISABLED_Stage2_TheThirdAndFourthFloors) {
  LoadStage(2);
  ASSERT_TRUE(pilot.TakeExit(true)) << pilot.log();
  PlayFloors(3, 4, false);
  EXPECT_EQ(CurrentRecord().EventFlags()[1], 1);  // the fourth floor's boss
}

TEST_F(Playthrough, DISABLED_Stage3_TheFifthToTheSeventhFloor) {
  LoadStage(4);
  ASSERT_TRUE(pilot.TakeExit(true)) << pilot.log();
  PlayFloors(5, 7, false);
  EXPECT_EQ(CurrentRecord().EventFlags()[2], 1);
}

TEST_F(Playthrough, DISABLED_Stage4_TheEighthAndNinthFloors) {
  LoadStage(7);
  ASSERT_TRUE(pilot.TakeExit(true)) << pilot.log();
  PlayFloors(8, 9, false);
  EXPECT_EQ(CurrentRecord().EventFlags()[3], 1);
}

TEST_F(Playthrough, DISABLED_Stage5_TheTenthFloorToTheArena) {
  LoadStage(9);
  ASSERT_TRUE(pilot.TakeExit(true)) << pilot.log();
  PlayFloors(10, 13, false);
  EXPECT_EQ(CurrentRecord().EventFlags()[4], 1);  // the grey boss of the eleventh floor
  Shot("playthrough_arena.png");
}

// The arena's rounds, the last boss, the ending and its clear save.
TEST_F(Playthrough, DISABLED_Stage6_TheArenaTheLastBossAndTheEnding) {
  LoadStage(13);
  battleShot = "playthrough_arena_battle.png";
  ASSERT_TRUE(pilot.PlayToTheEnding()) << pilot.log();
  pilot.Idle(120);
  Shot("playthrough_ending.png");
  EXPECT_EQ(ArenaRound, 10);
  ASSERT_TRUE(pilot.FinishTheEnding()) << pilot.log();
  EXPECT_EQ(TitleState, 0);
  EXPECT_EQ(TrophyData[TrophyNormalEnding], 1);
  EXPECT_EQ(TrophyData[TrophyFastClear], 1);

  // The clear save, read back: cleared, to start at the hub, every story flag of the
  // labyrinth, every chest of it and none of the hidden dungeon's.
  SaveRecord saved = SlotOnDisk();
  EXPECT_EQ(saved.cleared(), 1);
  EXPECT_EQ(saved.returnFloor(), 0);
  for (int flag = 0; flag <= 5; ++flag) EXPECT_EQ(saved.EventFlags()[flag], 1) << "story flag " << flag;
  int opened = 0, labyrinth = 0, all = 0;
  for (int floor = 0; floor < ChestFloors; ++floor) {
    opened += ChestsOpenedIn(saved, floor);
    all += ChestCountOf(floor);
    if (floor <= 13) labyrinth += ChestCountOf(floor);
  }
  EXPECT_EQ(opened, labyrinth);
  const float chestRate = ComputeChestRate();
  EXPECT_NEAR(chestRate, static_cast<float>(labyrinth) / static_cast<float>(all), 0.01f);
  const float bookRate = ComputeMonsterBookRate();
  std::printf("chest rate %.3f, monster book %.3f\n", chestRate, bookRate);
  EXPECT_GT(bookRate, 0.5f);
  EXPECT_LT(bookRate, 1.0f);  // the hidden dungeon's own are still to meet
}

// The clear save into the hidden dungeon, through its first two floors.
TEST_F(Playthrough, DISABLED_Stage7_TheClearSaveIntoTheHiddenDungeon) {
  LoadStage(0);
  ASSERT_EQ(CurrentRecord().cleared(), 1);
  // The way in asks for six trophies; a first play earns two of them. The rest need
  // long plays (both books, the level, the finishing move) and are granted here.
  for (int t : {TrophyItemBook, TrophyMonsterBook, TrophyLevel30, TrophyFinishingMove}) TrophyData[t] = 1;
  ASSERT_GE(CountTrophies(), 6);
  ASSERT_TRUE(pilot.EnterHiddenDungeon()) << pilot.log();
  pilot.Idle(40);
  Shot("playthrough_hidden_dungeon.png");
  PlayFloors(20, 21, false);
}

// The rest of the hidden dungeon, its boss and the ending once more.
TEST_F(Playthrough, DISABLED_Stage8_TheHiddenDungeonToItsEnd) {
  LoadStage(21);
  ASSERT_TRUE(pilot.TakeExit(true)) << pilot.log();
  PlayFloors(22, 23, true);
  ASSERT_EQ(CurrentFloor, 24);
  ASSERT_TRUE(pilot.PlayToTheEnding()) << pilot.log();
  EXPECT_EQ(CurrentRecord().hiddenBossDefeated(), 1);
  EXPECT_EQ(TrophyData[HiddenBossFlagWord], 1);
  ASSERT_TRUE(pilot.FinishTheEnding()) << pilot.log();

  SaveRecord saved = SlotOnDisk();
  int opened = 0, all = 0;
  for (int floor = 0; floor < ChestFloors; ++floor) {
    opened += ChestsOpenedIn(saved, floor);
    all += ChestCountOf(floor);
  }
  EXPECT_EQ(opened, all);
  EXPECT_EQ(TrophyData[TrophyChests], 1);
  std::printf("chest rate %.3f, monster book %.3f\n", ComputeChestRate(), ComputeMonsterBookRate());
}

}  // namespace
