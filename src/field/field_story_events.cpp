// The story events' frame: page turns and their cues, the endings, and what each event
// draws over the field.
#include "field/field_story_events.h"

#include <array>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "field/field_dialogue_texts.h"
#include "field/field_state.h"
#include "field/field_windows.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

// A cue's hold is counted up by one each update. For example, -120 set at a page turn becomes -119
// that frame and takes about 120 more frames to go above 0.
std::int32_t StoryPageTimer = 0;
std::int32_t StoryEventFrame = 0;
std::int32_t StoryEventSeen = -1;

namespace {

constexpr int HubFloor = 0;
// So low that the timer never turns positive; the held page waits for the ending's fade to close
// the event instead.
constexpr int HeldForGood = -100000000;
constexpr int EffectGlowBurst = 11;
constexpr int FieldMusicTrack = 3;
constexpr int BossSceneMusicTrack = 11;
constexpr int HotSpringMusicTrack = 8;
constexpr int BossSceneFirstSet = 204;

// Every fade of an event is a fade-out to black with no fade-in after it.
void FadeOutToBlack(int step) {
  StartFade(FadeOut, step);
  FadeColour = static_cast<std::int32_t>(ColourBlack);
  FadeAutoIn = 0;
}

// True only on frames where a fade-out has reached full black.
bool FadeOutAtBlack() { return FadeState == FadeOut && FadeLevel == 255; }

// The offsets are screen positions. The sparkles use the boss figures' own spots (470,360 and so
// on), so each one plays where a figure stands.
void SpawnAtCamera(int number, float dx, float dy, int param1, int param2) {
  SpawnActor(FirstEffectSlot, ActorKind::Effect, CameraX + dx, CameraY + dy, number, 0, param1, param2, 0, 0);
}

void Sparkle(float dx, float dy) { SpawnAtCamera(EffectSparkleBurst, dx, dy, 0, 0); }

// Both markers go back to -1, so the next write of CurrentStoryEvent counts as a new start.
void CloseStoryEvent() {
  CurrentStoryEvent = -1;
  DialoguePage = 0;
  StoryEventFrame = -1;
  StoryEventSeen = -1;
}

// The first frame of an event, whoever started it.
void NoteEventStart() {
  if (CurrentStoryEvent != StoryEventSeen) {
    StoryEventSeen = CurrentStoryEvent;
    StoryEventFrame = 0;
  }
}

// The hub's page-18 glow depends on the floor and page only, not on the event, and is spawned at
// the player rather than at the camera.
void RunPageCue(int event, int page) {
  if (CurrentFloor == HubFloor && page == 18) {
    PlaySoundEffect(9);
    const Actor& player = ActorTable[0];
    SpawnActor(FirstEffectSlot, ActorKind::Effect, player.centerX, player.centerY, EffectGlowBurst, 0, 1, 0,
               0, 0);
  }
  switch (event) {
    case 6:
    case 7:
      // Events 6 and 7 both hold page 5 for 26 frames and fade out; event 6's drawing fades back
      // in when the hold runs out.
      if (page == 5) {
        StoryPageTimer = -26;
        FadeOutToBlack(10);
      }
      break;
    case 10:
      if (page == 3) {
        PlaySoundEffect(21);
      } else if (page == 4) {
        PlaySoundEffect(40);
        Sparkle(470, 360);
        Sparkle(810, 360);
        Sparkle(420, 220);
        Sparkle(860, 220);
      } else if (page == 6) {
        PlaySoundEffect(40);
        StoryPageTimer = -120;
        Sparkle(470, 360);
      } else if (page == 7) {
        StoryPageTimer = HeldForGood;
        FadeOutToBlack(4);
      }
      break;
    case 11:
      if (page == 3) {
        PlaySoundEffect(40);
        StoryPageTimer = -120;
        Sparkle(420, 220);
      } else if (page == 4) {
        StoryPageTimer = HeldForGood;
        FadeOutToBlack(4);
      }
      break;
    case 12:
      if (page == 2) {
        PlaySoundEffect(40);
        StoryPageTimer = -120;
        Sparkle(810, 360);
      } else if (page == 4) {
        PlaySoundEffect(9);
        StoryPageTimer = -120;
        SpawnAtCamera(EffectGlowBurst, 640, 300, 0, 1);
      } else if (page == 5) {
        StoryPageTimer = HeldForGood;
        FadeOutToBlack(4);
      }
      break;
    case 13:
      if (page == 5) {
        PlaySoundEffect(40);
        Sparkle(860, 220);
        StoryPageTimer = -300;
        FadeOutToBlack(4);
      }
      break;
    case 14:
      if (page == 4) {
        StoryPageTimer = -300;
        FadeOutToBlack(4);
      }
      break;
    default: break;
  }
}

// The fight that follows the words: the wipe hands the field over to the battle.
void StartBattleWipe(int pageTimer) {
  StopAllBgm();
  PlaySoundEffect(38);
  SetFreezeAllActors(1);
  SpawnActor(FirstEffectSlot, ActorKind::Effect, CameraX, CameraY, EffectBattleStartWipe, 0, 0, 0, 0, 0);
  StoryEventFrame = -1;
  // CloseStoryEvent leaves the page timer alone, so this value survives the close.
  StoryPageTimer = pageTimer;
  CloseStoryEvent();
}

// Runs on the turn that lands on the script's end. Event 7 stays open until DrawHotSpring closes
// it. Events 4 and 6 stay open until UpdateStoryEvent sees their fade at black and switches to the
// ending scene. Any other event starts a battle if an arena round is set, and closes otherwise.
void RunScriptEnding(int event) {
  switch (event) {
    case 7:
      UnlockTrophy(TrophyHotSpring);
      FadeOutToBlack(10);
      return;  // stays open until its drawing closes it
    case 5: StartBattleWipe(-60); return;
    case 4:
      FadeOutToBlack(4);
      StoryPageTimer = -300;
      return;
    case 6:
      PlaySoundEffect(15);
      FadeOutToBlack(30);
      ResetAllActors();
      return;
    default:
      if (ArenaRound > 0) {
        StartBattleWipe(-15);
      } else {
        CloseStoryEvent();
      }
      return;
  }
}

// ---- drawing ----

void DarkenScreen(int alpha) {
  // Mode 1 blends the black rectangle at the given alpha; mode 0 is restored so later drawing is
  // unaffected.
  SelectBlendMode(1, alpha);
  DrawRect(0, 0, 1280, 720, ColourBlack, 1);
  SelectBlendMode(0, 0);
}

struct BossSceneFigure {
  int set;
  int x, y;
  bool mirrored;
  // For example, {204, …, 5, 4} stands on pages 4 and 5 only.
  int untilPage;  // the last page it stands on; 99 for the whole scene
  int fromPage;
};
// Who stands in each boss scene, and until which page: a figure leaves as its sparkle
// plays, on the page after its last.
constexpr std::array<std::array<BossSceneFigure, 4>, 5> BossSceneFigures = {{
    {{{204, 470, 360, false, 5, 4},
      {205, 420, 220, false, 99, 4},
      {206, 810, 360, false, 99, 4},
      {207, 860, 220, false, 99, 4}}},
    {{{205, 420, 220, true, 2, 0},
      {206, 810, 360, false, 99, 0},
      {207, 860, 220, false, 99, 0},
      {0, 0, 0, false, 0, 0}}},
    {{{206, 810, 360, false, 1, 0},
      {207, 860, 220, false, 99, 0},
      {0, 0, 0, false, 0, 0},
      {0, 0, 0, false, 0, 0}}},
    {{{207, 860, 220, false, 4, 0}, {0, 0, 0, false, 0, 0}, {0, 0, 0, false, 0, 0}, {0, 0, 0, false, 0, 0}}},
    {{{0, 0, 0, false, 0, 0}, {0, 0, 0, false, 0, 0}, {0, 0, 0, false, 0, 0}, {0, 0, 0, false, 0, 0}}},
}};

// Rows with set 0 fill the table out to four entries and never stand, because of the set check.
bool StandsOnPage(const BossSceneFigure& f, int page) {
  return f.set >= BossSceneFirstSet && page >= f.fromPage && page <= f.untilPage;
}

void DrawBossSceneFigure(const BossSceneFigure& f) {
  SelectBlendMode(1, 128);
  DrawEllipse(f.x, f.y + 50, 40, 10, ColourBlack, 1);
  SelectBlendMode(0, 0);
  const AnimMotion* motion = FindAnimMotion(ActorKind::Effect, f.set, 0);
  int frames = AnimFrameCount(ActorKind::Effect, f.set, 0);
  if (motion == nullptr || frames <= 0) return;
  // Loops frames 0..3 at one step per 8 frames, wrapped by the motion's length. At FrameCounter 40
  // that is 5 % 4 = 1, which a single-frame motion turns into 0.
  int frame = static_cast<int>((FrameCounter / 8) % 4) % frames;
  DrawImageRotated(f.x, f.y, 1.0, 0.0, (*motion)[frame].image, 1, f.mirrored ? 1 : 0);
}

// Timeline: frame 0 holds the page for 128 frames and silences the music. Frames 0..63 darken by 4
// × frame; frame 64 starts the scene's music. Frames 64..127 lighten again with alpha 512 - 4 ×
// frame, and from frame 65 the scene itself is shown. Event 10's page 7 hides it after frame 575.
// The table is indexed by event - 10, so only events 10..14 may reach here.
void DrawBossScene(int event) {
  if (StoryEventFrame == 0) {
    StoryPageTimer = -128;
    StopAllBgm();
  }
  if (StoryEventFrame == 64) PlayBgm(BossSceneMusicTrack);
  const int lastPage = BossSceneLastPage(event);
  bool shown = StoryEventFrame >= 65 && (event != 10 || DialoguePage != 7 || StoryEventFrame < 575);
  if (shown) {
    DrawRect(0, 0, 1280, 720, ColourBlack, 1);
    DrawImageRotated(640, 360, 1.0, 0.0, UiImages[14], 1, 0);
    for (const BossSceneFigure& f : BossSceneFigures[event - 10]) {
      if (StandsOnPage(f, DialoguePage)) DrawBossSceneFigure(f);
    }
  }
  // Only the last page's fade-out ends a scene. Events 10..14 set event flags 7..11 and return to
  // the field's music. The return skips the darkening for that frame.
  if (DialoguePage == lastPage && FadeOutAtBlack()) {
    StartFade(FadeIn, 4);
    CurrentRecord().EventFlags()[event - 3] = 1;
    CloseStoryEvent();
    StoryPageTimer = -1;
    PlayBgm(FieldMusicTrack);
    return;
  }
  if (StoryEventFrame < 64) DarkenScreen(4 * StoryEventFrame);
  if (StoryEventFrame >= 64 && StoryEventFrame < 128) DarkenScreen(512 - 4 * StoryEventFrame);
}

void DrawHotSpring() {
  if (StoryEventFrame == 0) PlayBgm(HotSpringMusicTrack);
  // The bath picture shows from page 5, and only while no cue hold is running.
  if (StoryEventFrame >= 65 && DialoguePage > 4 && StoryPageTimer >= 0) {
    DarkenScreen(192);
    DrawImage(0, -55, UiImages[26], 1);
  }
  // Every fade-out that reaches black fades back in, but the event closes only once past page 9.
  if (FadeOutAtBlack()) {
    StartFade(FadeIn, 10);
    if (DialoguePage > 9) {
      SetFreezeAllActors(0);
      CloseStoryEvent();
      StoryPageTimer = -1;
      PlayBgm(FieldMusicTrack);
    }
  }
}

void DrawMessage(int event) {
  const DialoguePageLines* page = StoryPage(event, DialoguePage);
  // A negative timer hides the window, so nothing is written over a cue's hold or a fade. Event 6
  // shows no window from page 7 on.
  if (page == nullptr || StoryPageTimer < 0) return;
  if (event == 6 && DialoguePage >= 7) return;
  // On the bath pages 5..12 the window moves 100 px lower and is drawn at alpha 192 over the
  // picture.
  const bool hotSpringBath = event == 7 && DialoguePage >= 5 && DialoguePage <= 12;
  const int boxTop = hotSpringBath ? 465 : 365;
  const int windowTop = hotSpringBath ? 570 : 470;
  int speaker = StorySpeakerTable[event][DialoguePage];
  // A speaker of -1, or one past the face list, draws no face box.
  if (speaker >= 0 && speaker < static_cast<int>(FaceImages.size())) {
    DrawWindowBox(40, boxTop, 287, boxTop + 100, -1, -1, 4);
    DrawImage(50, boxTop + 9, FaceImages[speaker], 1);
  }
  if (hotSpringBath) SelectBlendMode(1, 192);
  DrawWindowBox(40, windowTop, 1240, 690, -1, -1, 4);
  SelectBlendMode(0, 0);
  DrawDialogueLines(*page, 60, windowTop + 20, 50, FontHandles[4]);
}

}  // namespace

int BossSceneFiguresOnPage(int event, int page) {
  // Events outside 10..14 have no table row, so they count 0.
  if (event < 10 || event > 14) return 0;
  int n = 0;
  for (const BossSceneFigure& f : BossSceneFigures[static_cast<std::size_t>(event - 10)])
    n += StandsOnPage(f, page);
  return n;
}

int BossSceneLastPage(int event) {
  switch (event) {
    case 10: return 7;
    case 11:
    case 14: return 4;
    case 12:
    case 13: return 5;
    default: return -1;
  }
}

void ResetStoryEventState() {
  StoryPageTimer = 0;
  StoryEventFrame = 0;
  StoryEventSeen = -1;
}

// Both UpdateStoryEvent and DrawStoryEvent call NoteEventStart, so whichever runs first in a frame
// marks the start.
void UpdateStoryEvent() {
  NoteEventStart();
  const int event = CurrentStoryEvent;
  // A page turns on a single decide press, or while cancel is held for more than 3 frames.
  bool turn = PressedOnce(LogicalButtons[ButtonDecide]) || LogicalButtons[ButtonCancel] > 3;
  // Once the script has run out there is nothing to turn to; turning again would run its
  // ending again and restart the ending's fade before it reaches black.
  if (turn && StoryPageTimer > 0 && !PageEnds(StoryPage(event, DialoguePage))) {
    PlaySoundEffect(4);
    DialoguePage += 1;
    StoryPageTimer = -1;
    RunPageCue(event, DialoguePage);
    // The ending runs on the same frame as the turn that reaches the script's end.
    if (PageEnds(StoryPage(event, DialoguePage))) RunScriptEnding(event);
  }
  // After a turn this brings -1 to 0, so the next turn waits at least one more frame.
  StoryPageTimer += 1;
  // Returns if the ending has just closed the event.
  if (CurrentStoryEvent < 0) return;
  // Event 6 also waits for its timer to pass 15 once black; event 4 counts frames since the event
  // began instead.
  if (event == 6 && FadeOutAtBlack() && StoryPageTimer > 15) {
    StartFade(FadeIn, 30);
    CurrentScene = SceneEnding;
    CloseStoryEvent();
  } else if (event == 4 && FadeOutAtBlack() && StoryEventFrame > 10) {
    CurrentScene = SceneEnding;
    CloseStoryEvent();
  }
}

void DrawStoryEvent() {
  NoteEventStart();
  const int event = CurrentStoryEvent;
  if (event == 4) {
    DarkenScreen(128);
    DrawImage(0, -55, UiImages[16], 1);
  }
  if (event == 6 && DialoguePage >= 5) {
    if (StoryPageTimer >= 0) DrawRect(0, 0, 1280, 720, ColourBlack, 1);
    // Fires on the one frame the page-5 hold reaches 0, which is 25 frames after the turn.
    if (DialoguePage == 5 && StoryPageTimer == 0) StartFade(FadeIn, 30);
  }
  if (event == 7) DrawHotSpring();
  if (event >= 10 && event <= 14) DrawBossScene(event);
  if (CurrentStoryEvent < 0) {
    StoryEventFrame += 1;  // the closing set it to -1; the frame's count still runs
    return;
  }
  if (event == 0 && DialoguePage == 9) {
    DarkenScreen(128);
    DrawImageRotated(640, 360, 1.0, 0.0, TitleImages[3], 1, 0);
  }
  // Reapplied every frame, so the player cannot walk or animate during these events.
  if (event == 2 || event == 3 || event == 5 || event == 6) {
    // Held on the first frame of its walk upward: standing, facing up.
    Actor& player = ActorTable[0];
    player.velocityX = 0;
    player.velocityY = 0;
    player.motion = 15;
    player.animFrame = 0;
    player.animTick = 0;
  }
  // Drawn last, over every picture and darkening of this frame.
  DrawMessage(event);
  StoryEventFrame += 1;
}
