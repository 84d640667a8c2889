/*
 * Shows a print view's pages on screen by having the view draw them into bitmaps at printer
 * resolution and scaling these down. Paint asks PageRect for the place of each slot, then Shown
 * for the reduced picture, which in turn takes the full one from Picture. Both keep what they make
 * for the pages on show, so a repaint or a zoom need not ask the view to draw the page again. The
 * paging and zoom commands change only their own setting, then refresh the buttons and invalidate
 * the window.
 */
#include "app/printing/printpreviewwindow.h"

#include "app/looks/chessmen/pixelgrid.h"
#include "app/shell/rzframewnd.h"
#include "app/shell/rzpreviewview.h"
#include "framework/draw/brush.h"
#include "framework/draw/color.h"
#include "framework/draw/pen.h"
#include "framework/draw/virtualdevice.h"

#include <algorithm>
#include <iterator>

namespace {

// A page number beyond every document: asking for it counts the pages.
constexpr int kCountingPage = 1 << 20;
// The space around the pages.
constexpr int kMargin = 12;

} // namespace

PrintPreviewWindow::PrintPreviewWindow(Window* parent, std::unique_ptr<RZView> view,
                                       std::function<void()> close)
    : Window(parent, 0, WinKindChild), view_(std::move(view)), close_(std::move(close)) {
    ChangeBackgroundBrush(Brush(Color(0x8080u, 0x8080u, 0x8080u)));
    // The bar must exist before ArrangeBar and UpdateBar, which use it without a null check.
    bar_ = std::make_unique<RZPreviewDialogBar>(*this);
    bar_->Show();
    ArrangeBar();
    UpdateBar();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

// The count is made once and kept; -1 means not counted yet. If the view answers with a negative
// number, the field stays negative, callers get 0 for now and the next call counts again.
int PrintPreviewWindow::PageCount() {
    if (pageCount_ < 0) {
        // A page beyond every document lays all pages out on the device without context, so
        // the job runs to its end and counts them.
        VirtualDevice scratch;
        if (scratch.SetOutputSize(Size(1, 1), true))
            pageCount_ = view_->DrawPage(scratch, kCountingPage);
    }
    return std::max(0, pageCount_);
}

const Bitmap* PrintPreviewWindow::Picture(int page) {
    if (page < 1 || page > PageCount())
        return nullptr;
    // The returned pointer refers to the map's own entry, so it holds until a later call drops
    // that page.
    auto found = pictures_.find(page);
    if (found != pictures_.end())
        return &found->second;
    const Size printable = view_->PrintableSize();
    // A colour surface like the screen's: a device made without one is monochrome, which
    // loses the page's colours and makes every drawing step convert the whole sheet.
    VirtualDevice surface(static_cast<plat::HDC>(nullptr));
    if (!surface.SetOutputSize(printable, true))
        return nullptr;
    surface.Erase(Color(), CRectangle(Point(0, 0), printable));
    if (view_->DrawPage(surface, page) < 0)
        return nullptr; // a page request runs already: shown at the next paint
    // Only the pages on show are kept: a page of a large sheet is big.
    std::erase_if(pictures_, [&](const auto& entry) {
        return entry.first < page_ || entry.first > page_ + 1;
    });
    // The page's own copy: the surface's context goes with the next page request.
    return &pictures_.emplace(page, surface.GetBitmap(Point(0, 0), printable)).first->second;
}

Bitmap PrintPreviewWindow::Reduced(const Bitmap& page, const Size& size) {
    const PixelGrid source = PixelGrid::FromBitmap(page);
    const int width = size.Width(), height = size.Height();
    // One side that is not smaller than the source is enough to give the page back unreduced.
    if (source.IsEmpty() || width <= 0 || height <= 0 || width >= source.Width() ||
        height >= source.Height())
        return page;
    // Each target pixel averages the source block from its own start to the next one's.
    const auto start = [](int index, int target, int from) {
        // Blocks meet without gap or overlap: 10 source pixels on 4 targets start at 0, 2, 5 and
        // 7, and the last ends at 10. The 64-bit product keeps large sheets from overflowing.
        return int(std::int64_t(index) * from / target);
    };
    PixelGrid reduced(width, height, PixelGrid::kWhite);
    for (int y = 0; y < height; ++y) {
        const int top = start(y, height, source.Height());
        // At least one row, and likewise one column below, keeps the divisor of the average above
        // zero.
        const int bottom = std::max(top + 1, start(y + 1, height, source.Height()));
        for (int x = 0; x < width; ++x) {
            const int left = start(x, width, source.Width());
            const int right = std::max(left + 1, start(x + 1, width, source.Width()));
            std::uint64_t red = 0, green = 0, blue = 0;
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const std::uint32_t pixel = source.At(sx, sy);
                    red += pixel >> 16 & 0xFF;
                    green += pixel >> 8 & 0xFF;
                    blue += pixel & 0xFF;
                }
            const std::uint64_t count = std::uint64_t(bottom - top) * std::uint64_t(right - left);
            // Channels are averaged separately and packed with red on top. A block of four rows
            // with one black row among white ones gives 255 * 3 / 4 = 191, a light grey.
            reduced.Set(x, y,
                        std::uint32_t(red / count) << 16 | std::uint32_t(green / count) << 8 |
                            std::uint32_t(blue / count));
        }
    }
    return reduced.ToBitmap();
}

const Bitmap* PrintPreviewWindow::Shown(int page, const Size& size) {
    const Bitmap* picture = Picture(page);
    if (picture == nullptr)
        return nullptr;
    auto found = shown_.find(page);
    // A picture counts only at the size it was made for; after a zoom or a resize it is reduced
    // again from the full page and replaces the old entry.
    if (found != shown_.end() && found->second.first == size)
        return &found->second.second;
    std::erase_if(
        shown_, [&](const auto& entry) { return entry.first < page_ || entry.first > page_ + 1; });
    shown_[page] = {size, Reduced(*picture, size)};
    return &shown_[page].second;
}

CRectangle PrintPreviewWindow::PageRect(int slot) {
    const Size window = GetOutputSizePixel();
    const Size paper = view_->PaperSize();
    const int page = page_ + slot;
    // The page test also covers slot 0, so a request without pages yields no rectangle at all, and
    // the paper test guards the divisions below.
    if ((slot == 1 && !twoPages_) || page > PageCount() || paper.Width() <= 0 ||
        paper.Height() <= 0)
        return CRectangle();
    // At 100 per cent the pages fit the window's height and width.
    const int pages = twoPages_ ? 2 : 1;
    const int fitHeight = window.Height() - kBarHeight - 2 * kMargin;
    const int fitWidth = (window.Width() - (pages + 1) * kMargin) / pages;
    // The tighter of the two limits decides. With paper 210 x 297, fitHeight 700 and fitWidth 976,
    // the width would allow a height of 1380, so 700 is taken; at 150 per cent the page becomes
    // 1050 high and 742 wide.
    const int fitting = std::min(fitHeight, fitWidth * paper.Height() / paper.Width());
    const int height = std::max(1, fitting * ZoomPercent() / 100);
    const int width = std::max(1, height * paper.Width() / paper.Height());
    // Centres the row of pages, but never starts left of the margin when a zoomed page is wider
    // than the window. In pair mode room for two is reckoned even if the second page does not
    // exist, so the last page keeps its place on the left.
    const int left =
        std::max(kMargin, (window.Width() - pages * width - (pages - 1) * kMargin) / 2);
    return CRectangle(Point(left + slot * (width + kMargin), kBarHeight + kMargin),
                      Size(width, height));
}

void PrintPreviewWindow::Paint(const CRectangle&) {
    const Size window = GetOutputSizePixel();
    Erase(CRectangle(Point(0, 0), window));
    for (int slot = 0; slot < 2; ++slot) {
        const CRectangle rect = PageRect(slot);
        if (rect.IsEmpty())
            continue;
        const Size paper = view_->PaperSize();
        const Point offset = view_->PrintableOffset();
        const Size printable = view_->PrintableSize();
        // Turns a length on the paper into window pixels by the ratio of the drawn sheet to the
        // paper: 4800 of 4960 on a sheet drawn 742 wide gives 718.
        const auto scale = [&](int value, int along, int sheet) {
            return sheet > 0 ? value * along / sheet : 0;
        };
        const Size size(scale(printable.Width(), rect.GetWidth(), paper.Width()),
                        scale(printable.Height(), rect.GetHeight(), paper.Height()));
        const Bitmap* picture = Shown(page_ + slot, size);
        if (picture == nullptr)
            continue;
        // White sheet, the printable area at its place on it.
        Erase(Color(), rect);
        DrawBitmap(Point(rect.Left() + scale(offset.X(), rect.GetWidth(), paper.Width()),
                         rect.Top() + scale(offset.Y(), rect.GetHeight(), paper.Height())),
                   size, *picture);
        // The sheet's edge.
        ChangePen(Pen(Color(0u, 0u, 0u), 1, 0));
        const Point corners[] = {rect.TopLeft(), rect.TopRight(), rect.BottomRight(),
                                 rect.BottomLeft(), rect.TopLeft()};
        for (std::size_t i = 0; i + 1 < std::size(corners); ++i)
            DrawLine(corners[i], corners[i + 1]);
    }
}

void PrintPreviewWindow::Resize() {
    ArrangeBar();
    Invalidate();
}

void PrintPreviewWindow::ArrangeBar() {
    bar_->SetPosSizePixel(Point(0, 0), Size(GetOutputSizePixel().Width(), kBarHeight));
}

void PrintPreviewWindow::UpdateBar() {
    bar_->UpdateButtons();
}

void PrintPreviewWindow::NextPage() {
    // Moves by a whole pair or not at all: with 5 pages in pair mode the steps are 1, 3, 5, and
    // from 5 the page stays.
    if (page_ + (twoPages_ ? 2 : 1) <= PageCount())
        page_ += twoPages_ ? 2 : 1;
    UpdateBar();
    Invalidate();
}

void PrintPreviewWindow::PreviousPage() {
    page_ = std::max(1, page_ - (twoPages_ ? 2 : 1));
    UpdateBar();
    Invalidate();
}

void PrintPreviewWindow::ToggleTwoPages() {
    // The current page stays the left one, so a pair may begin with an even page, such as 4 and 5.
    twoPages_ = !twoPages_;
    UpdateBar();
    Invalidate();
}

void PrintPreviewWindow::ZoomIn() {
    zoom_ = std::min(zoom_ + 1, int(std::size(kZoomSteps)) - 1);
    UpdateBar();
    Invalidate();
}

void PrintPreviewWindow::ZoomOut() {
    zoom_ = std::max(zoom_ - 1, 0);
    UpdateBar();
    Invalidate();
}

bool PrintPreviewWindow::Print() {
    if (PageCount() == 0)
        return false;
    bool printed = false;
    if (view_->Request().mayPrint)
        printed = view_->CreatePrintView()->PrintAll();
    else
        printed = view_->PrintAll();
    // A print that did not go through leaves the preview open.
    if (printed)
        ClosePreview();
    return printed;
}

void PrintPreviewWindow::ClosePreview() {
    if (close_)
        close_();
}

void ShowPrintPreview(void* frame, std::unique_ptr<RZView> view) {
    auto* shown = static_cast<RZFrameWnd*>(frame);
    if (shown == nullptr)
        return;
    // A preview already open in the frame is closed first, so that the view fetched below belongs
    // to the new one.
    shown->ClosePreview();
    shown->ShowPreview();
    RZPreviewView* preview = shown->GetActiveView();
    if (preview == nullptr || !view)
        return;
    // The lambda moves the view out of this function's parameter through a reference, so it must
    // run before ShowPages returns and no more than once.
    preview->ShowPages([&view](Window* parent, std::function<void()> close) {
        return std::make_unique<PrintPreviewWindow>(parent, std::move(view), std::move(close));
    });
}
