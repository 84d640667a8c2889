#include "platform/window/cursorresource.h"

namespace plat {

HCURSOR LoadCursorResource(unsigned id) {
    switch (id) {
    case CursorSplitHorizontal:
        return LoadCursor(IDC_SIZEWE);
    case CursorSplitVertical:
        return LoadCursor(IDC_SIZENS);
    case CursorGripperMove:
        return LoadCursor(IDC_SIZEALL);
    default:
        return nullptr;
    }
}

} // namespace plat
