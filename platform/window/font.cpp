/*
 * Holds one font handle at a time; replacing it and destroying the object both go through
 * DeleteObject, which clears it.
 */
#include "platform/window/font.h"

namespace plat {

CFont::~CFont() {
    DeleteObject();
}

bool CFont::CreateFontIndirect(const LOGFONT* description) {
    DeleteObject();
    handle_ = plat::CreateFontIndirect(description);
    return handle_ != nullptr;
}

bool CFont::DeleteObject() {
    if (!handle_)
        return false;
    plat::DeleteObject(handle_);
    handle_ = nullptr;
    return true;
}

} // namespace plat
