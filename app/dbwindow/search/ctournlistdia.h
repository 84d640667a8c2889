#pragma once
// CTournListDia: the tournaments of an Elo list, all of them or those of one player, one line
// each with number, name, place and date. The user switches tournaments on and off for the
// rating calculation, deletes them and copies the list; the caller recalculates after OK.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class EloList;
struct EloTournament;
class StringListWindow;

class CTournListDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 465;
    static constexpr int kList = 1550, kDelete = 1551, kOnOff = 3, kCopy = 4;
    // The date starts at least here.
    static constexpr std::size_t kDateColumn = 40;

    // With player -1 every tournament of the list is shown; with a player's index, the
    // tournaments of his results in their order (taken afresh after every delete, since
    // deleting renumbers the tournaments).
    CTournListDia(plat::CWnd* parent, EloList& list, std::int32_t player);
    ~CTournListDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The text of a tournament's line with its number (from 1).
    static SString FormatLine(int number, const EloTournament& tournament);

    int GetLineCount() const { return static_cast<int>(shown.size()); }
    SString GetLine(int line) const;
    // The list's number of the tournament a line shows; -1 beyond the lines.
    std::int32_t GetTournamentOfLine(int line) const;
    // The line list (null before initialisation).
    StringListWindow* GetLineList() const;

private:
    void Fill();
    // The lines selected (the cursor's line without a selection), in order.
    std::vector<int> SelectedLines() const;
    void SwitchSelected();
    void DeleteSelected();

    EloList& list;
    std::int32_t player;
    std::unique_ptr<Window> lineWindow;
    // The list's numbers of the shown tournaments, by line.
    std::vector<std::int32_t> shown;
};

// Runs the dialog for the list, of one player (his index) or of all (-1); true after OK.
bool RunTournamentList(plat::HWND parent, EloList& list, std::int32_t player);
