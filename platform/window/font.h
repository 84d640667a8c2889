#pragma once
// A font object that owns one font handle of the layer: made from a description, replaced by a
// later one, and deleted with the object.
#include "platform/window/gdiobject.h"

namespace plat {

class CFont {
public:
    CFont() = default;
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Makes the font from the description, deleting an earlier one first; false (and no font)
    // for no description.
    bool CreateFontIndirect(const LOGFONT* description);
    // Deletes the font; false when there was none.
    bool DeleteObject();
    // The font's handle; null without a font.
    HFONT GetSafeHandle() const { return handle_; }

private:
    HFONT handle_ = nullptr;
};

} // namespace plat
