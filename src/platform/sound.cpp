// Sound: MP3 decoding and the mixer. (Placeholder until the mixer lands.)
#include "platform/platform.h"
int LoadSoundFile(const char*, int, int) { return -1; }
int StartSound(int, int, int) { return -1; }
int StopSoundHandle(int) { return -1; }
int IsSoundPlaying(int) { return -1; }
int SetSoundHandleVolume(int, int) { return -1; }
int SetSoundLoopStart(int, int) { return -1; }
namespace plat {
void AdvanceAudioOneFrame() {}
}
