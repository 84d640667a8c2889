/*
 * Reduces a texture to one colour, asked for the target device, for a solid background.
 */
#include "app/gamewindow/gamewin/levelwindow.h"

#include "framework/draw/brush.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/texture.h"

void LevelWindow::SetBackgroundFromTexture(OutputDevice& device, Texture& texture) {
    device.ChangeBackgroundBrush(Brush(texture.GetColor(&device)));
}
