#include "field/field_quit.h"

#include <array>

#include "core/actor.h"
#include "core/draw_actors.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

// The same lines the title's quit screen shows.
constexpr std::array<const char*, 8> FarewellLines = {
    "トヴェナ：異変解決まで…付き合ってくれるよね？待ってるよ？",
    "ニンブレル：次に会うときも、また一緒に探検しようね。",
    "ベルカッセ：休むのも大事だ。また来いよな。",
    "エブルーネ：お疲れさま。続きはまた今度ね。",
    "イヴォルナ：剣の手入れをして待っているわ。",
    "イルメーダ：また呼んでくださいね。いつでも参ります。",
    "ゾベンナ：修行は続く…また会おう。",
    "ティベリン：次はもっとすごい魔法を見せてあげる！",
};

}  // namespace

const char* FarewellLine(int character) {
  if (character < 0 || character >= static_cast<int>(FarewellLines.size())) return nullptr;
  return FarewellLines[character];
}

void RunFieldQuitSequence() {
  if (FieldQuitFrame == 1) QuitSpeaker = -1;
  SetFreezeAllActors(1);
  StopAllBgm();
  FieldQuitFrame += 1;
  const int n = FieldQuitFrame;
  DrawRect(0, (10 - n) * 72, 1280, 720, ColourBlack, 1);
  if (QuitSpeaker == -1) {
    // Place 4 lies past the party list and means "no one yet"; the draw is repeated
    // on the next frame, as it is for an empty place.
    const int place = RandomUpTo(4);
    if (place < PartyPlaces) QuitSpeaker = GetPartyMember(place);
  }
  const char* line = FarewellLine(QuitSpeaker);
  if (n >= 11 && line != nullptr) {
    const int font = FontHandles[5];
    DrawTextWithFont(640 - GetStringWidth(line, font) / 2, 340, line, ColourWhite, font, 0);
  }
  if (n > 120) QuitRequest = 1;
}
