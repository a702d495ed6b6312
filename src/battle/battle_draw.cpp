/*
 * Draws the battle screen's parts: background, cut-in, the enemy and party windows with turn
 * gauges, the name banners, the timed message banner and the opening wipe, all read from the
 * battle's shared state. Text goes through BattleFont, which turns a pixel size into one of the
 * loaded font handles. An image is drawn only when its handle is above 0, so art that failed to
 * load is skipped. DrawCutIn and DrawTimedBanner also advance their own frame counters, so each is
 * meant to be called once per frame.
 */
#include "battle/battle_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/start_wipe.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/character_tables.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

constexpr int WindowOutlines = 4;
constexpr int BannerFont = 5;  // the banners' texts, 36 pixels
constexpr int BannerFramesShown = 180;

// A handle of 0 or less means the image did not load.
bool ImageOk(int handle) { return handle > 0; }

void DrawUi(int index, int x, int y) {
  if (index >= 0 && index < static_cast<int>(UiImages.size()) && ImageOk(UiImages[index])) {
    DrawImage(x, y, UiImages[index], 1);
  }
}

// Cut-in images 0, 1, 3 and 6 have their own UI images; any other uses UI image 15.
int CutInUiIndex(int image) {
  switch (image) {
    case 0: return 9;
    case 1: return 12;
    case 3: return 17;
    case 6: return 18;
    default: return 15;
  }
}

// Below full the bar is cut to gauge × 0.0001 × 315 pixels, so 5000 gives 157. At full the whole
// bar shows, and for the member whose menu is open it pulses in a red tint at alpha 128 ± 64 over
// a 36-frame cycle. The frame (UI image 4) is drawn last, over the bar.
void DrawGauge(int p, int y) {
  const int gauge = PartyTurnGauges[p];
  if (gauge < TurnGaugeFull) {
    const int width = static_cast<int>(gauge * 0.0001 * 315);
    if (ImageOk(UiImages[5]) && width > 0) DrawImagePart(922, y + 9, 0, 0, width, 11, UiImages[5], 1);
  } else {
    DrawUi(6, 922, y + 9);
    if (p == MenuMember && ImageOk(UiImages[6])) {
      const int alpha = static_cast<int>(128 + 64 * SinTable[NormaliseDegrees(FrameCounter % 36 * 10)]);
      SelectBlendMode(1, alpha);
      SetDrawTint(255, 128, 128);
      DrawImage(922, y + 9, UiImages[6], 1);
      SetDrawTint(255, 255, 255);
      SelectBlendMode(0, 0);
    }
  }
  DrawUi(4, 920, y + 7);
}

// Kind 0 names boss types 28 and 29 only on floors 9 and below; kind 1 reports the steal result,
// writing the stolen item's name into buf for result 2. A null result means a banner with no text.
const char* TimedBannerText(char* buf, std::size_t size) {
  if (BannerKind == 0) {
    if (CurrentFloor > 9) return nullptr;
    const int type = ActorTable[FirstEnemySlot].number;
    if (type == 28) return "rizidi（親）の能力が上昇していく！！";
    if (type == 29) return "ウルヴィンザ・クリムゾンレッドの能力が上昇していく！！";
    return nullptr;
  }
  if (BannerKind == 1) {
    switch (StealResult) {
      case 0: return "盗むのに失敗した…";
      case 1: return "何も持っていない…";
      case 2: {
        const int item = StealType >= 0 && StealType < EnemyTypes ? EnemyTable[StealType].dropItem : -1;
        std::snprintf(buf, size, "%sを盗んだ！！", ItemName(item));
        return buf;
      }
      default: return nullptr;
    }
  }
  return nullptr;
}

}  // namespace

// Sizes step by 4 from 16: 16 is font 0, 28 is font 3 and 36 is font 5; a size outside the loaded
// fonts falls back to font 0.
int BattleFont(int size) {
  const int i = (size - 16) / 4;
  return i >= 0 && i < static_cast<int>(FontHandles.size()) ? FontHandles[i] : FontHandles[0];
}

unsigned WindowTextColour() { return static_cast<unsigned>(CurrentRecord().windowTextColour()); }

void DrawBattleText(int x, int y, const char* text, int size, unsigned colour) {
  DrawTextWithFont(x, y, text, colour, BattleFont(size), 0);
}

// Width is measured in the same font that draws, so the text ends at `right`.
void DrawBattleTextRight(int right, int y, const char* text, int size, unsigned colour) {
  const int font = BattleFont(size);
  DrawTextWithFont(right - GetStringWidth(text, font), y, text, colour, font, 0);
}

void DrawBattleTextCentred(int cx, int y, const char* text, int size, unsigned colour) {
  const int font = BattleFont(size);
  DrawTextWithFont(cx - GetStringWidth(text, font) / 2, y, text, colour, font, 0);
}

void DrawBattleBackground() {
  const int k = BattleBackgroundIndex(CurrentFloor);
  if (k >= 0 && ImageOk(BattleBackgroundImages[k])) DrawImage(0, 0, BattleBackgroundImages[k], 0);
}

// A CutInFrame of 0 or less means no cut-in. The clip's top is 720 - 40 × frame, so the image
// rises from the bottom and shows whole by frame 18. From frame 200 the alpha is 4255 - 20 ×
// frame: 255 at 200, 55 at 210.
void DrawCutIn() {
  if (CutInFrame <= 0) return;
  if (CutInFrame >= 200) SelectBlendMode(1, 4255 - 20 * CutInFrame);
  SetClipRect(0, 720 - 40 * CutInFrame, 1280, 720);
  DrawUi(CutInUiIndex(CutInImage), 0, 0);
  ResetClipRect();
  SelectBlendMode(0, 0);
  ++CutInFrame;
}

// Rows are placed by enemy index, so a fallen enemy leaves a gap instead of moving the others up.
void DrawEnemyWindow() {
  DrawWindowBox(20, 500, 495, 677, -1, -1, WindowOutlines);
  for (int e = 0; e < EnemyCount && e < BattleEnemyMax; ++e) {
    const Actor& a = ActorTable[FirstEnemySlot + e];
    if (a.life <= 0 || a.kind != ActorKind::Enemy) continue;
    DrawBattleText(40, 515 + 40 * e, EnemyName(a.number), 28, WindowTextColour());
  }
}

void DrawPartyWindow() {
  DrawWindowBox(500, 500, 1260, 677, -1, -1, WindowOutlines);
  // While DarknessCaster is set, the window is drawn without rows.
  if (DarknessCaster != -1) return;
  constexpr int RowFont = 3;  // the rows' texts, 28 pixels
  const int size = FontSize(RowFont);
  const int n = CountPartyMembers();
  char text[64];
  char widest[64];
  for (int p = 0; p < n; ++p) {
    const int c = GetPartyMember(p);
    if (c < 0 || c >= PlayableCharacters) continue;
    const int y = 515 + 40 * p;
    MemberRecord m = CurrentRecord().Member(c);
    // The name keeps clear of the HP figure beside it, taken at its widest (full health)
    // so that the name keeps one size while the health changes.
    std::snprintf(text, sizeof text, "%d/%d", m.hp(), m.maxHp());
    std::snprintf(widest, sizeof widest, "%d/%d", m.maxHp(), m.maxHp());
    // For 87/120 the wider of "87/120" and "120/120" sets the figure's left edge; the figure
    // itself ends at x 760.
    const int figureLeft = 760 - std::max(GetStringWidth(text, FontHandles[RowFont]),
                                          GetStringWidth(widest, FontHandles[RowFont]));
    // The name gets the space from x 520 to the figure less NameGap; FitOnLine may choose another
    // font and y for it.
    const LineFit name = FitOnLine(CharacterName(c), RowFont, y, figureLeft - NameGap - 520);
    DrawBattleText(520, name.y, CharacterName(c), FontSize(name.font),
                   p == MenuMember ? ColourOrange : WindowTextColour());
    DrawBattleTextRight(760, y, text, size, WindowTextColour());
    std::snprintf(text, sizeof text, "%d/%d", m.sp(), m.maxSp());
    DrawBattleTextRight(890, y, text, size, WindowTextColour());
    DrawGauge(p, y);
  }
}

// Each banner draws into the same box at the top; when more than one is set, the later one lies
// over the earlier.
void DrawNameBanners() {
  auto banner = [](const char* text) {
    DrawWindowBox(340, 5, 940, 75, -1, -1, WindowOutlines);
    DrawFittedTextCentred(640, 21, text, BannerFont, 340 + WindowOutlines, 940 - WindowOutlines,
                          WindowTextColour());
  };
  if (SkillBannerKind == 0) banner(SkillName(SkillBannerChar, SkillBannerIndex));
  if (SkillBannerKind == 100) banner(EnemySkillName(SkillBannerIndex));
  if (ItemBannerFlag == 0) banner(ItemName(ItemBannerId));
}

void DrawTimedBanner() {
  if (BannerKind < 0) return;
  // The count rises before the test, so a banner is drawn on calls 1 to 180 and cleared on the
  // 181st.
  if (++BannerFrames > BannerFramesShown) {
    BannerKind = -1;
    BannerFrames = 0;
    return;
  }
  char buf[512];
  const char* text = TimedBannerText(buf, sizeof buf);
  // A banner without words still shows its window for its whole time.
  DrawWindowBox(20, 5, 1260, 75, -1, -1, WindowOutlines);
  // The stolen item's name is the game's own, and held inside the window with its line.
  if (text != nullptr) DrawFittedText(40, 21, text, BannerFont, 1260 - WindowOutlines, WindowTextColour());
}

// The two halves start together and move StartWipeStep pixels apart per battle frame, the upper
// one turned by Pi, until BattleFrame reaches StartWipeFrames.
void DrawStartWipe() {
  if (BattleFrame >= StartWipeFrames || !ImageOk(UiImages[StartWipeImage])) return;
  const int apart = StartWipeStep * BattleFrame;
  DrawImageRotatedPivot(StartWipeCentreX, StartWipeUpperY - apart, StartWipePivotX, StartWipePivotY,
                        StartWipeStretch, 1, Pi, UiImages[StartWipeImage], 1, 0);
  DrawImageRotatedPivot(StartWipeCentreX, StartWipeLowerY + apart, StartWipePivotX, StartWipePivotY,
                        StartWipeStretch, 1, 0, UiImages[StartWipeImage], 1, 0);
}
