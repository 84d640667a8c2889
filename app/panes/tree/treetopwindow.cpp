/*
 * Draws the header above the tree list and turns clicks on it into a sort key. SetFont measures
 * the line heights, PreferredHeight derives the header's height from them, and Layout turns both
 * into the y positions that painting uses. SetFont does not place the lines itself, so new sizes
 * take effect at the next Layout. Columns, settings, list and tree are asked from the pane at each
 * use, so only the totals are kept here.
 */
#include "app/panes/tree/treetopwindow.h"

#include "app/books/positiontree.h"
#include "app/panes/tree/treecolumns.h"
#include "app/panes/tree/treelistwindow.h"
#include "app/panes/tree/treenotawindow.h"
#include "app/settings/treeparams.h"
#include "framework/window/inputevent.h"

#include <algorithm>
#include <cstdio>
#include <string>

TreeTopWindow::TreeTopWindow(TreeNotaWindow* pane) : Window(pane, 0, WinKindChild), pane(pane) {}

void TreeTopWindow::SetFont(const Font& font) {
    Font own(font);
    // A height of 30 becomes 24, and one of 0 or less becomes 14.
    fontSize = std::min(own.GetHeight() > 0 ? own.GetHeight() : 14, 24);
    own.ChangeHeight(fontSize);
    ChangeFont(own);
    lineHeight = GetTextSize("Xg", 0, 2).Height();
    own.ChangeHeight(std::max(fontSize - 2, 10));
    ChangeFont(own);
    smallLineHeight = GetTextSize("Xg", 0, 2).Height();
    // The smaller font served only for measuring; painting needs the normal size back.
    own.ChangeHeight(fontSize);
    ChangeFont(own);
}

int TreeTopWindow::PreferredHeight() {
    return std::max(2 * lineHeight + 4, smallLineHeight + kBitmapHeight + 4);
}

void TreeTopWindow::Resize() {
    Layout();
}

void TreeTopWindow::Layout() {
    const int h = PreferredHeight();
    // With font size 14 and line heights 16 and 10 the preferred height is max(36, 42) = 42, so
    // the totals start at (42 - 28 - 4) / 2 + 14 + 4 = 23 and the book name at 32.
    totalsY = (h - 2 * fontSize - 4) / 2 + fontSize + 4;
    bookNameY = kBitmapHeight + 4;
}

std::vector<const char*> TreeTopWindow::Captions() const {
    std::vector<const char*> captions{"N", "%"};
    if (pane->GetParams().Elos) {
        captions.push_back("Av");
        captions.push_back("Perf");
    }
    const TreeListWindow* list = pane->GetList();
    // The list may be null; the weight captions are then left out.
    if (pane->AreWeightsEnabled() && list) {
        if (list->ShowsFact())
            captions.push_back("Fact");
        if (list->ShowsProb()) {
            captions.push_back("Prob");
            if (!TreeListWindow::IsReducedDisplay())
                captions.push_back("[%]");
        }
    }
    return captions;
}

void TreeTopWindow::Paint(const CRectangle& /*area*/) {
    Erase();
    const TreeColumns& c = pane->GetColumns();
    const int edges[] = {c.n, c.percent, c.average, c.performance, c.fact, c.prob, c.share};
    const bool ratings = pane->GetParams().Elos;
    Font font = GetFont();
    // Set before measuring, because the bold widths place the captions against their right edges.
    font.ChangeWeight(700);
    ChangeFont(font);
    int column = 0;
    for (const char* caption : Captions()) {
        // Without ratings the edges of average and performance are skipped, so the caption after
        // "%" uses c.fact.
        if (!ratings && column == 2)
            column = 4;
        const SString text(caption);
        const int width = GetTextSize(text, 0, text.Len()).Width();
        DrawTextA(Point(edges[column++] - width - 4, 2), text, 0, text.Len());
    }
    font.ChangeWeight(400);
    ChangeFont(font);
    DrawTotals();
    if (const PositionTree* tree = pane->GetPositionTree()) {
        const std::string path = tree->GetFileName().GetStr();
        // Without a slash find_last_of gives npos, and npos + 1 is 0, which keeps the whole path.
        // An empty name, or one that starts with an underscore, is not drawn.
        const SString name(path.substr(path.find_last_of('/') + 1).c_str());
        if (name.Len() > 0 && name.GetStr()[0] != '_')
            DrawTextA(Point(4, bookNameY), name, 0, name.Len());
    }
}

void TreeTopWindow::PaintTotals() {
    const Size size = GetSizePixel();
    Erase(CRectangle(pane->GetColumns().move, totalsY, size.Width(), size.Height()));
    DrawTotals();
}

// Erases nothing itself, so callers clear the ground first, or old digits would show through. The
// number ends 4 pixels before the right edge of the "N" column, like its caption.
void TreeTopWindow::DrawTotals() {
    char games[24];
    std::snprintf(games, sizeof games, "%u", totals.GetResultCount());
    const SString total(games);
    const int right = pane->GetColumns().n;
    DrawTextA(Point(right - GetTextSize(total, 0, total.Len()).Width() - 4, totalsY), total, 0,
              total.Len());
}

void TreeTopWindow::MouseButtonDown(const MouseEvent& event) {
    // The handlers get a copy, so the sort key below still follows the original click position
    // whatever they change.
    MouseEvent copy(event);
    pane->onMouse.Call(&copy);
    pane->SetSortKey(pane->GetColumns().SortKeyAt(event.GetPosPixel().X(), pane->GetParams().Elos));
}
