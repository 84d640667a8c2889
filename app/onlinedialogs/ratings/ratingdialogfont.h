#pragma once
// The fonts of the rating dialogs: a face of the frame settings (its default without them) at
// a size in points and a weight.
#include "framework/base/sstring.h"
#include "platform/window/font.h"

enum class RatingFontFace { SansSerif, Serif, Fixed };

// The face's name in the frame settings; "Arial", "Times New Roman" or "Courier New" without.
SString RatingFontFaceName(RatingFontFace face);
// Makes the font of the face at the points (96 pixels to the inch) and weight.
void MakeRatingDialogFont(plat::CFont& font, RatingFontFace face, int points, int weight);
