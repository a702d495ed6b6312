// The party member's battle states that only move and pose: run-ins, waiting poses, the
// hit reaction, the knock-out, the victory pose and the run-away. The states that act
// are in member_actions.cpp.
#include "battle/member_states.h"

#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "platform/platform.h"

namespace {

constexpr int SmokeEffect = 27;

// Rows of the characters' animation tables.
enum MemberRow : int {
  RowStand = 0,
  RowAttackReady = 1,
  RowRun = 4,
  RowHit = 5,
  RowDefend = 6,
  RowDown = 7,
  RowVictory = 8,
  RowCastReady = 9,
  RowCast = 10,
  RowAltPose = 11,
  RowDash = 12,
};

// Snaps only the horizontal position to the slot's home x and rebuilds the 40-pixel-wide box
// around it. The centre's y and the box's top and bottom stay as they were.
void ArriveAtHomeX(int slot) {
  Actor& a = ActorTable[slot];
  const float homeX = HomePos[slot][0];
  a.centerX = homeX;
  a.boxLeft = homeX - 20;
  a.boxRight = homeX + 20;
}

void FinishRunIn(int slot) { SetActorState(slot, StateIdle); }

// Frame 0 starts the run row with a leftward speed; every caller passes a negative one. From frame
// 1 on, the first frame that finds the centre left of home stops the member, snaps it back to home
// x and goes idle, so any overshoot of up to one step is undone.
void RunInRunning(int slot, float speed) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 0) {
    SetMemberRow(slot, RowRun);
    a.velocityX = speed;
  } else if (a.stateFrame > 0 && a.centerX < HomePos[slot][0]) {
    a.velocityX = 0;
    ArriveAtHomeX(slot);
    FinishRunIn(slot);
  }
}

// Starts at speed -50 and scales the speed by 0.9 every frame from frame 1. It stops and snaps to
// home x at frame 37 and goes idle at 47. Arrival is by frame count, not by position, so the snap
// sets home x however far the slowing dash went.
void RunInDashing(int slot, int row) {
  Actor& a = ActorTable[slot];
  const int f = a.stateFrame;
  if (f == 0) {
    SetMemberRow(slot, row);
    a.velocityX = -50;
  }
  if (f > 0) ScaleActorVelocity(slot, 0.9);
  if (f == 37) {
    a.velocityX = 0;
    ArriveAtHomeX(slot);
  }
  if (f == 47) FinishRunIn(slot);
}

// Fades the member in from alpha 0. On every even frame from 0 to 38 a puff appears at a random
// angle and a random distance of up to 50 from the centre. Frame 60 ends the run-in.
void RunInFromSmoke(int slot) {
  Actor& a = ActorTable[slot];
  const int f = a.stateFrame;
  if (f == 0) {
    SetMemberRow(slot, RowCastReady);
    a.alpha = 0;
  }
  if (f >= 0 && f < 40 && f % 2 == 0) {
    const int r = RandomUpTo(50);
    const int deg = RandomUpTo(359);
    SpawnEffectAt(a.centerX + r * CosTable[deg], a.centerY + r * SinTable[deg], SmokeEffect, 0, 0, 0);
  }
  // Nine steps of 20 reach only 180, so frame 40 sets the full 255 directly.
  if (f >= 31 && f <= 39) a.alpha += 20;
  if (f == 40) a.alpha = 255;
  if (f == 60) FinishRunIn(slot);
}

// Lies in the down row for 40 frames, then leaps up and to the left under gravity 1.8. At frame 50
// it is placed exactly on its home point with a 40 by 70 box and all motion cleared, wherever the
// leap had got to.
void RunInLeaping(int slot) {
  Actor& a = ActorTable[slot];
  const int f = a.stateFrame;
  if (f == 0) SetMemberRow(slot, RowDown);
  if (f == 40) {
    SetMemberRow(slot, RowRun);
    a.velocityX = -10;
    a.velocityY = -10;
    a.gravity = 1.8f;
  }
  if (f == 50) {
    MoveActorCentreTo(slot, HomePos[slot][0], HomePos[slot][1]);
    a.boxLeft = a.centerX - 20;
    a.boxRight = a.centerX + 20;
    a.boxTop = a.centerY - 35;
    a.boxBottom = a.centerY + 35;
    a.velocityX = a.velocityY = a.gravity = 0;
    FinishRunIn(slot);
  }
}

// Picks each character's entrance by number. Characters 2 and 4 only change poses on a timeline
// and go idle at frame 50 without moving.
void RunMemberRunIn(int character, int slot) {
  const int f = ActorTable[slot].stateFrame;
  switch (character) {
    case 0: RunInRunning(slot, -16); break;
    case 5: RunInRunning(slot, -8); break;
    case 3: RunInDashing(slot, RowDash); break;
    case 7: RunInDashing(slot, RowRun); break;
    case 1: RunInFromSmoke(slot); break;
    case 2:
      if (f == 0) SetMemberRow(slot, RowVictory);
      if (f == 40) SetMemberRow(slot, RowCast);
      if (f == 45) SetMemberRow(slot, RowCastReady);
      if (f == 50) FinishRunIn(slot);
      break;
    case 4:
      if (f == 0) SetMemberRow(slot, RowAltPose);
      if (f == 50) FinishRunIn(slot);
      break;
    case 6: RunInLeaping(slot); break;
    default: break;  // character 8 stands where the battle placed her
  }
}

void PoseAtStart(int slot, int row) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame != 0) return;
  SetMemberRow(slot, row);
  a.facing = 0;
}

// Acts only on the state's first frame, and only when the member is not already standing. The
// alpha reset also leaves no partial fade behind.
void RunMemberIdle(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame != 0 || a.motion == RowStand) return;
  SetMemberRow(slot, RowStand);
  a.alpha = 255;
}

// At frame 40 the member goes back to the state recorded in MemberCmdState[slot], facing forward.
void RunMemberHit(int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame == 0) {
    // A defending member keeps its guard pose.
    if (MemberCmdState[slot] != StateDefend) SetMemberRow(slot, RowHit);
    a.facing = 0;
  }
  if (a.stateFrame == 40) {
    SetActorState(slot, MemberCmdState[slot]);
    a.facing = 0;
  }
}

// Character 5 bobs with a vertical speed that follows a sine at 3 degrees per frame, one full
// swing every 120 frames. Character 7 hops: each time it reaches or passes its home y, it is set
// back on it and launched at -4 under gravity 0.2. A negative frame does nothing.
void RunMemberVictory(int character, int slot) {
  Actor& a = ActorTable[slot];
  PoseAtStart(slot, RowVictory);
  if (a.stateFrame < 0) return;
  if (character == 5) {
    a.velocityY = static_cast<float>(-0.5 * SinTable[(3 * a.stateFrame) % 360]);
  } else if (character == 7 && a.centerY >= HomePos[slot][1]) {
    MoveActorCentreTo(slot, a.centerX, HomePos[slot][1]);
    a.velocityY = -4;
    a.gravity = 0.2f;
  }
}

// Acts only on the first frame. Character 6 turns away in the standing row, characters 1 and 3 in
// the alternate pose and the rest in the run row. No speed is set here.
void RunMemberRunAway(int character, int slot) {
  Actor& a = ActorTable[slot];
  if (a.stateFrame != 0) return;
  int row = RowRun;
  if (character == 6) row = RowStand;
  if (character == 1 || character == 3) row = RowAltPose;
  SetMemberRow(slot, row);
  a.facing = 1;
}

}  // namespace

// A row with no frames in the character's animation table is refused with a debug line, and the
// current motion is kept instead of passing the row to SetActorMotion.
void SetMemberRow(int slot, int row) {
  const Actor& a = ActorTable[slot];
  if (AnimFrameCount(a.kind, a.number, row) <= 0) {
    PrintDebugText("Character %d has no animation row %d\n", a.number, row);
    return;
  }
  SetActorMotion(slot, row);
}

// Shifts the centre and the whole box by the same offset, so the box keeps its size and its place
// around the centre.
void MoveActorCentreTo(int slot, float x, float y) {
  Actor& a = ActorTable[slot];
  const float dx = x - a.centerX;
  const float dy = y - a.centerY;
  a.centerX += dx;
  a.boxLeft += dx;
  a.boxRight += dx;
  a.centerY += dy;
  a.boxTop += dy;
  a.boxBottom += dy;
}

int SpawnEffectAt(float x, float y, int effect, int p1, int p2, int p3) {
  return SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, effect, 0, p1, p2, p3, 1);
}

// Returns -1 for a slot that is not an actor slot; otherwise it returns what SpawnActor gives.
int SpawnEffectOnActor(int slot, int effect, int p1, int p2, int p3) {
  if (!IsActorSlot(slot)) return -1;
  return SpawnEffectAt(ActorTable[slot].centerX, ActorTable[slot].centerY, effect, p1, p2, p3);
}

// Clears all motion, returns both the actor state and the recorded command state to idle, and
// unqueues the member. The gauge is emptied unless this was an attack or item and ActionQueue[1]
// is live with the head's side, actor and target.
void EndMemberAction(int slot, bool attackOrItem) {
  Actor& a = ActorTable[slot];
  a.velocityX = a.velocityY = a.gravity = 0;
  SetActorState(slot, StateIdle);
  MemberCmdState[slot] = StateIdle;
  a.facing = 0;
  MemberQueued[slot] = 0;
  // The second half of a double action follows at once, on a full gauge.
  const QueueEntry& head = ActionQueue[0];
  const QueueEntry& next = ActionQueue[1];
  const bool secondHalf = attackOrItem && next.state == QueueEntryState::Live && next.side == head.side &&
                          next.actor == head.actor && next.target == head.target;
  if (!secondHalf) PartyTurnGauges[slot] = 0;
}

// Slots outside the battle places are ignored. States not listed, including unknown values, do
// nothing.
void UpdateBattleMemberActor(int state, int character, int slot) {
  if (slot < 0 || slot >= BattlePlaces) return;
  // The field player is driven by the field's own movement code, which has set its row
  // for the frame by the time the pool runs this routine.
  if (CurrentScene != SceneBattle) return;
  switch (state) {
    case StateRunIn: RunMemberRunIn(character, slot); break;
    case StateIdle: RunMemberIdle(slot); break;
    // The waiting states set their row on their first frame only and then hold it.
    case StateAttackReady: PoseAtStart(slot, RowAttackReady); break;
    case StateAttack: RunMemberAttack(character, slot); break;
    case StateHit: RunMemberHit(slot); break;
    case StateCastReady: PoseAtStart(slot, RowCastReady); break;
    case StateSkill: RunMemberSkill(character, slot); break;
    case StateItemUse: RunMemberItemUse(character, slot); break;
    case StateDefend: PoseAtStart(slot, RowDefend); break;
    case StateVictory: RunMemberVictory(character, slot); break;
    case StateKnockedOut: PoseAtStart(slot, RowDown); break;
    case StateRunAway: RunMemberRunAway(character, slot); break;
    case StateConfusedAttack: RunMemberConfusedAttack(character, slot); break;
    default: break;
  }
}
