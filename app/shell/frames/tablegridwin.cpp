#include "app/shell/frames/tablegridwin.h"

#include "app/shell/frames/tournamenttablewin.h"
#include "framework/draw/geometry.h"

TableGridWin::TableGridWin(Window* parent, int fontSize)
    : Window(parent, 0, 0), upperPane_(std::make_unique<TournamentTableWin>(this, fontSize)),
      lowerPane_(std::make_unique<TournamentTableWin>(this, fontSize)) {
    upperPane_->Show();
    lowerPane_->Hide();
    Arrange();
}

TableGridWin::~TableGridWin() = default;

void TableGridWin::ShowLowerPane(bool shown) {
    lowerShown_ = shown;
    if (shown)
        lowerPane_->Show();
    else
        lowerPane_->Hide();
    Arrange();
}

void TableGridWin::SetFontSize(int size) {
    upperPane_->SetFontSize(size);
    lowerPane_->SetFontSize(size);
}

void TableGridWin::Resize() {
    Arrange();
}

void TableGridWin::Arrange() {
    const Size size = GetOutputSizePixel();
    const int lower = lowerShown_ ? static_cast<int>(kLowerShare * size.Height()) : 0;
    upperPane_->ChangePosPixel(Point(0, 0));
    upperPane_->ChangeSizePixel(Size(size.Width(), size.Height() - lower));
    lowerPane_->ChangePosPixel(Point(0, size.Height() - lower));
    lowerPane_->ChangeSizePixel(Size(size.Width(), lower));
}
