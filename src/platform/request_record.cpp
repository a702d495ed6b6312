/*
 * Keeps each platform request in one recording while it is switched on, stamping it with the count
 * of frames presented so far, and turns a request into one text line. Start, stop and peek pass
 * straight to that recording, so the list grows in call order until stopped.
 */
#include "platform/request_record.h"

#include <cstdio>

#include "platform/draw_recording.h"
#include "platform/platform_internal.h"
#include "platform/run_options.h"

namespace plat {

namespace {
DrawRecording<PlatformRequest> g_requests;
}  // namespace

bool RecordingRequests() { return g_requests.On(); }

void RecordRequest(PlatformRequest request) {
  // Nothing is kept while recording is off; RecordingRequests lets callers skip building a request
  // at all.
  if (!g_requests.On()) return;
  // The frame is stamped here, so callers never set it.
  request.frame = PresentedFrames();
  g_requests.Add(std::move(request));
}

void StartRecordingRequests() { g_requests.Start(); }
std::vector<PlatformRequest> StopRecordingRequests() { return g_requests.Stop(); }
const std::vector<PlatformRequest>& RecordedRequests() { return g_requests.Peek(); }

std::string RequestLine(const PlatformRequest& r) {
  // snprintf cuts a line longer than 255 characters (a long sound path) short rather than writing
  // past the buffer.
  char line[256];
  const char* kind = r.music ? "track" : "effect";
  switch (r.kind) {
    case RequestKind::SoundStarted:
      std::snprintf(line, sizeof line, "%6lld  %s %s %s, volume %d", r.frame, kind, r.sound.c_str(),
                    r.looping ? "looping" : "once", r.volume);
      break;
    case RequestKind::SoundStopped:
      std::snprintf(line, sizeof line, "%6lld  %s %s stopped", r.frame, kind, r.sound.c_str());
      break;
    case RequestKind::SoundVolume:
      std::snprintf(line, sizeof line, "%6lld  %s %s to volume %d while playing", r.frame, kind,
                    r.sound.c_str(), r.volume);
      break;
    case RequestKind::WindowMode:
      std::snprintf(line, sizeof line, "%6lld  window mode: %s", r.frame,
                    r.windowed ? "window" : "full screen");
      break;
    case RequestKind::WindowScale:
      // %6lld pads the frame to six columns: frame 12 at 800 x 450 reads "    12  window size 800
      // x 450".
      std::snprintf(line, sizeof line, "%6lld  window size %d x %d", r.frame, r.width, r.height);
      break;
    case RequestKind::ScreenSize:
      std::snprintf(line, sizeof line, "%6lld  screen %d x %d", r.frame, r.width, r.height);
      break;
  }
  return line;
}

}  // namespace plat
