/*
 * Draws one animation frame of a party member's sprite, shifted by that frame's own offset, either
 * about its centre or from its corner, as the anchor chooses.
 */
#include "field/member_sprites.h"

#include "core/actor.h"
#include "core/resources.h"
#include "platform/platform.h"

void DrawMemberFrame(int character, int motion, int frame, int x, int y, SpriteAnchor anchor) {
  const AnimMotion* frames = FindAnimMotion(ActorKind::Player, character, motion);
  // A missing motion, a frame index outside 0..count-1 or an image handle of 0 or below draws
  // nothing.
  if (frames == nullptr || frame < 0 || frame >= AnimFrameCount(ActorKind::Player, character, motion)) return;
  const AnimFrame& f = (*frames)[frame];
  if (f.image <= 0) return;
  if (anchor == SpriteAnchor::Centre) {
    DrawImageRotated(x + f.offsetX, y + f.offsetY, 1.0, 0.0, f.image, 1, 0);
  } else {
    DrawImage(x + f.offsetX, y + f.offsetY, f.image, 1);
  }
}
