// The stone dialog: whether the leader can cut the stone yet, and the cut itself.
#include "field/field_stones.h"

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/input.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "field/window_text.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

// Only a decide press after this passes 6 is taken; CloseStoneDialog puts it back to 0 for the
// next dialog.
std::int32_t StoneDialogFrames = 0;
std::int32_t StoneCursor = 0;
// ChooseStoneText recomputes this at the start of every update, before the drawing and the key
// checks read it.
std::int32_t StoneBreakable = 0;

namespace {

constexpr int Leader = 0;
constexpr int CuttingSkillSlot = 3;
constexpr int CuttingLevel = 8;
constexpr int EffectRays = 11;
constexpr int StoneFlagWords = 512;
constexpr int TextFont = 4;
constexpr const char* AskText = "【一文字斬り】で壊せそうです。壊しますか？";
constexpr const char* ShortOfSpText = "【一文字斬り】で壊せそうです。でもSPが足りないようです。";
constexpr const char* TooWeakText = "どうやら、まだ壊すことは出来なさそうだ…";

// The leader's entry in slot 3. The SP check in ChooseStoneText and the payment in BreakStone both
// read it, so they always agree.
int CuttingCost() { return SkillTable.cost[Leader][CuttingSkillSlot]; }

// Unfreezes the actors, clears OpenStone to -1 and returns the cursor to "はい", so the next stone
// opens fresh. The sound is the only thing that differs between the ways out.
void CloseStoneDialog(int sound) {
  PlaySoundEffect(sound);
  SetFreezeAllActors(0);
  OpenStone = -1;
  StoneDialogFrames = 0;
  StoneCursor = 0;
}

// Level is checked before SP. A leader at level 7 with plenty of SP gets TooWeakText; only level 8
// or more with SP at least the cost gets the question.
const char* ChooseStoneText() {
  StoneBreakable = 0;
  MemberRecord leader = CurrentRecord().Member(Leader);
  if (leader.level() < CuttingLevel) return TooWeakText;
  if (leader.sp() < CuttingCost()) return ShortOfSpText;
  StoneBreakable = 1;
  return AskText;
}

// The box is centred on x 640 and sized to the text. It reaches down to 610 only when the yes/no
// row is drawn, and to 525 otherwise. The arrow's x is 455 + 185 × cursor: 455 beside "はい", 640
// beside "いいえ".
void DrawStoneDialog(const char* text) {
  const int width = GetStringWidth(text, FontHandles[TextFont]);
  DrawWindowBox(640 - width / 2, 450, 640 + width / 2, StoneBreakable == 1 ? 610 : 525, -1, -1, 4);
  DrawWindowTextCentred(640, 470, text, TextFont);
  if (StoneBreakable != 1) return;
  DrawWindowTextCentred(540, 540, "はい", TextFont);
  DrawWindowTextCentred(740, 540, "いいえ", TextFont);
  DrawWindowText(455 + 185 * StoneCursor, 540, "→", TextFont);
}

}  // namespace

// The SP is taken without a second check here; UpdateBreakableStone only calls this after
// ChooseStoneText has confirmed it.
void BreakStone(int slot) {
  if (!IsActorSlot(slot)) return;
  Actor& stone = ActorTable[slot];
  // The centre is copied before ResetActor clears the slot at the end.
  const float x = stone.centerX;
  const float y = stone.centerY;
  SaveRecord& rec = CurrentRecord();
  rec.Member(Leader).sp() -= CuttingCost();
  SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, EffectRays, 0, 0, 2, 0, 0);
  SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, EffectRays, 0, 0, 3, 0, 0);
  SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, EffectDamageBurst, 0, 0, 0, 0, 0);
  if (stone.number == EffectStoneWithRemains) {
    SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y - 16, EffectSolidObject, 0, 0, 0, 0, 0);
  }
  // The stone's barrier stops blocking once its collision id is zeroed. That is done only when the
  // index is below both the used count and the capacity.
  const int rect = stone.barrierIndex;
  if (rect >= 0 && rect < BlockCollisionCount && rect < BlockCollisionCapacity) {
    BlockCollisionTable[rect].CollisionId = 0;
  }
  // Stones numbered past the row (a floor that keeps counting) have no flag to set.
  const int number = stone.param2;
  if (number >= 0 && number < StoneFlagWords) rec.StoneFlags()[number] = 1;
  // Reset last, after every field of the stone has been read.
  ResetActor(slot);
}

void UpdateBreakableStone() {
  DrawStoneDialog(ChooseStoneText());
  StoneDialogFrames += 1;
  if (LogicalButtons[ButtonLeft] == 1 && StoneCursor == 1) {
    StoneCursor = 0;
    PlaySoundEffect(2);
  } else if (LogicalButtons[ButtonRight] == 1 && StoneCursor == 0) {
    StoneCursor = 1;
    PlaySoundEffect(2);
  }
  // Decide closes with cue 4 when the stone can't be broken or "いいえ" is chosen; otherwise it
  // breaks the stone and closes with cue 1. Cancel closes only while the question is offered, so
  // the two refusal texts close on decide alone.
  if (LogicalButtons[ButtonDecide] == 1 && StoneDialogFrames > 6) {
    if (StoneBreakable != 1 || StoneCursor == 1) {
      CloseStoneDialog(4);
    } else {
      BreakStone(OpenStone);
      CloseStoneDialog(1);
    }
  } else if (LogicalButtons[ButtonCancel] == 1 && StoneBreakable == 1) {
    CloseStoneDialog(3);
  }
}

// OpenStone is left as it is; CloseStoneDialog is the one that clears it.
void ResetStoneState() {
  StoneDialogFrames = 0;
  StoneCursor = 0;
  StoneBreakable = 0;
}
