// One routine per effect number, chosen by a switch, then the culling of effects that
// drifted far outside the view.
#include "core/actor.h"
#include "core/actor_routines.h"
#include "core/block_tables.h"
#include "world/effect_numbers.h"
#include "world/effect_routines.h"

namespace {

// Most effects never free themselves and rely on this: projectiles and streaks fly until
// their centre leaves a margin around the view. The bounds themselves keep the actor.
void CullOutsideCamera(int number, int slot) {
  if (IsFieldObjectEffect(number)) return;
  const Actor& a = ActorTable[slot];
  const float dx = a.centerX - CameraX;
  const float dy = a.centerY - CameraY;
  if (dx < -300 || dx > 1580) ResetActor(slot);
  if (dy < -400 || dy > 1120) ResetActor(slot);
}

}  // namespace

void UpdateEffectActor(int number, int slot) {
  if (!IsActorSlot(slot)) return;
  switch (number) {
    case 5: UpdateDamageBurstEffect(slot); break;
    case 6: UpdateDamageBurstCentreEffect(slot); break;
    case 7: UpdateDamageBurstAuraEffect(slot); break;
    case 8: UpdateDamageBurstParticleEffect(slot); break;
    case 13: UpdateGlowPuffEffect(slot); break;
    case 20: UpdateFlameEffect(slot); break;
    case 27: UpdateSmokeEffect(slot); break;
    case 35: UpdateSavePoint(slot); break;
    case 36: UpdateSavedPopup(slot); break;
    case 37: UpdateSparkleBurstEffect(slot); break;
    case 38: UpdateMapExit(slot); break;
    case 51: UpdateFlameEffect(slot); break;
    case 52: UpdateFairyNpc(slot); break;
    case 53: UpdateWarpFlashEffect(slot); break;
    case 54: UpdatePartyMemberFigure(slot); break;
    case 57: UpdateTitlePetalEffect(slot); break;
    case 61: UpdateMapObject0(slot); break;
    case 62: UpdateMapObject1(slot); break;
    case 64: UpdateDropShadow(slot); break;
    case 65: UpdateMapObject2(slot); break;
    case 66: UpdateSmokeEffect(slot); break;
    case 78: UpdateSmokeEffect(slot); break;
    case 83: UpdateFinalBossFigure(slot); break;
    case 84: UpdateFinalBossStandingFigure(slot); break;

    // 89 and 102 have no routine: they only take part in the culling.
    case 89:
    case 102:
      break;

    // Encounter symbols, the battle-start wipe and the battle's effects: their routines
    // belong to the encounter and battle code, which is not in the game yet. Until then
    // an actor of these numbers stands still and is culled like any other effect.
    case 0: case 1: case 2: case 3: case 4: case 9: case 10: case 11: case 12:
    case 14: case 15: case 16: case 17: case 18: case 19: case 21: case 22: case 23:
    case 24: case 25: case 26: case 28: case 29: case 30: case 31: case 32: case 33:
    case 34: case 39: case 40: case 41: case 42: case 43: case 44: case 45: case 46:
    case 47: case 48: case 49: case 50: case 55: case 56: case 58: case 59: case 60:
    case 63: case 67: case 68: case 69: case 70: case 71: case 72: case 73: case 74:
    case 75: case 76: case 77: case 79: case 80: case 81: case 82: case 85: case 86:
    case 87: case 88: case 90: case 91: case 92: case 93: case 94: case 95: case 96:
    case 97: case 98: case 99: case 100: case 101: case 103: case 104: case 105:
    case 106: case 107: case 108: case 109: case 110: case 111: case 112: case 113:
    case 114: case 115: case 116: case 117: case 118: case 119: case 120: case 121:
    case 122: case 123: case 124: case 125: case 126: case 127:
      break;

    default:  // above 127: no routine
      break;
  }
  CullOutsideCamera(ActorTable[slot].number, slot);
}

void RunEffectRoutine(int slot) {
  if (!IsActorSlot(slot)) return;
  UpdateEffectActor(ActorTable[slot].number, slot);
}
