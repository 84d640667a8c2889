#pragma once
// TreeTopWindow: the header of the opening-tree pane: the column captions, the totals of the
// current position and the book's file name. A click on a caption chooses the sort key.
#include "app/game/tree/postreeitem.h"
#include "framework/window/window.h"

#include <vector>

class TreeNotaWindow;

class TreeTopWindow : public Window {
public:
    // Height of the book picture the header leaves room for.
    static constexpr int kBitmapHeight = 28;

    // A child of the pane (not owned).
    explicit TreeTopWindow(TreeNotaWindow* pane);

    // Background, totals, captions and the book name.
    void Paint(const CRectangle& area) override;
    // Places the lines (Layout).
    void Resize() override;
    // The click's column becomes the pane's sort key.
    void MouseButtonDown(const MouseEvent& event) override;
    // Places the caption, totals and book-name lines for the preferred height.
    virtual void Layout();

    // Font size min(height, 24); the line heights follow.
    void SetFont(const Font& font);
    // max(2 x line height + 4, small line height + picture height + 4).
    int PreferredHeight();
    // The totals shown.
    void SetTotals(const StatisticItem& statistics) { totals = statistics; }
    // Clears the totals line right of the move column and draws it again.
    void PaintTotals();
    // The captions shown: "N", "%", with ratings "Av" and "Perf", and the weight columns the
    // list shows.
    std::vector<const char*> Captions() const;

private:
    void DrawTotals();

    TreeNotaWindow* pane;
    int fontSize = 14;
    int lineHeight = 16;
    int smallLineHeight = 10;
    int totalsY = 0;
    int bookNameY = 0;
    StatisticItem totals;
};
