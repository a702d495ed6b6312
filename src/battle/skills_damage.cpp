// Spells whose main work is damage to enemies.
#include <cmath>

#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/member_states.h"
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

// Effect numbers the damage scripts pass to SpawnSkillEffect and SpawnSkillEffectOn.
constexpr int EffectSlashHit = 1;
constexpr int EffectHit = 5;
constexpr int EffectWhiteUpper = 90;
constexpr int EffectClawMark = 99;
constexpr int EffectDestroy = 100;
constexpr int EffectDarkRain = 101;
constexpr int EffectNirvana = 58;
constexpr int EffectNirvanaHit = 59;
constexpr int EffectSpearTower = 124;
constexpr int EffectRay = 11;
constexpr int EffectBeam = 39;
constexpr int EffectStarFall = 42;
constexpr int EffectFallingSword = 43;
constexpr int EffectStar = 29;
constexpr int EffectSpearWave = 125;
constexpr int EffectSpearRise = 127;

// Drawn anew for each enemy it lands on.
void HitFixed(int slot, int base, int spread) { DamageEnemy(FixedSkillDamage(base, spread), 0, slot); }

// A zero-damage blow with the second argument 1, used on the beats before a script's real damage.
void Flinch(int slot) { DamageEnemy(0, 1, slot); }

// True for any actor slot whose life is above zero, even one that IsStandingEnemy may no longer
// count.
bool HasLife(int slot) { return IsActorSlot(slot) && ActorTable[slot].life > 0; }

// The latched target as an enemy slot, or -1 when the target is not an enemy index, as with an
// all-enemy group code.
int TargetSlot(int p) {
  const int t = SkillTarget(p);
  return t >= 0 && t < BattleEnemyMax ? EnemySlot(t) : -1;
}

// The rains' frame: the cut-in at 80, the walk back at 290 and the end at 360.
void RainFrame(int p, int f, int cutIn) {
  if (f == 80) {
    StartCutIn(cutIn);
    PlaySoundEffect(30);
  }
  WalkBack(p, f, 290);
}

// The rains' blow on every enemy still alive, dying ones included (the blow passes those).
// Each enemy draws its own spread.
void RainBlow(int c, int p, bool clearRaises) {
  // The multiplier comes from the caster's own statuses and is read once, before the loop.
  const double m = AttackMultiplier(p);
  for (int e = 0; e < EnemyCount; ++e) {
    const int slot = EnemySlot(e);
    if (!HasLife(slot)) continue;
    DamageEnemy(CritStyleDamage(c, m), 0, slot);
    if (clearRaises) {
      ClearStatus(slot, StatusAttackUp);
      ClearStatus(slot, StatusDefenceUp);
      ClearStatus(slot, StatusHaste);
    }
  }
}

// A standing enemy drawn at random, -1 when none stands.
int RandomStandingEnemy() {
  bool any = false;
  // The first pass guarantees that the retry loop below has a standing enemy to find. Each draw
  // covers indices 0 to EnemyCount - 1.
  for (int e = 0; e < EnemyCount; ++e) any = any || IsStandingEnemy(EnemySlot(e));
  if (!any) return -1;
  for (;;) {
    const int slot = EnemySlot(RandomUpTo(EnemyCount - 1));
    if (IsStandingEnemy(slot)) return slot;
  }
}

// base and spread go to FixedSkillDamage; strength is passed on to the effect as its look.
struct SparkPower {
  int base, spread, strength;
  bool boosted;  // multiplied by the power item
};

// Character 3's spells by spell number; the strength picks the effect's look.
SparkPower SparkPowerOf(int spell) {
  // Example: spell 4 draws 420 minus up to 40, which becomes 1140 to 1260 while the power item is
  // held. Spell 2 is the only one never boosted, and an unknown spell gives zero damage.
  switch (spell) {
    case 1: return {210, 20, 0, true};
    case 4: return {420, 40, 1, true};
    case 7: return {630, 60, 2, true};
    case 2: return {105, 10, 0, false};
    case 5: return {210, 20, 1, true};
    case 6: return {420, 40, 2, true};
    case 3: return {210, 20, 0, true};
    case 8: return {420, 40, 1, true};
    default: return {0, 0, 0, false};
  }
}

int SparkDamage(const SparkPower& power) {
  const int d = FixedSkillDamage(power.base, power.spread);
  return power.boosted ? d * ItemPowerM() : d;
}

// Gives 0 for a place outside the battle places, which SparkPowerOf turns into zero power.
int CasterSpell(int p) { return p >= 0 && p < BattlePlaces ? ChosenSpell[p] : 0; }

}  // namespace

// A dash, strike and leap home paced by SlashStep rather than the frame. Frames up to 29 hold
// SlashStep at Waiting. Frame 30 launches the dash at speed 20 toward the target. The dash ends
// once the member is less than 150 pixels to the right of the target. After that SlashStep counts
// frames from 1: the rush starts at step 10, the hit lands at 12, the leap home at 68, the snap at
// 78 and the end at 88.
void RunSkillSlash(int p) {
  if (p < 0 || p >= BattlePlaces) return;
  const int f = SkillFrame(p);
  const int target = TargetSlot(p);
  Actor& a = ActorTable[p];
  // Far above any step count: nothing happens before the dash.
  constexpr int Waiting = 100000000;
  // Dashing is below Waiting but above every numbered step, so the increment test below skips
  // both.
  constexpr int Dashing = 99999;
  if (f <= 29) {
    SlashStep = Waiting;
    return;
  }
  if (f == 30) {
    SetActorMotion(p, 4);
    if (target >= 0) {
      const double angle =
          std::atan2(ActorTable[target].centerY - a.centerY, ActorTable[target].centerX - a.centerX);
      a.velocityX = static_cast<float>(20 * std::cos(angle));
      a.velocityY = static_cast<float>(20 * std::sin(angle) + 1);
    }
    SlashStep = Dashing;
  } else if (SlashStep < Dashing && SlashStep >= 1) {
    ++SlashStep;
  }
  if (SlashStep == Dashing) {
    if (f > 30 && f % 5 == 0) PlaySoundEffect(8);
    // A lost target stops the dash where it is.
    if (target < 0 || ActorTable[target].centerX > a.centerX - 150) {
      a.velocityX = a.velocityY = 0;
      SetActorMotion(p, 1);
      SlashStep = 1;
    }
    return;
  }
  switch (SlashStep) {
    case 10:
      a.velocityX = -40;
      SetActorMotion(p, 13);
      break;
    case 12:
      if (target >= 0) {
        // A single hit of 103 minus up to 6, with no hit at all when the target was lost.
        HitFixed(target, 103, 6);
        SpawnSkillEffectOn(target, EffectSlashHit, 0, 0, 100, 1);
      }
      PlaySoundEffect(1);
      break;
    case 18:
      a.velocityX = 0;
      SetActorMotion(p, 14);
      break;
    case 68:
      SetActorMotion(p, 11);
      a.gravity = 2.182f;
      // Speeds that cover a tenth of the distance home each frame, with an upward kick of -12
      // against gravity for an arc. Step 78 snaps home ten steps later wherever the arc ends.
      a.velocityY = (HomePos[p][1] - a.centerY) / 10 - 12;
      a.velocityX = (HomePos[p][0] - a.centerX) / 10;
      break;
    case 78: HomeSnap(p, 40.0f); break;
    case 88:
      EndDouble(p);
      // After the end SlashStep is left at 1; the next use sets it back to Waiting in its early
      // frames.
      SlashStep = 1;
      break;
    default: break;
  }
}
// Stars fall on even frames 100 to 218 at random spots around the camera. Every 12 frames from 132
// to 252 a random standing enemy is marked with effects and sound only. The only damage is the
// single rain blow at 270, and the end comes at 360.
void RunSkillLightRain(int c, int p) {
  const int f = SkillFrame(p);
  RainFrame(p, f, 0);
  if (f >= 100 && f <= 219 && f % 2 == 0) {
    const float x = CameraX + 300 + RandomUpTo(900);
    SpawnSkillEffect(x, CameraY - RandomUpTo(300), EffectStar);
    if (f % 8 == 0) PlaySoundEffect(40);
  }
  if (f >= 130 && f <= 259 && f % 12 == 0) {
    const int slot = RandomStandingEnemy();
    if (slot >= 0) {
      SpawnSkillEffectOn(slot, EffectSlashHit, 0, 0, 100);
      SpawnSkillEffectOn(slot, EffectHit);
      PlaySoundEffect(1);
    }
  }
  if (f == 270) RainBlow(c, p, false);
  if (f >= 360) {
    EndDouble(p);
    EndCutIn();
  }
}
// One hit of 205 minus up to 10 at frame 170, then sleep unless it is a boss battle. The member
// backs away without turning at 240, and the script ends with EndPlain at 310.
void RunSkillSleepStrike(int p) {
  const int f = SkillFrame(p);
  const int target = TargetSlot(p);
  if (f == 80) StartCutIn(1);
  if (f == 100) SpawnSkillEffect(CameraX, CameraY, EffectNirvana);
  if (f == 170 && target >= 0) {
    SpawnSkillEffectOn(target, EffectNirvanaHit);
    HitFixed(target, 205, 10);
    if (!IsBossBattle()) SetStatus(target, StatusSleep);
  }
  WalkBack(p, f, 240, false);
  if (f >= 310) {
    EndPlain(p);
    EndCutIn();
  }
}
// Frame 1 stores a tenth of the height gap to the target in CastLift. The flight from frame 30 to
// 40 uses it to climb or sink, and the return from 150 to 160 reverses it. Example: 60 pixels
// below the target gives CastLift 6. The damage lands once at 115, after three hit marks.
void RunSparkSingle(int p) {
  if (p < 0 || p >= BattlePlaces) return;
  const int f = SkillFrame(p);
  const int target = TargetSlot(p);
  Actor& a = ActorTable[p];
  const SparkPower power = SparkPowerOf(CasterSpell(p));
  // The member lifts or sinks to the target's height, so the beam flies level.
  if (f == 1 && target >= 0) CastLift = std::trunc((a.centerY - ActorTable[target].centerY) / 10);
  if (f == 30) {
    a.gravity = 0;
    SetActorMotion(p, 4);
    a.velocityY = -CastLift;
    a.velocityX = -15;
  }
  if (f == 40) {
    a.velocityX = a.velocityY = 0;
    SetActorMotion(p, 10);
    SpawnSkillEffectOn(p, EffectRay);
  }
  if (f == 100) SpawnSkillEffect(a.centerX - 645, a.centerY - 10, EffectBeam, power.strength);
  if ((f == 102 || f == 108 || f == 114) && target >= 0) {
    SpawnSkillEffectOn(target, EffectHit);
    PlaySoundEffect(1);
  }
  if (f == 115 && target >= 0) DamageEnemy(SparkDamage(power), 0, target);
  if (f == 150) {
    SetActorMotion(p, 4);
    a.facing = 1;
    a.velocityX = 15;
    a.velocityY = CastLift;
  }
  if (f == 160) {
    SetActorMotion(p, 0);
    a.facing = 0;
    a.velocityX = a.velocityY = 0;
    // The gauge is emptied here, ahead of the end at 220, which is why that end uses EndNoGauge.
    PartyTurnGauges[p] = 0;
  }
  if (f >= 220) {
    EndNoGauge(p);
    // CastLift is cleared at the end so the next spark that uses it starts from zero.
    CastLift = 0;
  }
}
void RunSparkColumn(int p) {
  if (p < 0 || p >= BattlePlaces) return;
  const int f = SkillFrame(p);
  const int spell = CasterSpell(p);
  const int target = TargetSlot(p);
  Actor& a = ActorTable[p];
  // High enough to leave the screen at the top.
  if (f == 1) CastLift = std::trunc((a.centerY - CameraY + 100) / 10);
  if (f == 30) {
    a.gravity = 0;
    SetActorMotion(p, 4);
    a.velocityY = -CastLift;
    a.velocityX = -15;
    PlaySoundEffect(29);
  }
  if (f == 40) {
    a.velocityX = a.velocityY = 0;
    SetActorMotion(p, 10);
  }
  if (f == 100) {
    const SparkPower power = SparkPowerOf(spell);
    // The falling sword finds the column's enemies and deals the damage it carries.
    if (target >= 0)
      SpawnSkillEffect(ActorTable[target].centerX, CameraY, EffectFallingSword, 0, SparkDamage(power),
                       power.strength);
    // Sounds differ by spell: spell 2 plays once at 100, spell 5 every 8 frames and spell 6 every
    // 4 frames over 100 to 139.
    if (spell == 2) PlaySoundEffect(40);
  }
  if (f >= 100 && f <= 139) {
    if (spell == 5 && f % 8 == 0) PlaySoundEffect(40);
    if (spell == 6 && f % 4 == 0) PlaySoundEffect(42);
  }
  // Sets the member 100 pixels to the right of its home, standing, and runs it left at speed 10
  // until frame 160.
  if (f == 150) {
    HomeSnap(p);
    MoveActorCentreTo(p, HomePos[p][0] + 100, HomePos[p][1]);
    SetActorMotion(p, 4);
    a.velocityX = -10;
  }
  if (f == 160) {
    a.velocityX = a.velocityY = 0;
    SetActorMotion(p, 0);
    a.facing = 0;
    PartyTurnGauges[p] = 0;
  }
  if (f >= 220) {
    EndNoGauge(p);
    CastLift = 0;
  }
}
// Spell 8 drops a star every 3 frames with parameter 1, the other spells every 6 frames with 0.
// Every 10 frames from 200 to 260 each standing enemy flinches. The real damage, drawn per enemy,
// lands at 270, and the script ends at 420.
void RunSparkAll(int p) {
  const int f = SkillFrame(p);
  const int spell = CasterSpell(p);
  if (f >= 100 && f <= 199 && f % 3 == 0) {
    if (spell == 8 || f % 6 == 0)
      SpawnSkillEffect(CameraX + 1500 - RandomUpTo(1280), CameraY, EffectStarFall, 0, spell == 8 ? 1 : 0);
    if (f % 12 == 0) PlaySoundEffect(17);
  }
  if (f >= 200 && f <= 269 && f % 10 == 0) {
    for (int e = 0; e < EnemyCount; ++e) {
      if (!IsStandingEnemy(EnemySlot(e))) continue;
      SpawnSkillEffectOn(EnemySlot(e), EffectHit);
      Flinch(EnemySlot(e));
    }
    PlaySoundEffect(7);
  }
  if (f == 270) {
    // The menu hands an all-enemy spell its group code, so only a real index is marked.
    const int t = SkillTarget(p);
    if (t >= 0 && t < EnemyCount) SpawnSkillEffectOn(EnemySlot(t), EffectHit);
    PlaySoundEffect(7);
    const SparkPower power = SparkPowerOf(spell);
    for (int e = 0; e < EnemyCount; ++e)
      if (IsStandingEnemy(EnemySlot(e))) DamageEnemy(SparkDamage(power), 0, EnemySlot(e));
  }
  WalkBack(p, f, 350);
  if (f >= 420) EndPlain(p);
}
// At frame 210 every enemy actor, dying ones included, takes 2100 minus up to 200, drawn per
// enemy, so 1900 to 2100. The cut-in started at 80 ends at 360.
void RunSkillHitAll2000(int p) {
  const int f = SkillFrame(p);
  if (f == 80) StartCutIn(3);
  if (f >= 101 && f <= 179 && f % 3 == 0) {
    SpawnSkillEffect(CameraX + RandomUpTo(1280), CameraY + 770, EffectWhiteUpper);
    PlaySoundEffect(16);
  }
  if (f == 190) SpawnSkillEffect(CameraX + 640, CameraY + 300, EffectSlashHit, 1000, 1);
  if (f >= 192 && f <= 204 && (f - 192) % 3 == 0) PlaySoundEffect(1);
  if (f == 210) {
    // Aimed at the dying too; the blow itself passes them by.
    for (int e = 0; e < EnemyCount; ++e)
      if (IsActorSlot(EnemySlot(e)) && ActorTable[EnemySlot(e)].kind == ActorKind::Enemy)
        HitFixed(EnemySlot(e), 2100, 200);
  }
  WalkBack(p, f, 290);
  if (f >= 360) {
    EndPlain(p);
    EndCutIn();
  }
}
// One standing enemy gets a claw mark and three sounds every 5 frames from 100. At 140 every
// standing enemy takes 105 minus up to 10 at once.
void RunSkillHitAll105(int p) {
  const int f = SkillFrame(p);
  int e = 0;
  if (AtPacedStep(f, 100, 5, EnemyCount, e) && IsStandingEnemy(EnemySlot(e))) {
    PlaySoundEffect(0);
    PlaySoundEffect(1);
    PlaySoundEffect(5);
    SpawnSkillEffectOn(EnemySlot(e), EffectClawMark);
  }
  if (f == 140) {
    for (int k = 0; k < EnemyCount; ++k)
      if (IsStandingEnemy(EnemySlot(k))) HitFixed(EnemySlot(k), 105, 10);
  }
  WalkBack(p, f, 160);
  if (f >= 180) EndPlain(p);
}
// Marks sound every 5 frames from 100, then from 155 one standing enemy every 5 frames takes 210
// minus up to 20. Example: with 2 enemies the beats are 100 to 120, with marks only at 100 and
// 105.
void RunSkillHitEach210(int p) {
  const int f = SkillFrame(p);
  // Three beats more than there are enemies: the last marks ring on after the final one.
  if (f >= 100 && f < 115 + 5 * EnemyCount && (f - 100) % 5 == 0) {
    PlaySoundEffect(14);
    const int e = (f - 100) / 5;
    if (e < EnemyCount && IsStandingEnemy(EnemySlot(e))) SpawnSkillEffectOn(EnemySlot(e), EffectDestroy);
  }
  int e = 0;
  if (AtPacedStep(f, 155, 5, EnemyCount, e) && IsStandingEnemy(EnemySlot(e))) {
    PlaySoundEffect(6);
    PlaySoundEffect(7);
    HitFixed(EnemySlot(e), 210, 20);
  }
  WalkBack(p, f, 190);
  if (f >= 210) EndPlain(p);
}
// After the dark rain and its sounds, which play every 10 frames from 100 to 210, one standing
// enemy every 5 frames from 240 takes 420 minus up to 40 with a hit mark.
void RunSkillHitEach420(int p) {
  const int f = SkillFrame(p);
  if (f == 100) {
    SpawnSkillEffect(CameraX, CameraY, EffectDarkRain);
    PlaySoundEffect(21);
  }
  if (f >= 100 && f <= 219 && f % 10 == 0) PlaySoundEffect(16);
  int e = 0;
  if (AtPacedStep(f, 240, 5, EnemyCount, e) && IsStandingEnemy(EnemySlot(e))) {
    HitFixed(EnemySlot(e), 420, 40);
    PlaySoundEffect(7);
    SpawnSkillEffectOn(EnemySlot(e), EffectHit);
  }
  WalkBack(p, f, 270);
  if (f >= 290) EndPlain(p);
}
// Every living enemy flinches every 6 frames from 162 to 186. Then, from 190, one standing enemy
// every 3 frames takes 1000 minus up to 400, so 600 to 1000.
void RunSkillHitEach1000(int p) {
  const int f = SkillFrame(p);
  if (f == 100) SpawnSkillEffect(CameraX, CameraY, EffectSpearTower);
  if (f >= 160 && f <= 189 && f % 6 == 0) {
    PlaySoundEffect(7);
    for (int e = 0; e < EnemyCount; ++e) {
      if (!HasLife(EnemySlot(e))) continue;
      SpawnSkillEffectOn(EnemySlot(e), EffectHit);
      Flinch(EnemySlot(e));
    }
  }
  int e = 0;
  if (AtPacedStep(f, 190, 3, EnemyCount, e) && IsStandingEnemy(EnemySlot(e)))
    HitFixed(EnemySlot(e), 1000, 400);
  WalkBack(p, f, 200);
  if (f >= 220) EndPlain(p);
}
// A rising spear spawns on every frame from 100 to 239, and living enemies flinch every 10 frames
// from 170 to 240. The rain blow at 250 also strips attack up, defence up and haste.
void RunSkillSpearRain(int c, int p) {
  const int f = SkillFrame(p);
  RainFrame(p, f, 4);
  if (f == 100) PlaySoundEffect(22);
  if (f >= 100 && f <= 239) SpawnSkillEffect(CameraX + RandomUpTo(1280), CameraY + 740, EffectSpearRise);
  if (f == 160) {
    SpawnSkillEffect(CameraX + 1280, CameraY + 250, EffectSpearWave);
    PlaySoundEffect(17);
  }
  if (f >= 170 && f <= 249 && f % 10 == 0) {
    for (int e = 0; e < EnemyCount; ++e)
      if (HasLife(EnemySlot(e))) Flinch(EnemySlot(e));
  }
  if (f == 250) RainBlow(c, p, true);
  if (f >= 360) {
    // Flips DoubleActionPhase the way EndDouble does, but the gauge is always emptied through
    // EndPlain.
    if (StatusOn(p, StatusDoubleAction)) DoubleActionPhase = 1 - DoubleActionPhase;
    EndPlain(p);
    EndCutIn();
  }
}
