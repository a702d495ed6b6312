// The bosses' speeches: when they start, and the speech box.
#pragma once

// Every battle frame, after the escape buttons and before the gauges.
void UpdateBossSpeechTriggers();
// The speech box, drawn after the menus while a speech shows.
void DrawBossSpeech();

// The speeches' words, for a check that every line is shown somewhere: speeches
// 0..BossSpeechCount - 1 (the floor bosses 28 and 29, the floor-11 trio, its lone copy, the
// last boss), their pages, and a page's lines; "" past a speech's pages or a page's lines.
constexpr int BossSpeechCount = 5;
constexpr int BossSpeechLines = 2;
int BossSpeechPages(int speech);
const char* BossSpeechLine(int speech, int page, int line);
