#pragma once
// BitmapInDialogWin: a resource bitmap shown in a dialog at the place of a placeholder
// control, which it hides. The credits, personal information, player evaluation and account
// dialogs show their pictures this way.
#include "framework/draw/bitmap.h"
#include "framework/draw/texture.h"
#include "framework/window/window.h"

class BitmapInDialogWin : public Window {
public:
    // A window on the dialog with the style, taking the placeholder's rectangle in the
    // dialog's client coordinates and hiding the placeholder; the texture, when given, becomes
    // the background unless visual styles are in use.
    BitmapInDialogWin(CWnd* dialog, CWnd* placeholder, unsigned bitmapId, const Texture* texture,
                      int style);

    // Draws the bitmap at the top-left corner, magenta left out.
    void Paint(const CRectangle& area) override;
    // Fills the client area with the dialog background of the visual style; whether the
    // style was there.
    bool EraseVisualStyleBackground(plat::HDC dc) override;

    // The bitmap shown.
    const Bitmap& GetBitmap() const { return bitmap; }

private:
    // Takes the placeholder's place and hides it.
    void ReplacePlaceholder(CWnd* dialog, CWnd* placeholder);

    Bitmap bitmap;
};
