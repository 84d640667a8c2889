#pragma once
// The program design's dialog background: one texture and one brush made from it, shared by
// every dialog and property page. Dialogs paint their background with the texture and their
// controls' text in the design's colour while the framework draws without visual styles.
#include "framework/draw/brush.h"
#include "framework/draw/texture.h"
#include "platform/window/window.h"

// Replaces the dialog texture by a copy of the texture and the brush by one made from it.
void SetDialogTexture(const Texture& texture);
// Deletes the dialog texture and brush (both none afterwards).
void FreeDialogTexture();
// The dialog texture; null while none is set.
const Texture* GetDialogTexture();
// The brush made from the dialog texture; null while none is set.
Brush* GetDialogBrush();
// Whether dialogs paint the design: the framework draws without visual styles, a dialog
// texture is set and the desktop sets no palette of its own (whose face colour they then take).
bool DialogsPaintDesign();
// Paints the window's client area with the dialog texture, its origin at the window's screen
// corner so that neighbouring windows' textures join; false (nothing painted) unless dialogs
// paint the design.
bool EraseWithDialogTexture(plat::HWND window, plat::HDC dc);
