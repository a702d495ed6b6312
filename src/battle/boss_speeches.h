// The bosses' speeches: when they start, and the speech box.
#pragma once

// Every battle frame, after the escape buttons and before the gauges.
void UpdateBossSpeechTriggers();
// The speech box, drawn after the menus while a speech shows.
void DrawBossSpeech();
