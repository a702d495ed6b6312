// Who is shown: a member's face, name and figure, wherever a screen draws them, are those
// of the member in that place of the party. The same screen is drawn for two parties that
// share nobody and are in no character order; whatever the screen shows that changes from
// one party to the other must show, in both, the member of the same place. What it shows
// alike for both is nobody's place (a speaker, a wearer, the roll's cast); so a drawing
// that ignores the party altogether is not seen here. The members a kind shows in one
// column or on one line stand in the party's order, as a player reads a list: the first
// place on top, or on the left, so a party shown back to front is seen. And the kinds a
// screen draws together (a face and a name per member) show the places they share in the
// same order, however many each shows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "e2e/room_checks.h"
#include "platform/test_seams.h"

namespace e2e {

// What a draw shows of a character: her face, her small face, her figure, or her name.
enum class Shown { Face, FaceDot, Figure, Name };

struct ShownCharacter {
  Shown what;
  int character;
  double x = 0, y = 0;  // the middle of the picture, or where its text begins
};

// The characters a frame showed, in the order it drew them: its pictures first, then its
// texts (a text naming two shows both, in the order it names them).
std::vector<ShownCharacter> CharactersShown(const std::vector<plat::DrawnImage>& images,
                                            const std::vector<plat::DrawnText>& texts,
                                            const roomcheck::LoadedPictures& known);

using Party = std::array<int, 4>;

// One line per showing that does not follow the party: `first` was drawn with the party
// `one`, `second` with `other`. Empty when the screen showed no member at all in either.
std::vector<std::string> WhoIsShownProblems(const std::vector<ShownCharacter>& first, const Party& one,
                                            const std::vector<ShownCharacter>& second, const Party& other);

}  // namespace e2e
