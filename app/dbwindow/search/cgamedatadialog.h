#pragma once
// The search mask's page for game data: players, tournament, annotator, year, ECO range,
// rating, game length, result and the game-end and content flags. It shows the working mask
// when made and on Reset, writes its criteria into the mask on OK and tells the dialog
// whether any of them is in use.
#include "app/dialogs/rzdialog.h"

#include <string>

class CSearchMask;
class GameSearchMask;

class CGameDataDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 311;
    static constexpr int kWhiteLast = 1056, kWhiteFirst = 1057, kBlackLast = 1004,
                         kBlackFirst = 1005, kIgnoreColours = 1058, kTournament = 1006,
                         kAnnotator = 1007;
    static constexpr int kYearOn = 1063, kYearFrom = 1008, kYearTo = 1010;
    static constexpr int kEcoOn = 1064, kEcoFrom = 1012, kEcoTo = 1013;
    static constexpr int kRatingFrom = 1014, kRatingTo = 1016;
    static constexpr int kRatingNone = 1078, kRatingOne = 1067, kRatingBoth = 1068,
                         kRatingAverage = 1069;
    static constexpr int kMovesOn = 1066, kMovesFrom = 1018, kMovesTo = 1020;
    static constexpr int kWhiteWins = 1070, kBlackWins = 1071, kDraw = 1072;
    static constexpr int kText = 1073, kMate = 1074, kStalemate = 1075, kCheck = 1076;
    static constexpr int kRepertoire = 1079, kReset = 1062;

    // The page of the dialog (borrowed) over its working mask (borrowed), filled from the mask.
    CGameDataDialog(CSearchMask& dialog, GameSearchMask& mask);

    // Texts, spinner ranges, the controls filled and the focus on white's last name.
    plat::BOOL OnInitDialog() override;
    // Edits, boxes, radio buttons and Reset.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Enter: the dialog's OK.
    void OnOK() override;
    // Escape: the dialog ends with 0.
    void OnCancel() override;

    // Shows the mask's game-data criteria.
    void ReadMask(const GameSearchMask& source);
    // Writes the shown criteria into the mask (after the dialog cleared it).
    void WriteMask(GameSearchMask& target);
    // Takes the controls' state into the page's values (nothing before the window exists).
    void ReadControls();
    // Shows a fresh empty mask and tells the dialog that game data is off.
    void Reset();
    // Whether one of the page's criteria is in use (ignore colours alone is not).
    bool IsInUse() const;

private:
    // The shown state of every control.
    struct Values {
        std::string whiteLast, whiteFirst, blackLast, blackFirst, tournament, annotator;
        bool ignoreColours = true;
        bool yearOn = false, ecoOn = false, movesOn = false;
        std::string yearFrom, yearTo, ecoFrom, ecoTo, ratingFrom, ratingTo, movesFrom, movesTo;
        int ratingMode = 0; // 0 none, 1 one, 2 both, 3 average: the radio button's index
        bool whiteWins = false, blackWins = false, draw = false;
        bool text = false, mate = false, stalemate = false, check = false;
    };

    void WriteControls();
    void ReportUse();
    void OnEditChanged(int id);

    CSearchMask& dialog;
    Values values;
    bool updating = false;
};
