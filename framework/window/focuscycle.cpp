#include "framework/window/focuscycle.h"

#include "platform/window/accessibility.h"

#include <algorithm>

namespace {

void CollectFocusable(plat::HWND parent, std::vector<plat::HWND>& found) {
    for (plat::HWND child = plat::GetWindow(parent, plat::GW_CHILD); child != nullptr;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT)) {
        if (!plat::IsWindowVisible(child))
            continue;
        if (plat::IsAccessibleFocusable(child))
            found.push_back(child);
        CollectFocusable(child, found);
    }
}

} // namespace

std::vector<plat::HWND> FocusableWindowsOf(plat::HWND topLevel) {
    std::vector<plat::HWND> found;
    if (topLevel != nullptr)
        CollectFocusable(topLevel, found);
    return found;
}

bool MoveFocusInFrame(plat::HWND topLevel, bool backwards) {
    const std::vector<plat::HWND> windows = FocusableWindowsOf(topLevel);
    if (windows.empty())
        return false;
    const plat::HWND focus = plat::GetFocus();
    // A window inside a focusable one (a combo box's field) counts as that one.
    auto at = windows.end();
    for (plat::HWND up = focus; up != nullptr && at == windows.end(); up = plat::GetParent(up))
        at = std::find(windows.begin(), windows.end(), up);
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(windows.size());
    std::ptrdiff_t next = 0;
    if (at == windows.end())
        next = backwards ? count - 1 : 0;
    else if (count == 1)
        return false;
    else
        next = ((at - windows.begin()) + (backwards ? count - 1 : 1)) % count;
    plat::SetFocus(windows[static_cast<std::size_t>(next)]);
    return true;
}
