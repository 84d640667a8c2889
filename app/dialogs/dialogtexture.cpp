/*
 * Holds one background texture with the brush made from it and erases windows with that texture,
 * but only while the paint test, which also fails with no texture set, lets the design through.
 */
#include "app/dialogs/dialogtexture.h"

#include "framework/draw/outputdevice.h"
#include "framework/window/zwdata.h"
#include "platform/window/desktoptheme.h"

#include <memory>

namespace {

std::unique_ptr<Texture> dialogTexture;
std::unique_ptr<Brush> dialogBrush;

} // namespace

void SetDialogTexture(const Texture& texture) {
    dialogTexture = std::make_unique<Texture>(texture);
    dialogBrush = std::make_unique<Brush>(*dialogTexture);
}

void FreeDialogTexture() {
    // Released in reverse order of creation, since the brush was made from this texture.
    dialogBrush.reset();
    dialogTexture.reset();
}

const Texture* GetDialogTexture() {
    return dialogTexture.get();
}

Brush* GetDialogBrush() {
    return dialogBrush.get();
}

bool DialogsPaintDesign() {
    // A desktop that sets a palette gives the dialogs its face colour instead of the picture.
    const ZWData* data = GetPZWData();
    return dialogTexture && !(data && data->HasVisualStyles()) && !plat::DesktopSetsPalette();
}

bool EraseWithDialogTexture(plat::HWND window, plat::HDC dc) {
    if (!DialogsPaintDesign() || !window || !dc)
        return false;
    plat::RECT client;
    plat::GetClientRect(window, &client);
    plat::POINT corner{0, 0};
    plat::ClientToScreen(window, &corner);
    OutputDevice device(dc);
    // GetClientRect's right and bottom lie one past the last pixel, so an 800 by 600 client area
    // is passed as 0, 0 to 799, 599.
    device.Erase(*dialogTexture, CRectangle(0, 0, client.right - 1, client.bottom - 1), corner.x,
                 corner.y);
    return true;
}
