#pragma once
// CEditPlayerDialog: a player's last and first name, rating and team, as the game list edits
// a player of a database's player library. The name can be looked up in the player
// encyclopedia and the team chosen from the database's team library. Only OK changes the
// caller's player, rating and team.
#include "app/chess/rzplayer.h"
#include "app/chess/rzteam.h"
#include "app/db/playerbase/playerbase.h"
#include "app/dialogs/rzdialog.h"

class TeamLib;

class CEditPlayerDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kFirstName = 1003;
    static constexpr int kLastName = 1059;
    static constexpr int kRatingKnown = 1056;
    static constexpr int kRating = 1057;
    static constexpr int kTeamKnown = 1920;
    static constexpr int kTeamName = 1004;
    static constexpr int kChooseTeam = 1801;
    static constexpr int kLookUp = 1800;
    // A rating of this value has nothing to edit.
    static constexpr int kNoRating = -1;
    // Last names shorter than this are not looked up.
    static constexpr std::size_t kShortestLookUp = 3;

    // The dialog over the parent on the caller's player and rating (kNoRating: none to edit),
    // its team and the team library (either may be null); none is owned. The dialog keeps the
    // player encyclopedia open while it exists.
    CEditPlayerDialog(plat::CWnd* parent, RZPlayer& player, int& rating, RZTeam* team,
                      TeamLib* teams);

    // The names, rating and team; what there is nothing to edit for is disabled.
    plat::BOOL OnInitDialog() override;
    // Typing a rating or a team name ticks its box; the look-up and team-choice buttons.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Ends, then writes the fields into the caller's records.
    void OnOK() override;

private:
    void LookUpName();
    void ChooseTeam();

    RZPlayer& player;
    int& rating;
    RZTeam* team;
    TeamLib* teams;
    RZTeam ownTeam;
    PlayerBaseObject encyclopedia;
    bool initialising = true;
};

// Edits the player in the dialog over the frame the user works in; true when the user
// confirmed, and only then are the player, the rating and the team changed.
bool EditPlayer(RZPlayer& player, int& rating, RZTeam* team, TeamLib* teams);
