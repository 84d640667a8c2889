/*
 * Chooses a face name, with a fallback when the settings offer none, and turns a face and a size
 * in tenths of a point into a font.
 */
#include "app/dialogs/entry/entryfonts.h"

#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

#include <algorithm>
#include <cstring>

SString GetArialFace() {
    const FrameParams* frame = GetFrameSettings();
    if (frame && frame->arialFace.Len() > 0)
        return frame->arialFace;
    return SString("Arial");
}

bool MakePointFont(plat::CFont& font, const SString& face, int tenths) {
    plat::LOGFONT description;
    // Tenths of a point to pixels: 96 dots per inch, 720 tenths per inch, rounded.
    description.lfHeight = -((tenths * 96 + 360) / 720);
    // For 110 tenths the height above is (10560 + 360) / 720 = 15 pixels, negated to mean
    // character height.
    description.lfWeight = 400;
    const std::string name = face.GetStr();
    // A longer face name is cut so that the last byte of the field is not overwritten.
    std::memcpy(description.lfFaceName, name.data(),
                std::min(name.size(), sizeof(description.lfFaceName) - 1));
    return font.CreateFontIndirect(&description);
}
