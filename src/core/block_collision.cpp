/*
 * Stops walking actors at solid collision rectangles by shortening their velocity before it is
 * applied, and records in FloorDamage when the field player's moved probes land on lava or swamp.
 * CollideActorWithBlocks takes two probe points on the box's leading edge for each moving axis. It
 * clips velocityY against every rectangle, then velocityX, each through ClipVelocityAgainstBlocks
 * with a zero value on the other axis. For the player only, it then resets FloorDamage and lets
 * TestSpecialBlockContact set it from the first damaging rectangle a probe enters. That test also
 * reads CurrentFloor and the event flags of the current save record.
 */
#include "core/block_collision.h"

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/save_record.h"
#include "field/floor_state.h"

// Holds the outcome of the latest pass for the player, FloorDamageNone when no damaging rectangle
// was met; passes for other actors leave it unchanged.
std::int32_t FloorDamage = 0;

namespace {

// A negative count reads as empty and a count above the capacity is capped, so the loops stay
// inside the table.
int CollisionCountInTable() {
  if (BlockCollisionCount < 0) return 0;
  return BlockCollisionCount < BlockCollisionCapacity ? BlockCollisionCount : BlockCollisionCapacity;
}

// Inclusive like the rectangles: a probe exactly on an edge is inside.
bool ProbeInside(const BlockCollision& r, float x, float y) {
  return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2;
}

// Any other kind, enemies included, goes through walls unclipped.
bool CollidesWithWalls(const Actor& a) {
  if (a.kind == ActorKind::Player) return true;
  // Encounter symbols only while they wander; chasing ones pass through.
  return a.kind == ActorKind::Effect && a.number == 33 && a.param1 == 0;
}

struct Probe {
  float x, y;
};

// The two probes of one direction of travel, in the order they are tested.
int VerticalProbes(const Actor& a, float vy, Probe out[2]) {
  // Upward probes sit one pixel inside the top edge and downward probes on the bottom edge itself,
  // each inset one pixel from the sides; with no vertical speed there are no probes and nothing is
  // clipped.
  if (vy < 0) {
    out[0] = {a.boxLeft + 1, a.boxTop + 1};
    out[1] = {a.boxRight - 1, a.boxTop + 1};
    return 2;
  }
  if (vy > 0) {
    out[0] = {a.boxLeft + 1, a.boxBottom};
    out[1] = {a.boxRight - 1, a.boxBottom};
    return 2;
  }
  return 0;
}

// Probes sit one pixel inside the leading side and one pixel in from the top and bottom.
int HorizontalProbes(const Actor& a, float vx, Probe out[2]) {
  if (vx < 0) {
    out[0] = {a.boxLeft + 1, a.boxTop + 1};
    out[1] = {a.boxLeft + 1, a.boxBottom - 1};
    return 2;
  }
  if (vx > 0) {
    out[0] = {a.boxRight - 1, a.boxTop + 1};
    out[1] = {a.boxRight - 1, a.boxBottom - 1};
    return 2;
  }
  return 0;
}

}  // namespace

// Only the five listed ids let actors through; chest, solid and any unknown id block.
bool IsSolidCollisionId(int id) {
  switch (id) {
    case CollisionNone:
    case CollisionLava:
    case CollisionIce:
    case CollisionSwamp:
    case CollisionPit: return false;
    default: return true;
  }
}

// For each solid rectangle the moved probe would enter, the moving axis becomes the gap from the
// box's leading edge to the rectangle's near edge: bottom 100, vy 8, rectangle y1 104 gives vy 4.
// Later rectangles are tested with the shortened value. When both axes are non-zero, only vy is
// clipped.
void ClipVelocityAgainstBlocks(int slot, float& vx, float& vy, float probeX, float probeY) {
  if (!IsActorSlot(slot)) return;
  const Actor& a = ActorTable[slot];
  const int count = CollisionCountInTable();
  for (int i = 0; i < count; ++i) {
    const BlockCollision& r = BlockCollisionTable[i];
    if (!IsSolidCollisionId(r.CollisionId)) continue;
    if (!ProbeInside(r, probeX + vx, probeY + vy)) continue;
    if (vy > 0) {
      vy = r.y1 - a.boxBottom;
    } else if (vy < 0) {
      vy = r.y2 - a.boxTop;
    } else if (vx > 0) {
      vx = r.x1 - a.boxRight;
    } else if (vx < 0) {
      vx = r.x2 - a.boxLeft;
    }
  }
}

// Only floors 3, 4, 10 and 11 have damaging ground; elsewhere this returns 0 and leaves
// FloorDamage unchanged. Swamp always counts. The first matching rectangle decides.
int TestSpecialBlockContact(float probeX, float probeY, float vx, float vy) {
  switch (CurrentFloor) {
    case 3:
    case 4:
    case 10:
    case 11: break;
    default: return 0;
  }
  // Word 1 of the event flags: the lava of these floors has cooled.
  const bool lavaHurts = CurrentRecord().EventFlags()[1] == 0;
  const int count = CollisionCountInTable();
  for (int i = 0; i < count; ++i) {
    const BlockCollision& r = BlockCollisionTable[i];
    const bool counts = r.CollisionId == CollisionSwamp || (r.CollisionId == CollisionLava && lavaHurts);
    if (!counts || !ProbeInside(r, probeX + vx, probeY + vy)) continue;
    // Lava (1002 - 1000) / 2 gives 1, FloorDamageLava; swamp 1004 gives 2, FloorDamageSwamp.
    FloorDamage = (r.CollisionId - 1000) / 2;
    return 1;
  }
  return 0;
}

void CollideActorWithBlocks(int slot) {
  if (!IsActorSlot(slot)) return;
  Actor& a = ActorTable[slot];
  if (!CollidesWithWalls(a)) return;

  // Vertical first, then horizontal: a diagonal move into a corner is cut in that order.
  Probe vertical[2];
  // Zeroed before each call because it is passed by reference, so the other axis never shifts the
  // probe.
  float scratch = 0;
  const int nv = VerticalProbes(a, a.velocityY, vertical);
  for (int i = 0; i < nv; ++i) {
    scratch = 0;
    ClipVelocityAgainstBlocks(slot, scratch, a.velocityY, vertical[i].x, vertical[i].y);
  }
  Probe horizontal[2];
  // Horizontal probes come from the box as it stands, not shifted by the vertical move just
  // clipped.
  const int nh = HorizontalProbes(a, a.velocityX, horizontal);
  for (int i = 0; i < nh; ++i) {
    scratch = 0;
    ClipVelocityAgainstBlocks(slot, a.velocityX, scratch, horizontal[i].x, horizontal[i].y);
  }

  if (a.kind != ActorKind::Player) return;
  // Reset on every pass, so stepping off a damaging floor clears it; the tests below use the
  // clipped velocities, vertical probes first.
  FloorDamage = FloorDamageNone;
  for (int i = 0; i < nv; ++i) {
    if (TestSpecialBlockContact(vertical[i].x, vertical[i].y, 0, a.velocityY)) return;
  }
  for (int i = 0; i < nh; ++i) {
    if (TestSpecialBlockContact(horizontal[i].x, horizontal[i].y, a.velocityX, 0)) return;
  }
}

void ResetBlockCollisionState() { FloorDamage = FloorDamageNone; }
