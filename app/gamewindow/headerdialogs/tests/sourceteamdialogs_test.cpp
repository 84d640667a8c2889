// The source and team editors driven as a user would: what they open with, what OK stores and
// Cancel keeping the record; and the header sheet's second page opening them on its records.
#include "app/gamewindow/headerdialogs/editsourcedialog.h"
#include "app/gamewindow/headerdialogs/gameheadersheet.h"
#include "app/gamewindow/headerdialogs/teamsettingsdialog.h"

#include "app/core/dates/packeddate.h"
#include "app/core/nations/nationtable.h"
#include "app/core/window/asynccaller.h"
#include "app/gamewindow/headerdialogs/recordfields.h"
#include "app/gamewindow/headerdialogs/tests/recorddialogtest.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/dialogs/propertysheet.h"

#include <string>

namespace {

using namespace plat;

// Runs either editor on a record under a script that plays the user. The result handed back is the
// editor's own, which the tests expect to be true after OK and false after Cancel.
class SourceTeamTest : public RecordDialogTest {
protected:
    bool Source(RZSource& source, const std::function<void(HWND)>& script) {
        return Drive([&] { return EditSource(nullptr, source); }, script);
    }
    bool Team(RZTeam& team, const std::function<void(HWND)>& script) {
        return Drive([&] { return EditTeam(team); }, script);
    }
    // The page of the sheet that holds the control.
    static HWND FindPage(HWND window, int id) {
        // This loop walks the direct children of the window; the recursion in its body reaches the
        // deeper levels.
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // GetDlgItem looks at direct children, so a match means this child is the control's
            // parent. The class test then rejects a parent that is not a dialog page.
            if (GetDlgItem(child, id) != nullptr && GetClassName(child) == WC_DIALOG)
                return child;
            if (HWND inner = FindPage(child, id))
                return inner;
        }
        return nullptr;
    }
    AsyncCaller caller;
};

// The three runs share one record, so the second and third open on what the run before them
// stored.
TEST_F(SourceTeamTest, ASourceOpensWithTodayAndAtLeastOneAndStoresItsFields) {
    const std::uint32_t today = PackedDate().GetWord();
    RZSource source;
    source.SetName(SString("New in Chess"));
    // A packed date holds the day in the low five bits, the month in the next four and the year
    // above them: 2003 * 512 + 4 * 32 + 9 = 1025673, shown as 2003-04-09.
    source.SecondDate = 2003 * 512 + 4 * 32 + 9;
    EXPECT_TRUE(Source(source, [&](HWND dialog) {
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, CEditSourceDialog::kName));
        EXPECT_EQ(Text(dialog, CEditSourceDialog::kNumber), "1") << "number 0 shows as 1";
        EXPECT_TRUE(Checked(dialog, CEditSourceDialog::kFirstChoice)) << "choice 0 is the first";
        EXPECT_EQ(Text(dialog, CEditSourceDialog::kSecondDate), "2003-04-09");
        // The texts of these five controls must fit; a failure prints the text that does not.
        for (int id : {1053, 1048, 1051, 1049, 1050})
            EXPECT_TRUE(TextFits(dialog, id)) << Text(dialog, id);
        ScreenshotInside(dialog, IDHELP, "editsourcedialog");
        // The first date is left untouched here, so the check on it after OK sees the default the
        // dialog filled in.
        Enter(dialog, CEditSourceDialog::kSecondText, "Alkmaar");
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(source.Date, today) << "a source without a date stores today";
    EXPECT_EQ(source.SecondDate, 2003u * 512 + 4 * 32 + 9);
    EXPECT_EQ(source.Number, 1);
    // The record began with choice 0, and the first choice is stored as 1, so OK changes the field
    // even though nobody clicked it.
    EXPECT_EQ(source.Grade, 1);
    EXPECT_EQ(std::string(source.SecondText.GetStr()), "Alkmaar");

    EXPECT_TRUE(Source(source, [&](HWND dialog) {
        Enter(dialog, CEditSourceDialog::kFirstDate, "1970-01-01");
        // Text that cannot be read as a date must end as 0, the same value as no date, and must
        // not leave the earlier 2003-04-09 in place.
        Enter(dialog, CEditSourceDialog::kSecondDate, "no date");
        Enter(dialog, CEditSourceDialog::kNumber, "42");
        ClickCheck(dialog, CEditSourceDialog::kSecondChoice);
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(source.Date, 0u) << "the first of January 1970 stores no date";
    EXPECT_EQ(source.SecondDate, 0u);
    EXPECT_EQ(source.Number, 42);
    EXPECT_EQ(source.Grade, 2);

    // The copy is taken after two successful edits, so the comparison after Cancel covers a record
    // with filled fields.
    const RZSource before = source;
    EXPECT_FALSE(Source(source, [&](HWND dialog) {
        Enter(dialog, CEditSourceDialog::kName, "Changed");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(source.EqualsAll(before));
}

TEST_F(SourceTeamTest, ATeamsCountryBoxFollowsTheListAndOkStores) {
    // The number is looked up by name, which keeps the test independent of the order of the nation
    // table.
    const std::int32_t norway = NationFromCountryName(SString("Norway"));
    RZTeam team(SString("Tromso"), 2);
    team.Country = 0;
    team.Season = 0;
    EXPECT_TRUE(Team(team, [&](HWND dialog) {
        EXPECT_FALSE(Checked(dialog, TeamSettingsDialog::kCountryKnown));
        // List entries and nation numbers are two different scales; EntryOfNation converts the
        // number into the position to choose.
        Choose(dialog, TeamSettingsDialog::kCountry, NationList::EntryOfNation(norway));
        EXPECT_TRUE(Checked(dialog, TeamSettingsDialog::kCountryKnown));
        Enter(dialog, TeamSettingsDialog::kYear, "2014");
        ClickCheck(dialog, TeamSettingsDialog::kSeason);
        ScreenshotInside(dialog, IDCANCEL, "teamsettingsdialog");
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(team.Country, norway);
    EXPECT_EQ(team.Year, 2014);
    EXPECT_EQ(team.Season, 1);
    // The number given to the constructor must survive an OK that edited other fields.
    EXPECT_EQ(team.Number, 2u);

    EXPECT_TRUE(Team(team, [&](HWND dialog) {
        // Entry -1 removes the selection while the box stays ticked, so OK meets a tick without a
        // country behind it.
        Choose(dialog, TeamSettingsDialog::kCountry, -1);
        EXPECT_TRUE(Checked(dialog, TeamSettingsDialog::kCountryKnown));
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(team.Country, 0) << "a ticked box without a country stores none";

    const RZTeam before = team;
    EXPECT_FALSE(Team(team, [&](HWND dialog) {
        Enter(dialog, TeamSettingsDialog::kYear, "1999");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(team, before);
}

// A team with a country opens with it chosen and its box ticked; only choosing from the list
// ticks the box; a cleared box stores no country, and the list's first entry is a country like
// any other.
TEST_F(SourceTeamTest, ATeamOpensWithItsCountryAndTheFirstEntryIsStored) {
    const std::int32_t norway = NationFromCountryName(SString("Norway"));
    RZTeam team(SString("Tromso"), 2);
    team.Country = static_cast<std::uint8_t>(norway);
    EXPECT_TRUE(Team(team, [&](HWND dialog) {
        EXPECT_EQ(Selected(dialog, TeamSettingsDialog::kCountry),
                  NationList::EntryOfNation(norway));
        EXPECT_TRUE(Checked(dialog, TeamSettingsDialog::kCountryKnown));
        // The box was ticked on opening, so this click clears it while Norway stays selected in
        // the list.
        ClickCheck(dialog, TeamSettingsDialog::kCountryKnown);
        const HWND list = GetDlgItem(dialog, TeamSettingsDialog::kCountry);
        // Sends the notification a combo box gives its parent when it drops down, with the
        // control's handle in lParam. A dialog that took any message from the list for a choice
        // would tick the box again here.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(TeamSettingsDialog::kCountry, CBN_DROPDOWN),
                    reinterpret_cast<LPARAM>(list));
        EXPECT_FALSE(Checked(dialog, TeamSettingsDialog::kCountryKnown))
            << "opening the list chooses nothing";
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(team.Country, 0) << "the cleared box keeps the chosen entry out";

    EXPECT_TRUE(Team(team, [&](HWND dialog) {
        // Country 0 has no entry, so the list opens without a selection and not on entry 0.
        EXPECT_EQ(Selected(dialog, TeamSettingsDialog::kCountry), -1);
        Choose(dialog, TeamSettingsDialog::kCountry, 0);
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    // Without this check the next one would also pass if entry 0 stood for nation 0, which means
    // no country.
    EXPECT_NE(team.Country, 0);
    EXPECT_EQ(team.Country, NationList::NationOfEntry(0));
}

// The second page: a team's year edited in its dialog is stored with the sheet's OK and
// discarded by its Cancel; a cleared team stores as no team; a long annotator is cut.
TEST_F(SourceTeamTest, TheSecondPageEditsItsRecordsInTheirDialogs) {
    // Both ways of closing the sheet run the same edits on a fresh header, so the expected
    // differences come from the closing button alone.
    for (const bool confirm : {false, true}) {
        GameHeader header;
        header.record.kindWord = HeaderRecord::KindGame;
        header.gameNumber = 3;
        header.whiteTeam = RZTeam(SString("Norway"), 1);
        header.blackTeam = RZTeam(SString("Iceland"), 1);
        // Fifty letters are more than the 45 that the sheet stores.
        header.annotator.SetName(SString(std::string(50, 'a').c_str()));
        // The script has to be armed before the sheet is run, because the call that shows it does
        // not return until the sheet is closed.
        driver.Arm([&](HWND sheet) {
            // Tab indexes start at 0, so 1 is the second page. Unlike TCM_SETCURSEL, this message
            // also notifies the parent of the change, which is what makes the sheet switch pages.
            SendMessage(GetDlgItem(sheet, AFX_IDC_TAB_CONTROL), TCM_SETCURFOCUS, 1, 0);
            // The nested script is armed before the click for the same reason: the button opens
            // the team dialog and the click returns after that dialog has closed.
            driver.Arm([&](HWND dialog) {
                EXPECT_EQ(Text(dialog, TeamSettingsDialog::kName), "Norway");
                Enter(dialog, TeamSettingsDialog::kYear, "1980");
                ModalDialogDriver::Click(dialog, IDOK);
            });
            // The click goes to the page and not to the sheet, since the button is a child of the
            // page.
            ModalDialogDriver::Click(FindPage(sheet, CSaveDialog2::kWhiteDetails),
                                     CSaveDialog2::kWhiteDetails);
            SendMessage(
                GetDlgItem(FindPage(sheet, CSaveDialog2::kBlackTeam), CSaveDialog2::kBlackTeam),
                WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
            ModalDialogDriver::Click(sheet, confirm ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(RunGameHeaderSheet(header, 0, nullptr, true, SString("Game data")), confirm);
        // The team dialog was confirmed in both passes, so on Cancel this shows that its result
        // stayed in the sheet. The expected year then comes from a newly built team, not from a
        // fixed number.
        EXPECT_EQ(header.whiteTeam.Year, confirm ? 1980 : RZTeam(SString("Norway"), 1).Year);
        if (confirm) {
            // Emptying the name alone must reset the other team fields too, including the number 1
            // set above.
            EXPECT_EQ(std::string(header.blackTeam.Name.GetStr()), "");
            EXPECT_EQ(header.blackTeam.Number, 0u);
            EXPECT_EQ(header.blackTeam.Season, 0);
            EXPECT_EQ(header.blackTeam.Year, CSaveDialog2::kNoTeamYear);
            EXPECT_EQ(header.annotator.Name.Len(), 45);
        } else {
            EXPECT_EQ(std::string(header.blackTeam.Name.GetStr()), "Iceland");
        }
    }
}

} // namespace
