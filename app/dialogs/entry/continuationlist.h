#pragma once
// The continuations of the position at a game cursor as the new-move and line-selection
// dialogs list them: "A) ", "B) " ... followed by the first plies of each variation that
// branches at the game's next move, and last the game's own next move. Moves are written with
// figurines, or with the piece letters of the notation language when that is a local-letter
// language (12 or 17).
#include "framework/base/sstring.h"

#include <vector>

class GameCursor;

// At most this many plies of a variation are listed.
constexpr int kListedVariationPlies = 10;

// The lines, the game's own continuation last; empty when the game does not go on from the
// cursor. With trainingStop a variation's text ends before its first move that carries a
// training question. The cursor is where it was afterwards.
std::vector<SString> ContinuationLines(GameCursor& cursor, bool trainingStop);
// The notation language the lists are written in ("LangChoice" of the chess settings; 0
// without them).
int ListNotationLanguage();
// Whether lists in the language are written in letters instead of figurines.
bool ListsUseLetters(int language);
