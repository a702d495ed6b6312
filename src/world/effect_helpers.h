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
