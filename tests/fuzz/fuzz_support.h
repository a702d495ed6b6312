// What the game-file fuzz targets share: a headless game started afresh for every input,
// data files served from memory through the same file hook the archive layer uses, and
// a save folder of its own that is emptied between inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct SaveRecord;

namespace fuzz {

// How much of the game an input can touch, and so is put back before the next.
enum class Scope {
  Platform,  // pictures, sounds, the screen
  Tables,    // and the character, enemy and animation tables
  Game,      // everything
};
// The platform without a window, no data files at all, the working folder and the save
// folder empty, and program-start state in what the scope names (the whole game before
// the first input).
void StartGame(Scope scope);
// Ends the input: the platform shut down, files served and save files forgotten.
void EndGame();

// Data files the loaders read from now on, by the path the game asks for.
void ServeFile(const std::string& path, const std::uint8_t* data, std::size_t size);
void ServeFile(const std::string& path, const std::string& text);
// Every picture asked for and not served otherwise is one small valid PNG.
void ServeAnyPicture();

// A started game's slot 0 with `setUp` applied and then the input's changes (each a 3-byte
// word number and a 4-byte value, little-endian), as the bytes of its file. Slot 0 in
// memory is reset afterwards.
std::vector<std::uint8_t> ChangedSlot(const std::uint8_t* data, std::size_t size,
                                      const std::function<void(SaveRecord&)>& setUp = {});

// Writes a file of the save folder (creating the folder).
void WriteSaveFile(const char* name, const std::uint8_t* data, std::size_t size);

// "img/script/BlockNNKIND.csv", KIND being "Pos", "Col" or "Ene".
std::string FloorPath(int floor, const char* kind);
// The floor's three files as a small walled room where the floor is entered, with one
// of each kind of object, over three tile types (ground, wall, a tall pillar) whose
// animation table and pictures are loaded.
void ServeRoomFloor(int floor, int entry);
// Enters the field on the floor from scratch and runs it for `frames` frames.
void RunField(int floor, int entry, int frames);

}  // namespace fuzz
