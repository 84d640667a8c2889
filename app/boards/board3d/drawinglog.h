#pragma once
// Problems met while building or drawing the perspective board's scene go to the program log,
// each text once per run: they come from paint paths, where a message box would stop the
// painting it interrupts and repeat with every frame.
#include "framework/base/sstring.h"

// Writes the text to the program log unless the same text was written before.
void LogDrawingProblemOnce(const SString& text);
