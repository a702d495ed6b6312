// The curtain that ends the program when the player quits from the camp menu.
#pragma once

void RunFieldQuitSequence();
// The farewell line of character c (0..7), speaker's name and line; nullptr for others.
const char* FarewellLine(int character);
