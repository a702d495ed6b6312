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
