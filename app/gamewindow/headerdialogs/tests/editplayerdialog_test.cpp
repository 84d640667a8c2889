// The player editor driven as a user would: the rating box and its field, a team typed or
// chosen from a real team library, the look-up refused for short names, controls without a
// record disabled, and Cancel touching nothing.
#include "app/gamewindow/headerdialogs/editplayerdialog.h"

#include "app/db/libraries/teamlib.h"
#include "app/gamewindow/headerdialogs/tests/recorddialogtest.h"

#include <string>

namespace {

using namespace plat;
using PlayerDialog = CEditPlayerDialog;

// Runs the player editor with a script acting on its open window. The script has to end the dialog
// itself, with OK or Cancel, and the tests expect true for the one and false for the other.
class EditPlayerTest : public RecordDialogTest {
protected:
    bool Edit(RZPlayer& player, int& rating, RZTeam* team, TeamLib* teams,
              const std::function<void(HWND)>& script) {
        return Drive([&] { return EditPlayer(player, rating, team, teams); }, script);
    }
    void TearDown() override {
        // The chooser is set on the class and would carry over into later tests. It may also hold
        // references to a finished test's locals, so it is removed here, where it is reached even
        // after a failed assertion.
        HeaderLib::SetListChooser(nullptr);
        RecordDialogTest::TearDown();
    }
};

// Three runs share the same player, rating and team, so each starts from what the one before
// stored: first OK with typed values, then OK with the rating's box cleared, then Cancel.
TEST_F(EditPlayerTest, TypingTicksTheBoxesAndOkStoresNamesRatingAndTeam) {
    RZPlayer player(SString("Carlsen"), SString("M."));
    int rating = 0;
    RZTeam team;
    EXPECT_TRUE(Edit(player, rating, &team, nullptr, [&](HWND dialog) {
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, PlayerDialog::kLastName));
        // A rating of 0 opens as the text 0 with a clear box, which makes the tick after typing
        // 2450 the effect of the typing alone.
        EXPECT_FALSE(Checked(dialog, PlayerDialog::kRatingKnown));
        EXPECT_EQ(Text(dialog, PlayerDialog::kRating), "0");
        Enter(dialog, PlayerDialog::kRating, "2450");
        EXPECT_TRUE(Checked(dialog, PlayerDialog::kRatingKnown));
        // Checked just before the team is typed, to show that entering the rating left the team's
        // box alone.
        EXPECT_FALSE(Checked(dialog, PlayerDialog::kTeamKnown));
        Enter(dialog, PlayerDialog::kTeamName, "Offerspill");
        EXPECT_TRUE(Checked(dialog, PlayerDialog::kTeamKnown));
        Enter(dialog, PlayerDialog::kFirstName, "Magnus");
        Enter(dialog, PlayerDialog::kLastName, "Ca");
        ModalDialogDriver::Click(dialog, PlayerDialog::kLookUp); // two letters: nothing happens
        // The full name is put back before OK, since the cancelled run below expects Carlsen to be
        // still stored.
        Enter(dialog, PlayerDialog::kLastName, "Carlsen");
        ScreenshotInside(dialog, IDHELP, "editplayerdialog");
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::string(player.GetFirstName().GetStr()), "Magnus");
    EXPECT_EQ(rating, 2450);
    EXPECT_EQ(std::string(team.Name.GetStr()), "Offerspill");

    EXPECT_TRUE(Edit(player, rating, &team, nullptr, [&](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, PlayerDialog::kRatingKnown));
        // The box opened ticked because the rating is now 2450, so one click clears it.
        ClickCheck(dialog, PlayerDialog::kRatingKnown);
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(rating, 2450) << "a cleared box leaves the rating as it was";

    // Changes a name, the rating and the team together, so that a value written before OK would
    // show up in one of the checks after Cancel.
    EXPECT_FALSE(Edit(player, rating, &team, nullptr, [&](HWND dialog) {
        Enter(dialog, PlayerDialog::kLastName, "Other");
        Enter(dialog, PlayerDialog::kRating, "1000");
        Enter(dialog, PlayerDialog::kTeamName, "Other team");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(std::string(player.GetLastName().GetStr()), "Carlsen");
    EXPECT_EQ(rating, 2450);
    EXPECT_EQ(std::string(team.Name.GetStr()), "Offerspill");
}

// Only typing into the team's field ticks the team's box: a box the user cleared stays clear
// while the names are typed.
TEST_F(EditPlayerTest, OnlyTheTeamsFieldTicksTheTeamsBox) {
    RZPlayer player(SString("Carlsen"), SString("M."));
    int rating = 0;
    RZTeam team;
    team.SetName(SString("Offerspill"));
    EXPECT_FALSE(Edit(player, rating, &team, nullptr, [&](HWND dialog) {
        // The same name as the record's is entered on purpose: the box has to be ticked before the
        // click below can clear it.
        Enter(dialog, PlayerDialog::kTeamName, "Offerspill");
        ASSERT_TRUE(Checked(dialog, PlayerDialog::kTeamKnown));
        ClickCheck(dialog, PlayerDialog::kTeamKnown);
        ASSERT_FALSE(Checked(dialog, PlayerDialog::kTeamKnown));
        // Both name fields are typed into after the box was cleared; a handler that ticked the
        // team's box for changes in other fields would fail the check that follows.
        Enter(dialog, PlayerDialog::kLastName, "Anand");
        Enter(dialog, PlayerDialog::kFirstName, "Viswanathan");
        EXPECT_FALSE(Checked(dialog, PlayerDialog::kTeamKnown));
        ModalDialogDriver::Click(dialog, IDCANCEL);
    }));
}

TEST_F(EditPlayerTest, WhatThereIsNothingToEditForIsDisabled) {
    RZPlayer player(SString("Anand"), SString("V."));
    // The special rating and the null team together leave the editor with names alone, so the
    // rating and team controls must all be disabled. OK must then hand the special value back
    // unchanged, not a number read from the empty field.
    int rating = PlayerDialog::kNoRating;
    EXPECT_TRUE(Edit(player, rating, nullptr, nullptr, [&](HWND dialog) {
        for (int id : {PlayerDialog::kRating, PlayerDialog::kRatingKnown, PlayerDialog::kTeamName,
                       PlayerDialog::kTeamKnown, PlayerDialog::kChooseTeam})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
        EXPECT_EQ(Text(dialog, PlayerDialog::kRating), "");
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(rating, PlayerDialog::kNoRating);
}

// Goes through a real library in a scratch folder, with a chooser standing in for the list window.
// It covers the path from the typed text over the offered rows to the complete team record.
TEST_F(EditPlayerTest, TheTeamIsChosenFromTheDatabasesTeamLibrary) {
    ScratchFolder folder;
    TeamLib teams(SString(folder.Path("games.rzh").c_str()), true);
    ASSERT_EQ(teams.Status, 0);
    ASSERT_EQ(teams.InsertItem(RZTeam(SString("Norway"), 1)), 0);
    ASSERT_EQ(teams.InsertItem(RZTeam(SString("Nordic"), 2)), 0);
    std::vector<SString> offered;
    // Keeps the rows it was offered for the check at the end and picks the last one. With two rows
    // that is index 1, which must be Norway: Nordic was inserted later but sorts before it.
    HeaderLib::SetListChooser([&](std::int32_t, const std::vector<SString>& rows, void*) {
        offered = rows;
        return static_cast<std::int32_t>(rows.size()) - 1;
    });
    RZPlayer player(SString("Carlsen"), SString("Magnus"));
    int rating = 2850;
    RZTeam team;
    EXPECT_TRUE(Edit(player, rating, &team, &teams, [&](HWND dialog) {
        // Both team names begin with these letters, so the typed text favours neither and the
        // outcome depends on the chooser's index.
        Enter(dialog, PlayerDialog::kTeamName, "Nor");
        ModalDialogDriver::Click(dialog, PlayerDialog::kChooseTeam);
        EXPECT_EQ(Text(dialog, PlayerDialog::kTeamName), "Norway");
        EXPECT_TRUE(Checked(dialog, PlayerDialog::kTeamKnown));
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_EQ(std::string(team.Name.GetStr()), "Norway");
    // The number was never typed, so a 1 here proves that the library's whole record was taken
    // over and not just its name.
    EXPECT_EQ(team.Number, 1u);
}

} // namespace
