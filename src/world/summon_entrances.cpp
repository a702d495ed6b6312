// The summons' entrances and their shows. Every entrance is one large figure that fades
// in among sparkles, puts on its own show and fades out; they differ only in the table
// below and in the show. They run their own course: the summon's script times its work
// on hit points and statuses to the same ages.
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "platform/platform.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// How the figure moves over its first frames; ApplyStartMove ends every move at age 10.
enum class StartMove { None, Rise, SlideLeft, SlideLeftSwaying, TurnRight };

// What sets one entrance apart besides its show: the image set given on the first frame, the start
// move, and the age after which the figure fades by 15 per frame.
struct EntranceSpec {
  int imageSet;
  StartMove start;
  int fadeAge;  // the figure fades out after this age
};

// By entrance, in the order of the summons.
EntranceSpec EntranceOf(int number) {
  // A number outside the eight gets image set 0, no move and fade age 0, so such a figure starts
  // fading once past age 0.
  switch (number) {
    case EffectFirstSummon: return {221, StartMove::None, 179};
    case EffectSecondSummon: return {222, StartMove::Rise, 239};
    case EffectThirdSummon: return {223, StartMove::None, 179};
    case EffectFourthSummon: return {224, StartMove::None, 179};
    case EffectFifthSummon: return {225, StartMove::SlideLeftSwaying, 149};
    case EffectSixthSummon: return {226, StartMove::SlideLeft, 179};
    case EffectSeventhSummon: return {228, StartMove::TurnRight, 179};
    case EffectEighthSummon: return {229, StartMove::Rise, 179};
    default: return {0, StartMove::None, 0};
  }
}

// Runs every frame: first holds only while motion is still 0, and every move acts at age 10. Rise
// climbs by 2 per frame until then, and TurnRight only flips facing to 1 at that age.
void ApplyStartMove(Actor& a, StartMove move) {
  const bool first = a.motion == 0;
  const bool stop = a.stateFrame == 10;
  switch (move) {
    case StartMove::None: break;
    case StartMove::Rise:
      if (first) a.velocityY = -2;
      if (stop) a.velocityY = 0;
      break;
    // The swaying slide sets its vertical speed from sin(4·age) on every frame, even after age 10,
    // so it keeps swaying once the slide has stopped; it then falls through to get the leftward
    // slide too.
    case StartMove::SlideLeftSwaying: a.velocityY = -SinDeg(4 * a.stateFrame); [[fallthrough]];
    case StartMove::SlideLeft:
      if (first) a.velocityX = -20;
      if (stop) a.velocityX = 0;
      break;
    case StartMove::TurnRight:
      if (stop) a.facing = 1;
      break;
  }
}

// RandomViewPoint fills in x and y; param2 is passed on to the spawned effect and is 0 unless
// given.
void SpawnAtRandomViewPoint(int number, int mode, int param2 = 0) {
  float x = 0, y = 0;
  RandomViewPoint(x, y);
  SpawnEffect(x, y, number, mode, param2);
}

// The show, chosen by entrance number and run every frame. Each begins at age 60, after the
// fade-in (alpha 250 by age 9) and the sparkle puffs (ages 0 to 19) are over.
void RunEntranceShow(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.number) {
    case EffectFirstSummon:
      if (age == 60) SpawnAtRandomViewPoint(EffectDarkness, 0, 1);
      // Ages 60 to 179 are 120 frames with three smoke puffs each, 360 in all.
      if (age >= 60 && age <= 179) {
        for (int i = 0; i < 3; ++i) SpawnAtRandomViewPoint(EffectSmoke, 0);
      }
      break;
    case EffectSecondSummon:
      // Ages 60, 70, … 140 give nine pillars at one fixed x off the camera, each at y 150 plus a
      // random offset of up to 400.
      if (age >= 60 && age <= 140 && age % 10 == 0) {
        const int r = RandomUpTo(400);
        SpawnEffect(CameraX + 1240, CameraY + 150 + static_cast<float>(r), EffectPillarOfLight, 0);
      }
      break;
    case EffectThirdSummon:
      if (age == 60) SpawnEffect(a.centerX, a.centerY + 10, EffectThirdEye, 0);
      break;
    case EffectFourthSummon:
      if (age >= 60 && age <= 179) {
        for (int i = 0; i < 3; ++i) SpawnAtRandomViewPoint(EffectRegenerationSparkle, 0);
      }
      break;
    case EffectFifthSummon:
      // Sixty frames of two petals, 120 petals in all, every one from the same point off the
      // camera origin; each petal picks its own direction and speed.
      if (age >= 60 && age <= 119) {
        for (int i = 0; i < 2; ++i) SpawnEffect(CameraX + 1300, CameraY - 20, EffectCherryPetal, 0);
      }
      break;
    case EffectSixthSummon:
      if (age == 60) SpawnEffect(CameraX, CameraY, EffectIcyOnslaught, 0);
      break;
    case EffectSeventhSummon:
      // Eight capsules one by one on a circle, from 0 degrees on in steps of 45.
      if (age >= 60 && age <= 102 && age % 6 == 0) {
        // k counts the capsules already placed, so param2 must be 0 when the show starts. Ages 60,
        // 66, … 102 give eight, with k running from 0 to 7 at radius 200.
        const int k = a.param2;
        SpawnEffect(a.centerX + 200 * CosDeg(45 * k), a.centerY + 200 * SinDeg(45 * k), EffectCapsule, 0);
        a.param2 += 1;
      }
      break;
    case EffectEighthSummon:
      // Ages 60, 64, … 176 give 30 notes, each from 30 to the left of the figure's centre.
      if (age >= 60 && age <= 179 && age % 4 == 0) SpawnEffect(a.centerX - 30, a.centerY, EffectNote, 0);
      break;
    default: break;
  }
}

// Only mode 0 is handled; any other param1 leaves the actor as it is. Each frame runs the start
// move, then on the first frame sets the image and alpha 0. During ages 0 to 19 it adds two glow
// puffs at random points within radius 200, 40 in all. It then fades in, runs the show, and after
// fadeAge fades by 15 per frame until FadeOutBy reports it done.
void UpdateSummonEntrance(int slot) {
  Actor& a = ActorTable[slot];
  if (a.param1 != 0) return;
  const EntranceSpec spec = EntranceOf(a.number);
  const int age = a.stateFrame;
  const bool first = a.motion == 0;
  ApplyStartMove(a, spec.start);
  if (first) {
    SetEffectAnimation(slot, spec.imageSet);
    a.alpha = 0;
  }
  if (age >= 0 && age <= 19) {
    for (int i = 0; i < 2; ++i) {
      const int r = RandomUpTo(200);
      const int deg = RandomUpTo(359);
      SpawnEffect(a.centerX + CosDeg(deg) * r, a.centerY + SinDeg(deg) * r, EffectGlowPuff, 0);
    }
  }
  // Ten steps of 25 from 0, at ages 0 to 9, leave alpha at 250.
  if (age < 10) a.alpha += 25;
  RunEntranceShow(slot);
  if (age > spec.fadeAge && FadeOutBy(a, 15)) ResetActor(slot);
}

}  // namespace

// Each summon's entry point runs the same shared entrance; the actor's number picks its row in
// EntranceOf and its show.
void UpdateSofigaSummonEffect(int slot) { UpdateSummonEntrance(slot); }
void UpdateRuvessaSummonEffect(int slot) { UpdateSummonEntrance(slot); }
void UpdateZefinaSummonEffect(int slot) { UpdateSummonEntrance(slot); }
void UpdateSistersSummonEffect(int slot) { UpdateSummonEntrance(slot); }
void UpdateSorbiHenamSummonEffect(int slot) { UpdateSummonEntrance(slot); }
void UpdateYormiSummonEffect(int slot) { UpdateSummonEntrance(slot); }
void UpdateHortenaSummonEffect(int slot) { UpdateSummonEntrance(slot); }
void UpdateGavoliSummonEffect(int slot) { UpdateSummonEntrance(slot); }

// Moves left at 60 per frame for ten frames while GrowToFull raises its scale in steps of 0.1. At
// age 10 it is placed at the view's middle. It flickers between 255 and 64 until age 29, then
// fades by 5 per frame until done.
void UpdateBealEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  if (a.motion == 0) {
    SetEffectAnimation(slot, 238);
    a.scale = 0;
    a.velocityX = -60;
  }
  GrowToFull(a, 0.1);
  if (age == 10) {
    // Set to the middle of the view whatever its progress; the box stays behind.
    a.velocityX = 0;
    a.centerX = CameraX + ViewWidth / 2;
  }
  if (age < 30) {
    FlickerAlpha(a, 255, 64);
  } else {
    if (FadeOutBy(a, 5)) ResetActor(slot);
  }
}

void UpdateThirdEyeEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 240);
        a.velocityY = -4;
        a.alpha = 0;
      }
      DampVelocity(a, 0.9f);
      if (age >= 45 && age <= 89) SpawnAtRandomViewPoint(EffectThirdEye, 2);
      if (age < 45) a.alpha += 10;  // passes 255; drawn at 255
      if (age == 45) {
        SpawnAtCentre(slot, EffectThirdEye, 1);
        SetEffectAnimation(slot, 239);
        a.velocityY = 0;
        a.alpha = 255;
      }
      if (age > 89 && FadeOutBy(a, 5)) ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 239);
        a.scale = 1;
      }
      a.scale += 0.1;
      if (FadeOutBy(a, 10)) ResetActor(slot);
      break;
    // Scale is never tested here, so only the fade by 10 per frame ends a mode-2 piece.
    case 2:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 157 + RandomUpTo(1));
        a.angle = RandomImageAngle();
      }
      a.scale -= 0.04;
      if (FadeOutBy(a, 10)) ResetActor(slot);
      break;
    default: break;
  }
}

// Grows for ages 0 to 19 and spins from age 20. From age 30 it shrinks by 0.1 per frame; once past
// 30 and below 0.1 in scale, it leaves a ray burst at its centre and is reset.
void UpdateCapsuleEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  if (a.motion == 0) {
    SetEffectAnimation(slot, 237);
    a.scale = 0;
  }
  if (age < 20) GrowToFull(a, 0.1);
  if (age > 19) a.angle -= 0.5;
  if (age >= 30) a.scale -= 0.1;
  if (age > 30 && a.scale < 0.1) {
    SpawnAtCentre(slot, EffectRayBurst, 0, 1);
    ResetActor(slot);
  }
}

// The first frame gives a random direction from 90 upwards, speed, scale, angle, facing and spin
// rate. After that it only turns and drifts, and nothing in this routine resets it.
void UpdateSakuraEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, 172);
    const int direction = 90 + RandomUpTo(89);
    SetActorVelocityByAngle(direction, slot, static_cast<float>(15 + RandomUpTo(10)));
    a.scale = 0.5 + 0.1 * RandomUpTo(5);
    a.angle = RandomImageAngle();
    a.facing = RandomUpTo(1);
    a.param1 = 1 + RandomUpTo(5);  // from now on its spin rate
    a.alpha = 192;
  }
  a.angle += 0.01 * a.param1;
  a.velocityX -= 0.1f;  // it drifts ever more to the left
}

// All the work is done on the first frame: a random direction from 135, speed 20 and a random
// scale. After that the routine returns at once, and it never resets the note.
void UpdateMelodyEffect(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion != 0) return;
  SetEffectAnimation(slot, 236);
  const int direction = 135 + RandomUpTo(90);
  SetActorVelocityByAngle(direction, slot, 20);
  a.scale = 0.5 + 0.1 * RandomUpTo(5);
}
