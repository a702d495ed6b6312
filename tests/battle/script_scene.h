// One frame of a skill script, run by hand on a bare battle: the frame where the script
// rolls or deals its blow, fed chosen draws, and what it left behind.
#pragma once

#include <cmath>
#include <initializer_list>

#include "battle/battle_state.h"
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"
#include "battle/skill_seam.h"
#include "battle_fixture.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/save_record.h"
#include "draw_seeds.h"

namespace battletest {

struct ScriptScene : BattleUnitFixture {
  static constexpr int Life = 100000;

  static Actor& Enemy(int e) { return ActorTable[EnemySlot(e)]; }
  static int Lost(int e) { return Life - Enemy(e).life; }
  static MemberRecord Member(int place) { return CurrentRecord().Member(GetPartyMember(place)); }

  // A fresh pool: these characters at places 0.., these enemy types standing with plenty
  // of life, and the battle a boss battle or not.
  void Scene(std::initializer_list<int> party, std::initializer_list<int> enemies, int boss = 0) {
    ResetSaveSlot(0);
    ResetAllActors();
    Party(party);
    Enemies(enemies);
    for (int e = 0; e < EnemyCount; ++e) Enemy(e).life = Life;
    BossBattleCode = boss;
    StealResult = -1;
    BannerKind = -1;
  }

  // Place 0's script on frame f, aimed at `target`, as the skill state would call it.
  static void At(int f, void (*script)(int), int target = 0) {
    ActorTable[0].state = StateSkill;
    ActorTable[0].stateFrame = f;
    MemberActionTarget[0] = target;
    script(0);
  }

  // The script of (character, spell) from place 0 on frame f, aimed at `target`, as the
  // skill state would run it.
  static void CastFrame(int character, int spell, int f, int target = 0) {
    ChosenSpell[0] = spell;
    ActorTable[0].state = StateSkill;
    ActorTable[0].stateFrame = f;
    MemberActionTarget[0] = target;
    RunMemberSkillScript(character, spell, 0);
  }

  // The live effects of this number standing within `near` pixels of (x, y).
  static int EffectsNear(int number, float x, float y, float near = 0.5f) {
    int n = 0;
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.kind == ActorKind::Effect && a.life > 0 && a.number == number &&
          std::fabs(a.centerX - x) <= near && std::fabs(a.centerY - y) <= near)
        ++n;
    }
    return n;
  }
  // The first live effect of this number, or -1.
  static int FirstEffect(int number) {
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.kind == ActorKind::Effect && a.life > 0 && a.number == number) return s;
    }
    return -1;
  }
  // The miss marker that the spells put 10 pixels below an actor's centre.
  static bool MissMarkBelow(int slot) {
    return EffectsNear(25, ActorTable[slot].centerX, ActorTable[slot].centerY + 10) > 0;
  }
};

}  // namespace battletest
