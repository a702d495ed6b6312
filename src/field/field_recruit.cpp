// The recruit dialogue: pages of a character's pitch, its status card, and the yes/no
// question that moves it from its place at the hub into the party.
#include "field/field_recruit.h"

#include <cstdio>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "field/field_dialogue_texts.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "field/window_text.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

// FirstRecruitPage compares CountTrophies against this: seven or more opens the last recruit's
// talk on her pitch at page 0, and fewer opens LastRecruitNotYetPage.
constexpr int TrophiesForLastRecruit = 7;
// Both of the last recruit's extra pages lie past 9, so UpdateRecruitDialogue ends her talk at the
// next key, and DrawRecruitDialogue shows only her face on them, with no status card.
constexpr int LastRecruitNotYetPage = 10;
constexpr int LastRecruitSilentPage = 12;
constexpr int MessageFont = 4;
constexpr int AnswerFont = 5;
constexpr int PoisonIcon = 10;

// Clearing OpenRecruitMember makes RouteFieldInput and the overlay pass stop calling the dialogue.
// The sound tells the outcomes apart: 4 for answering no, 3 for cancel, 15 for joining.
void CloseRecruitDialogue(int sound) {
  SetFreezeAllActors(0);
  PlaySoundEffect(sound);
  DialoguePage = 0;
  OpenRecruitMember = -1;
}

// The figure that was spoken to leaves the hub: nothing stands in the way any more.
void RemoveFigureAtPlayer() {
  // Any result below FirstEffectSlot counts as no figure, and nothing changes.
  const int figure = FindOverlappingEffect(EffectPartyFigure);
  if (figure < FirstEffectSlot) return;
  const int rect = ActorTable[figure].barrierIndex;
  // A zero CollisionId leaves the barrier rectangle blocking nothing. The index is checked against
  // both the live count and the table's capacity.
  if (rect >= 0 && rect < BlockCollisionCount && rect < BlockCollisionCapacity) {
    BlockCollisionTable[rect].CollisionId = 0;
  }
  ResetActor(figure);
}

// Cursor 0 is yes (はい) and 1 is no (いいえ). Decide on yes with a full party only plays the refusal
// sound and leaves the question open.
void AnswerQuestion() {
  if (LogicalButtons[ButtonLeft] == 1 && RecruitCursor > 0) {
    RecruitCursor = 0;
    PlaySoundEffect(2);
  }
  if (LogicalButtons[ButtonRight] == 1 && RecruitCursor <= 0) {
    RecruitCursor = 1;
    PlaySoundEffect(2);
  }
  if (LogicalButtons[ButtonDecide] == 1) {
    if (RecruitCursor != 0) {
      CloseRecruitDialogue(4);
    } else if (CountPartyMembers() >= PartyPlaces) {
      PlaySoundEffect(3);
    } else {
      JoinParty(OpenRecruitMember);
      RemoveFigureAtPlayer();
      CloseRecruitDialogue(15);
    }
  } else if (LogicalButtons[ButtonCancel] == 1) {
    CloseRecruitDialogue(3);
  }
}

// A member who has never been met has no record yet; the last recruit starts from these.
void SetUpLastRecruitRecord() {
  // A nonzero maximum HP counts as an existing record and is left as it is. DrawRecruitDialogue
  // calls this on every frame, so only a record with zero maximum HP is filled in.
  MemberRecord m = CurrentRecord().Member(LastRecruit);
  if (m.maxHp() != 0) return;
  m.level() = 1;
  m.hp() = m.maxHp() = 180;
  m.sp() = m.maxSp() = 10;
  m.attack() = 3;
  m.defence() = 4;
  m.speed() = 5;
  m[MemberUnused8] = 0;
  m.exp() = 0;
  // Every equipment slot starts at -1, with no item worn.
  m.weapon() = m.armour() = m.shoes() = -1;
}

// The grey tint for zero HP does not apply to the last recruit. The tint is put back to white
// before the poison icon, so later draws are not tinted.
void DrawFace(int c) {
  DrawWindowBox(40, 365, 287, 465, -1, -1, 4);
  MemberRecord m = CurrentRecord().Member(c);
  if (m.hp() == 0 && c != LastRecruit) {
    SetDrawTint(64, 64, 64);
  } else if (m.poisoned() != 0) {
    SetDrawTint(190, 255, 190);
  }
  DrawImage(50, 374, FaceImages[c], 1);
  SetDrawTint(255, 255, 255);
  if (m.poisoned() != 0) DrawImage(27, 135, UiImages[PoisonIcon], 1);
}

// The worn item's bonus is shown beside the base value rather than added to it. For example,
// attack 3 with a weapon whose bonus is 5 prints "3+5". An item with no bonus, or no item at all,
// prints "3".
void DrawStatistic(int x, const char* label, int base, int worn) {
  DrawWindowText(x, 387, label, 2);
  char text[32];
  if (IsItemId(worn) && ItemTable.bonus[worn] != 0) {
    std::snprintf(text, sizeof text, "%d+%d", base, ItemTable.bonus[worn]);
  } else {
    std::snprintf(text, sizeof text, "%d", base);
  }
  DrawWindowTextCentred(x + 42, 422, text, 2);
}

void DrawStatusCard(int c) {
  DrawWindowBox(300, 365, 1240, 465, -1, -1, 4);
  MemberRecord m = CurrentRecord().Member(c);
  char text[64];
  // The name keeps clear of the HP label beside it, whose leading space shows nothing.
  const int labelLeft = 460 + GetStringWidth(" ", FontHandles[2]);
  // The name must fit between x 317 and NameGap short of the label's visible start, starting from
  // font 5. FitOnLine gives back the font and line height to draw with.
  const LineFit name = FitOnLine(CharacterName(c), 5, 380, labelLeft - NameGap - 317);
  DrawWindowText(317, name.y, CharacterName(c), name.font);
  std::snprintf(text, sizeof text, "LEVEL %d", m.level());
  DrawWindowText(317, 425, text, 3);
  DrawWindowText(460, 387, " HP / MAX", 2);
  std::snprintf(text, sizeof text, "%d / %d", m.hp(), m.maxHp());
  DrawWindowText(460, 422, text, 2);
  DrawWindowText(620, 387, " SP / MAX", 2);
  // %3d pads each SP value to three characters.
  std::snprintf(text, sizeof text, "%3d / %3d", m.sp(), m.maxSp());
  DrawWindowText(620, 422, text, 2);
  DrawStatistic(800, "攻撃力", m.attack(), m.weapon());
  DrawStatistic(950, "防御力", m.defence(), m.armour());
  DrawStatistic(1100, "素早さ", m.speed(), m.shoes());
}

}  // namespace

// Traced for the last recruit: a slot that has not cleared gives page 12; a cleared slot with 5
// trophies gives 10; a cleared slot with 7 or more gives 0.
int FirstRecruitPage(int character) {
  if (character != LastRecruit) return 0;
  if (CurrentRecord().cleared() == 0) return LastRecruitSilentPage;
  return CountTrophies() >= TrophiesForLastRecruit ? 0 : LastRecruitNotYetPage;
}

// Place 0 is never filled here. A -1 marks an empty place, and the first one found takes the
// character.
bool JoinParty(int character) {
  SaveRowSpan party = CurrentRecord().PartyList();
  for (int p = 1; p < PartyPlaces; ++p) {
    if (party[p] == -1) {
      party[p] = character;
      return true;
    }
  }
  return false;
}

void UpdateRecruitDialogue() {
  // On the question page only AnswerQuestion reads the keys.
  if (DialoguePage == RecruitQuestionPage) {
    AnswerQuestion();
    return;
  }
  // A fresh press of either decide or cancel turns the page.
  if (LogicalButtons[ButtonDecide] != 1 && LogicalButtons[ButtonCancel] != 1) return;
  PlaySoundEffect(4);
  DialoguePage += 1;
  // The last recruit's extra pages are single pages that end her talk; a page past the
  // table ends anybody's.
  const bool pastExtraPage = OpenRecruitMember == LastRecruit && DialoguePage > 9;
  // A null page ends the talk here with only the page-turn sound already played.
  if (pastExtraPage || RecruitPage(OpenRecruitMember, DialoguePage) == nullptr) {
    SetFreezeAllActors(0);
    DialoguePage = 0;
    OpenRecruitMember = -1;
  }
}

void DrawRecruitDialogue() {
  const int c = OpenRecruitMember;
  // A character outside 0..PlayableCharacters-1 draws nothing.
  if (c < 0 || c >= PlayableCharacters) return;
  const bool question = DialoguePage == RecruitQuestionPage;
  // On the question page the text box ends at 545, which leaves room for the answer box below it.
  DrawWindowBox(40, 470, 1240, question ? 545 : 690, -1, -1, 4);
  if (const DialoguePageLines* page = RecruitPage(c, DialoguePage)) {
    DrawDialogueLines(*page, 60, 490, 50, FontHandles[MessageFont]);
  }
  if (question) {
    DrawWindowBox(840, 550, 1240, 630, -1, -1, 4);
    // A full party draws はい half transparent. The blend is put back before いいえ.
    if (CountPartyMembers() >= PartyPlaces) SelectBlendMode(1, 128);
    DrawWindowText(920, 572, "はい", AnswerFont);
    SelectBlendMode(0, 255);
    DrawWindowText(1080, 572, "いいえ", AnswerFont);
    // The arrow stands at x 870 for yes and at x 1030 for no.
    DrawWindowText(870 + 160 * RecruitCursor, 572, "→", AnswerFont);
  }
  DrawFace(c);
  // The last recruit's record is filled in here whoever is shown, before any status card reads it.
  if (DialoguePage <= 9) {
    SetUpLastRecruitRecord();
    DrawStatusCard(c);
  }
}
