// The party's helping spells: cures, heals, buffs, the sweets and the shadow clone.
#include "battle/battle_formulas.h"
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

constexpr int EffectCure = 9;
constexpr int EffectHeal = 10;
constexpr int EffectSmoke = 27;
constexpr int EffectCookie = 28;
constexpr int EffectSpeedUp = 31;
constexpr int EffectGuard = 26;
constexpr int EffectShadow = 56;
constexpr int EffectWakeUp = 63;
constexpr int EffectPowerUp = 69;
constexpr int EffectRegen = 106;
// Index of the sweets in the record's item count and obtained-total arrays.
constexpr int SweetsItem = 1;

bool IsPlace(int place) { return place >= 0 && place < BattlePlaces; }

// The target of an ally spell, or -1 when the latched place is out of range.
int AllyTarget(int p) {
  const int t = SkillTarget(p);
  return IsPlace(t) ? t : -1;
}

enum class CureKind { Poison, Awake };

// The two cures share one timeline; only the sparkle, what is cured and the end differ.
void CureOneTimeline(int p, int effect, CureKind kind) {
  const int f = SkillFrame(p);
  const int t = AllyTarget(p);
  if (f == 100) {
    if (t >= 0) SpawnSkillEffectOn(t, effect, 0, -5);
    PlaySoundEffect(35);
  }
  // Sounds fall on multiples of six from 102 to 174, thirteen in all.
  if (f >= 100 && f <= 179 && f % 6 == 0) PlaySoundEffect(36);
  // Nothing is cured without a valid target, though the sounds and the end still run.
  if (f == 180 && t >= 0) {
    switch (kind) {
      case CureKind::Poison: {
        ClearStatus(t, StatusPoison);
        // Besides the battle status, the poison cure resets the actor's red and blue tint to 255
        // and clears the member's poisoned field in the current save record.
        ActorTable[t].tintR = 255;
        ActorTable[t].tintB = 255;
        const int c = GetPartyMember(t);
        if (c >= 0) CurrentRecord().Member(c).poisoned() = 0;
        break;
      }
      case CureKind::Awake:
        ClearStatus(t, StatusConfusion);
        ClearStatus(t, StatusSleep);
        break;
    }
  }
  WalkBack(p, f, 180);
  // Only the poison cure ends through EndDouble; the awake cure ends through EndPlain.
  if (f >= 250) {
    if (kind == CureKind::Poison) {
      EndDouble(p);
    } else {
      EndPlain(p);
    }
  }
}

enum class Buff { Haste, DefenceUp };

// The next standing member from SkillCursor on gets the buff; knocked-out members are
// passed over without spending the step.
void BuffNextStanding(int f, int F, int steps, Buff buff) {
  // SkillCursor restarts at the first step so a buff always searches from place 0.
  if (f == F) SkillCursor = 0;
  int step = 0;
  if (!AtPacedStep(f, F, 4, steps, step)) return;
  const int place = NextStandingMember(SkillCursor);
  // When no standing member is left, the remaining steps do nothing.
  if (place < 0) return;
  switch (buff) {
    case Buff::Haste:
      SpawnSkillEffectOn(place, EffectSpeedUp, 30, 0);
      SetStatus(place, StatusHaste);
      PlaySoundEffect(27);
      break;
    case Buff::DefenceUp:
      SpawnSkillEffectOn(place, EffectGuard);
      RaiseDefence(place);
      PlaySoundEffect(22);
      break;
  }
  // Example: place 0 down and places 1 and 2 standing, the first step buffs place 1 and moves the
  // cursor to 2, and the second step buffs place 2.
  SkillCursor = place + 1;
}

int SingleHealAmount(int c, int p, int t) {
  const int targetChar = GetPartyMember(t);
  // maxHp is 0 when no character sits at the place, so a full heal then heals nothing.
  const int maxHp = targetChar >= 0 ? GetCharacterWord(targetChar, MemberMaxHp) : 0;
  // Character 8 always heals to the full maximum, whatever spell number is latched.
  if (c == 8) return maxHp;
  switch (ChosenSpell[p]) {
    case 1:
    // Spells 1 and 4 heal 285 to 315, spells 5 and 7 heal 560 to 640, spell 8 heals the maximum,
    // and any other spell heals 0.
    case 4: return 285 + RandomUpTo(30);
    case 5:
    case 7: return 560 + RandomUpTo(80);
    case 8: return maxHp;
    default: return 0;
  }
}

}  // namespace

void RunSkillCurePoison(int p) { CureOneTimeline(p, EffectCure, CureKind::Poison); }

void RunSkillAwaken(int p) { CureOneTimeline(p, EffectWakeUp, CureKind::Awake); }

void RunSkillMakeSweets(int p) {
  if (!IsPlace(p)) return;
  const int f = SkillFrame(p);
  const Actor& a = ActorTable[p];
  if (f == 100) {
    SpawnSkillEffect(a.centerX - 40, a.centerY - 30, EffectSmoke);
    PlaySoundEffect(41);
  }
  if (f == 105) PlaySoundEffect(41);
  if (f == 110) SpawnSkillEffect(a.centerX - 40, a.centerY - 30, EffectCookie);
  if (f == 150) {
    // No cap: a battle can bake past the shop's limit, as the field spell cannot.
    SaveRecord& rec = CurrentRecord();
    // SaturatingAdd keeps both the count and the total from wrapping past the int range.
    rec.ItemCounts()[SweetsItem] = SaturatingAdd(rec.ItemCounts()[SweetsItem], 1);
    rec.ItemObtainedTotals()[SweetsItem] = SaturatingAdd(rec.ItemObtainedTotals()[SweetsItem], 1);
    AddToItemOrder(SweetsItem);
  }
  WalkBack(p, f, 150);
  if (f >= 220) EndDouble(p);
}

void RunSkillShadowClone(int p) {
  const int f = SkillFrame(p);
  if (f == 100) {
    // An already doubled caster flips DoubleActionPhase between 0 and 1 before the status is set
    // again at frame 130.
    if (StatusOn(p, StatusDoubleAction)) DoubleActionPhase = 1 - DoubleActionPhase;
    SpawnSkillEffectOn(p, EffectShadow, 0, -10);
    PlaySoundEffect(23);
  }
  if (f == 130) SetStatus(p, StatusDoubleAction);
  WalkBack(p, f, 160);
  if (f >= 230) EndPlain(p);
}

void RunSkillHealOne(int c, int p) {
  const int f = SkillFrame(p);
  const int t = AllyTarget(p);
  if (f == 100) {
    PlaySoundEffect(15);
    if (t >= 0) SpawnSkillEffectOn(t, EffectHeal, 0, -5);
  }
  if (f == 150 && t >= 0) HealMember(t, SingleHealAmount(c, p, t));
  WalkBack(p, f, 150);
  if (f >= 220) EndPlain(p);
}

void RunSkillHealAll(int p) {
  const int f = SkillFrame(p);
  if (f == 100) SkillCursor2 = 0;
  int place = 0;
  if (AtPacedStep(f, 100, 5, SkillPartySize(), place)) {
    PlaySoundEffect(15);
    SpawnSkillEffectOn(place, EffectHeal, 0, -5);
    // SkillCursor2 ends each step one past the last place that was shown the heal sparkle.
    SkillCursor2 = place + 1;
  }
  GroupHealStep(f, 150);
  WalkBack(p, f, 190);
  if (f >= 260) EndPlain(p);
}

void RunSkillHasteAll(int p) {
  const int f = SkillFrame(p);
  BuffNextStanding(f, 100, SkillPartySize(), Buff::Haste);
  WalkBack(p, f, 180);
  if (f >= 250) EndPlain(p);
}

void RunSkillDefenceUpAll(int p) {
  const int f = SkillFrame(p);
  // Unlike haste, which steps once per party member, this runs a fixed five steps.
  BuffNextStanding(f, 100, 5, Buff::DefenceUp);
  int step = 0;
  if (AtPacedStep(f, 140, 4, SkillPartySize(), step)) PlaySoundEffect(27);
  WalkBack(p, f, 220);
  if (f >= 290) EndPlain(p);
}

void RunSkillAttackUp(int p) {
  const int f = SkillFrame(p);
  const int t = AllyTarget(p);
  if (f == 100 && t >= 0) SpawnSkillEffectOn(t, EffectPowerUp, 0, 40);
  if (f >= 100 && f <= 169 && f % 5 == 0) PlaySoundEffect(41);
  // Set outright: an attack down already on the target stays and halves the raise.
  if (f == 190 && t >= 0) SetStatus(t, StatusAttackUp);
  WalkBack(p, f, 190, false);
  if (f >= 300) EndPlain(p);
}

void RunSkillRegenAll(int p) {
  const int f = SkillFrame(p);
  if (f >= 100 && f <= 179) {
    // Three sparkles a frame over 80 frames scatter 240 across the 1280 by 720 view, with a sound
    // every ten frames.
    for (int i = 0; i < 3; ++i) {
      const float x = CameraX + RandomUpTo(1280);
      const float y = CameraY + RandomUpTo(720);
      SpawnSkillEffect(x, y, EffectRegen);
    }
    if (f % 10 == 0) PlaySoundEffect(36);
  }
  int place = 0;
  if (AtPacedStep(f, 180, 5, SkillPartySize(), place)) {
    PlaySoundEffect(15);
    SpawnSkillEffectOn(place, EffectHeal, 0, 0, 0, 2);
    // Every place gets the heal effect, but only standing members get the regen.
    if (IsStandingMember(place)) SetStatus(place, StatusRegen);
  }
  WalkBack(p, f, 200);
  if (f >= 230) EndPlain(p);
}
