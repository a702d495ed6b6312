// The field's standing figures and solid objects, the warp flash of a floor change and
// the petals of the title screens.
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/resources.h"
#include "platform/platform.h"
#include "world/drop_shadow.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// Highest image set number, used to keep the final boss's standing figure within the animation
// table.
constexpr int MaxImageSet = AnimNumbers - 1;

// Facing is 1 when the player is level with or to the right of this figure, else 0.
void FaceThePlayer(Actor& a) { a.facing = ActorTable[0].centerX - a.centerX >= 0 ? 1 : 0; }

// The shadow keeps its owner's number beside its slot: a freed owner's slot can be taken
// by another effect in the same frame, and the shadow must not adopt it.
void SpawnDropShadow(int slot) {
  const Actor& a = ActorTable[slot];
  SpawnEffect(a.centerX, a.centerY + DropShadowBelowCentre, EffectDropShadow, 0, a.number, slot);
}

// The box the field's interaction checks test: 72 x 48, reaching 8 pixels below the
// solid rectangle, which moves the centre 16 pixels down.
void SetStandingBox(int slot) {
  AlignActorX(slot, slot, 72);
  AlignActorY(slot, slot, 48, 16);
}

// Each frame the ring grows by 0.1 scale and fades by 40 until FadeOutBy reports the fade done.
void UpdateWarpRing(Actor& a, int slot) {
  if (a.motion == 0) {
    SetEffectAnimation(slot, 110);
    a.scale = 0;
  }
  a.scale += 0.1;
  if (FadeOutBy(a, 40)) ResetActor(slot);
}

void UpdateWarpGrowingFlash(Actor& a, int slot) {
  if (a.motion == 0) {
    SetEffectAnimation(slot, 85);
    a.scale = 0;
  }
  // The growth slows as it ages: +0.2 at frame 0, +0.15 at frame 10, nothing at frame 40.
  a.scale += 0.2 - 0.005 * a.stateFrame;
  if (FadeOutBy(a, 10)) ResetActor(slot);
}

void UpdateWarpParticle(Actor& a, int slot) {
  if (a.stateFrame == 0) {
    SetEffectAnimation(slot, 54);
    // The spawner passes the flight direction in degrees in param2, so each particle flies outward
    // along the angle it was placed at.
    SetActorVelocityByAngle(a.param2, slot, static_cast<float>(8 + RandomUpTo(10)));
    a.scale = 0.5 + 0.01 * RandomUpTo(50);
  }
  a.scale -= 0.02;
  DampVelocity(a, 0.9f);
  if (a.scale < 0.1) ResetActor(slot);
}

void UpdateWarpBeam(Actor& a, int slot) {
  if (a.stateFrame == 0) {
    SetEffectAnimation(slot, 124);
    a.blendMode = 2;
    a.velocityY = -35;
  }
  if (FadeOutBy(a, 20)) ResetActor(slot);
}

}  // namespace

void UpdateFairyNpc(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SpawnDropShadow(slot);
    a.animFrame = 0;
    a.animTick = 0;
    // A param2 of 0 or less shows set 182 and never turns. A positive one shows set 161 and turns
    // to face the player every frame.
    if (a.param2 <= 0) {
      SetEffectAnimation(slot, 182);
    } else {
      SetEffectAnimation(slot, 161);
      if (a.param2 == 1) a.facing = 1;
    }
    // The box is a 64 x 64 square around the centre, set once. The standing box used by the other
    // figures is a different shape.
    a.boxLeft = a.centerX - 32;
    a.boxRight = a.centerX + 32;
    a.boxTop = a.centerY - 32;
    a.boxBottom = a.centerY + 32;
  }
  if (a.param2 >= 1) FaceThePlayer(a);
  // The bob's speed follows the sine of twice the age in degrees: one full swing every 180 frames,
  // at most 0.5 pixels a frame.
  a.velocityY = 0.5f * SinDeg(2 * a.stateFrame);
  ApplyDepthRule(a);
}

void UpdatePartyMemberFigure(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SpawnDropShadow(slot);
    // Members 0 to 7 map to sets 161 to 168; any other param1 falls back to set 184.
    SetEffectAnimation(slot, a.param1 >= 0 && a.param1 <= 7 ? 161 + a.param1 : 184);
    SetStandingBox(slot);
  }
  ApplyDepthRule(a);
  FaceThePlayer(a);
}

namespace {

// The two kinds of stone differ only in their own number, which the glow copies and checks.
void UpdateStoneOrGlow(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 180);
        // The glow gets the stone's own number in mode 1 and keeps its param2. Its param3 is the
        // stone's slot, which the ownership check below tests.
        SpawnEffect(a.centerX, a.centerY + 16, a.number, 1, a.param2, slot);
        SetStandingBox(slot);
      }
      ApplyDepthRule(a);
      break;
    case 1: {
      if (a.motion == 0) {
        SetEffectAnimation(slot, 180);
        a.blendMode = 2;
      }
      // The pulse is 128 plus 128 times the sine of twice the age: 128 at frame 0 and 0 at frame
      // 135.
      a.alpha = 128 - static_cast<int>(SinDeg(2 * a.stateFrame) * -128);
      // A puff rises every 90 frames, counting frame 0.
      if (a.stateFrame % 90 == 0) SpawnAtCentre(slot, EffectGlowPuff, 0);
      ApplyDepthRule(a);
      // A glow whose stone is gone (or whose slot now holds something else) goes too.
      const Actor& owner = ActorAt(a.param3);
      if (!(owner.life > 0 && owner.kind == ActorKind::Effect && owner.number == a.number)) {
        ResetActor(slot);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

void UpdateMapObject0(int slot) { UpdateStoneOrGlow(slot); }
void UpdateMapObject2(int slot) { UpdateStoneOrGlow(slot); }

void UpdateMapObject1(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) SetEffectAnimation(slot, a.param1 == 1 ? 199 : 181);
  ApplyDepthRule(a);
}

void UpdateDropShadow(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    SetEffectAnimation(slot, DropShadowImageSet);
    a.alpha = 128;
  }
  const Actor& owner = ActorAt(a.param3);
  // The owner is matched against the number the shadow stored in param2 when it was spawned.
  if (!(owner.life > 0 && owner.kind == ActorKind::Effect && owner.number == a.param2)) {
    ResetActor(slot);
    return;
  }
  // The layer is refreshed every frame, so the shadow stays one layer under its owner even when
  // the owner's layer changes.
  a.layer = owner.layer - 1;
}

void UpdateFinalBossFigure(int slot) {
  if (ActorTable[slot].motion == 0) SetEffectAnimation(slot, 203);
}

void UpdateFinalBossStandingFigure(int slot) {
  Actor& a = ActorTable[slot];
  if (a.motion == 0) {
    // The spawner picks a pose by its offset from 204; anything that would leave the table shows
    // set 204.
    const int set = 204 + a.param1;
    SetEffectAnimation(slot, set >= 0 && set <= MaxImageSet ? set : 204);
  }
  a.facing = 1;
  a.scale = 1.5;
}

void UpdateWarpFlashEffect(int slot) {
  Actor& a = ActorTable[slot];
  const int age = a.stateFrame;
  switch (a.param1) {
    case 0: {
      // The controller runs for ages 0 to 9 and is removed on its tenth update.
      if (age >= 10) {
        ResetActor(slot);
        return;
      }
      const float cx = a.centerX;
      const float cy = a.centerY;
      if (age == 0) {
        SpawnEffect(cx, cy, EffectWarpFlash, 4);
        SpawnEffect(cx, cy, EffectWarpFlash, 6);
      }
      // Two relays a frame move apart by 10 pixels a step, reaching 90 pixels above and below at
      // age 9. Each relay leaves one ring and goes.
      SpawnEffect(cx, cy - 10 * age, EffectWarpFlash, 3);
      SpawnEffect(cx, cy + 10 * age, EffectWarpFlash, 3);
      if (age == 3) {
        for (int i = 0; i < 30; ++i) {
          const int r = RandomUpTo(30);
          const int deg = RandomUpTo(359);
          // 30 particles land on a circle of radius r + 10 around the centre, using the
          // degree-indexed tables.
          SpawnEffect(cx + CosTable[deg] * (r + 10), cy + SinTable[deg] * (r + 10), EffectWarpFlash, 5, deg);
        }
      }
      break;
    }
    case 3:
      if (age == 0) SpawnAtCentre(slot, EffectWarpFlash, 1);
      ResetActor(slot);
      break;
    case 1: UpdateWarpRing(a, slot); break;
    case 4: UpdateWarpGrowingFlash(a, slot); break;
    case 5: UpdateWarpParticle(a, slot); break;
    case 6: UpdateWarpBeam(a, slot); break;
    default: break;
  }
}

void UpdateTitlePetalEffect(int slot) {
  Actor& a = ActorTable[slot];
  switch (a.param1) {
    case 0:
      // Mode 0 only hands off to a single petal, then frees its own slot.
      SpawnAtCentre(slot, EffectTitlePetal, 1);
      ResetActor(slot);
      break;
    case 1:
      if (a.motion == 0) {
        SetEffectAnimation(slot, 170);
        a.blendMode = 1;
        a.layer = 0;
        a.alpha = 64;
        const int k = RandomUpTo(2);
        // Smaller petals fall and spin faster: scale 0.8 gives velocityY 2.7 and 0.06 spin a
        // frame, while 0.7 gives 3.6 and 0.08.
        a.scale = 0.8 - 0.1 * k;
        a.velocityY = static_cast<float>((1.1 - a.scale) * 9);
      }
      a.angle += (1.1 - a.scale) * 0.2;
      break;
    default: break;
  }
}
