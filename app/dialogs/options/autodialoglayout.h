#pragma once
// The metrics and options of a generated options dialog: the page size, the columns, the row
// height and gaps, the tree of pages and which buttons show. Every settings model embeds one;
// builders change its fields after making the model. The dialog's geometry follows from it:
//
//   tree       at (10, topMargin), treeWidth x max(250, page block height)
//   title      at (10 + tree offset, topMargin), pageWidth x 18; its line 4 pixels below
//   page       at (10 + tree offset + columnGap, topMargin + title block + title indent)
//              with tree and title, else at (10 + tree offset + columnGap, topMargin)
//   buttons    a row at (10, page block height + topMargin + 30), buttonHeight high
// where the tree offset is treeWidth + 20 with a tree and 0 without one.
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"

#include <cstdint>
#include <vector>

struct AutoDialogLayout {
    // Fixed metrics in pixels.
    static constexpr int Margin = 10;
    static constexpr int ButtonWidth = 110;
    static constexpr int ButtonSpacing = 20;
    static constexpr int TitleHeight = 18;
    static constexpr int LineHeight = 2;
    static constexpr int TitleLineSpace = 4;
    static constexpr int PageButtonSpace = 30;
    // The least height of the tree and of a page block beside it.
    static constexpr int MinTreeHeight = 250;
    // The catalog message of the OK button's default caption.
    static constexpr std::int32_t OkTextMessage = 3;

    // The defaults, the OK caption from the message catalog.
    AutoDialogLayout();

    void SetOkText(const SString& text) { okText = text; }
    void SetPageSize(std::int32_t width, std::int32_t height) {
        pageWidth = width;
        pageHeight = height;
    }
    void SetColumnGap(std::int32_t pixels) { columnGap = pixels; }
    void SetRowHeight(std::int32_t pixels) { rowHeight = pixels; }
    void SetGap(std::int32_t pixels) { gap = pixels; }
    void SetTreeWidth(std::int32_t pixels) { treeWidth = pixels; }
    void SetExpandAll(bool on) { expandAll = on ? 1 : 0; }

    // The width of column i of a total width: total x weight / sum of weights when weights
    // exist for it and do not sum to 0; otherwise 0, which means an equal share.
    int ColumnWidth(int column, int total) const;
    // The width of column i of the page: ColumnWidth, or the equal share less the gap.
    int ColumnWidthOrShare(int column, int total) const;
    // 24 with a title, else 0.
    int TitleBlock() const;
    // 1.2 x topMargin with a title, else 0.
    int TitleIndent() const;
    // treeWidth + 20 with a tree, else 0.
    int TreeOffset() const;
    // The top left corner of the first control's cell.
    Point PageOrigin() const;
    // The page's height, with a tree at least 250 and including the title block.
    int PageBlockHeight() const;
    // The tree's place and size.
    Point TreePosition() const;
    Size TreeSize() const;
    // The page title's and its line's place and size.
    Point TitlePosition() const;
    Size TitleSize() const;
    Point LinePosition() const;
    Size LineSize() const;
    // How many buttons the row shows: OK and the optional ones.
    int ButtonCount() const;
    // The least client width: the button row, or the tree, or the page without a tree.
    int MinDialogWidth() const;
    // The dialog's client size.
    Size ClientSize() const;
    // The button row's place and size.
    Point ButtonRowPosition() const;
    Size ButtonRowSize() const;

    SString okText;                               // the OK caption; empty keeps the button's own
    std::int32_t pageWidth = 250;                 // page area in pixels
    std::int32_t pageHeight = 400;                //
    std::int32_t columns = 1;                     // columns of a page
    std::vector<std::int32_t> columnWeights;      // relative column widths; empty: equal
    std::int32_t buttonHeight = 26;               // height of the dialog's buttons
    std::int32_t columnGap = 0;                   // pixels before every column
    std::int32_t rowHeight = 18;                  // pixels of one layout row
    std::int32_t gap = 3;                         // pixels between two controls of a column
    std::int32_t topMargin = 14;                  // top of the tree and of the page title
    std::int32_t treeWidth = ButtonWidth * 3 / 2; // width of the tree of pages
    std::uint8_t showTree = 1;                    // the page leaves room for the tree
    std::uint8_t showTitle = 1;                   // title block above the page and its line
    std::uint8_t showCancel = 1;                  // a Cancel button (2)
    std::uint8_t showApply = 0;                   // an Apply button (256)
    std::uint8_t showHelp = 0;                    // a Help button (9)
    std::uint8_t expandAll = 1;                   // every node expanded, no lines at the root
    std::uint8_t treeButtons = 0;                 // with expandAll: the tree's expand buttons
    std::uint8_t singleColumnFlow = 0;            // one column; the page height follows it
    std::uint8_t modal = 1;                       // the dialog runs modally
};
