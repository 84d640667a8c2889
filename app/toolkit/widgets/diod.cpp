/*
 * Turns a state number into a lamp picture and gives it to the FixedBitmap base. The constructor
 * takes the window size from the off picture before SetState loads the green one.
 */
#include "app/toolkit/widgets/diod.h"

#include "framework/draw/brush.h"

namespace {

// The resource numbers of the lamp pictures.
constexpr unsigned DiodOffBitmap = 267;
constexpr unsigned DiodRedBitmap = 268;
constexpr unsigned DiodYellowBitmap = 270;
constexpr unsigned DiodGreenBitmap = 273;

unsigned DiodBitmapOf(int state) {
    switch (state) {
    case DiodRed:
        return DiodRedBitmap;
    case DiodGreen:
        return DiodGreenBitmap;
    case DiodYellow:
        return DiodYellowBitmap;
    default:
        return DiodOffBitmap;
    }
}

} // namespace

Diod::Diod(Window* parent) : FixedBitmap(parent, 0) {
    ChangeSizePixel(Bitmap(DiodOffBitmap).GetSize());
    ChangeBackgroundBrush(Brush(Color(ColorLightGray)));
    SetState(DiodGreen);
}

void Diod::SetState(int newState) {
    // Setting off again is not skipped, since 0 is also the field's value before any picture was
    // set.
    if (newState == state && state != DiodOff)
        return;
    SetBitmap(Bitmap(DiodBitmapOf(newState)), Color(ColorLightGray), 0, 0);
    state = newState;
    Invalidate();
    Update();
}
