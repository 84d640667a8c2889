#pragma once
// Move texts in the letters of the interface language: a move is stored with the letters of the
// notation settings, while the score sheet (and other places that show single moves) write the
// pieces as the user's language names them.
#include "framework/base/sstring.h"

// The move text with each piece letter of the notation replaced by the interface language's
// letter of that piece. Figurines, squares, signs and castling stay as they are; a text is
// unchanged while both languages use the same letters.
SString LocalizeMoveText(const SString& text);
