// The font at a caret position. It lives with the document, which draws, so that the editor's
// core builds without the drawing library.
#include "app/editor/ccaretformat.h"

#include "framework/draw/font.h"

#include <algorithm>

Font CCaretFormat::GetFont() const {
    const std::size_t count = attributes->GetCount();
    if (count == 0)
        return before.MakeFont();
    const std::size_t at = std::min(position, count - 1);
    const CTextStyle* shown = attributes->GetStyle(at, false);
    if (shown == nullptr)
        shown = attributes->GetStyle(0, false);
    return shown ? shown->MakeFont() : attributes->GetBase().MakeFont();
}
