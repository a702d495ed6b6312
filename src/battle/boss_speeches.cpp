#include "battle/boss_speeches.h"

// No boss speaks yet.
void UpdateBossSpeechTriggers() {}
void DrawBossSpeech() {}
