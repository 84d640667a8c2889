/*
 * Turns resource numbers into cursor handles, either standard shapes or numbered piece cursors.
 */
#include "platform/window/cursorresource.h"

#include <cstdint>

namespace plat {

HCURSOR LoadCursorResource(unsigned id) {
    switch (id) {
    case CursorSplitHorizontal:
        return LoadCursor(IDC_SIZEWE);
    case CursorSplitVertical:
        return LoadCursor(IDC_SIZENS);
    case CursorGripperMove:
        return LoadCursor(IDC_SIZEALL);
    case CursorWhiteKing:
    // Offset 1 is left out, so 1091 reaches the default and gives null.
    case CursorWhiteKing + 2:
    case CursorWhiteKing + 3:
    case CursorWhiteKing + 4:
    case CursorWhiteKing + 5:
    case CursorWhiteKing + 6:
    case CursorBlackKing:
    case CursorBlackKing + 1:
    case CursorBlackKing + 2:
    case CursorBlackKing + 3:
    case CursorBlackKing + 4:
    case CursorBlackKing + 5:
        // The handle is the number itself, 1105 for the black king, and points to no object.
        return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(id));
    default:
        return nullptr;
    }
}

} // namespace plat
