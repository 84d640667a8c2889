/*
 * Stacks two table panes in one window and places both again whenever the lower one is switched or
 * the window is resized.
 */
#include "app/shell/frames/tablegridwin.h"

#include "app/shell/frames/tournamenttablewin.h"
#include "framework/draw/geometry.h"

TableGridWin::TableGridWin(Window* parent, int fontSize)
    : Window(parent, 0, 0), upperPane(std::make_unique<TournamentTableWin>(this, fontSize)),
      lowerPane(std::make_unique<TournamentTableWin>(this, fontSize)) {
    upperPane->Show();
    lowerPane->Hide();
    ArrangeDefault();
}

TableGridWin::~TableGridWin() = default;

void TableGridWin::ShowLowerPane(bool shown) {
    // ArrangeDefault reads this flag, so it is set before the call below.
    lowerShown_ = shown;
    if (shown)
        lowerPane->Show();
    else
        lowerPane->Hide();
    ArrangeDefault();
}

void TableGridWin::SetFontSize(int size) {
    upperPane->SetFontSize(size);
    // The lower pane takes the size even while hidden, so it matches when shown later.
    lowerPane->SetFontSize(size);
}

void TableGridWin::Resize() {
    ArrangeDefault();
}

void TableGridWin::ArrangeDefault() {
    const Size size = GetOutputSizePixel();
    // The cast drops the fraction and the upper pane gets the rest: a height of 501 gives 200
    // below and 301 above.
    const int lower = lowerShown_ ? static_cast<int>(kLowerShare * size.Height()) : 0;
    upperPane->ChangePosPixel(Point(0, 0));
    upperPane->ChangeSizePixel(Size(size.Width(), size.Height() - lower));
    lowerPane->ChangePosPixel(Point(0, size.Height() - lower));
    lowerPane->ChangeSizePixel(Size(size.Width(), lower));
}
