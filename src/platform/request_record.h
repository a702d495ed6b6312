// What the game asked of the machine that a player hears or meets and no picture holds:
// each sound started (the file it was loaded from, once or looping, at what volume), each
// sound silenced, each volume changed while it plays, and the window's mode and size. The
// requests are kept where the game's calls enter the platform, before either backend, so
// a headless run keeps exactly what a window would have been asked. Tests switch it on;
// the game itself never includes this.
#pragma once

#include <string>
#include <vector>

namespace plat {

enum class RequestKind {
  SoundStarted,  // sound, music, looping, volume
  SoundStopped,  // a sound that was playing (stopping a silent one changes nothing)
  SoundVolume,   // a new volume for a sound that is playing: a fade, a setting moved
  WindowMode,    // windowed
  WindowScale,   // width, height: the window's size in pixels at that scale
  ScreenSize,    // width, height: the drawing surface asked for
};

struct PlatformRequest {
  long long frame = 0;  // frames presented before it since the platform started
  RequestKind kind = RequestKind::SoundStarted;
  std::string sound;   // the path the sound was loaded from
  bool music = false;  // loaded to stream (a track), not decoded whole (an effect)
  bool looping = false;
  int volume = 255;  // 0..255, as the game set it last
  bool windowed = true;
  int width = 0, height = 0;
};

// From StartRecordingRequests on, each request is kept, in order, until
// StopRecordingRequests hands the list over; RecordedRequests reads it meanwhile.
void StartRecordingRequests();
std::vector<PlatformRequest> StopRecordingRequests();
const std::vector<PlatformRequest>& RecordedRequests();

// One readable line: "   412  effect img/se/se02.mp3 once, volume 17".
std::string RequestLine(const PlatformRequest& r);

}  // namespace plat
