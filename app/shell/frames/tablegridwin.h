#pragma once
// TableGridWin: the client of the table frame, two table panes one above the other. The upper
// pane shows the table of the tournament; the lower one, shown after a double click on a team
// of a team table, the games of that team's match player by player and takes 40 per cent of
// the height.
#include "framework/window/window.h"

#include <memory>

class TournamentTableWin;

class TableGridWin : public Window {
public:
    // The lower pane's share of the height.
    static constexpr double kLowerShare = 0.4;

    TableGridWin(Window* parent, int fontSize);
    ~TableGridWin() override;

    TournamentTableWin& GetUpperPane() const { return *upperPane; }
    TournamentTableWin& GetLowerPane() const { return *lowerPane; }
    bool IsLowerPaneShown() const { return lowerShown_; }
    // Shows or hides the lower pane and arranges both.
    void ShowLowerPane(bool shown);
    // Both panes' font size.
    void SetFontSize(int size);

    void Resize() override;

private:
    // The lower pane, when shown, below the upper one with its share of the height.
    void ArrangeDefault();

    std::unique_ptr<TournamentTableWin> upperPane;
    std::unique_ptr<TournamentTableWin> lowerPane;
    bool lowerShown_ = false;
};
