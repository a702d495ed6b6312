// libFuzzer target, built once per save file (SAVE_FILE 0 button configuration, 1 common
// settings, 2 trophies, 3 a slot): the bytes are that file in the save folder, read as
// at start-up, then shown and used as the game does.
//
// A slot is 384 KiB, more than a fuzzer mutates well: an input whose first byte is even
// is a list of changes to a started game's slot (each a 3-byte word number and a 4-byte
// value, little-endian), written out whole; an odd first byte takes the rest as the file.
// Bit 1 of that byte makes the fonts, so that names and numbers are drawn as text: that
// takes longer than all the rest, so only some inputs do.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/character_tables.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "fuzz/fuzz_support.h"
#include "scenes/option_screens.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"
#include "support/field_tables.h"

#ifndef SAVE_FILE
#error "SAVE_FILE names the save file this target feeds"
#endif

namespace {

void RunFrames(void (*scene)(), int frames) {
  for (int i = 0; i < frames; ++i) scene();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartGame(fuzz::Scope::Game);
  switch (SAVE_FILE) {
    case 0:
      fuzz::WriteSaveFile("ButtonConfig.dat", data, size);
      LoadButtonConfig();
      DrawButtonConfigLabels();
      break;
    case 1:
      fuzz::WriteSaveFile("Common.dat", data, size);
      LoadCommonData();
      SetBgmVolume(CommonData.musicVolume);
      SetSoundEffectVolume(CommonData.soundVolume);
      RunFrames(RunTitleScene, 3);
      break;
    case 2:
      fuzz::WriteSaveFile("Trophy.dat", data, size);
      LoadTrophies();
      RunFrames(RunTrophyList, 3);
      RunFrames(RunTitleScene, 3);
      break;
    default: {
      if (size < 1) break;
      if (data[0] % 2 == 0) {
        const std::vector<std::uint8_t> slot = fuzz::ChangedSlot(data + 1, size - 1);
        fuzz::WriteSaveFile("SaveData00.dat", slot.data(), slot.size());
      } else {
        fuzz::WriteSaveFile("SaveData00.dat", data + 1, size - 1);
      }
      ReadSaveSlot(0);
      if (data[0] & 2) CreateFonts();
      DrawSaveSlotList();
      // Played as the title's load screen plays it.
      CurrentSlot = 0;
      const FloorArrival arrival = ArrivalForReturnFloor(CurrentRecord().returnFloor());
      PrepareFieldTables();
      fuzz::ServeRoomFloor(arrival.floor, arrival.entry);
      fuzz::RunField(arrival.floor, arrival.entry, 3);
      break;
    }
  }
  fuzz::EndGame();
  return 0;
}
