// The field fixture with the item table, the dialogue texts and a floor to stand on,
// and presses that run one frame with a button and one without.
#pragma once

#include "core/item_table.h"
#include "field/field_dialogue_texts.h"
#include "field/field_fixture.h"

namespace fieldtest {

struct HubFixture : FieldFixture {
  void SetUp() override {
    FieldFixture::SetUp();
    InitItemTable();
    InitEquipmentTable();
    BuildFieldTexts();
  }

  // A room around the floor's start, the player in it.
  void StandOn(int floor, const std::vector<std::string>& ene = {}) {
    RoomAtStart(floor, ene);
    Enter(floor);
    Steps(2);
  }

  // One frame holding the button, one frame letting go.
  void Press(int button, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Step({button});
      Step();
    }
  }

  static void SetParty(std::initializer_list<int> members) {
    SaveRowSpan party = CurrentRecord().PartyList();
    for (int p = 0; p < PartyPlaces; ++p) party[p] = -1;
    int p = 0;
    for (int c : members) party[p++] = c;
  }
  static std::vector<int> Party() {
    std::vector<int> out;
    for (int p = 0; p < PartyPlaces; ++p) out.push_back(CurrentRecord().PartyList()[p]);
    return out;
  }
};

}  // namespace fieldtest
