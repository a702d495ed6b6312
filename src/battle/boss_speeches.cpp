// The bosses' speeches: at a fixed moment a boss stops time, speaks two or three pages
// and fights on roused.
#include "battle/boss_speeches.h"

#include <array>

#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

constexpr int SpeechPageFrames = 180;
constexpr int SpeechFontIndex = 5;  // size 36

using SpeechText = std::array<const char*, BossSpeechLines>;

// Two pages, one line each, for the floor bosses pressed hard; two lines for the floor-11
// trio; three pages for the last boss.
constexpr std::array<SpeechText, 2> PressedBossSpeech28{{
    {"くっ…人間のくせに、なかなかやるではないか。", ""},
    {"ここからは本気で相手をしてやろう！！", ""},
}};
constexpr std::array<SpeechText, 2> PressedBossSpeech29{{
    {"ふふ…少しは骨があるようね。遊びはおしまいよ。", ""},
    {"いいわ、私も本気を出してあげる！！", ""},
}};
constexpr std::array<SpeechText, 2> TrioSpeech{{
    {"ふふふ…三人の私のうち、本物はどれかしら？", "あなたたちに見分けられるものなら、見分けてごらんなさい。"},
    {"偽物ばかり叩いていては、いつまでも終わらないわよ。", "さあ、かかっていらっしゃい！！"},
}};
constexpr std::array<SpeechText, 2> LoneCopySpeech{{
    {"あら、ようこそ。こんな所までよく来たわね。", ""},
    {"せっかくだから、私がお相手してあげるわ！！", ""},
}};
constexpr std::array<SpeechText, 3> LastBossSpeech{{
    {"よくぞここまで辿り着いた…。", "我こそは、この世で最も恐るべき吸血鬼。"},
    {"我が名はウルヴィンザ・バストーレ。", "この力をもって、まずはレンドホルムを支配する。"},
    {"そしてサルノヴィアもまた、我がものとなるのだ！！", ""},
}};

bool EnemyOfTypePresent(int type, int count) {
  for (int e = 0; e < count && e < BattleEnemyMax; ++e) {
    const Actor& a = ActorTable[FirstEnemySlot + e];
    if (a.kind == ActorKind::Enemy && a.number == type) return true;
  }
  return false;
}

// The speeches in the order BossSpeechLine numbers them.
enum Speech { Pressed28, Pressed29, Trio, LoneCopy, LastBoss };

template <typename Pages>
const char* LineOf(const Pages& pages, int page, int line) {
  if (page < 0 || page >= static_cast<int>(pages.size()) || line < 0 || line >= BossSpeechLines) return "";
  return pages[static_cast<std::size_t>(page)][static_cast<std::size_t>(line)];
}

// The speech enemy 0 gives, -1 none.
int SpeechOfTheBattle() {
  const int type = ActorTable[FirstEnemySlot].number;
  if (type == 34) return LastBoss;
  if (type == 28) return Pressed28;
  if (type == 29) return Pressed29;
  if (EnemyOfTypePresent(31, 3)) return Trio;
  if (type == 32) return LoneCopy;
  return -1;
}

// The line of the speech enemy 0 gives on this page; an empty text past its end.
const char* SpeechLine(int page, int line) { return BossSpeechLine(SpeechOfTheBattle(), page, line); }

void StartSpeech() {
  SpeechActive = 1;
  ActorTable[FirstEnemySlot].poweredUp = 1;
  TimeStop = 1;
  CommandMenuState = ScreenCross;  // an open menu shows its cross and takes no input
}

void EndSpeech(int type) {
  TimeStop = 0;
  BannerFrames = 0;
  SpeechActive = -1;
  SpeechPage = 0;
  // Every boss but the last announces its new strength in the banner.
  if (type != 34) BannerKind = 0;
}

}  // namespace

int BossSpeechPages(int speech) {
  switch (speech) {
    case Pressed28: return static_cast<int>(PressedBossSpeech28.size());
    case Pressed29: return static_cast<int>(PressedBossSpeech29.size());
    case Trio: return static_cast<int>(TrioSpeech.size());
    case LoneCopy: return static_cast<int>(LoneCopySpeech.size());
    case LastBoss: return static_cast<int>(LastBossSpeech.size());
    default: return 0;
  }
}

const char* BossSpeechLine(int speech, int page, int line) {
  switch (speech) {
    case Pressed28: return LineOf(PressedBossSpeech28, page, line);
    case Pressed29: return LineOf(PressedBossSpeech29, page, line);
    case Trio: return LineOf(TrioSpeech, page, line);
    case LoneCopy: return LineOf(LoneCopySpeech, page, line);
    case LastBoss: return LineOf(LastBossSpeech, page, line);
    default: return "";
  }
}

void UpdateBossSpeechTriggers() {
  const Actor& boss = ActorTable[FirstEnemySlot];
  // One speech a battle: a boss put back by its own skill does not speak again.
  if (SpeechActive != 0 || boss.kind != ActorKind::Enemy || boss.poweredUp != 0) return;
  const bool lastAction = QueueFrame <= 1;
  switch (boss.number) {
    case 28:
      if (lastAction && boss.life >= 2 && boss.life <= 299) StartSpeech();
      break;
    case 29:
      if (lastAction && boss.life >= 2 && boss.life <= 799) StartSpeech();
      break;
    case 31:
    case 32:
      if (EnemyCount == 3 && BattleFrame >= 90) {
        StartSpeech();
        ActorTable[FirstEnemySlot + 1].poweredUp = 1;
        ActorTable[FirstEnemySlot + 2].poweredUp = 1;
        ClearActionQueue();
      } else if (boss.number == 32 && EnemyCount == 1 && BattleFrame == 90) {
        StartSpeech();
        ClearActionQueue();
      }
      break;
    case 34:
      if (BattleFrame == 90) StartSpeech();
      break;
    default: break;
  }
}

void DrawBossSpeech() {
  if (SpeechActive <= 0) return;
  if (SpeechFrames > SpeechPageFrames) {
    SpeechPage += 1;
    SpeechFrames = -1;
  }
  // The first page's window opens from its middle line.
  if (SpeechPage == 0 && SpeechFrames <= 19) {
    const int half = 10 * (SpeechFrames < 0 ? 0 : SpeechFrames);
    SetClipRect(0, 589 - half, 1280, 589 + half);
  }
  DrawWindowBox(30, 510, 1270, 687, -1, -1, 4);
  const unsigned ink = static_cast<unsigned>(CurrentRecord().windowTextColour());
  const int font = FontHandles[SpeechFontIndex];
  DrawTextWithFont(50, 530, SpeechLine(SpeechPage, 0), ink, font, 0);
  if ((EnemyCount > 1 && CurrentFloor == 11) || CurrentFloor == 13) {
    DrawTextWithFont(50, 580, SpeechLine(SpeechPage, 1), ink, font, 0);
  }
  ResetClipRect();
  SpeechFrames += 1;

  const int type = ActorTable[FirstEnemySlot].number;
  if (SpeechPage >= (type == 34 ? 3 : 2)) EndSpeech(type);
}
