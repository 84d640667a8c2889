#pragma once
// TeamSettingsDialog: a team record of a game header (name, number, year, the season flag
// and the country) for the "Details" buttons of the header sheet's second page. Only OK
// changes the record.
#include "app/chess/rzteam.h"
#include "app/dialogs/rzdialog.h"

class TeamSettingsDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kName = 1293;
    static constexpr int kNumber = 1295;
    static constexpr int kYear = 1298;
    static constexpr int kSeason = 1300;
    static constexpr int kCountryKnown = 1933;
    static constexpr int kCountry = 1210;

    // The dialog over the parent on the team.
    TeamSettingsDialog(plat::CWnd* parent, RZTeam& team);

    // Captions, ranges, the country list and the team's values.
    plat::BOOL OnInitDialog() override;
    // Choosing a country ticks its box.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Ends, then writes the fields into the team.
    void OnOK() override;

private:
    RZTeam& team;
};

// Edits the team in the dialog over the frame the user works in; true when the user
// confirmed, and only then is the team changed.
bool EditTeam(RZTeam& team);
