/*
 * Derives a page's geometry from the print settings and the measuring printer. Fill runs its steps
 * in a fixed order, because each builds on members the earlier ones set: borders and column count
 * first, then the content area, then the strips taken from it for header and footer, and last the
 * column width. The printer supplies both the unit conversion and the paper's measurements, so the
 * results hold for that printer's resolution.
 */
#include "app/printing/pagesetup.h"

#include "app/settings/printparams.h"
#include "framework/draw/printer.h"

#include <algorithm>

PageSetup::~PageSetup() = default;

void PageSetup::Fill(const ChessPrintParams& settings, Printer& measuring, int lineHeight) {
    CopySettings(settings, measuring);
    ComputeArea(measuring);
    ReserveHeaderAndFooter(lineHeight);
    ComputeColumns();
    FillDiagramDefaults(settings, measuring);
}

CRectangle PageSetup::ContentRect() const {
    return CRectangle(Point(contentLeft, contentTop), Size(contentWidth, contentHeight));
}

void PageSetup::CopySettings(const ChessPrintParams& settings, Printer& measuring) {
    pageStatus = std::uint32_t(settings.PageStatus);
    leftBorder = measuring.GetWidthPixel(settings.LeftBorder);
    rightBorder = measuring.GetWidthPixel(settings.RightBorder);
    topBorder = measuring.GetHeightPixel(settings.TopBorder);
    bottomBorder = measuring.GetHeightPixel(settings.BottomBorder);
    // A page has at least one column; a stored 0 or negative count would divide by zero.
    columns = std::max(1, settings.NumberOfColumns);
    gap = measuring.GetWidthPixel(settings.GapWidth);
    layoutStatus = std::uint32_t(settings.LayoutStatus);
    firstPageNumber = settings.FirstPage;
    topLine = settings.PageTopLine;
    bottomLine = settings.PageBottomLine;
    notation = PrintNotationOptions{settings.NotationStatus, nullptr, settings.MaxMoveNumber};
    // The training values have no setting here; each fill puts them back to their starting values.
    trainingFlags = 0;
    trainingStartNumber = 1;
    scoreSheet = ScoreSheetOptions{settings.ScoresheetStatus, nullptr};
}

// The content area inside the borders, kept off the printer's unprintable edges. Positions are
// device coordinates, which start at the printable area's corner (the physical offset).
void PageSetup::ComputeArea(Printer& measuring) {
    const Size paper = measuring.GetPaperSize();
    const Size printable = measuring.GetOutputSizePixel();
    const Point offset = measuring.GetPageOffset();
    const Size dpi = measuring.GetDPI();
    physicalWidth = paper.Width();
    physicalHeight = paper.Height();
    contentWidth = printable.Width();
    contentHeight = printable.Height();
    // A resolution of 0 gives 0 inches instead of a division by zero.
    printableWidthInches = dpi.Width() > 0 ? double(printable.Width()) / dpi.Width() : 0;
    printableHeightInches = dpi.Height() > 0 ? double(printable.Height()) / dpi.Height() : 0;
    // A border counts from the paper's edge, so the offset comes off: border 200 and offset 50
    // give 150. A border narrower than the offset gives 0.
    contentLeft = std::max(0, leftBorder - offset.X());
    contentTop = std::max(0, topBorder - offset.Y());
    // The right and bottom margins count from the paper's edge and are at least the unprintable
    // strip. Paper 2480, printable width 2380 and offset 50 leave a strip of 50; a border of 200
    // wins, and the width becomes 2480 - (200 + 150 + 50) = 2080.
    rightMargin = std::max(rightBorder, physicalWidth - printable.Width() - offset.X());
    bottomMargin = std::max(bottomBorder, physicalHeight - offset.Y() - printable.Height());
    contentWidth = std::min(contentWidth, physicalWidth - (rightMargin + contentLeft + offset.X()));
    contentHeight =
        std::min(contentHeight, physicalHeight - (offset.Y() + bottomMargin + contentTop));
}

void PageSetup::ReserveHeaderAndFooter(int lineHeight) {
    // Any one bit of the mask reserves the whole block. The top moves down by what the height
    // loses, so the content's bottom stays put; the footer below raises the bottom instead.
    if (layoutStatus & kHeaderBlock) {
        contentTop += 2 * lineHeight;
        contentHeight -= 2 * lineHeight;
    }
    if (layoutStatus & kFooterBlock) {
        bottomMargin += 2 * lineHeight;
        contentHeight -= 2 * lineHeight;
    }
}

void PageSetup::ComputeColumns() {
    columnWidth = contentWidth;
    // Only the gaps between columns count: width 2080, two columns and gap 80 give 1000 each. The
    // division drops any remainder.
    if (columns > 1)
        columnWidth = (contentWidth - (columns - 1) * gap) / columns;
}

void PageSetup::FillDiagramDefaults(const ChessPrintParams& settings, Printer& measuring) {
    // Starting from an empty diagram keeps a repeated fill from carrying over an earlier position,
    // names or marks.
    diagramDefaults = PrintDiagram{};
    diagramDefaults.flags = std::uint32_t(settings.DiagramStatus);
    diagramDefaults.topText = settings.DiaTopText;
    diagramDefaults.bottomText = settings.DiaBottomText;
    diagramDefaults.size = measuring.GetHeightPixel(settings.DiaSize);
    diagramDefaults.indent = settings.DiaIndent;
}
