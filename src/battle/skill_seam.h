// Where the party's skill scripts and summons join the member state machine. The skill
// state asks whether a script exists for a character's spell and runs it every frame;
// the script plays the skill and ends the state itself.
#pragma once

// True when (character, spell) has a script; spell is the skill slot + 1 (9..16 are
// character 5's summons).
bool HasMemberSkillScript(int character, int spell);
// One frame of the script, with the caster's actor slot.
void RunMemberSkillScript(int character, int spell, int slot);
// The summon that takes the place of character 5's plain attack, 9..16, or -1.
int RollSummonAppearance();
