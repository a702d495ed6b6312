// The turn marker stands over the member whose command cross is open, 60 px above her home
// point: it must stand above her own figure, where the player sees her while she chooses,
// in every frame of every pose she can show there, whoever she is and wherever she stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "archive/file_layer.h"
#include "battle/battle_draw.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "battle/member_states.h"
#include "canvas.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/draw_actors.h"
#include "core/game_hooks.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "figures.h"
#include "platform/data_file_hook.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "room_checks.h"
#include "size_checks.h"

namespace {

using namespace roomcheck;

// Who can stand at each place: the leader heads the party from a new game on, and the
// others join behind her and close up when one leaves.
std::vector<int> CharactersThatStandAt(int place) {
  if (place == 0) return {0};
  std::vector<int> all;
  for (int c = 1; c < PlayableCharacters; ++c) all.push_back(c);
  return all;
}

// What a member at home can show while her command cross is open: standing, still
// guarding from her last turn, struck while she chooses, turned to run while L and R are
// held; and the poses of a run-in that keeps her on her home point, when her gauge fills
// before it ends.
struct Choosing {
  int state;
  const char* what;
};
constexpr std::array<Choosing, 4> WhileChoosing = {{{StateIdle, "standing"},
                                                    {StateDefend, "still guarding"},
                                                    {StateHit, "struck while she chooses"},
                                                    {StateRunAway, "turned to run"}}};

// The turn marker over the member at `place`, in every frame of every pose she can show at
// home while her command cross is open, held to its room and kept clear of the figures.
void CheckMarkerOverEveryPose(const demo::Room& marker, int place, const std::set<Pose>& runIn,
                              const std::function<void(int)>& draw, const LoadedPictures& known,
                              std::vector<std::string>& out) {
  const int c = GetPartyMember(place);
  Actor& a = ActorTable[static_cast<std::size_t>(place)];
  std::vector<std::pair<Pose, std::string>> poses;
  for (const Choosing& choosing : WhileChoosing) {
    SetActorState(place, choosing.state);
    a.stateFrame = 0;
    UpdateBattleMemberActor(choosing.state, c, place);
    poses.push_back({{a.motion, a.facing}, choosing.what});
  }
  for (const Pose& pose : runIn) poses.push_back({pose, "in her run-in"});
  OpenCommandCrossOf(place);
  CommandCursor = 0;
  CommandMenuState = ScreenCross;
  for (const auto& [pose, what] : poses)
    for (int f = 0; f < AnimFrameCount(ActorKind::Player, c, pose.first); ++f) {
      SetActorState(place, StateIdle);
      a.motion = pose.first;
      a.facing = pose.second;
      a.animFrame = f;
      a.animTick = 0;
      plat::StartRecordingImages();
      plat::StartRecordingTexts();
      draw(place);
      const std::vector<plat::DrawnText> texts = plat::StopRecordingTexts();
      const std::vector<plat::DrawnImage> drawn = plat::StopRecordingImages();
      const std::string at = "character " + std::to_string(c) + " at place " + std::to_string(place) + ", " +
                             what + " (motion " + std::to_string(pose.first) + " frame " + std::to_string(f) +
                             (pose.second ? ", turned round" : "") + "),";
      bool shown = false;
      for (const plat::DrawnImage& d : drawn) {
        const auto laidOut = known.laidOut.find(d.image);
        if (laidOut == known.laidOut.end() || !demo::Matches(marker.patterns[0], laidOut->second.c_str()))
          continue;
        shown = true;
        if (AtACopy(marker, PlacingOf(d)))
          CheckKeepClear(marker, d, laidOut->second, drawn, known, texts, at, out);
        else
          out.push_back(std::string(marker.place) + ": " + at + " drew it " + Describe(PlacingOf(d)) +
                        ", out of its room");
      }
      if (!shown) out.push_back(std::string(marker.place) + ": " + at + " drew no marker");
    }
  SetActorState(place, StateIdle);
  a.stateFrame = 0;
  UpdateBattleMemberActor(StateIdle, c, place);
  a.facing = 0;
}

// The parties that bring every character that can stand at each place there once: the
// recruits turn round the three places behind the leader.
using Party = std::array<int, PartyPlaces>;
std::vector<Party> EveryoneAtEveryPlace() {
  std::vector<Party> parties;
  for (std::size_t k = 0; k < CharactersThatStandAt(1).size(); ++k) {
    Party party{};
    for (int p = 0; p < PartyPlaces; ++p) {
      const std::vector<int> can = CharactersThatStandAt(p);
      party[static_cast<std::size_t>(p)] = can[(k + static_cast<std::size_t>(p)) % can.size()];
    }
    parties.push_back(party);
  }
  return parties;
}

using Battle = std::function<bool(std::array<std::set<Pose>, BattlePlaces>&)>;
bool BattleRunHome(std::array<std::set<Pose>, BattlePlaces>& runIns) {
  return BattleAtHomeOfItsParty(&runIns);
}

// The figures and the command window, as the battle draws them.
void DrawFiguresAndCommands(int) {
  for (int layer = -1; layer <= 1; ++layer) DrawActorsOfLayer(layer);
  DrawCommandMenu();
}

// Each party brought home by the game in a battle (`battle` runs it), the marker held over
// each of its members in every pose; and every character that can stand at each place must
// have been held there.
std::vector<std::string> MarkersNotAboveTheirMembers(
    const std::vector<demo::Room>& rooms, const std::vector<Party>& parties,
    const Battle& battle = BattleRunHome, const std::function<void(int)>& draw = DrawFiguresAndCommands) {
  const LoadedPictures known = KnownPictures();
  std::vector<std::string> out;
  const std::vector<const demo::Room*> own = RoomsOf(rooms, {"turn marker"}, out);
  if (own.empty()) return out;
  std::set<Pose> held;  // (character, place)
  for (const Party& party : parties) {
    ResetSaveSlot(0);
    CurrentSlot = 0;
    SetParty({party[0], party[1], party[2], party[3]});
    std::array<std::set<Pose>, BattlePlaces> runIns;
    if (!battle(runIns))
      out.push_back("the party " + std::to_string(party[0]) + ", " + std::to_string(party[1]) + ", " +
                    std::to_string(party[2]) + ", " + std::to_string(party[3]) + " never came home");
    for (int p = 0; p < PartyPlaces; ++p)
      if (held.insert({party[static_cast<std::size_t>(p)], p}).second)
        CheckMarkerOverEveryPose(*own.front(), p, runIns[static_cast<std::size_t>(p)], draw, known, out);
  }
  for (int p = 0; p < PartyPlaces; ++p)
    for (int c : CharactersThatStandAt(p))
      if (!held.count({c, p}))
        out.push_back("character " + std::to_string(c) + " was never held at place " + std::to_string(p));
  return out;
}

TEST_F(DemoRoomsTest, TheTurnMarkerStandsAboveItsMembersFigureInEveryPose) {
  for (const std::string& p : MarkersNotAboveTheirMembers(demo::Rooms(), EveryoneAtEveryPlace()))
    ADD_FAILURE() << p;
}

// A picture of the test's own, served to the game's loader and loaded as the game loads its
// pictures; the archive is the loader's again afterwards.
int LoadPlantedPicture(const demo::Canvas& canvas) {
  static std::vector<std::uint8_t> png;
  png = canvas.EncodePng();
  plat::SetFileReadHook([](const char* path, std::vector<std::uint8_t>& bytes) {
    if (std::string(path) != "planted.png") return false;
    bytes = png;
    return true;
  });
  const int handle = LoadImageFile("planted.png", 0);
  ConfigureDataArchive();
  return handle;
}

// Slips of the marker, of its member's figure and of the battle that brings her home,
// each caught by name: the marker of the earlier demo data, tall enough to reach down
// over her hair; a taller figure for one character only; the member's command cross
// opened before she is home (she is still running in, her marker over an empty home).
TEST_F(DemoRoomsTest, SlipsOfTheTurnMarkerAreCaught) {
  const std::vector<demo::Room> rooms = demo::Rooms();
  const Party first{0, 1, 2, 3}, withFive{0, 5, 6, 7};
  // The marker drawn 10 px lower, its room moved down with it: only the figure below can
  // tell.
  std::vector<demo::Room> lower = rooms;
  for (demo::Room& r : lower)
    if (std::string(r.place).find("turn marker") != std::string::npos) r.at.y += 10, r.room.top += 10;
  const auto drawLower = [](int place) {
    for (int layer = -1; layer <= 1; ++layer) DrawActorsOfLayer(layer);
    const auto& home = HomePos[static_cast<std::size_t>(place)];
    DrawImage(static_cast<int>(home[0]), static_cast<int>(home[1] - 50), UiImages[2], 1);
  };
  struct Slip {
    const char* what;
    std::function<void()> plant;
    Party party;
    Battle battle;
    const char* expected;
    const std::vector<demo::Room>* rooms = nullptr;
    std::function<void(int)> draw = DrawFiguresAndCommands;
  };
  const std::vector<Slip> slips = {
      {"the old marker, 23 px tall",
       [] {
         demo::Canvas old(32, 32);
         old.Polygon({4, 6, 28, 6, 16, 28}, demo::Rgba{255, 220, 40, 255});
         old.Outline(demo::Black);
         UiImages[2] = LoadPlantedPicture(old);
       },
       first, BattleRunHome,
       "character 0 at place 0, standing (motion 0 frame 0), drew img/ui/02.png inked over (1083, "
       "150)-(1109, "
       "173), over character 0's figure, motion 0 frame 0"},
      {"character 5's third standing frame 6 px taller",
       [] {
         demo::Canvas figure(64, 112), taller(64, 112);
         demo::DrawCharacter(figure, 5, 0, 2);
         for (int y = 6; y < 112; ++y)
           for (int x = 0; x < 64; ++x) taller.Set(x, y - 6, figure.Get(x, y));
         (*FindAnimMotionForWrite(ActorKind::Player, 5, 0))[2].image = LoadPlantedPicture(taller);
       },
       withFive, BattleRunHome, "character 5 at place 1, standing (motion 0 frame 2), drew img/ui/02.png"},
      {"the first member's cross opened ten frames into the battle", [] {}, first,
       [](std::array<std::set<Pose>, BattlePlaces>&) {
         CurrentScene = SceneBattle;
         CurrentFloor = 2;
         InitBattle();
         for (int frame = 0; frame < 10; ++frame) RunBattleScene();
         return true;
       },
       "character 0 at place 0, standing (motion 0 frame 0), drew img/ui/02.png inked over (1081, "
       "145)-(1107, "
       "155), not above its member's figure (character 0 at place 0)"},
      {"the marker drawn 10 px lower, in a room moved with it", [] {}, first, BattleRunHome,
       "character 0 at place 0, standing (motion 0 frame 0), drew img/ui/02.png inked over (1081, "
       "155)-(1107, "
       "165), over character 0's figure",
       &lower, drawLower},
  };
  const auto ui = UiImages;
  const AnimMotion standingFive = *FindAnimMotion(ActorKind::Player, 5, 0);
  for (const Slip& slip : slips) {
    slip.plant();
    const std::vector<std::string> caught =
        MarkersNotAboveTheirMembers(slip.rooms ? *slip.rooms : rooms, {slip.party}, slip.battle, slip.draw);
    UiImages = ui;
    *FindAnimMotionForWrite(ActorKind::Player, 5, 0) = standingFive;
    EXPECT_TRUE(std::any_of(caught.begin(), caught.end(),
                            [&](const std::string& p) { return p.find(slip.expected) != std::string::npos; }))
        << slip.what << ": expected \"" << slip.expected << "\" among:\n"
        << [&] {
             std::string all;
             for (const std::string& p : caught) all += p + "\n";
             return all;
           }();
  }
}

}  // namespace
