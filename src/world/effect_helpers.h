// Small operations the effect routines share.
#pragma once

#include "core/actor.h"

// Spawns an effect (kind Effect, motion 0) at (x, y) with the given mode and parameters,
// searching from firstSlot (never below slot 20). Returns the slot, or -1 when dropped.
int SpawnEffect(float x, float y, int number, int mode, int param2 = 0, int param3 = 0,
                int firstSlot = FirstEffectSlot);

// The record of a slot that comes from data (an owner or target slot); slots outside the
// pool read as a free, zeroed record, so nothing reaches past the table.
const Actor& ActorAt(int slot);

// Sine and cosine of whole degrees, any integer taken modulo 360.
float SinDeg(int degrees);
float CosDeg(int degrees);

// The field player's depth rule for standing objects: drawn in front (layer 0) when lower
// on the screen than the player, else behind (layer -1).
void ApplyDepthRule(Actor& a);

// A velocity multiplied in single precision, as every effect damps its movement.
void DampVelocity(Actor& a, float factor);

// A random whole-degree turn for an effect's picture.
double RandomImageAngle();

// One step of an effect that fades as it grows (or shrinks, for a negative step); true
// once it has faded out (alpha below 10), when the caller frees it.
bool FadeAndGrow(Actor& a, int alphaStep, double scaleStep);

// One step of a particle that slows down and shrinks; true once its scale is below
// `gone`, when the caller frees it.
bool DampAndShrink(Actor& a, float velocityFactor, double scaleStep, double gone);

// The four-frame blink of marks and sparkles: `on` for the first two frames of every
// four of the actor's age, `off` for the other two.
void BlinkAlpha(Actor& a, int on, int off);

// Spawns an effect at r pixels from (cx, cy) in a whole-degree direction; the slot or -1.
int SpawnOnCircle(float cx, float cy, float r, int degrees, int number, int mode, int param2 = 0,
                  int param3 = 0);

// ---- the battle's attack shows: fades, growth, flickers and spawn points ----

// Alpha down by `step`; the actor frees itself once it falls below 10. True when freed.
bool FadeAway(int slot, int step);
// Scale up by `step` while it is still below full size.
void GrowToFull(Actor& a, double step);
// Alpha swaps between two values every update: `low` when it is `high`, else `high`.
void FlickerAlpha(Actor& a, int high, int low);
// A child of `number` at the centre of the actor in `slot`.
int SpawnAtCentre(int slot, int number, int mode, int param2 = 0, int param3 = 0);
// A point of the view drawn at random, x before y.
void RandomViewPoint(float& x, float& y);

// Gusts and grains that sweep across the view from one side: the dust storm blows them
// rightwards from the left edge, the icy onslaught leftwards from the right edge.
struct StormSide {
  float edgeX;          // spawn x, relative to the camera
  float gustVelocityX;  // the gusts' crossing speed, signed
  int grainDirection;   // the grains fly within 180 degrees from here
  int blendMode;        // of gusts and grains
};
void UpdateStormEffect(int slot, int imageSet, const StormSide& side);

// Velocity and scale both times 0.9; the actor frees itself below a tenth of its size.
void ShrinkAndDamp(int slot);
