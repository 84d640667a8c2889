#pragma once
// FixedBitmap: a plain framework window that shows a Bitmap centred, at its top left corner,
// stretched to the window, or with a transparent colour left out. StretchedBitmap always
// stretches it.
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/window/window.h"

class FixedBitmap : public Window {
public:
    // A child framework window (implementation type 8) under the parent.
    FixedBitmap(Window* parent, int style);
    // The same under a bare platform parent.
    FixedBitmap(CWnd* parent, int style);
    // Takes a different bitmap and invalidates; in any case transparency goes off.
    void SetBitmap(const Bitmap& bitmap);
    // Takes the bitmap and transparent colour unless both are the held ones; the integers
    // are kept and do not affect drawing; transparency goes on.
    void SetBitmap(const Bitmap& bitmap, const Color& transparent, int first, int second);
    // A copy of the bitmap.
    Bitmap GetBitmap() const { return bitmap; }
    // Draws at the top left corner instead of centred (next paint).
    void SetTopAligned(bool on) { topAligned = on; }
    // Stretches the bitmap over the window (next paint).
    void SetStretchToSize(bool on) { stretchToSize = on; }
    // Draws the bitmap.
    void Paint(const CRectangle& area) override;
    // Invalidates the window.
    void Resize() override;

protected:
    Bitmap bitmap;
    bool transparent = false;
    bool stretchToSize = false;
    bool topAligned = false;
    int firstValue = 0;
    int secondValue = 0;
    Color transparentColor; // white
};

class StretchedBitmap : public FixedBitmap {
public:
    // A fixed bitmap under the parent that always stretches.
    StretchedBitmap(Window* parent, int style);
    // As FixedBitmap's.
    void SetBitmap(const Bitmap& newBitmap) { FixedBitmap::SetBitmap(newBitmap); }
    // Draws a platform bitmap stretched over the window; no transparent colour.
    void Paint(const CRectangle& area) override;

protected:
    // FixedBitmap's with both integers 0.
    void SetBitmap(const Bitmap& newBitmap, const Color& transparent, int, int) {
        FixedBitmap::SetBitmap(newBitmap, transparent, 0, 0);
    }
};
