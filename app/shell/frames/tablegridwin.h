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

    TournamentTableWin& GetUpperPane() const { return *upperPane_; }
    TournamentTableWin& GetLowerPane() const { return *lowerPane_; }
    bool IsLowerPaneShown() const { return lowerShown_; }
    // Shows or hides the lower pane and arranges both.
    void ShowLowerPane(bool shown);
    // Both panes' font size.
    void SetFontSize(int size);

    void Resize() override;

private:
    void Arrange();

    std::unique_ptr<TournamentTableWin> upperPane_;
    std::unique_ptr<TournamentTableWin> lowerPane_;
    bool lowerShown_ = false;
};
