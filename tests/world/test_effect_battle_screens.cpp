// One show of each effect family in a real battle on the demo data: each must put its
// pictures on the screen where the battle shows it. VELMORA_EFFECT_PNG names a folder to
// keep the frames in, for looking at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "world/effect_numbers.h"

namespace {

// A party of three on floor 2, handed over as the field's wipe hands a battle over, then
// frozen so that nothing but the effect moves.
struct EffectBattleScreens : battletest::BattleFixture {
  void StartBattle() {
    PrepareParty({0, 1, 2}, 10);
    StartBattleOn(2);
    for (int i = 0; i < 120; ++i) Step();
    ASSERT_EQ(CurrentScene, SceneBattle);
    for (int s = 0; s < FirstEffectSlot; ++s) ActorTable[s].frozen = 1;
  }

  static std::vector<std::uint32_t> Screen() {
    const std::uint32_t* fb = plat::Framebuffer();
    return {fb, fb + plat::ScreenWidth * plat::ScreenHeight};
  }
};

struct Show {
  const char* family;
  int number, mode, param2, param3;
  int on;      // -1 the middle of the view, else the actor slot it is spawned on
  int frames;  // shown at the end of this frame
};

TEST_F(EffectBattleScreens, OneShowOfEachFamilyDrawsItsPictures) {
  const Show shows[] = {
      {"hit_feedback", EffectGuardCrash, 0, 0, 0, FirstEnemySlot, 6},
      {"spell_emitters", EffectHeal, 0, 1, 0, 0, 8},
      {"particles", EffectSmoke, 0, 0, 0, FirstEnemySlot, 6},
      {"status_marks", EffectPowerUpAura, 0, 0, 1, 1, 30},
      {"projectiles", EffectFallingSword, 0, 120, 2, -1, 14},
      {"party_specials", EffectCurtainFans, 0, 0, 0, -1, 32},
      {"enemy_attacks", EffectPoisonShots, 0, 0, 0, FirstEnemySlot, 14},
      {"summon_entrances", EffectSeventhSummon, 0, 0, 0, -1, 90},
      {"encounter_symbols", EffectEncounterSymbol, 1, 0, 0, FirstEnemySlot, 8},
  };
  const char* keep = std::getenv("VELMORA_EFFECT_PNG");
  for (const Show& s : shows) {
    SCOPED_TRACE(s.family);
    StartBattle();
    const std::vector<std::uint32_t> before = Screen();
    float x = CameraX + 640, y = CameraY + 200;
    if (s.on >= 0) {
      x = ActorTable[s.on].centerX;
      y = ActorTable[s.on].centerY;
    }
    ASSERT_GE(
        SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, s.number, 0, s.mode, s.param2, s.param3, 0),
        FirstEffectSlot);
    for (int f = 0; f < s.frames; ++f) Step();
    const std::vector<std::uint32_t> after = Screen();
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) changed += (after[i] & 0xFFFFFF) != (before[i] & 0xFFFFFF);
    // The battle's own gauges and cursor change a few hundred pixels meanwhile.
    EXPECT_GT(changed, 1000) << "the show left the screen as it was";
    if (keep) {
      EXPECT_TRUE(plat::WriteFramebufferPng(
          (std::filesystem::path(keep) / (std::string(s.family) + ".png")).string()));
    }
  }
}

}  // namespace
