/*
 * Every change of picture ends in Switch, which stores the picture and asks for a repaint; Paint
 * then draws whichever picture is stored at that time.
 */
#include "app/panes/engine/evaluationsignal.h"

#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/color.h"
#include "framework/window/sound.h"

EvaluationSignal::EvaluationSignal(Window* pane) : Window(pane, 0, WinKindChild) {
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = Bitmap(kResources[i]);
}

void EvaluationSignal::ShowRed() {
    // The test for a red lamp already on comes before the sound, so repeated calls beep once;
    // under an arrow there is neither beep nor lamp.
    if (IsArrowShown() || shown == kRed)
        return;
    const ChessParams* chess = GetChessSettings();
    if (chess && chess->EvalSound)
        Sound::Beep(SoundWarning);
    Switch(kRed);
}

void EvaluationSignal::SwitchLamp(Picture lamp) {
    if (!IsArrowShown())
        Switch(lamp);
}

void EvaluationSignal::Switch(Picture picture) {
    if (picture == shown)
        return;
    shown = picture;
    Invalidate();
}

void EvaluationSignal::Paint(const CRectangle&) {
    const Bitmap& bitmap = pictures[static_cast<std::size_t>(shown)];
    const Size window = GetOutputSizePixel();
    const Size size = bitmap.GetSize();
    // Half the spare room goes on each side: a picture 20 wide in a window 50 wide starts at 15.
    DrawBitmapTransparent(
        Point((window.Width() - size.Width()) / 2, (window.Height() - size.Height()) / 2), bitmap,
        Color(ColorLightGray));
}
