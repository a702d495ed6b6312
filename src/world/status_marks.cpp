// Signs over a battler that a status has taken hold, is in force or has ended, and the
// notices of a stat change. They only show: the status code and the skill scripts decide
// when to spawn them, and none of them reads or changes a status counter.
#include <array>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// A stat-change notice fades in while it grows, holds or not, and fades out.
struct NoticeLook {
  int number;
  int imageSet;
  int firstAlpha;
  double firstScale;
  int tintGB;     // green and blue tint; 255 untinted
  int alphaRise;  // per frame up to and including riseUntil
  int riseUntil;
  int alphaFall;     // per frame after riseUntil
  double scaleStep;  // per frame, all its life
};
constexpr std::array<NoticeLook, 3> NoticeLooks{{
    {EffectDefenceUpNotice, 148, 0, 1.0, 255, 10, 20, 10, 0},
    {EffectDefenceDownNotice, 148, 0, 1.0, 96, 20, 10, 20, 0},  // reddish
    {EffectSpeedUpNotice, 125, 128, 0, 255, 0, 10, 20, 0.1},
}};

const NoticeLook* NoticeLookOf(int number) {
  for (const NoticeLook& n : NoticeLooks) {
    if (n.number == number) return &n;
  }
  return nullptr;
}

// Arrows of the stat-down mark: three in a row above the mark.
constexpr std::array<int, 3> ArrowOffsets{20, 0, -20};

// A falling spark stops once it is past a line and shrinks away there; true once gone.
bool LandAndShrink(Actor& a, float landingY) {
  if (a.centerY > landingY) {
    a.velocityY = 0;
    a.scale *= 0.9;
  }
  return a.scale < 0.1;
}

// The single-precision right angle and half of it that turn the paralysis pieces.
constexpr double QuarterTurn = 1.5707963705062866;
constexpr double EighthTurn = 0.7853981852531433;

}  // namespace

// ---- ailment marks ----

void UpdatePoisonMarkEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  if (age == 0) {
    a.scale = 0;
    SetEffectAnimation(slot, 136);
    a.alpha = 192;
  }
  a.velocityY = -5;
  // Swells to about 0.72 at age 18 and shrinks away by age 26.
  a.scale += SinDeg(10 * age) * 0.007 * age;
  if (age >= 4 && a.scale < 0.01) ResetActor(slot);
}

void UpdateParalysisMarkEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  BlinkAlpha(a, 32, 255);
  switch (a.param1) {
    case 0: {
      constexpr std::array<int, 4> Corners{45, 135, 225, 315};
      for (int i = 0; i < 4; ++i) {
        // The upper pair sits a little higher, over the head.
        const float lift = i >= 2 ? 20.0f : 0.0f;
        SpawnOnCircle(a.centerX, a.centerY - lift, 40, Corners[i], EffectParalysisMark, i + 1);
      }
      ResetActor(slot);
      break;
    }
    case 1:
    case 2:
    case 3:
    case 4:
      if (age == 1) {
        SetEffectAnimation(slot, 137);
        a.angle = (a.param1 - 1) * QuarterTurn + EighthTurn;
      }
      if (age >= 10) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateSealMarkEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 0) SetEffectAnimation(slot, 138);
  BlinkAlpha(a, 255, 32);
  if (a.stateFrame > 9) ResetActor(slot);
}

// The mark keeps sending arrows for as long as it lives: until it is culled or the pool
// is emptied.
void UpdateStatDownMarkEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.stateFrame % 30 == 0) {
        for (const int dx : ArrowOffsets) SpawnEffect(a.centerX + dx, a.centerY - 40, EffectStatDownMark, 1);
      }
      break;
    case 1:
      if (a.stateFrame == 0) {
        a.scale = 0.5;
        SetEffectAnimation(slot, 139);
      }
      a.blendMode = 2;
      a.scale -= 0.01;
      // The arrows drift with the party leader.
      a.velocityX = ActorTable[0].velocityX;
      a.velocityY = 2;
      if (a.scale < 0.1) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateSpeedUpEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      if (age == 0 || age == 8 || age == 16) SpawnAtCentre(slot, EffectSpeedUpStreaks, 1, a.param2);
      if (age > 30) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 63);
        a.facing = a.param2;
        a.velocityX = static_cast<float>((2 * a.param2 - 1) * 30);
      }
      if (age <= 3) {
        SpawnAtCentre(slot, EffectSparklePair, 0, 0);
      } else {
        a.alpha -= 20;
        a.velocityX = 0;
      }
      if (a.alpha <= 9) ResetActor(slot);
      break;
    default: break;
  }
}

// Defence up (44), defence down (86) and speed up (45).
void UpdateStatChangeNotice(int slot) {
  Actor& a = ActorTable[slot];
  const NoticeLook* look = NoticeLookOf(a.number);
  if (!look) return;
  const int age = a.stateFrame;
  if (a.motion == 0) {
    SetEffectAnimation(slot, look->imageSet);
    a.alpha = look->firstAlpha;
    a.scale = look->firstScale;
    a.tintG = a.tintB = look->tintGB;
  }
  a.scale += look->scaleStep;
  a.alpha += age <= look->riseUntil ? look->alphaRise : -look->alphaFall;
  if (age > 10 && a.alpha < 10) ResetActor(slot);
}

// ---- status marks ----

void UpdateSleepingMarkEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 179);
    SetActorVelocityByAngle(230, slot, 2);  // up and to the left
    if (a.param1 == 1) a.scale = 0.5;
  }
  if (a.stateFrame > 30) ResetActor(slot);
}

// Hangs over a blinded party member (place param2) and follows it sideways until the
// member falls; the battle's end empties the pool otherwise.
void UpdateBlindMarkEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) SetEffectAnimation(slot, 187);
  a.velocityY = 0.1f * SinDeg(2 * a.stateFrame);
  // An empty place reads as a member with no hit points, so the mark goes with it.
  if (GetPartyMemberHp(a.param2) <= 0) {
    ResetActor(slot);
    return;
  }
  const float x = ActorAt(a.param2).centerX;
  a.centerX = a.boxLeft = a.boxRight = x;
}

void UpdateSleepEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      if (age < 30 && age % 3 == 0) {
        const int d = RandomUpTo(359);
        const int r = RandomUpTo(64);
        SpawnOnCircle(a.centerX, a.centerY, static_cast<float>(r), d, EffectSleepCloud, 1);
        const int m = RandomUpTo(128);
        const int t = RandomUpTo(10);
        SpawnEffect(a.centerX - m + 64, a.centerY - 64 - t, EffectSleepCloud, 2, 0, slot);
      }
      if (age > 120) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 190);
        a.scale = 1 - 0.1 * RandomUpTo(5);
      }
      a.angle += 0.2;
      a.scale *= 0.9;
      if (a.scale < 0.1) ResetActor(slot);
      break;
    case 2:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 21);
        a.tintG = 64;  // magenta
        a.velocityY = static_cast<float>(2 + RandomUpTo(2));
        a.scale = 1 - 0.1 * RandomUpTo(3);
      }
      // Falls until well below the cloud, then stops and shrinks away.
      if (LandAndShrink(a, ActorAt(a.param3).centerY + 50)) ResetActor(slot);
      break;
    default: break;
  }
}

// Nine marks from the upper left to the upper right of a circle over the confused
// fighter, one every fourth frame: a mark that travels over the head.
void UpdateConfusionEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      if (age % 4 == 1) {
        SpawnOnCircle(a.centerX, a.centerY, 60, 210 + 15 * a.param2, EffectConfusionArc, 1);
        a.param2 += 1;
      }
      if (age > 32) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) SetEffectAnimation(slot, 200);
      if (age > 2) ResetActor(slot);
      break;
    default: break;
  }
}

// The power-up aura (69) and its falling twin (70): the aura grows in, pulses, and fades
// while sparks rise from it (or fall onto it).
void UpdatePowerUpEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  const int number = a.number;
  const bool down = number == EffectPowerDownAura;
  switch (a.param1) {
    case 0:
      if (a.motion == 0) {
        a.scale = 0;
        SetEffectAnimation(slot, down ? 189 : 188);
        a.alpha = 0;
      }
      if (age <= 120) {
        if (a.scale < 1) {
          a.alpha += 5;
          a.scale += 0.05;
        } else {
          a.alpha = static_cast<int>(SinDeg(30 * age - 600) * 10 + 100);
        }
      } else {
        a.alpha -= 3;
      }
      if (age % 3 == 0 && age < (down ? 90 : 120)) {
        const int e = RandomUpTo(100);
        const int f = RandomUpTo(10);
        if (down) {
          SpawnEffect(a.centerX + 50 - e, a.centerY - 140 + f, number, 1, 0, slot);
        } else {
          SpawnEffect(a.centerX + 50 - e, a.centerY - 10 + f, number, 1);
        }
      }
      if (age > 120 && a.alpha < 10) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 21);
        if (down) a.tintR = a.tintG = 0;  // blue
        a.velocityY = static_cast<float>(down ? 2 + RandomUpTo(2) : -1 - RandomUpTo(2));
        a.scale = 1 - 0.1 * RandomUpTo(3);
      }
      if (!down) {
        if (age > 60) ResetActor(slot);
        break;
      }
      if (LandAndShrink(a, ActorAt(a.param3).centerY - 10)) ResetActor(slot);
      break;
    default: break;
  }
}

// Attack up (87) and its blue, slower twin, attack down (88): seven pairs of flecks
// pulled upwards, one of each pair blended and one added.
void UpdatePowerUpNotice(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  const int number = a.number;
  const bool down = number == EffectAttackDownNotice;
  switch (a.param1) {
    case 0:
      SpawnAtCentre(slot, number, 1, 1);
      SpawnAtCentre(slot, number, 1, 2);
      if (age >= 6) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetActorVelocityByAngle(320 + RandomUpTo(30), slot, down ? 5.0f : 10.0f);
        SetEffectAnimation(slot, 33);
        a.angle = RandomImageAngle();
        a.blendMode = a.param2;
        a.scale = 1.2 + 0.1 * RandomUpTo(3);
        a.gravity = -0.1f;
        if (down) a.tintR = a.tintG = 0;
      }
      if (age > 5) DampVelocity(a, 0.9f);
      if (FadeOutBy(a, 10)) ResetActor(slot);
      break;
    default: break;
  }
}

void UpdateSlowEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.stateFrame == 0) SpawnAtCentre(slot, EffectSlowStreak, 1, a.param2);
      if (a.stateFrame > 30) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 63);
        a.facing = a.param2;
        a.blendMode = 3;
        a.velocityX = static_cast<float>((2 * a.param2 - 1) * 20);
      }
      a.alpha -= 4;
      DampVelocity(a, 0.8f);
      if (a.alpha < 10) ResetActor(slot);
      break;
    default: break;
  }
}
