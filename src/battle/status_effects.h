// The statuses that act on their own every battle frame: poison, regeneration, the
// durations of sleep, slow and confusion, and their marks.
#pragma once

void UpdateStatusEffects();
