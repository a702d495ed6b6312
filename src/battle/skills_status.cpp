// Spells that weaken enemies (and, for character 4, everyone), put them to sleep or drain SP.
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/skill_blocks.h"
#include "battle/skill_scripts.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

constexpr int EffectDamageNumber = 0;
constexpr int EffectRay = 11;
constexpr int EffectHealNumber = 23;
constexpr int EffectSeal = 24;
constexpr int EffectMiss = 25;
constexpr int EffectGuardCrash = 55;
constexpr int EffectSpDrain = 72;
constexpr int EffectSleep = 73;
constexpr int EffectPressureRain = 91;
constexpr int SoundMiss = 8;

bool HoldsEnemy(int slot) { return IsActorSlot(slot) && ActorTable[slot].kind == ActorKind::Enemy; }

}  // namespace

// Frame 100 marks each standing enemy, frame 150 rolls the silence, frame 160 empties the caster's
// turn gauge once the walk back at 150 has begun, and from frame 220 the skill ends through
// EndNoGauge rather than EndPlain.
void RunSkillSilenceAll(int p) {
  const int f = SkillFrame(p);
  if (f == 100) {
    for (int e = 0; e < EnemyCount; ++e)
      if (IsStandingEnemy(EnemySlot(e))) SpawnSkillEffectOn(EnemySlot(e), EffectSeal);
    PlaySoundEffect(16);
  }
  if (f == 125) PlaySoundEffect(34);
  if (f == 150) {
    for (int e = 0; e < EnemyCount; ++e) {
      const int slot = EnemySlot(e);
      if (!IsStandingEnemy(slot)) continue;
      // Going by the random enemy draw in the magic file, RandomUpTo(2) yields 0 to 2, so a target
      // without that immunity is silenced on two of the three results.
      if (!ImmuneAbove30(slot) && RandomUpTo(2) > 0) {
        SetStatus(slot, StatusSilence);
      } else {
        MissOnEnemy(slot);
      }
    }
  }
  WalkBack(p, f, 150);
  if (f == 160 && p >= 0 && p < BattlePlaces) PartyTurnGauges[p] = 0;
  if (f >= 220) EndNoGauge(p);
}

// Each enemy gets its own paced step five frames apart, and a step that lands on a fallen enemy
// does nothing.
void RunSkillDefenceDownAll(int p) {
  const int f = SkillFrame(p);
  const int n = EnemyCount;
  int e = 0;
  if (AtPacedStep(f, 100, 5, n, e)) {
    const int slot = EnemySlot(e);
    if (IsStandingEnemy(slot)) {
      // The roll is the silence one turned round: a miss on 0, a lowered defence on 1 or 2.
      if (ImmuneAbove30(slot) || RandomUpTo(2) == 0) {
        MissOnEnemy(slot);
      } else {
        SpawnSkillEffectOn(slot, EffectGuardCrash);
        LowerDefence(slot);
        PlaySoundEffect(28);
      }
    }
  }
  // The spell takes longer the more enemies it crosses.
  WalkBack(p, f, 140 + 5 * n, false);
  // With four enemies, for example, the walk back starts at frame 160 and the skill ends at frame
  // 230.
  if (f >= 210 + 5 * n) EndPlain(p);
}

void RunSkillDefenceDownEveryone(int p) {
  const int f = SkillFrame(p);
  if (f == 100) {
    // SkillCursor walks the enemy slots and SkillCursor2 walks the party places; both restart here
    // because the two paced runs below share the same frames.
    SkillCursor = 0;
    SkillCursor2 = 0;
  }
  int step = 0;
  // Dead and empty enemy slots still take their step.
  if (AtPacedStep(f, 100, 5, EnemyCount, step)) {
    // The cursor, not the step number, picks the slot, so it must advance on every step, hit or
    // not.
    const int slot = EnemySlot(SkillCursor);
    if (ImmuneAbove30(slot)) {
      MissOnEnemy(slot);
    } else if (HoldsEnemy(slot)) {
      // Enemies are hit on three of the four results of RandomUpTo(3), while members below miss
      // only on 0.
      if (RandomUpTo(3) > 0) {
        SpawnSkillEffectOn(slot, EffectGuardCrash);
        LowerDefence(slot);
        PlaySoundEffect(28);
      } else {
        MissOnEnemy(slot);
      }
    }
    ++SkillCursor;
  }
  if (AtPacedStep(f, 100, 5, SkillPartySize(), step)) {
    const int place = SkillCursor2;
    if (IsStandingMember(place)) {
      if (RandomUpTo(3) == 0) {
        // A member's miss sits as low as an enemy's here.
        MissOnEnemy(place);
      } else {
        SpawnSkillEffectOn(place, EffectGuardCrash);
        LowerDefence(place);
        // One sound per frame when an enemy was struck at the same step.
        if (SkillCursor2 != SkillCursor) PlaySoundEffect(28);
      }
    }
    ++SkillCursor2;
  }
  WalkBack(p, f, 160);
  if (f >= 230) EndPlain(p);
}

void RunSkillSleepEveryone(int p) {
  const int f = SkillFrame(p);
  // The first pass, from frame 104, only shows the sleep sparkle on every party place and enemy
  // slot; the cursors reset again at frame 160 for the pass that applies the sleep.
  if (f == 104) SkillCursor = 0;
  if (f == 104) SkillCursor2 = 0;
  int step = 0;
  if (AtPacedStep(f, 104, 8, SkillPartySize(), step)) {
    SpawnSkillEffectOn(SkillCursor, EffectSleep);
    PlaySoundEffect(41);
    ++SkillCursor;
  }
  if (AtPacedStep(f, 104, 8, EnemyCount, step)) {
    SpawnSkillEffectOn(EnemySlot(SkillCursor2), EffectSleep);
    ++SkillCursor2;
    // The second sound plays only when the cursors differ, so a frame where both runs step
    // together plays one sound.
    if (SkillCursor != SkillCursor2) PlaySoundEffect(41);
  }
  if (f == 160) SkillCursor = 0;
  if (f == 160) SkillCursor2 = 0;
  if (AtPacedStep(f, 160, 8, SkillPartySize(), step)) {
    const int place = SkillCursor;
    // The caster is skipped here and falls asleep at frame 230, after its own walk back from 220.
    if (place != p && IsStandingMember(place)) {
      SetStatus(place, StatusSleep);
      // A sleeper cannot keep its command menu open.
      CloseMemberMenu(place);
    }
    ++SkillCursor;
  }
  if (AtPacedStep(f, 160, 8, EnemyCount, step)) {
    // Enemies get the sleep with no roll and no standing check.
    SetStatus(EnemySlot(SkillCursor2), StatusSleep);
    ++SkillCursor2;
  }
  WalkBack(p, f, 220);
  if (f == 230) SetStatus(p, StatusSleep);
  if (f >= 240) EndPlain(p);
}

void RunSkillPressure(int p) {
  const int f = SkillFrame(p);
  // One rain drop every second frame from 100 to 158 gives 30 drops, and the sound on multiples of
  // six plays ten times.
  if (f >= 100 && f <= 159 && f % 2 == 0) {
    SpawnSkillEffect(CameraX + RandomUpTo(1280), CameraY - 50, EffectPressureRain);
    if (f % 6 == 0) PlaySoundEffect(9);
  }
  if (f == 160) {
    for (int e = 0; e < EnemyCount; ++e) {
      const int slot = EnemySlot(e);
      // Empty slots, non-enemies and enemies already dying are skipped altogether.
      if (!HoldsEnemy(slot) || ActorTable[slot].dying != 0) continue;
      if (ImmuneAbove30(slot)) {
        // The immune show the miss sound and marker directly instead of going through MissOnEnemy.
        PlaySoundEffect(SoundMiss);
        SpawnSkillEffectOn(slot, EffectMiss);
      } else {
        SpawnSkillEffectOn(slot, EffectRay, 0, 0, 0, 5);
        LowerAttack(slot);
        LowerDefence(slot);
        LowerSpeed(slot);
      }
    }
  }
  GroupHealStep(f, 160);
  WalkBack(p, f, 190);
  if (f >= 260) EndPlain(p);
}

void RunSkillDrainSp(int p) {
  if (p < 0 || p >= BattlePlaces) return;
  const int f = SkillFrame(p);
  const int target = SkillTarget(p);
  // An out-of-range target leaves slot at -1; the enemy-side effects are then skipped, but the
  // sounds still play and the caster still gains SP.
  const int slot = target >= 0 && target < BattleEnemyMax ? EnemySlot(target) : -1;
  if (f == 100) {
    if (slot >= 0) SpawnSkillEffectOn(slot, EffectSpDrain, 0, 0, 0, p);
    PlaySoundEffect(23);
  }
  if (f == 130) {
    PlaySoundEffect(28);
    if (slot >= 0) SetActorMotion(slot, 1);
  }
  if (f == 160) {
    PlaySoundEffect(15);
    // The amount is 13 to 17, and the same value feeds the heal number on the caster, the damage
    // number on the enemy and the SP added.
    const int amount = 17 - RandomUpTo(4);
    SpawnSkillEffectOn(p, EffectHealNumber, 0, 0, amount, 1, 7);
    if (slot >= 0)
      SpawnActor(FirstEffectSlot, ActorKind::Effect, ActorTable[slot].centerX, ActorTable[slot].centerY,
                 EffectDamageNumber, 2, amount, 0, 7, 1);
    // Enemies keep no SP: the drained points are made for the caster.
    const int c = GetPartyMember(p);
    if (c >= 0) AddSp(c, amount);
  }
  WalkBack(p, f, 200);
  if (f >= 220) EndPlain(p);
}
