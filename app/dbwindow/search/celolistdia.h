#pragma once
// CEloListDia: the Elo list dialog. One fixed-pitch line per listed player with rank number,
// name, rating, games and years of activity; buttons sort the list, shift every start rating,
// open the tournament list, show a player's career, copy the list, clean out old provisional
// players and delete players; the show-all and year-limit checks with the year decide who is
// listed. The dialog edits the model (not owned) and never writes files.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EloListModel;
class StringListWindow;

class CEloListDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 464;
    static constexpr int kList = 1542, kByName = 1044, kByRating = 1045, kByGames = 1543,
                         kDelete = 1522, kCalibrate = 1046, kCopy = 1047, kTournaments = 1048,
                         kCareer = 1049, kCleanUp = 1050, kShowAll = 1545, kYearLimit = 1546,
                         kYear = 1002, kYearSpin = 1004;
    // A line's rating column and year column start at least here.
    static constexpr std::size_t kRatingColumn = 46;
    static constexpr std::size_t kYearColumn = 62;

    // Runs the tournament list for the model, of one player (his index) or of all (-1); true
    // when it ended with OK.
    using TournamentListRunner =
        std::function<bool(plat::HWND parent, EloListModel& model, std::int32_t player)>;
    // Installs the tournament list dialog the tournament and career buttons run; without one
    // the two buttons stay disabled.
    static void SetTournamentListRunner(TournamentListRunner runner);

    CEloListDia(plat::CWnd* parent, EloListModel& model);
    ~CEloListDia() override;

    // The line list in the list box's place, the captions, the year limits and the lines.
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The text of one player's line, or empty when the year rule leaves him out.
    struct LineInput {
        int number;
        SString lastName;
        SString firstName;
        std::uint32_t titleFlags;
        std::int32_t rating;
        std::int32_t games;
        bool markProvisional;
        std::int32_t firstYear;
        std::int32_t lastYear;
    };
    static SString FormatLine(const LineInput& line);

    // The shown lines and the player index each stands for.
    int GetLineCount() const { return static_cast<int>(shownPlayers.size()); }
    SString GetLine(int line) const;
    std::int32_t GetPlayerOfLine(int line) const;
    // The line list (null before initialisation).
    StringListWindow* GetLineList() const;

private:
    // Rebuilds the lines from the model and the checks.
    void Rebuild();
    // The players of the selected lines (the cursor's line without a selection), in order.
    std::vector<std::int32_t> SelectedPlayers() const;
    void Calibrate();
    void ShowTournaments(std::int32_t player);
    void DeleteSelected();
    void TakeYearLimit();
    std::int32_t YearInForce() const;
    // Runs the command unless one runs already, then rebuilds the lines.
    void Run(const std::function<void(CEloListDia&)>& command);

    EloListModel& model;
    std::unique_ptr<Window> lineWindow;
    std::vector<std::int32_t> shownPlayers;
    bool busy = false;
    bool yearLimitOn = false;
    bool showAll = false;
    std::int32_t yearLimit = 0;
};

// Runs the dialog over the active frame; true when it ended with OK.
bool RunEloListDialog(EloListModel& model);
