// The staff roll with the cast and its numbers, then the play results; every position is
// a base minus the roll's frame, so the roll is a pure function of EndingFrame.
#include <algorithm>
#include <cstdio>

#include "core/actor.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "platform/layout_marks.h"
#include "platform/platform.h"
#include "scenes/ending.h"
#include "scenes/story_window.h"

namespace {

// The roll's music track. It is started once on the roll's first frame and lowered step by step
// once the results begin.
constexpr int RollMusicTrack = 13;
constexpr int HeadingX = 200;
constexpr int CreditLineX = 270;
constexpr int CreditLineStep = 80;
constexpr int CastBlockHeight = 400;
constexpr int FinalBossEnemyAnimation = 34;
constexpr int GarmenaAnimation = 184;

// One credit heading with up to three names. The heading is drawn at base minus the roll frame,
// and each name is drawn 80 pixels below the one before it.
struct CreditBlock {
  int base;
  const char* heading;
  const char* lines[3];
  int keepAbove;  // drawn while the last line is less than this far above the screen
};
// For example, the second block has three names, so its last name sits at 1600 + 240 - f. It
// appears once 1600 - f is under 720, which is from f 881. It goes once 1840 - f reaches -30,
// which is at f 1870.
constexpr CreditBlock Credits[5] = {
    {1200, "＜ヴェルモラ　制作＞", {"丘の上工房", nullptr, nullptr}, 30},
    {1600, "＜BGM＞", {"夕凪サウンドラボ", "ほしくず楽団", "灯火オルゴール堂"}, 30},
    {2160, "＜サウンド＞", {"こだま効果音室", "しずく音響", "木霊ファクトリー"}, 30},
    {2720, "＜マップチップグラフィック＞", {"方眼紙アトリエ", nullptr, nullptr}, 50},
    {3120, "＜スペシャルサンクス＞", {"テストプレイをしてくれた方々", nullptr, nullptr}, 50},
};

// The cast in the order of the roll, each block 500 frames after the last.
constexpr int CastOrder[8] = {0, 1, 2, 3, 5, 6, 4, 7};
constexpr int CastFirstBase = 3600;
constexpr int CastStep = 500;
// Indexed by character number, not by roll order.
constexpr const char* FullNames[8] = {
    "トヴェナ・ルミエール", "ニンブレル・ティーセット",   "ベルカッセ・ヴァンローズ", "エブルーネ・ガルドン",
    "イヴォルナ・クラウゼ", "イルメーダ・ムーンシェイド", "ゾベンナ・ドリーミア",     "ティベリン・アステル",
};

// A result row has two columns: the label at labelX and its value at valueX, on the same y.
struct ResultRow {
  int labelX, valueX, y;
  const char* label;
};
constexpr ResultRow ResultRows[14] = {
    {80, 355, 300, "プレイ時間"},       {80, 355, 345, "撃破敵数"},          {80, 355, 390, "被ダメージ回数"},
    {80, 355, 435, "累計被ダメージ"},   {80, 355, 480, "全滅回数"},          {80, 355, 525, "セーブ回数"},
    {80, 355, 570, "アイテム使用回数"}, {600, 875, 300, "累計経験値"},       {600, 875, 345, "累計シェガー"},
    {600, 875, 390, "最高与ダメージ"},  {600, 875, 435, "最高被ダメージ"},   {600, 875, 480, "宝箱取得率"},
    {600, 875, 525, "アイテム取得率"},  {600, 875, 570, "モンスター撃破率"},
};

// Item ids outside the table add nothing rather than reading past it.
int EquipmentBonus(int item) {
  if (item < 0 || item >= ItemIdCount) return 0;
  return ItemTable.bonus[item];
}

void White(int x, int y, const char* text, int font) { DrawTextWithFont(x, y, text, ColourWhite, font, 0); }

// The cast's figures ride the roll with their names.
void DrawSprite(int kind, int number, int frameNumber, int x, int y) {
  // Declared first, so it spans both the early return and the draw below.
  const plat::DrawingFor riding(plat::DrawnFor::Scroll);
  const AnimMotion* motion = FindAnimMotion(kind, number, 0);
  int frames = AnimFrameCount(kind, number, 0);
  if (motion == nullptr || frames <= 0) return;
  // The caller's running counter is wrapped into the motion's length. The check above keeps the
  // modulo from dividing by zero.
  DrawImage(x, y, (*motion)[frameNumber % frames].image, 1);
}

// A block covers y to y + 400 and is drawn while any of it overlaps the 720-pixel screen: y = -399
// is drawn, y = -400 is not.
bool CastBlockShown(int y) { return y < 720 && y + CastBlockHeight > 0; }

void DrawCastMember(int character, int y, int f) {
  SaveRecord& record = CurrentRecord();
  MemberRecord m = record.Member(character);
  const char* name = FullNames[character];
  int font = FontHandles[6];
  White(CreditLineX, y + 80, name, font);
  // Character 6 cycles eight frames, changing every 6 roll frames. The others cycle four frames,
  // changing every 8. At f = 100 this gives frame 0 both ways.
  int frame = character == 6 ? (f / 6) % 8 : (f / 8) % 4;
  // The name starts at 270, so the figure begins 30 pixels past its end. Character 4 is drawn 15
  // pixels higher than the rest.
  DrawSprite(ActorKind::Player, character, frame, GetStringWidth(name, font) + 300,
             y + (character == 4 ? 15 : 30));
  char text[128];
  int small = FontHandles[4];
  std::snprintf(text, sizeof text, "LEVEL %d", static_cast<int>(m.level()));
  White(CreditLineX, y + 190, text, small);
  std::snprintf(text, sizeof text, "HP %d   SP %d", static_cast<int>(m.maxHp()), static_cast<int>(m.maxSp()));
  White(CreditLineX, y + 240, text, small);
  // Each shown stat includes the bonus of the item worn in its slot.
  std::snprintf(text, sizeof text, "攻撃力 %d   防御力 %d   素早さ %d",
                static_cast<int>(m.attack() + EquipmentBonus(m[MemberWeapon])),
                static_cast<int>(m.defence() + EquipmentBonus(m[MemberArmour])),
                static_cast<int>(m[MemberSpeed] + EquipmentBonus(m[MemberShoes])));
  White(CreditLineX, y + 290, text, small);
}

void DrawCast(int f) {
  int font = FontHandles[6];
  White(HeadingX, CastFirstBase - f, "＜登場人物＞", font);
  for (int k = 0; k < 8; ++k) {
    int y = CastFirstBase + CastStep * k - f;
    if (CastBlockShown(y)) DrawCastMember(CastOrder[k], y, f);
  }
  // 500 frames after the last member's block, at 3600 + 3500 = 7100.
  int y = 7600 - f;
  if (CastBlockShown(y)) {
    White(CreditLineX, y + 80, "ガルメナ", font);
    DrawSprite(ActorKind::Effect, GarmenaAnimation, (f / 8) % 4, GetStringWidth("ガルメナ", font) + 300,
               y + 15);
  }
  y = 7900 - f;
  if (CastBlockShown(y)) {
    White(CreditLineX, y + 80, "ウルヴィンザ", font);
    DrawSprite(ActorKind::Enemy, FinalBossEnemyAnimation, (f / 8) % 4,
               GetStringWidth("ウルヴィンザ", font) + 300, y + 30);
  }
}

void DrawCredits(int f) {
  int font = FontHandles[6];
  // 3250 is exactly when the last block goes: its name sits at 3200 - f and it is dropped once
  // that reaches -50.
  if (f < 3250) {
    // The logo is held at the centre for 240 frames and then scrolls up from there without a jump,
    // since 600 - 240 = 360.
    DrawImageRotated(640, f <= 240 ? 360 : 600 - f, 1.0, 0.0, TitleImages[1], 1, 0);
    for (const CreditBlock& block : Credits) {
      int count = 0;
      while (count < 3 && block.lines[count] != nullptr) ++count;
      int lastLineY = block.base + CreditLineStep * count - f;
      if (lastLineY <= -block.keepAbove || block.base - f >= 720) continue;
      White(HeadingX, block.base - f, block.heading, font);
      for (int i = 0; i < count; ++i)
        White(CreditLineX, block.base + CreditLineStep * (i + 1) - f, block.lines[i], font);
    }
  }
  // Drawn from f 7781 on, when its heading first comes within the screen.
  if (8500 - f < 720) {
    White(HeadingX, 8500 - f, "＜ディレクション・プログラム・グラフィック＞", font);
    White(CreditLineX, 8580 - f, "丘の上工房", font);
  }
  // This picture rises from 9300, settles at the centre from f 8940 and is removed when the
  // results begin.
  if (f < EndingResultsFrame) DrawImageRotated(640, std::max(9300 - f, 360), 1.0, 0.0, UiImages[23], 1, 0);
}

void ResultValue(int row, char* text, int size) {
  SaveRecord& r = CurrentRecord();
  switch (row) {
    case 0: {
      int t = r.playTime();
      // playTime is treated as 60 ticks a second, so 216000 ticks make an hour. For example,
      // 225000 gives 01:02:30. Hours do not wrap.
      std::snprintf(text, size, "%02d:%02d:%02d", t / 216000, (t / 3600) % 60, (t / 60) % 60);
      break;
    }
    case 1: std::snprintf(text, size, "%d匹", SumMonsterCounts()); break;
    case 2: std::snprintf(text, size, "%d回", static_cast<int>(r.timesDamaged())); break;
    case 3: std::snprintf(text, size, "%d", static_cast<int>(r.totalDamageTaken())); break;
    case 4: std::snprintf(text, size, "%d回", static_cast<int>(r.wipeoutCount())); break;
    case 5: std::snprintf(text, size, "%d回", static_cast<int>(r.saveCount())); break;
    case 6: std::snprintf(text, size, "%d回", static_cast<int>(r.itemsUsed())); break;
    case 7: std::snprintf(text, size, "%d", static_cast<int>(r.totalExp())); break;
    case 8: std::snprintf(text, size, "%d", static_cast<int>(r.totalMoney())); break;
    case 9: std::snprintf(text, size, "%d", static_cast<int>(r.maxDamageDealt())); break;
    case 10: std::snprintf(text, size, "%d", static_cast<int>(r.maxDamageTaken())); break;
    // The rates are fractions, shown as percentages. The default case serves row 13.
    case 11: std::snprintf(text, size, "%.2f%%", 100.0 * ComputeChestRate()); break;
    case 12: std::snprintf(text, size, "%.2f%%", 100.0 * ComputeItemBookRate(-1)); break;
    default: std::snprintf(text, size, "%.2f%%", 100.0 * ComputeMonsterBookRate()); break;
  }
}

void DrawResults(int f) {
  SaveRecord& record = CurrentRecord();
  // The white panel's opacity is 0 at f 9210 and reaches 128 at f 9274.
  SelectBlendMode(1, std::clamp(2 * f - 18420, 0, 128));
  DrawRect(0, 0, 480, 720, ColourWhite, 1);
  SelectBlendMode(0, 0);
  for (int k = 0; k < 4; ++k) {
    int m = GetPartyMember(k);
    // Party slots outside 0..8 are skipped. Member 8 uses picture 9.
    if (m < 0 || m > 8) continue;
    DrawImage(480 + 200 * k, 0, TitleCharaImages[m == 8 ? 9 : m], 1);
  }
  // The text fades in from f 9330 and is fully opaque by f 9394.
  SelectBlendMode(1, std::clamp(4 * f - 37320, 0, 255));
  int outlined = OutlinedFontHandles[3];
  DrawTextWithFont(30, 30, "＜プレイリザルト＞", ColourWhite, OutlinedFontHandles[6], ColourBlack);
  // Floor 24 picks its own picture; otherwise the record's difficulty chooses one of two.
  int picture = CurrentFloor == 24 ? UiImages[27] : (record.difficulty() == 1 ? UiImages[24] : UiImages[25]);
  DrawImageRotated(260, 180, 1.0, 0.0, picture, 1, 0);
  for (int row = 0; row < 14; ++row) {
    char value[64];
    ResultValue(row, value, sizeof value);
    DrawTextWithFont(ResultRows[row].labelX, ResultRows[row].y, ResultRows[row].label, ColourWhite, outlined,
                     ColourBlack);
    DrawTextWithFont(ResultRows[row].valueX, ResultRows[row].y, value, ColourWhite, outlined, ColourBlack);
  }
  if (f >= EndingRollLeaveFrame) {
    // The angle steps 2 degrees a frame, so the prompt pulses once every 180 frames.
    float s = SinTable[(2 * f) % 360];
    SelectBlendMode(1, static_cast<int>((s + 1.0f) * 128.0f));
    DrawTextWithFont(10, 680, "○ボタンを押すと先に進みます", ColourWhite, outlined, ColourBlue);
  }
  SelectBlendMode(0, 0);
  // The volume drops one step every 6 frames from the results' start. At a setting of 80 it
  // reaches 0 at f 9690, and the track is then muted.
  int v = CommonData.musicVolume - (f - EndingResultsFrame) / 6;
  SetSoundHandleVolume(v < 1 ? 0 : VolumeFromSetting(v), BgmHandles[RollMusicTrack]);
}

}  // namespace

void RunStaffRollAndResults() {
  // Runs only on the roll's first call: the fade in starts and the track plays once at the
  // player's volume.
  if (EndingFrame == 0) {
    StartFade(FadeIn, 1);
    SetSoundHandleVolume(VolumeFromSetting(CommonData.musicVolume), BgmHandles[RollMusicTrack]);
    StartSound(BgmHandles[RollMusicTrack], PlayOnce, 1);
  }
  // Pressing again while the screen darkens would restart the fade from clear.
  if (EndingFrame >= EndingRollLeaveFrame && PressedOnce(LogicalButtons[ButtonDecide]) &&
      FadeState != FadeOut) {
    PlaySoundEffect(4);
    StartFade(FadeOut, 30);
  }
  // The frame is counted before drawing, so the first drawn frame is 1.
  EndingFrame += 1;
  const int f = EndingFrame;
  DrawRect(0, 0, 1280, 720, ColourBlack, 1);
  DrawCredits(f);
  DrawCast(f);
  // The cover darkens from 0 to 254 over f 9060..9187, then thins from 299 down to 1 over f
  // 9188..9337. This hides the switch to the results at 9210.
  if (f >= 9060 && f <= 9187) DrawBlackCover(2 * f - 18120);
  if (f >= 9188 && f <= 9337) DrawBlackCover(18675 - 2 * f);
  if (f >= EndingResultsFrame) DrawResults(f);

  // Once the fade out is complete, the prompt that saves the cleared game starts from a fresh
  // frame and timer. The first 60 frames never leave, whatever FadeLevel reads.
  if (FadeLevel == 255 && EndingFrame > 60) {
    EndingFrame = 0;
    EndingTimer = 0;
    ClearSaveStarted = 0;
    EndingStage = EndingClearSave;
    return;
  }
  // Once the game has been cleared, the roll may be skipped or hurried.
  if (TrophyData[TrophyNormalEnding] >= 1) {
    if (PressedOnce(LogicalButtons[ButtonStart])) {
      // The next call counts this to 9211, the results' second frame.
      EndingFrame = EndingResultsFrame;
      PlaySoundEffect(4);
    } else if (LogicalButtons[ButtonDecide] > 0 || LogicalButtons[ButtonCancel] > 0) {
      // Together with the increment above, holding a button moves the roll 6 frames per call.
      EndingFrame += 5;
    }
  }
}
