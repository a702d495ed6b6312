// The enemies' skills: each a timeline on the queue head's frame. Steps over several
// members or enemies are paced one target per step, and skip members at 0 HP and
// enemies that are down.
#include "battle/action_queue.h"
#include "battle/action_runner.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/member_states.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/saturating.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

int R(int n) { return RandomUpTo(n); }

int PartySize() { return CountPartyMembers(); }

// False for any place outside the party, such as a negative pick, as well as for members at 0 HP.
bool MemberUp(int k) { return k >= 0 && k < PartySize() && GetPartyMemberHp(k) > 0; }

Actor& A(int slot) { return ActorTable[slot]; }

// A reference, so skills set and clear statuses in place.
int& Counter(int slot, int status) { return ActorTable[slot].statusCounters[status]; }

void Fx(float x, float y, int effect, int p1 = 0, int p2 = 0, int p3 = 0) {
  SpawnEffectAt(x, y, effect, p1, p2, p3);
}

void FxOn(int slot, int effect, int p1 = 0, int p2 = 0, int p3 = 0) {
  SpawnEffectOnActor(slot, effect, p1, p2, p3);
}

void Sound(int n) { PlaySoundEffect(n); }

void Fixed(int k, int d) { ApplyEnemyHitToMember(k, EnemyHitMode::Fixed, d, 0); }

void Computed(int k) { ApplyEnemyHitToMember(k, EnemyHitMode::Computed, 0, 0); }

// Sound 8 and the miss effect 10 pixels below the centre. These mark both evasions and chance
// rolls that fail.
void EvadeMark(int k) {
  Sound(8);
  Fx(A(k).centerX, A(k).centerY + 10, EffectMiss);
}

// True when member k steps out of the way (and shows it).
bool Evades(int k, double factor) {
  if (RollLevelEvade(GetPartyMember(k), factor) == 0) return false;
  EvadeMark(k);
  return true;
}

// Member k's turn at frame start + step·k.
template <typename F>
void ForEachMemberAt(int f, int start, int step, F&& act) {
  for (int k = 0; k < PartySize(); ++k) {
    if (f == start + step * k && MemberUp(k)) act(k);
  }
}

template <typename F>
void ForEachEnemyAt(int f, int start, int step, F&& act) {
  for (int e = 0; e < EnemyCount && e < BattleEnemyMax; ++e) {
    if (f == start + step * e && IsStandingEnemy(FirstEnemySlot + e)) act(FirstEnemySlot + e);
  }
}

template <typename F>
void ForEveryMember(F&& act) {
  for (int k = 0; k < PartySize(); ++k) {
    if (MemberUp(k)) act(k);
  }
}

// An opposite status is cancelled in place of adding a new one. On a member with defence up, a
// weaken only removes the defence up.
void RaiseOrCancel(int slot, int lowered, int raised) {
  if (Counter(slot, lowered) > 0) {
    Counter(slot, lowered) = 0;
  } else {
    Counter(slot, raised) = 1;
  }
}

// Life is capped at ten times the table's life; a table life of 50 caps it at 500. For an
// out-of-range type the current life is the cap, so nothing is gained. The number shown is h even
// when the cap cuts the gain.
void HealEnemy(int slot, int h) {
  Actor& a = A(slot);
  Sound(15);
  Fx(a.centerX, a.centerY - 5, EffectHeal);
  const int type = a.number;
  const int full = type >= 0 && type < EnemyTypes ? EnemyTable[type].life * 10 : a.life;
  a.life += h;
  if (a.life > full) a.life = full;
  Fx(a.boxLeft - 5, a.centerY, EffectHealNumber, h, 1, 6);
}

// Heals once, on frame 60. The chosen enemy is used if it is still standing; otherwise a random
// hurt enemy is picked.
void SkillHeal(const EnemySkillFrame& fr, int base, int spread) {
  if (fr.f != 60) return;
  int t = fr.t;
  if (t < 0 || t >= BattleEnemyMax || !IsStandingEnemy(FirstEnemySlot + t)) t = PickRandomHurtEnemy();
  // Only a standing enemy is healed: life given to a freed slot would raise an enemy that
  // can never be beaten.
  if (t < 0 || t >= BattleEnemyMax || !IsStandingEnemy(FirstEnemySlot + t)) return;
  HealEnemy(FirstEnemySlot + t, base - R(spread));
}

// A black gale shows at frame 60, each member is marked at 120 + 8k, and each member loses half
// its HP at 144 + 8k. A member at 1 HP loses 1, since half of 1 would be 0 and leave it alive. A
// member at 301 HP loses 150.
void SkillSkullTrap(const EnemySkillFrame& fr) {
  if (fr.f == 60) {
    Fx(CameraX, CameraY, EffectBlackGale);
    Sound(31);
  }
  ForEachMemberAt(fr.f, 120, 8, [](int k) {
    FxOn(k, 80);
    Sound(23);
  });
  ForEachMemberAt(fr.f, 144, 8, [](int k) {
    const int hp = GetPartyMemberHp(k);
    Fixed(k, hp == 1 ? 1 : hp / 2);
    Sound(1);
  });
}

constexpr std::array<std::array<float, 2>, 3> TrianglePlaces = {{{450, 230}, {400, 410}, {200, 330}}};

// Frames 60..89 fade the first three enemy slots by 10 a frame. At 98 all three slots are reset
// and respawned in TrianglePlaces, each powered up: one random place as type 31 carrying the
// caster's life, the others as type 32. From 140 on, every enemy queue entry goes and the three
// gauges restart at 1000 + R(2000).
void SkillTriangle(const EnemySkillFrame& fr) {
  if (fr.f >= 60 && fr.f <= 89) {
    for (int s = FirstEnemySlot; s < FirstEnemySlot + 3; ++s) A(s).alpha -= 10;
  }
  if (fr.f == 90) {
    Sound(31);
    Fx(CameraX, CameraY, EffectDarkness);
  }
  if (fr.f == 98) {
    const int r = R(2);
    // The caster's life is read before the loop resets the slots it may sit in.
    EnemySkillSavedLife = A(fr.slot).life;
    for (int i = 0; i < 3; ++i) {
      const int slot = FirstEnemySlot + i;
      ResetActor(slot);
      const int type = i == r ? 31 : 32;
      if (SpawnActor(slot, ActorKind::Enemy, TrianglePlaces[i][0], TrianglePlaces[i][1], type, 0, 0, 0, 0,
                     1) != slot) {
        continue;
      }
      A(slot).poweredUp = 1;
      BattleEnemyTypes[i] = type;
      if (i == r) A(slot).life = EnemySkillSavedLife;
    }
  }
  if (fr.f >= 140) {
    // n advances only when an entry is kept.
    for (int n = 0; n < ActionQueueLength;) {
      if (ActionQueue[n].side == SideEnemy) {
        RemoveQueueEntry(n);
      } else {
        ++n;
      }
    }
    for (int e = 0; e < 3; ++e) {
      EnemyQueued[e] = 0;
      EnemyTurnGauges[e] = 1000 + R(2000);
    }
    QueueFrame = -1;
  }
}

// A cut-in shows from frame 40 to the last frame, 299. Lava crosses every third frame from 60 to
// 149. From 140 to 209 a random member flinches every sixth frame. At 210 each standing member
// takes 420 − R(40), then loses attack up, defence up and haste.
void SkillRain(const EnemySkillFrame& fr) {
  const int f = fr.f;
  if (f == 0) Sound(21);
  if (f == 40) {
    CutInFrame = 1;
    CutInImage = 2;
  }
  if (f >= 60 && f <= 149 && f % 3 == 0) {
    Sound(16);
    Fx(CameraX - 200, CameraY + R(720), EffectLava);
  }
  if (f >= 140 && f <= 209 && f % 6 == 0) {
    const int k = R(PartySize() - 1);
    ApplyEnemyHitToMember(k, EnemyHitMode::Flinch, 0, 0);
    Sound(1);
    FxOn(k, 5);
  }
  if (f == 210) {
    Sound(1);
    ForEveryMember([](int k) { Fixed(k, 420 - R(40)); });
    for (int p = 0; p < PartySize(); ++p) {
      // Character 0 in double action loses its next queued party entry after the head, and the
      // double action is cleared.
      if (GetPartyMember(p) != 0 || Counter(p, StatusDoubleAction) == 0) continue;
      for (int n = 1; n < ActionQueueLength; ++n) {
        if (ActionQueue[n].side == SideParty && ActionQueue[n].actor == p) {
          RemoveQueueEntry(n);
          break;
        }
      }
      Counter(p, StatusDoubleAction) = 0;
      DoubleActionPhase = 0;
    }
    for (int p = 0; p < PartySize(); ++p) {
      Counter(p, StatusAttackUp) = 0;
      Counter(p, StatusDefenceUp) = 0;
      Counter(p, StatusHaste) = 0;
    }
  }
  if (f == 299) CutInFrame = 0;
}

// The caster charges on even frames 60..88. At 120 each standing member makes a 0.7 evasion roll
// or takes 205 − R(10).
void SkillYoyo(const EnemySkillFrame& fr) {
  if (fr.f >= 60 && fr.f <= 89 && fr.f % 2 == 0) {
    FxOn(fr.slot, 67);
    Sound(14);
  }
  if (fr.f == 120) {
    ForEveryMember([](int k) {
      if (Evades(k, 0.7)) return;
      Fixed(k, 205 - R(10));
      Sound(1);
      Fx(A(k).centerX, A(k).centerY + 10, EffectSlashHit, 80);
    });
  }
}

void SkillSpear(const EnemySkillFrame& fr) {
  if (fr.f >= 60 && fr.f <= 89 && fr.f % 2 == 0) {
    Sound(33);
    FxOn(fr.slot, 47, 0, 330 + R(60));
  }
  if (fr.f == 120) {
    ForEveryMember([](int k) {
      if (Evades(k, 1.0)) return;
      Fixed(k, 105 - R(10));
      Sound(7);
    });
  }
}

// Wind blades at random heights every fourth frame from 60 to 88.
void StreaksAcross(int f) {
  if (f >= 60 && f <= 89 && f % 4 == 0) Fx(CameraX, CameraY + R(720), EffectWindBlade, 0, 50);
}

// Members 0..3 at start, start + gap, ...
template <typename F>
void MembersInTurn(int f, int start, int gap, F&& act) {
  ForEachMemberAt(f, start, gap, act);
}

// Members are hit three frames apart from 120 (120, 123, 126, 129). Each may evade, or takes base
// − R(spread).
void SkillGroupAttack(const EnemySkillFrame& fr, int effect, int base, int spread) {
  if (fr.f == 60) {
    Sound(22);
    FxOn(fr.slot, effect);
  }
  StreaksAcross(fr.f);
  MembersInTurn(fr.f, 120, 3, [&](int k) {
    if (Evades(k, 1.0)) return;
    Sound(7);
    Fixed(k, base - R(spread));
  });
}

void SkillBlizzard(const EnemySkillFrame& fr) {
  if (fr.f == 60) {
    Sound(30);
    FxOn(fr.slot, 50);
  }
  MembersInTurn(fr.f, 150, 3, [](int k) {
    if (Evades(k, 1.0)) return;
    Sound(7);
    Fixed(k, 105 - R(10));
  });
}

// Member k gets `flames` jets at 90 + 5k, flickers on frames divisible by `every` from 95 + 5k to
// 119 + 5k, and damage at 120 + 5k. For k = 2 with every = 5, it flickers at 105..125 and is hit
// at 130.
void SkillFlame(const EnemySkillFrame& fr, int flames, int every, int base, int spread) {
  const int f = fr.f;
  if (f == 60) {
    Sound(21);
    FxOn(fr.slot, 11);
  }
  for (int k = 0; k < PartySize(); ++k) {
    if (!MemberUp(k)) continue;
    const Actor& m = A(k);
    if (f == 90 + 5 * k) {
      for (int i = 0; i < flames; ++i) Fx(m.centerX - 100, m.centerY, EffectFlameJet);
    }
    if (f >= 95 + 5 * k && f <= 119 + 5 * k && f % every == 0) {
      Sound(7);
      FxOn(k, 5);
    }
    if (f == 120 + 5 * k) {
      Sound(7);
      Fixed(k, base - R(spread));
    }
  }
}

// Three points to the right of the camera, placed around the first enemy slot's height.
std::array<std::array<float, 2>, 3> QuartetPoints() {
  const float y = A(FirstEnemySlot).centerY;
  return {{{CameraX + 660, y - 12}, {CameraX + 500, y - 112}, {CameraX + 500, y + 88}}};
}

// Copies appear at 60. A computed blow, scaled by the caster's attack, lands on a random living
// member at 120, 180, 240 and 300. The copies are removed at 360, the timeline's length.
void SkillQuartet(const EnemySkillFrame& fr) {
  if (fr.f == 60) {
    Sound(40);
    for (const auto& pt : QuartetPoints()) {
      Fx(pt[0], pt[1], EffectSparkleBurst);
      Fx(pt[0], pt[1], EffectBossCopy, 1);
    }
  }
  if (fr.f >= 120 && fr.f <= 359 && fr.f % 60 == 0) {
    Computed(PickRandomLivingMember());
    Sound(7);
  }
  if (fr.f >= 360) {
    Sound(40);
    for (const auto& pt : QuartetPoints()) Fx(pt[0], pt[1], EffectSparkleBurst);
    RemoveEffectsOfNumber(EffectBossCopy);
  }
}

// Only member fr.t is aimed at. Streaks cross at its height, lightning strikes at 115, and at 120
// it may evade or take 210 − R(20).
void SkillThunder(const EnemySkillFrame& fr) {
  const Actor& t = A(fr.t);
  if (fr.f == 60) {
    Sound(22);
    Fx(CameraX, t.centerY - 20, EffectLevelStreaks);
  }
  StreaksAcross(fr.f);
  if (fr.f == 115) {
    Fx(t.centerX, CameraY + 360, EffectLightning);
    Sound(17);
  }
  if (fr.f == 120 && MemberUp(fr.t) && !Evades(fr.t, 1.0)) {
    Sound(7);
    FxOn(fr.t, 5);
    Fixed(fr.t, 210 - R(20));
  }
}

// The smoke always shows. A hit member is poisoned both in its battle counter and in its member
// record.
void SkillPoisonPowder(const EnemySkillFrame& fr) {
  if (fr.f != 60) return;
  Fx(A(fr.t).centerX, A(fr.t).centerY - 5, EffectPoisonSmoke);
  Sound(34);
  if (!MemberUp(fr.t) || Evades(fr.t, 10.0)) return;
  Counter(fr.t, StatusPoison) = 1;
  CurrentRecord().Member(GetPartyMember(fr.t)).poisoned() = 1;
}

// At 110 each standing member not already silenced is silenced when R(1) is 1, or shows a miss
// mark otherwise. Members already silenced show nothing.
void SkillSeal(const EnemySkillFrame& fr) {
  if (fr.f == 60) {
    ForEveryMember([](int k) { FxOn(k, 24); });
    Sound(16);
  }
  if (fr.f == 80) Sound(34);
  if (fr.f == 110) {
    ForEveryMember([](int k) {
      if (Counter(k, StatusSilence) > 0) return;
      if (R(1) == 1) {
        Counter(k, StatusSilence) = 1;
      } else {
        EvadeMark(k);
      }
    });
  }
}

// Members at 60 + 4k.
void SkillWeaken(const EnemySkillFrame& fr) {
  ForEachMemberAt(fr.f, 60, 4, [](int k) {
    FxOn(k, 55);
    RaiseOrCancel(k, StatusDefenceUp, StatusDefenceDown);
    Sound(28);
  });
}

// Notes show at 64 + 8k and sleep lands at 120 + 8k after a 6.0 evasion roll. The member's menu
// closes when it falls asleep.
void SkillLullaby(const EnemySkillFrame& fr) {
  ForEachMemberAt(fr.f, 64, 8, [](int k) {
    FxOn(k, 73);
    Sound(41);
  });
  ForEachMemberAt(fr.f, 120, 8, [](int k) {
    if (Evades(k, 6.0)) return;
    Counter(k, StatusSleep) = 1;
    CloseMemberMenu(k);
  });
}

// Each standing enemy gets haste at 60 + 4e, with no roll.
void SkillHaste(const EnemySkillFrame& fr) {
  ForEachEnemyAt(fr.f, 60, 4, [](int s) {
    Fx(A(s).centerX - 30, A(s).centerY, EffectSpeedUpStreaks, 0, 1);
    Counter(s, StatusHaste) = 1;
    Sound(27);
  });
}

// Each standing enemy at 60 + 4e, with a second sound 40 frames later.
void SkillHarden(const EnemySkillFrame& fr) {
  ForEachEnemyAt(fr.f, 60, 4, [](int s) {
    FxOn(s, 26);
    Sound(22);
    RaiseOrCancel(s, StatusDefenceDown, StatusDefenceUp);
  });
  ForEachEnemyAt(fr.f, 100, 4, [](int) { Sound(27); });
}

// Sets DarknessCaster on frame 70. While it is set, ChooseEnemyAction keeps type 4 from casting
// again, and DamageEnemy clears it when the caster dies.
void SkillDarkCloud(const EnemySkillFrame& fr) {
  if (fr.f == 60) {
    Sound(31);
    Fx(CameraX, CameraY, EffectDarkness);
  }
  if (fr.f == 70) DarknessCaster = fr.slot;
}

// At 70 each standing member not already blind may evade, or is blinded and marked.
void SkillBlindCloud(const EnemySkillFrame& fr) {
  if (fr.f == 60) {
    Sound(31);
    Fx(CameraX, CameraY, EffectDarkness);
  }
  if (fr.f == 70) {
    ForEveryMember([](int k) {
      if (Counter(k, StatusBlind) > 0 || Evades(k, 1.0)) return;
      Counter(k, StatusBlind) = 1;
      Fx(A(k).centerX, A(k).centerY - 17, EffectBlindMark, 0, k);
    });
  }
}

// The target flinches at 90. At 120 it loses 17 − R(4) SP, capped at the SP it has, so a member
// with 10 SP loses 10. The amount shows as a heal on the caster and as damage on the member.
void SkillMagicSong(const EnemySkillFrame& fr) {
  const int t = fr.t;
  if (fr.f == 60) {
    FxOn(t, 72, 0, fr.slot);
    Sound(23);
  }
  if (fr.f == 90) {
    Sound(28);
    if (MemberUp(t)) SetActorState(t, StateHit);
  }
  if (fr.f == 120) {
    Sound(15);
    const int c = GetPartyMember(t);
    int d = 17 - R(4);
    const int sp = GetCharacterWord(c, MemberSp);
    if (d > sp) d = sp;
    Fx(A(fr.slot).boxLeft - 5, A(fr.slot).centerY, EffectHealNumber, d, 1, 7);
    SpawnActor(FirstEffectSlot, ActorKind::Effect, A(t).centerX, A(t).centerY + 20 - R(15),
               EffectDamageNumber, A(t).facing + 1, d, 0, 7, 1);
    AddSp(c, SaturatingSub(0, d));  // d is the SP left when that is less, which a slot may hold at INT_MIN
  }
}

// A confused member whose gauge is already full has every queued entry turned into a confused
// attack on a random living member, and its menu closes.
void SkillConfuse(const EnemySkillFrame& fr) {
  const int t = fr.t;
  if (fr.f != 60) return;
  Fx(A(t).centerX, A(t).centerY - 5, EffectConfusionSmoke);
  Sound(34);
  if (!MemberUp(t) || Evades(t, 4.0)) return;
  Counter(t, StatusConfusion) = 1;
  if (PartyTurnGauges[t] < TurnGaugeFull) return;
  MemberCmdState[t] = StateAttackReady;
  SetActorState(t, StateAttackReady);
  for (QueueEntry& q : ActionQueue) {
    if (q.side != SideParty || q.actor != t) continue;
    q.action = ActionConfusedAttack;
    q.target = PickRandomLivingMember();
  }
  CloseMemberMenu(t);
}

// Ice shots fly every frame from 60 to 89. At 90 a 10.0 evasion roll decides whether attack is
// lowered, or an attack up is cancelled.
void SkillFreeze(const EnemySkillFrame& fr) {
  const int t = fr.t;
  if (fr.f == 60) Sound(30);
  if (fr.f >= 60 && fr.f <= 89) {
    Fx(A(t).centerX - 200, A(t).centerY - 10, EffectIceShot);
    if (fr.f % 5 == 0) Sound(36);
  }
  if (fr.f == 90 && MemberUp(t) && !Evades(t, 10.0)) RaiseOrCancel(t, StatusAttackUp, StatusAttackDown);
}

// No evasion: every standing member is silenced at 130.
void SkillFullSeal(const EnemySkillFrame& fr) {
  if (fr.f == 60) {
    Fx(CameraX, CameraY, EffectDarkness);
    Sound(31);
  }
  if (fr.f == 80) {
    ForEveryMember([](int k) { FxOn(k, 24); });
    Sound(16);
  }
  if (fr.f == 100) Sound(34);
  if (fr.f == 130) ForEveryMember([](int k) { Counter(k, StatusSilence) = 1; });
}

// Smoke puffs on even frames 60..78, and the enemy fades by 10 a frame after 60. At 120, if the
// slot still holds an enemy, it is freed and its gauge and queue flag are cleared.
void SkillFlee(const EnemySkillFrame& fr) {
  Actor& a = A(fr.slot);
  if (fr.f >= 60 && fr.f <= 79 && fr.f % 2 == 0) {
    if (fr.f % 6 == 0) Sound(34);
    // x drawn before y, one statement each, so the order holds with every compiler.
    const int dx = R(120);
    const int dy = R(120);
    Fx(a.centerX + 60 - dx, a.centerY + 60 - dy, EffectSmoke);
  }
  if (fr.f > 60) a.alpha -= 10;
  if (fr.f >= 120 && a.kind == ActorKind::Enemy) {
    // It leaves without its experience or money.
    ResetActor(fr.slot);
    VictoryTimer = 0;
    EnemyQueued[fr.e] = 0;
    EnemyTurnGauges[fr.e] = 0;
  }
}

// Each member at 150 + 3k dodges on R(2) == 0. Otherwise it takes 420 − R(40) and has its attack
// lowered, or an attack up cancelled.
void SkillNiskarel(const EnemySkillFrame& fr) {
  if (fr.f == 60) {
    Sound(30);
    FxOn(fr.slot, 50, 0, 1);
  }
  ForEachMemberAt(fr.f, 150, 3, [](int k) {
    if (R(2) == 0) {
      Sound(8);
      FxOn(k, 25);
      return;
    }
    Sound(7);
    Fixed(k, 420 - R(40));
    RaiseOrCancel(k, StatusAttackUp, StatusAttackDown);
  });
}

// Each member at 110 + 5k takes 210 − R(20), and is silenced on R(2) == 0.
void SkillCurse(const EnemySkillFrame& fr) {
  if (fr.f == 60) {
    Sound(31);
    ForEveryMember([](int k) { FxOn(k, 24); });
    Sound(16);
  }
  if (fr.f == 80) Sound(34);
  ForEachMemberAt(fr.f, 110, 5, [](int k) {
    Sound(7);
    Fixed(k, 210 - R(20));
    if (R(2) == 0) Counter(k, StatusSilence) = 1;
  });
}

// A fixed 1000 lands on fr.t at 70. A member already at 0 HP is passed over by
// ApplyEnemyHitToMember.
void SkillGiantPunch(const EnemySkillFrame& fr) {
  const Actor& t = A(fr.t);
  if (fr.f == 60) {
    Sound(17);
    Fx(t.centerX - 300, t.centerY, EffectGiantPunch);
    Fx(t.centerX - 300, t.centerY, EffectShardFan);
  }
  if (fr.f == 70) {
    Sound(7);
    Fixed(fr.t, 1000);
  }
}

constexpr std::array<std::array<float, 2>, 4> DollOffsets = {
    {{-100, -60}, {-100, 60}, {-70, -120}, {-70, 120}}};

// Doll i appears at 60 + 30i and picks a living member into EnemySkillPicks[i]. It strikes 60
// frames later (120..210), missing if the pick is down or R(19) is 9. The miss mark shows only for
// a pick inside the party.
void SkillDollStream(const EnemySkillFrame& fr) {
  const Actor& a = A(fr.slot);
  for (int i = 0; i < 4; ++i) {
    if (fr.f != 60 + 30 * i) continue;
    EnemySkillPicks[i] = PickRandomLivingMember();
    Sound(40);
    const float x = a.centerX + DollOffsets[i][0];
    const float y = a.centerY + DollOffsets[i][1];
    Fx(x, y, EffectSparkleBurst);
    Fx(x, y, EffectDollStream, 0, i < 2 ? 0 : 1, EnemySkillPicks[i]);
  }
  if (fr.f >= 120 && fr.f <= 210 && (fr.f - 120) % 30 == 0) {
    const int k = EnemySkillPicks[(fr.f - 120) / 30];
    if (MemberUp(k) && R(19) != 9) {
      Computed(k);
      Sound(7);
    } else if (k >= 0 && k < PartySize()) {
      EvadeMark(k);
    }
  }
}

// Each standing enemy heals 2100 − R(200) at 60 + 4e.
void SkillGrandHeal(const EnemySkillFrame& fr) {
  ForEachEnemyAt(fr.f, 60, 4, [](int s) { HealEnemy(s, 2100 - R(200)); });
}

// At 120 the member takes 315 − R(300), and is confused only if it survives.
void SkillTemptation(const EnemySkillFrame& fr) {
  const int t = fr.t;
  if (fr.f == 60) {
    Sound(22);
    Fx(A(t).centerX - 130, A(t).centerY - 10, EffectFerzoShot);
  }
  if (fr.f == 120 && MemberUp(t)) {
    Sound(7);
    Fixed(t, 315 - R(300));
    if (GetPartyMemberHp(t) > 0) Counter(t, StatusConfusion) = 1;
  }
}

// Each member at 120 + 5k takes a fixed 50, and is poisoned if it is still alive and its record is
// not already poisoned.
void SkillPoisonShot(const EnemySkillFrame& fr) {
  if (fr.f == 60 || fr.f == 70 || fr.f == 80) FxOn(fr.slot, 123);
  if (fr.f >= 60 && fr.f <= 119 && fr.f % 5 == 0) Sound(17);
  ForEachMemberAt(fr.f, 120, 5, [](int k) {
    Fixed(k, 50);
    MemberRecord m = CurrentRecord().Member(GetPartyMember(k));
    if (m.poisoned() == 0 && GetPartyMemberHp(k) > 0) {
      Counter(k, StatusPoison) = 1;
      m.poisoned() = 1;
    }
    Sound(7);
  });
}

constexpr std::array<std::array<float, 2>, 2> CompanionPlaces = {{{450, 230}, {400, 410}}};

// For the first two enemy slots whose life is 0, a circle shows at 60 + 6i and a random type 35 +
// R(6) spawns at 120 + 6i with an empty gauge. ChooseFloor24Boss picks this skill when either slot
// is empty.
void SkillIllusionSummon(const EnemySkillFrame& fr) {
  for (int i = 0; i < 2; ++i) {
    const int slot = FirstEnemySlot + i;
    const bool free = ActorTable[slot].life == 0;
    if (fr.f == 60 + 6 * i && free) {
      Fx(CompanionPlaces[i][0], CompanionPlaces[i][1], EffectSummoningCircle);
      Sound(21);
    }
    if (fr.f == 120 + 6 * i && free) {
      const int type = 35 + R(6);
      if (SpawnActor(slot, ActorKind::Enemy, CompanionPlaces[i][0], CompanionPlaces[i][1], type, 0, 0, 0, 0,
                     1) != slot) {
        continue;
      }
      BattleEnemyTypes[i] = type;
      EnemyQueued[i] = 0;
      EnemyTurnGauges[i] = 0;
      Sound(17);
    }
  }
}

}  // namespace

// Runs one frame of skill id and returns that skill's length in frames, which is the same on every
// frame. Ids with no case give -1.
int RunEnemySkill(int id, const EnemySkillFrame& fr) {
  switch (id) {
    case 1: SkillHeal(fr, 310, 20); return 140;
    case 2: SkillHeal(fr, 615, 30); return 140;
    case 4: SkillSkullTrap(fr); return 220;
    case 5: SkillTriangle(fr); return 140;
    case 6: SkillRain(fr); return 299;
    case 7: SkillYoyo(fr); return 200;
    case 10: SkillSpear(fr); return 200;
    case 11: SkillGroupAttack(fr, 49, 120, 20); return 200;
    case 12: SkillBlizzard(fr); return 250;
    case 13: SkillFlame(fr, 1, 7, 105, 10); return 190;
    case 14: SkillFlame(fr, 2, 5, 210, 20); return 190;
    case 15: SkillQuartet(fr); return 360;
    case 16: SkillThunder(fr); return 200;
    case 17: SkillGroupAttack(fr, 74, 210, 20); return 200;
    case 20: SkillPoisonPowder(fr); return 140;
    case 22: SkillSeal(fr); return 150;
    case 23: SkillWeaken(fr); return 120;
    case 24: SkillLullaby(fr); return 180;
    case 25: SkillHaste(fr); return 140;
    case 26: SkillHarden(fr); return 160;
    case 27: SkillDarkCloud(fr); return 80;
    case 28: SkillBlindCloud(fr); return 80;
    case 30: SkillMagicSong(fr); return 180;
    case 32: SkillConfuse(fr); return 140;
    case 34: SkillFreeze(fr); return 140;
    case 35: SkillFullSeal(fr); return 170;
    case 36: SkillFlee(fr); return 120;
    case 38: SkillNiskarel(fr); return 250;
    case 39: SkillCurse(fr); return 150;
    case 40: SkillGiantPunch(fr); return 110;
    case 41: SkillDollStream(fr); return 240;
    case 42: SkillGrandHeal(fr); return 180;
    case 43: SkillTemptation(fr); return 180;
    case 44: SkillPoisonShot(fr); return 200;
    case 45: SkillIllusionSummon(fr); return 180;
    default: return -1;
  }
}
