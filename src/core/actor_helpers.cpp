/*
 * Small operations on ActorTable slots: box geometry between slots, searches for effects and
 * chests around slot 0 (the field player), animation row changes through FindAnimMotion, state and
 * velocity updates, degree and radian conversions, and barrier rectangles appended to
 * BlockCollisionTable. Slot arguments are checked against the table size but not for life, so a
 * freed slot is still read or written. The effect searches scan only from FirstEffectSlot up to
 * ActorHighWater, so an effect spawned above the last recomputed high water is not found until the
 * next recomputation.
 */
#include "core/actor_helpers.h"

#include <cmath>
#include <cstdint>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/resources.h"
#include "platform/platform.h"

namespace {

struct Box {
  float left, top, right, bottom;
};

Box BoxOf(const Actor& a) { return {a.boxLeft, a.boxTop, a.boxRight, a.boxBottom}; }

bool BoxesMeet(const Box& a, const Box& b) {
  return a.right >= b.left && a.left <= b.right && a.bottom >= b.top && a.top <= b.bottom;
}

// The effect overlapping the player's box, searched from the first effect slot up.
int FindEffectTouchingPlayer(int number) {
  // The scan range from slot 20 up to the high water would be empty.
  if (ActorHighWater <= FirstEffectSlot) return -1;
  const Box player = BoxOf(ActorTable[0]);
  // The ActorTableSize bound keeps a high water above the table from indexing past it.
  for (int s = FirstEffectSlot; s < ActorHighWater && s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    // A free record also carries number 0 and a box at the origin: only live effects count.
    if (a.number != number || a.kind != ActorKind::Effect || a.life <= 0) continue;
    // When several effects touch the player, the lowest slot wins.
    if (BoxesMeet(BoxOf(a), player)) return s;
  }
  return -1;
}

}  // namespace

float Square(float x) { return x * x; }

// Squared distance between centres, with no square root; compare it with a squared radius, e.g.
// centres 3 and 4 apart give 25. A slot out of range gives 0, the same as two actors at one spot.
float DistanceSquared(int a, int b) {
  if (!IsActorSlot(a) || !IsActorSlot(b)) return 0;
  const Actor& p = ActorTable[a];
  const Actor& q = ActorTable[b];
  return Square(p.centerX - q.centerX) + Square(p.centerY - q.centerY);
}

// atan2 of a minus b gives the direction pointing from b toward a, in (-pi, pi]; a 10 pixels right
// of b gives 0, and a 10 pixels further along +y gives pi/2.
float AngleBetweenActors(int a, int b) {
  if (!IsActorSlot(a) || !IsActorSlot(b)) return 0;
  const Actor& p = ActorTable[a];
  const Actor& q = ActorTable[b];
  return static_cast<float>(
      std::atan2(static_cast<double>(p.centerY - q.centerY), static_cast<double>(p.centerX - q.centerX)));
}

int ActorsOverlap(int a, int b) {
  if (!IsActorSlot(a) || !IsActorSlot(b)) return 0;
  return BoxesMeet(BoxOf(ActorTable[a]), BoxOf(ActorTable[b])) ? 1 : 0;
}

// Centres the target's box on the source's centre; width / 2 is integer division, so an odd width
// loses a pixel (33 gives a 32-wide box), and the new centre equals the source's.
void AlignActorX(int source, int target, int width) {
  if (!IsActorSlot(source) || !IsActorSlot(target)) return;
  const float cx = ActorTable[source].centerX;
  Actor& t = ActorTable[target];
  t.boxLeft = cx - static_cast<float>(width / 2);
  t.boxRight = cx + static_cast<float>(width / 2);
  t.centerX = (t.boxLeft + t.boxRight) * 0.5f;
}

// As AlignActorX, then shifted by offset: cy 100, height 40, offset -10 gives top 70, bottom 110,
// centre 90.
void AlignActorY(int source, int target, int height, int offset) {
  if (!IsActorSlot(source) || !IsActorSlot(target)) return;
  const float cy = ActorTable[source].centerY;
  Actor& t = ActorTable[target];
  t.boxTop = cy - static_cast<float>(height / 2) + static_cast<float>(offset);
  t.boxBottom = cy + static_cast<float>(height / 2) + static_cast<float>(offset);
  t.centerY = (t.boxTop + t.boxBottom) * 0.5f;
}

int FindOverlappingEffect(int number) { return FindEffectTouchingPlayer(number); }

// Effect number 52 marks a talk spot, and its param1 is the number returned.
int FindTalkSpotAtPlayer() {
  const int s = FindEffectTouchingPlayer(52);
  return s < 0 ? -1 : ActorTable[s].param1;
}

// Searches collision rectangles rather than actors, and returns the first chest rectangle within
// reach of the player's box; the count is capped at the capacity so the loop stays inside the
// table.
int FindChestNearPlayer() {
  const Actor& p = ActorTable[0];
  const int count =
      BlockCollisionCount < BlockCollisionCapacity ? BlockCollisionCount : BlockCollisionCapacity;
  for (int i = 0; i < count; ++i) {
    const BlockCollision& r = BlockCollisionTable[i];
    if (r.CollisionId != CollisionChest) continue;
    // Reach: 10 pixels to the left, above and to the right, 30 below the chest.
    if (p.boxLeft <= r.x2 + 10 && p.boxRight >= r.x1 - 10 && p.boxTop <= r.y2 + 30 &&
        p.boxBottom >= r.y1 - 10)
      return i;
  }
  return -1;
}

// Changes nothing unless a row exists for the actor's own kind, number and motion; otherwise it
// restarts the animation even when the motion is unchanged, and takes the layer from the row's
// first frame.
void SetActorMotion(int slot, int motion) {
  if (!IsActorSlot(slot)) return;
  Actor& a = ActorTable[slot];
  const AnimMotion* m = FindAnimMotion(a.kind, a.number, motion);
  if (!m) return;  // a row outside the table is not a motion
  a.motion = motion;
  a.animFrame = 0;
  a.animTick = 0;
  a.layer = (*m)[0].layer;
}

// The image set is looked up as the number of an effect animation at motion 0, whatever the
// actor's own kind and number are, and it is stored in motion.
void SetEffectAnimation(int slot, int imageSet) {
  if (!IsActorSlot(slot)) return;
  Actor& a = ActorTable[slot];
  const AnimMotion* m = FindAnimMotion(ActorKind::Effect, imageSet, 0);
  if (!m) return;
  a.motion = imageSet;
  a.animFrame = 0;
  a.animTick = 0;
  a.layer = (*m)[0].layer;
}

void SetActorState(int slot, int state) {
  if (!IsActorSlot(slot)) return;
  // -1: the update that follows the routine brings it to 0 for the state's first run.
  ActorTable[slot].state = state;
  ActorTable[slot].stateFrame = -1;
}

// The factor is narrowed to float before both components are multiplied: 0.5 halves the speed, 0
// stops the actor, a negative factor reverses it.
void ScaleActorVelocity(int slot, double factor) {
  if (!IsActorSlot(slot)) return;
  const float f = static_cast<float>(factor);
  ActorTable[slot].velocityX *= f;
  ActorTable[slot].velocityY *= f;
}

// C++ % keeps the dividend's sign, so -90 % 360 is -90 and is lifted to 270; 720 gives 0.
int NormaliseDegrees(int degrees) {
  const int r = degrees % 360;
  return r < 0 ? r + 360 : r;
}

// RandomAngle draws a degree from RandomUpTo(359); any other value is folded into 0..359 to index
// CosTable and SinTable, e.g. 450 reads entry 90.
void SetActorVelocityByAngle(int degrees, int slot, float speed) {
  if (!IsActorSlot(slot)) return;
  const int d = degrees == RandomAngle ? RandomUpTo(359) : NormaliseDegrees(degrees);
  ActorTable[slot].velocityX = CosTable[d] * speed;
  ActorTable[slot].velocityY = SinTable[d] * speed;
}

// Non-finite input gives 0. Negative angles are lifted by whole multiples of ThousandTurns, then
// the degree count is truncated toward zero and reduced mod 360: pi gives 180, and 0.9 degrees'
// worth gives 0.
int RadiansToDegrees(double a) {
  if (!std::isfinite(a)) return 0;
  // A thousand turns of the single-precision 2 pi, so each addition keeps the angle's direction.
  constexpr double ThousandTurns = 6283.1854820251465;
  // Whole turns first for far-off values, so that the loop below runs once or twice
  // and ordinary angles round exactly as one addition rounds them.
  if (a < -ThousandTurns * 4) a = std::fmod(a, ThousandTurns);
  if (a > 1e9) a = std::fmod(a, ThousandTurns);
  while (a < 0) a += ThousandTurns;
  const auto whole = static_cast<std::int64_t>(a / Pi * 180.0);
  return static_cast<int>(whole % 360);
}

// Mirrors as it converts, r = pi - d pi / 180: 0 gives pi, 90 gives pi/2, 180 gives 0, and 270
// (-pi/2) is lifted and reduced to 3 pi/2. Negative degrees are not reduced first: -90 gives 3
// pi/2.
double DegreesToRadiansFlipped(int degrees) {
  const int d = degrees >= 0 ? degrees % 360 : degrees;
  double r = Pi - static_cast<double>(d) * Pi / 180.0;
  constexpr double HundredTurns = 628.3185482025146;
  while (r < 0) r += HundredTurns;
  if (r >= TwoPi * 64) r = std::fmod(r, TwoPi);
  while (r >= TwoPi) r -= TwoPi;
  return r;
}

// The rectangle is appended at BlockCollisionCount and spans x..x+64 by y..y+height inclusive, and
// it is solid, so ClipVelocityAgainstBlocks stops walkers at it. A slot out of range still gets
// its rectangle; only the index record is skipped.
int AddActorBarrierBlock(int slot, int x, int y, int height) {
  const int index = BlockCollisionCount;
  if (index < 0 || index >= BlockCollisionCapacity) {
    // No room: the figure stands without a rectangle, and says so to its users.
    if (IsActorSlot(slot)) ActorTable[slot].barrierIndex = -1;
    return -1;
  }
  BlockCollision& r = BlockCollisionTable[index];
  r.x1 = static_cast<float>(x);
  r.x2 = static_cast<float>(x + 64);
  r.y1 = static_cast<float>(y);
  r.y2 = static_cast<float>(y + height);
  r.CollisionId = CollisionSolid;
  if (IsActorSlot(slot)) ActorTable[slot].barrierIndex = index;
  BlockCollisionCount += 1;
  return index;
}
