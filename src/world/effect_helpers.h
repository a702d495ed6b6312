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

// Spawns an effect at r pixels from (cx, cy) in a whole-degree direction; the slot or -1.
int SpawnOnCircle(float cx, float cy, float r, int degrees, int number, int mode, int param2 = 0,
                  int param3 = 0);

// The view the effects play in, in screen pixels.
constexpr int ViewWidth = 1280;
constexpr int ViewHeight = 720;

// A child of `number` at the centre of the actor in `slot`.
int SpawnAtCentre(int slot, int number, int mode, int param2 = 0, int param3 = 0);
// A point of the view drawn at random, x before y.
void RandomViewPoint(float& x, float& y);

// ---- steps that end an effect ----
// Each runs one update's step and returns true once the effect is gone; the caller then
// frees it (ResetActor), so a routine can join its own end conditions to the step's.

// Alpha down by `step`; gone below alpha 10.
[[nodiscard]] bool FadeOutBy(Actor& a, int step);
// Alpha down by `alphaStep` while the scale grows by `scaleStep` (shrinks, if negative);
// gone below alpha 10.
[[nodiscard]] bool FadeOutAndGrow(Actor& a, int alphaStep, double scaleStep);
// Velocity times `velocityFactor`, scale down by `scaleStep`; gone below scale `gone`.
[[nodiscard]] bool DampAndShrinkBy(Actor& a, float velocityFactor, double scaleStep, double gone);
// Velocity times `velocityFactor`, scale times `scaleFactor`; gone below scale `gone`.
[[nodiscard]] bool DampAndShrinkTimes(Actor& a, float velocityFactor, double scaleFactor, double gone);
// An additive copy of its parent's picture that fades where it was left: the image set
// and additive blend on its first update, then FadeOutBy `alphaStep`.
[[nodiscard]] bool FadeOutAfterimage(int slot, int imageSet, int alphaStep);

// Scale up by `step` while it is still below full size.
void GrowToFull(Actor& a, double step);

// ---- alpha that alternates ----

// Swaps on every update: `other` when the alpha is `one`, else `one`.
void FlickerAlpha(Actor& a, int one, int other);
// Follows the age: `first` for `span` updates, then `second` for `span`, over and over
// from age 0.
void BlinkAlpha(Actor& a, int first, int second, int span = 2);
