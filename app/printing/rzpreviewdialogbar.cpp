/*
 * Creates a row of push buttons over a print preview and turns their clicks into calls on that
 * preview. All buttons share one click handler, which finds the sender by its place in the button
 * list. The enum order therefore ties together the texts, the positions, the enabling and the
 * handler's cases. The bar keeps no page or zoom state and reads it from the preview at each
 * update.
 */
#include "app/printing/rzpreviewdialogbar.h"

#include "app/core/texts/messagecatalog.h"
#include "app/printing/printpreviewwindow.h"

#include <algorithm>

namespace {

// The bar's buttons in their order, with their catalog texts.
enum PreviewButton {
    kPrintButton,
    kNextButton,
    kPreviousButton,
    kPagesButton,
    kZoomInButton,
    kZoomOutButton,
    kCloseButton,
    kButtons
};
constexpr int kButtonTexts[kButtons] = {1398, 1399, 1408, 1409, 1458, 1459, 1461};
// The text of the pages button while two pages are shown.
constexpr int kOnePageText = 1443;

constexpr int kButtonWidth = 90;
constexpr int kButtonGap = 4;

} // namespace

RZPreviewDialogBar::RZPreviewDialogBar(PrintPreviewWindow& preview)
    : Window(&preview, 0, WinKindChild), preview_(preview) {
    for (int i = 0; i < kButtons; ++i) {
        auto button = std::make_unique<PushButton>(this, 0);
        button->SetText(GetMessageText(kButtonTexts[i]));
        button->ChangeClickHdl(
            Link(this, static_cast<Link::Function>(&RZPreviewDialogBar::OnButton)));
        button->Show();
        buttons_.push_back(std::move(button));
    }
    Resize();
}

RZPreviewDialogBar::~RZPreviewDialogBar() = default;

// Button i starts at 4 + i * 94 pixels, so the third one stands at 192, and each is 30 - 8 = 22
// pixels high.
void RZPreviewDialogBar::Resize() {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->SetPosSizePixel(
            Point(kButtonGap + int(i) * (kButtonWidth + kButtonGap), kButtonGap),
            Size(kButtonWidth, kHeight - 2 * kButtonGap));
}

void RZPreviewDialogBar::UpdateButtons() {
    const int pages = preview_.PageCount();
    const int step = preview_.ShowsTwoPages() ? 2 : 1;
    buttons_[kPrintButton]->Enable(pages > 0);
    // The next button needs a whole step ahead: with 5 pages shown in pairs it works on page 3 (3
    // + 2 <= 5) but not on page 4.
    buttons_[kNextButton]->Enable(preview_.CurrentPage() + step <= pages);
    buttons_[kPreviousButton]->Enable(preview_.CurrentPage() > 1);
    buttons_[kPagesButton]->SetText(
        GetMessageText(preview_.ShowsTwoPages() ? kOnePageText : kButtonTexts[kPagesButton]));
    buttons_[kZoomInButton]->Enable(preview_.CanZoomIn());
    buttons_[kZoomOutButton]->Enable(preview_.CanZoomOut());
}

long RZPreviewDialogBar::OnButton(void* button) {
    // The pointers are compared as Button addresses, since a void pointer carries no type to
    // convert from. An unknown sender gives the index kButtons, which falls to the default case.
    const auto found = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) {
        return static_cast<void*>(static_cast<Button*>(b.get())) == button;
    });
    switch (found - buttons_.begin()) {
    case kPrintButton:
        preview_.Print();
        break;
    case kNextButton:
        preview_.NextPage();
        break;
    case kPreviousButton:
        preview_.PreviousPage();
        break;
    case kPagesButton:
        preview_.ToggleTwoPages();
        break;
    case kZoomInButton:
        preview_.ZoomIn();
        break;
    case kZoomOutButton:
        preview_.ZoomOut();
        break;
    case kCloseButton:
        preview_.ClosePreview();
        break;
    default:
        break;
    }
    return 0;
}
