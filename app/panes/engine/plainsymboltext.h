#pragma once
// MakePlainSymbolText: a text of the figurine font made readable in any font: the figurine
// piece characters become letters and the evaluation symbols ASCII sequences. Used for the
// languages whose own letters would clash with the figurine characters, and for texts that
// leave the program (the clipboard).
#include "framework/base/sstring.h"

// Flag 0 writes every piece as its English letter; flag 1 leaves the pawn out, as move texts
// name no pawn.
SString MakePlainSymbolText(const SString& text, int flag);
