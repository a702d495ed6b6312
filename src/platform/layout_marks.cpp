/*
 * Records the window boxes a test asks for, each stamped with a draw order, and holds the current
 * drawing-for mark that DrawingFor scopes set and restore.
 */
#include "platform/layout_marks.h"

#include "platform/draw_recording.h"
#include "platform/test_seams.h"

namespace plat {
namespace {

DrawRecording<DrawnWindowBox>& Recording() {
  static DrawRecording<DrawnWindowBox> recording;
  return recording;
}

DrawnFor drawingFor = DrawnFor::Interface;

}  // namespace

int NextRecordedOrder() {
  // Counts up from 1 across every recording: starting a new recording does not reset it.
  static int order = 0;
  return ++order;
}

void MarkWindowBox(int x1, int y1, int x2, int y2, int frame) {
  if (Recording().On()) Recording().Add({x1, y1, x2, y2, frame, NextRecordedOrder()});
}

// Keeping the previous mark lets nested scopes unwind back to each outer one in turn.
DrawingFor::DrawingFor(DrawnFor whom) : before_(drawingFor) { drawingFor = whom; }

DrawingFor::~DrawingFor() { drawingFor = before_; }

DrawnFor CurrentlyDrawingFor() { return drawingFor; }

void StartRecordingWindowBoxes() { Recording().Start(); }

std::vector<DrawnWindowBox> StopRecordingWindowBoxes() { return Recording().Stop(); }

}  // namespace plat
