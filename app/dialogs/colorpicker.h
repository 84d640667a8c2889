#pragma once
// The shared colour picker: the platform's colour dialog, opened fully, starting at the
// caller's colour. The colour changes only when the user confirms; in the quiet state no
// dialog opens and the answer is false.
#include "framework/draw/color.h"
#include "platform/window/window.h"

// Asks for a colour over the parent window (may be null); true on OK.
bool ShowColorDialog(plat::HWND parent, Color& colour);
// Asks for a colour over the active frame window; true on OK.
bool PickColor(Color& colour);
