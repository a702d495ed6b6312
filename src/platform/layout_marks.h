// What the game tells a test of its layout about draws the platform cannot tell apart:
// a window box is drawn as rectangles like any other, and an actor's frame as a picture
// like any the interface lays out. Nothing is kept unless a test records (test_seams.h).
#pragma once

namespace plat {

// The window box [x1, x2) x [y1, y2) with a frame `frame` pixels wide inside its edge: any
// box a text stands on, a band of a list's row whether painted or not included.
void MarkWindowBox(int x1, int y1, int x2, int y2, int frame);

// Whom a picture is drawn for: the interface lays it out; an actor's frame and a number
// pop-up stand where their motion takes them, and a picture riding a scroll where the
// scroll has taken it, over the screen's edge as it comes in and goes out.
enum class DrawnFor : unsigned char { Interface, ActorFrame, NumberPopup, Scroll };

// While one lives, the pictures drawn are marked as drawn for `whom`; the mark before it
// comes back when it ends. One byte written each way: nothing else happens unless a test
// records.
class DrawingFor {
 public:
  explicit DrawingFor(DrawnFor whom);
  ~DrawingFor();
  DrawingFor(const DrawingFor&) = delete;
  DrawingFor& operator=(const DrawingFor&) = delete;

 private:
  DrawnFor before_;
};

DrawnFor CurrentlyDrawingFor();

}  // namespace plat
