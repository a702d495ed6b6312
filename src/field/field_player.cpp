// The field player's movement, the floor hazards and what the decide and menu keys open.
#include "field/field_player.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_collision.h"
#include "core/block_tables.h"
#include "core/chest_table.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/field_recruit.h"
#include "field/field_state.h"
#include "field/field_talk.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

constexpr int IceShoes = 471;
constexpr float WalkSpeed = 9;
constexpr float IceStep = 0.5f;
// Off ice speed is full at once; on ice it changes by 0.5 a frame, 18 frames from rest to 9, and
// coasting keeps 0.97 of it each frame, falling from 9 below 0.1 in about 148 frames.
constexpr float IceFriction = 0.97f;

enum FieldMotion : int { MotionStand = 0, MotionSideways = 4, MotionUp = 15, MotionDown = 16 };

// Calls f(character) for each party member, places 0 up to the party size.
template <typename F>
void ForEachPartyMember(F f) {
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    const int c = GetPartyMember(p);
    if (c >= 0 && c < PlayableCharacters) f(c);
  }
}

bool PartyWearsIceShoes() {
  bool worn = false;
  // One member in the ice shoes keeps the whole party from sliding.
  ForEachPartyMember([&](int c) { worn = worn || CurrentRecord().Member(c).shoes() == IceShoes; });
  return worn;
}

bool PlayerOnIce() {
  // Only floors 8 and 9 have ice, and levitation keeps the player off it.
  if (CurrentFloor != 8 && CurrentFloor != 9) return false;
  if (CurrentRecord().levitationSteps() != 0) return false;
  const Actor& p = ActorTable[0];
  for (int i = 0; i < BlockCollisionCount && i < BlockCollisionCapacity; ++i) {
    const BlockCollision& r = BlockCollisionTable[i];
    // The centre on any ice rectangle, edges included, means sliding unless a member wears the
    // shoes.
    if (r.CollisionId == CollisionIce && r.x1 <= p.centerX && p.centerX <= r.x2 && r.y1 <= p.centerY &&
        p.centerY <= r.y2) {
      return !PartyWearsIceShoes();
    }
  }
  return false;
}

void ChangeMotion(int motion) {
  if (ActorTable[0].motion != motion) SetActorMotion(0, motion);
}

void SteerPlayer() {
  Actor& p = ActorTable[0];
  const float oldVelocityY = p.velocityY;
  // Up wins over down and either over left or right, so no diagonal is read; off ice a vertical
  // key also stops sideways motion, while on ice the other axis keeps its speed.
  if (LogicalButtons[ButtonUp] > 0) {
    if (OnIce) {
      p.velocityY = std::max(p.velocityY - IceStep, -WalkSpeed);
    } else {
      p.velocityX = 0;
      p.velocityY = -WalkSpeed;
    }
    ChangeMotion(MotionUp);
  } else if (LogicalButtons[ButtonDown] > 0) {
    if (OnIce) {
      p.velocityY = std::min(p.velocityY + IceStep, WalkSpeed);
    } else {
      p.velocityX = 0;
      p.velocityY = WalkSpeed;
    }
    ChangeMotion(MotionDown);
  } else if (LogicalButtons[ButtonRight] > 0 || LogicalButtons[ButtonLeft] > 0) {
    const bool right = LogicalButtons[ButtonRight] > 0;
    if (OnIce) {
      p.velocityX =
          right ? std::min(p.velocityX + IceStep, WalkSpeed) : std::max(p.velocityX - IceStep, -WalkSpeed);
    } else {
      p.velocityX = right ? WalkSpeed : -WalkSpeed;
      p.velocityY = 0;
    }
    p.facing = right ? 1 : 0;
    // Off ice, a turn from walking up or down shows the side walk only once the
    // vertical step has ended.
    if (OnIce || oldVelocityY == 0) ChangeMotion(MotionSideways);
  } else if (OnIce) {
    p.velocityX *= IceFriction;
    p.velocityY *= IceFriction;
    if (std::fabs(p.velocityX) < 0.1f) p.velocityX = 0;
    if (std::fabs(p.velocityY) < 0.1f) p.velocityY = 0;
  } else {
    p.velocityX = 0;
    p.velocityY = 0;
  }
}

void HurtOnDamagingFloor() {
  Actor& p = ActorTable[0];
  // FloorDamage is both the kind of floor and the hit points taken; any other value spawns nothing
  // and hurts no one.
  switch (FloorDamage) {
    case FloorDamageLava:
      SpawnActor(FirstEffectSlot, ActorKind::Effect, p.centerX + p.velocityX, p.boxTop + p.velocityY,
                 EffectRisingFlame, 0, 0, 0, 0, 0);
      // The tint lasts one frame, since UpdateFieldPlayer sets it back to white before each call.
      p.tintG = p.tintB = 0;
      PlaySoundEffect(42);
      break;
    case FloorDamageSwamp:
      p.tintR = p.tintB = 0;
      if (FrameCounter % 3 == 0) {
        SpawnActor(FirstEffectSlot, ActorKind::Effect, p.centerX + p.velocityX, p.boxTop + p.velocityY + 20,
                   EffectPoisonSmoke, 0, 0, 0, 0, 0);
      }
      if (FrameCounter % 7 == 0) PlaySoundEffect(34);
      break;
    default: return;
  }
  const int damage = FloorDamage;
  ForEachPartyMember([&](int c) {
    MemberRecord m = CurrentRecord().Member(c);
    // Living members stay at 1 or more, and a member at 0 is not revived.
    if (m.hp() > 0) m.hp() = std::max(1, m.hp() - damage);
  });
}

void HurtPoisonedMembers() {
  Actor& p = ActorTable[0];
  for (int place = 0; place < PartyPlaces; ++place) {
    const int c = GetPartyMember(place);
    if (c < 0 || c >= PlayableCharacters) continue;
    MemberRecord m = CurrentRecord().Member(c);
    if (m.poisoned() == 0) continue;
    // Poison takes 12 but never below 1; a member at 1 or less is unchanged.
    if (m.hp() > 1) m.hp() = std::max(1, m.hp() - 12);
    // The sound and burst start only while sound 7 is not already playing.
    if (IsSoundPlaying(SoundEffectHandles[7]) != 1) {
      PlaySoundEffect(7);
      SpawnActor(FirstEffectSlot, ActorKind::Effect, p.centerX, p.centerY, EffectDamageBurst, 0, 0, 0, 0, 0);
    }
  }
}

void OpenWhatDecideFinds() {
  const int spot = FindTalkSpotAtPlayer();
  // Talk spots come first, then a waiting party figure, then a stone; only the first found opens,
  // and only while its window is closed.
  if (spot >= 0 && OpenTalkSpot == -1) {
    PlaySoundEffect(4);
    OpenTalkSpot = TalkSpotAfterStory(CurrentFloor, spot);
    SetFreezeAllActors(1);
    return;
  }
  const int figure = FindOverlappingEffect(EffectPartyFigure);
  // Slot 0 is the player, so a found figure's slot is above 0.
  if (figure > 0 && OpenRecruitMember == -1) {
    PlaySoundEffect(4);
    OpenRecruitMember = ActorTable[figure].param1;
    SetFreezeAllActors(1);
    RecruitCursor = 0;
    // Only the character in LastRecruit starts at its first recruit page; others keep the current
    // DialoguePage.
    if (OpenRecruitMember == LastRecruit) DialoguePage = FirstRecruitPage(OpenRecruitMember);
    return;
  }
  for (const int stoneNumber : {EffectStone, EffectStoneWithRemains}) {
    const int stone = FindOverlappingEffect(stoneNumber);
    if (stone > 0 && OpenStone == -1) {
      OpenStone = stone;
      PlaySoundEffect(4);
      SetFreezeAllActors(1);
      return;
    }
  }
}

void OpenChestNearby() {
  if (OpenChestIndex < 0 || LogicalButtons[ButtonDecide] != 1) return;
  // A floor has ten chest flags; a chest rectangle further down the file has none.
  if (OpenChestIndex >= ChestsPerFloor || CurrentFloor < 0) {
    PrintDebugText("chest %d of floor %d has no flag\n", OpenChestIndex, CurrentFloor);
    return;
  }
  // Floor f's flags start at f * ChestsPerFloor; e.g. with ten per floor, chest 2 of floor 3 is
  // flag 32. The flag stays 1 once set, so each chest opens once.
  std::int32_t& flag = CurrentRecord().ChestFlags()[CurrentFloor * ChestsPerFloor + OpenChestIndex];
  if (flag != 0) return;
  PlaySoundEffect(15);
  SetFreezeAllActors(1);
  flag = 1;
  ChestMessageOpen = 1;
}

void OpenCampMenu(int page, int topCursor) {
  CampMenuOpen = 1;
  PlaySoundEffect(12);
  SetFreezeAllActors(1);
  CampPage = page;
  CampTopCursor = topCursor;
}

}  // namespace

void UpdateFieldPlayer() {
  Actor& p = ActorTable[0];
  SaveRecord& rec = CurrentRecord();

  // Ice is judged before steering, so this frame's input already slides.
  OnIce = PlayerOnIce() ? 1 : 0;
  SteerPlayer();

  OpenChestIndex = FindChestNearPlayer();
  FullMapHeld = LogicalButtons[ButtonSelect] > 0 ? 1 : 0;
  // Hazards below may retint the player, for this frame only.
  p.tintR = p.tintG = p.tintB = 255;

  const bool moving = p.velocityX != 0 || p.velocityY != 0;
  // Levitation blocks floor damage; each moving frame spends one levitation step and one repel
  // step.
  if (rec.levitationSteps() == 0 && moving && FloorDamage > 0) HurtOnDamagingFloor();
  if (moving) {
    if (rec.levitationSteps() > 0) rec.levitationSteps() -= 1;
    if (rec.repelSteps() > 0) rec.repelSteps() -= 1;
  }
  // Poison hurts once every 60 frames, and only while moving.
  if (moving && FrameCounter % 60 == 0) HurtPoisonedMembers();

  if (LogicalButtons[ButtonDecide] == 1) OpenWhatDecideFinds();
  OpenChestNearby();

  // Stopping from any walk returns the player to standing.
  if (p.velocityX == 0 && p.velocityY == 0 &&
      (p.motion == MotionSideways || p.motion == MotionUp || p.motion == MotionDown)) {
    SetActorMotion(0, MotionStand);
  }

  // The camp menu keys work only while the player is not frozen; Menu opens the top list and Start
  // opens the status page with the top cursor on its row.
  if (p.frozen == 0) {
    if (LogicalButtons[ButtonMenu] == 1) {
      OpenCampMenu(CampTopList, 0);
    } else if (LogicalButtons[ButtonStart] == 1) {
      OpenCampMenu(CampStatusPage, CampTopRowOfPage(CampStatusPage));
    }
  }
}
