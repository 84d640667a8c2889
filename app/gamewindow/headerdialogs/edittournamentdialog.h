#pragma once
// CEditTournamentDialog: every field of a tournament record (title, place, date, country,
// rounds, category, kind, tempo and the two flags) for the game header sheet's and the text
// item dialog's "Details" buttons. Each optional value has a check box beside it; editing the
// value checks its box, and an unchecked value is saved as 0.
#include "app/chess/rztournament.h"
#include "app/dialogs/rzdialog.h"

#include <array>
#include <string>

class CEditTournamentDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kTitle = 1218;
    static constexpr int kPlace = 1003;
    static constexpr int kYearKnown = 1202;
    static constexpr int kYear = 1212;
    static constexpr int kMonthKnown = 1203;
    static constexpr int kMonth = 1090;
    static constexpr int kDayKnown = 1204;
    static constexpr int kDay = 1091;
    static constexpr int kCountryKnown = 1206;
    static constexpr int kCountry = 1210;
    static constexpr int kRoundsKnown = 1207;
    static constexpr int kRounds = 1093;
    static constexpr int kCategoryKnown = 1208;
    static constexpr int kCategory = 1094;
    static constexpr int kKindKnown = 1209;
    static constexpr int kKind = 1049;
    static constexpr int kBlitz = 1215;
    static constexpr int kRapid = 1216;
    static constexpr int kNormal = 1012;
    static constexpr int kCorrespondence = 1013;
    static constexpr int kFirstFlag = 1205;
    static constexpr int kSecondFlag = 1220;

    // The dialog over the parent (none: no parent) on the tournament, which only OK changes.
    CEditTournamentDialog(plat::CWnd* parent, RZTournament& tournament);

    // Captions, limits, ranges, the kind and country lists, then the tournament's values.
    plat::BOOL OnInitDialog() override;
    // Typing into a number field or choosing in a list ticks its box.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Takes the values, ends, and writes them into the tournament.
    void OnOK() override;

private:
    void WriteControls();
    void ReadControls();
    void StoreIntoTournament();

    RZTournament& tournament;
    std::array<std::string, 7> texts; // title, place, year, month, day, rounds, category
    std::array<bool, 7> known{};      // year, month, day, country, rounds, category, kind
    int country = -1;                 // the selected entry of the country list
    int kind = -1;                    // the selected entry of the kind list
    int tempo = 2;                    // the checked tempo button, in the list's order
    bool firstFlag = false;
    bool secondFlag = false;
    bool initialising = true;
};

// Edits the tournament in the dialog over the parent (null: the frame the user works in);
// true when the user confirmed, and only then is the tournament changed.
bool EditTournament(plat::CWnd* parent, RZTournament& tournament);
