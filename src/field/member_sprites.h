// The party's figures drawn in the field's windows (the shop, the party removal), outside
// the actor pool.
#pragma once

enum class SpriteAnchor { TopLeft, Centre };

// Frame `frame` of character c's player motion, moved by the frame's offsets from (x, y).
// A frame past the motion's count, or a motion the table lacks, draws nothing.
void DrawMemberFrame(int character, int motion, int frame, int x, int y, SpriteAnchor anchor);
