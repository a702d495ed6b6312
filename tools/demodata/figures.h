// Shared figure drawing: the party's characters and the monsters, used by their own
// animations and by the effect image sets that show them on the field and in scenes.
#pragma once

#include "canvas.h"

namespace demo {

Rgba CharacterColour(int character);  // 0..8, and 9/10 for the two final foes
// A standing figure facing left (the game mirrors it when it faces right), centred in
// the canvas; motion and frame pick the pose.
void DrawCharacter(Canvas& c, int character, int motion, int frame);
// The same figure at the one scale every character stands at, whatever picture she is drawn
// in and however large its canvas: centred across, her feet on row footY (the lowest row of
// her ink).
void DrawPerson(Canvas& c, int character, int motion, int frame, int footY);
// A monster of the given type; bosses are drawn larger and crowned. The mirror witch's
// copies (type 32) are drawn just like her (31).
void DrawMonster(Canvas& c, int type, int motion, int frame, bool boss);
Rgba MonsterColour(int type, bool boss);  // the body's

// Where a figure on a canvas of this size wears its mark (a character on the chest, a
// monster on its belly): a box centred on the figure's mirror axis. The game turns figures
// round by mirroring them, so the mark reads the same either way.
struct MarkArea {
  int left, top, width, height;
};
MarkArea CharacterMarkArea(const Canvas& c, int frame);
MarkArea MonsterMarkArea(const Canvas& c);

// Whether an effect image set shows a figure (a character, a monster or a boss) where a
// text must not stand, or something else (a spark, a sign, a field object).
bool EffectSetShowsFigure(int set);

// A character's mark on its own, centred at (cx, cy), as her chest wears it.
void DrawCharacterMark(Canvas& c, int character, int cx, int cy, float radius, Rgba ink, Rgba rim);

}  // namespace demo
