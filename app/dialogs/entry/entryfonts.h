#pragma once
// The faces and fonts the entry dialogs show their texts in: the frame settings' "Arial"
// face, the notation's figurine face (which also draws the annotation symbols), and fonts of
// a point size in tenths of a point.
#include "framework/base/sstring.h"
#include "platform/window/font.h"

// The frame settings' face for "Arial"; "Arial" when no frame settings are bound or the face
// is unset.
SString GetArialFace();
// Makes the font of the face at the size (tenths of a point, at 96 dots per inch); false when
// it could not be made.
bool MakePointFont(plat::CFont& font, const SString& face, int tenths);
