#pragma once
// Writes a dialog's picture, its controls painted first, to screenshots/<name>.png of the
// build folder (checking that its labels fit), and reads pixels of a window back.
#include "app/dialogs/tests/labelfit.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Paints the window and every window inside it.
inline void PaintWindowTree(plat::HWND window) {
    plat::UpdateWindow(window);
    for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        PaintWindowTree(child);
}

inline void SaveDialogPicture(plat::HWND dialog, const std::string& name) {
    PaintWindowTree(dialog);
    ExpectLabelsFit(dialog, name);
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SaveWindowImage(dialog, (shots / (name + ".png")).string()));
}

// The colour of the window's client pixel.
inline plat::COLORREF WindowPixel(plat::HWND window, int x, int y) {
    plat::UpdateWindow(window);
    const plat::HDC dc = plat::GetDC(window);
    const plat::COLORREF colour = plat::GetPixel(dc, x, y);
    plat::ReleaseDC(window, dc);
    return colour;
}

// The window's rectangle in the client coordinates of the dialog.
inline plat::RECT RectInDialog(plat::HWND dialog, plat::HWND control) {
    plat::RECT rect{};
    plat::GetWindowRect(control, &rect);
    plat::POINT topLeft{rect.left, rect.top};
    plat::POINT bottomRight{rect.right, rect.bottom};
    plat::ScreenToClient(dialog, &topLeft);
    plat::ScreenToClient(dialog, &bottomRight);
    return plat::RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}
