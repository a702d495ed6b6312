// The party member's battle state machine: one named function per state.
#pragma once

// Every frame for each live actor of kind Player, with its own state, character and slot.
void UpdateBattleMemberActor(int state, int character, int slot);

// Shared by the states: the end of an action, rows, effects on actors.
void EndMemberAction(int slot, bool attackOrItem);
void SetMemberRow(int slot, int row);
void MoveActorCentreTo(int slot, float x, float y);
int SpawnEffectAt(float x, float y, int effect, int p1, int p2, int p3);
int SpawnEffectOnActor(int slot, int effect, int p1, int p2, int p3);

// The states that act, in member_actions.cpp.
void RunMemberAttack(int character, int slot);
void RunMemberConfusedAttack(int character, int slot);
void RunMemberSkill(int character, int slot);
void RunMemberItemUse(int character, int slot);
