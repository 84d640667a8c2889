#include "app/dialogs/options/autodialoglayout.h"

#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <numeric>

AutoDialogLayout::AutoDialogLayout() : okText(GetMessageText(OkTextMessage)) {}

int AutoDialogLayout::ColumnWidth(int column, int total) const {
    if (column < 0 || column >= static_cast<int>(columnWeights.size()))
        return 0;
    const std::int64_t sum =
        std::accumulate(columnWeights.begin(), columnWeights.end(), std::int64_t{0});
    if (sum == 0)
        return 0;
    return static_cast<int>(std::int64_t{total} * columnWeights[column] / sum);
}

int AutoDialogLayout::ColumnWidthOrShare(int column, int total) const {
    const int weighted = ColumnWidth(column, total);
    return weighted != 0 ? weighted : total / std::max(columns, 1) - columnGap;
}

int AutoDialogLayout::TitleBlock() const {
    return showTitle ? TitleLineSpace + LineHeight + TitleHeight : 0;
}

int AutoDialogLayout::TitleIndent() const {
    return showTitle ? static_cast<int>(1.2 * topMargin) : 0;
}

int AutoDialogLayout::TreeOffset() const {
    return showTree ? treeWidth + 2 * Margin : 0;
}

Point AutoDialogLayout::PageOrigin() const {
    const int x = Margin + TreeOffset() + columnGap;
    const int y = showTree && showTitle ? topMargin + TitleBlock() + TitleIndent() : topMargin;
    return Point(x, y);
}

int AutoDialogLayout::PageBlockHeight() const {
    if (!showTree)
        return pageHeight;
    return std::max(MinTreeHeight, pageHeight + TitleBlock() + TitleIndent());
}

Point AutoDialogLayout::TreePosition() const {
    return Point(Margin, topMargin);
}

Size AutoDialogLayout::TreeSize() const {
    return Size(treeWidth, std::max(MinTreeHeight, PageBlockHeight()));
}

Point AutoDialogLayout::TitlePosition() const {
    return Point(Margin + TreeOffset(), topMargin);
}

Size AutoDialogLayout::TitleSize() const {
    return Size(pageWidth, TitleHeight);
}

Point AutoDialogLayout::LinePosition() const {
    return Point(TitlePosition().X(), topMargin + TitleHeight + TitleLineSpace);
}

Size AutoDialogLayout::LineSize() const {
    return Size(pageWidth, LineHeight);
}

int AutoDialogLayout::ButtonCount() const {
    return 1 + (showApply ? 1 : 0) + (showHelp ? 1 : 0) + (showCancel ? 1 : 0);
}

int AutoDialogLayout::MinDialogWidth() const {
    const int buttons = ButtonCount();
    const int row = 2 * Margin + buttons * ButtonWidth + (buttons - 1) * ButtonSpacing;
    const int content = showTree ? treeWidth + Margin : 2 * Margin + pageWidth;
    return std::max(row, content);
}

Size AutoDialogLayout::ClientSize() const {
    const int width = std::max(Margin + TreeOffset() + pageWidth + Margin, MinDialogWidth());
    const int height = PageBlockHeight() + 2 * topMargin + buttonHeight + PageButtonSpace;
    return Size(width, height);
}

Point AutoDialogLayout::ButtonRowPosition() const {
    return Point(Margin, PageBlockHeight() + topMargin + PageButtonSpace);
}

Size AutoDialogLayout::ButtonRowSize() const {
    return Size(ClientSize().Width() - 2 * Margin, buttonHeight);
}
