#pragma once
// TreeBottomWindow: the result pane of the opening-tree pane: for the selected row three
// result bars (White wins, draws, Black wins) with their counts and shares, the number of
// games and the rating lines of both sides.
#include "framework/window/window.h"

#include <vector>

class NotaStatistic;
class TreeNotaWindow;

class TreeBottomWindow : public Window {
public:
    // A child of the pane (not owned).
    explicit TreeBottomWindow(TreeNotaWindow* pane);

    // The bars and texts of the shown row; nothing without a row.
    void Paint(const CRectangle& area) override;
    // Bar length 40 % of the width, three lines of a third of the height.
    void Resize() override;
    // Hands the press to the pane's on-mouse callback.
    void MouseButtonDown(const MouseEvent& event) override;

    // Shows the row of the list (not owned; row -1 for none) and repaints.
    void ShowRow(const NotaStatistic* list, int row);
    // The pane's face at min(height - 2, 22).
    void SetFont(const Font& font);
    // Three lines of the font, each two pixels taller.
    int PreferredHeight();
    // The texts of the shown row, line by line ("1-0:" lines and "N = " line); empty without a
    // row.
    std::vector<SString> Texts() const;

private:
    TreeNotaWindow* pane;
    const NotaStatistic* list = nullptr;
    int row = -1;
    int barLength = 0;
    int lineHeight = 0;
};
