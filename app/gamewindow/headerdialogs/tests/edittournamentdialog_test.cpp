// The tournament editor driven as a user would: what it opens with for dates, kinds, tempos
// and flags, the boxes that typing or choosing ticks, the values OK stores (clamped), and
// Cancel leaving the record untouched.
#include "app/gamewindow/headerdialogs/edittournamentdialog.h"

#include "app/core/nations/nationtable.h"
#include "app/gamewindow/headerdialogs/recordfields.h"
#include "app/gamewindow/headerdialogs/tests/recorddialogtest.h"

#include <string>
#include <vector>

namespace {

using namespace plat;
using TournamentDialog = CEditTournamentDialog;

// Runs the tournament editor without a parent window and lets a script act on the open dialog. As
// each script closes the dialog itself, the result tells whether it ended with OK or Cancel.
class EditTournamentTest : public RecordDialogTest {
protected:
    bool Edit(RZTournament& tournament, const std::function<void(HWND)>& script) {
        return Drive([&] { return EditTournament(nullptr, tournament); }, script);
    }
};

// Opens the editor once per record and compares boxes, lists and buttons with the table, then
// cancels, so that the test covers loading alone.
TEST_F(EditTournamentTest, OpensWithTheRecordsValues) {
    // A row gives the record's raw values and what the dialog must show for them: boxes that are
    // ticked, boxes that are clear, the selected kind entry (-1 for none) and the one tempo button
    // that is on.
    struct Case {
        const char* name;
        std::uint32_t date;
        std::uint16_t type;
        std::uint8_t options;
        std::vector<int> ticked;
        std::vector<int> clear;
        int kindEntry;
        int tempoButton;
    };
    // The low four bits of the type hold the kind, counted from 1, and the high bits the tempo. So
    // 0x44 is kind 4, list entry 3, with the rapid bit 0x40, and 0x20 is blitz without a kind.
    // Options of 3 tick the first flag, while 1 alone leaves it clear; 4 ticks the second.
    const std::vector<Case> cases = {
        {"year only",
         1990 * 512,
         3,
         0,
         {TournamentDialog::kYearKnown, TournamentDialog::kKindKnown},
         {TournamentDialog::kMonthKnown, TournamentDialog::kDayKnown},
         2,
         TournamentDialog::kNormal},
        {"schev",
         2001 * 512 + 5 * 32 + 7,
         8,
         3,
         {TournamentDialog::kYearKnown, TournamentDialog::kMonthKnown, TournamentDialog::kDayKnown,
          TournamentDialog::kKindKnown, TournamentDialog::kFirstFlag},
         {TournamentDialog::kSecondFlag},
         7,
         TournamentDialog::kNormal},
        {"no kind, blitz",
         0,
         0x20,
         4,
         {TournamentDialog::kSecondFlag},
         {TournamentDialog::kKindKnown, TournamentDialog::kYearKnown, TournamentDialog::kFirstFlag},
         -1,
         TournamentDialog::kBlitz},
        {"rapid",
         0,
         0x44,
         1,
         {TournamentDialog::kKindKnown},
         {TournamentDialog::kFirstFlag},
         3,
         TournamentDialog::kRapid},
        {"correspondence",
         0,
         0x81,
         0,
         {TournamentDialog::kKindKnown},
         {},
         0,
         TournamentDialog::kCorrespondence},
    };
    for (const Case& test : cases) {
        RZTournament tournament(SString("Open"), SString("Biel"), test.date);
        tournament.Type = test.type;
        tournament.Options = test.options;
        EXPECT_FALSE(Edit(tournament, [&](HWND dialog) {
            for (int id : test.ticked)
                EXPECT_TRUE(Checked(dialog, id)) << test.name << " " << id;
            for (int id : test.clear)
                EXPECT_FALSE(Checked(dialog, id)) << test.name << " " << id;
            EXPECT_EQ(Selected(dialog, TournamentDialog::kKind), test.kindEntry) << test.name;
            EXPECT_TRUE(Checked(dialog, test.tempoButton)) << test.name;
            EXPECT_EQ(Text(dialog, TournamentDialog::kTitle), "Open");
            // Picks out the row with a year alone: its missing month and day appear as 0 beside
            // their clear boxes, not as empty fields.
            if (test.date == 1990 * 512) {
                EXPECT_EQ(Text(dialog, TournamentDialog::kYear), "1990");
                EXPECT_EQ(Text(dialog, TournamentDialog::kMonth), "0");
                EXPECT_EQ(Text(dialog, TournamentDialog::kDay), "0");
            }
            ModalDialogDriver::Click(dialog, IDCANCEL);
        }));
    }
}

// Starts from a record with a tempo but no kind, and with an option bit that has no control here,
// to see that OK merges the new values into both fields instead of replacing them.
TEST_F(EditTournamentTest, TypingAndChoosingTickTheBoxesAndOkStores) {
    const std::int32_t norway = NationFromCountryName(SString("Norway"));
    // The code is looked up by name, and 0 would mean no nation; the later country checks would
    // prove nothing with it.
    ASSERT_NE(norway, 0);
    RZTournament tournament(SString("Open"), SString("Biel"), 1990 * 512);
    tournament.Type = 0x40;
    tournament.Options = 0x10;
    EXPECT_TRUE(Edit(tournament, [&](HWND dialog) {
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, TournamentDialog::kTitle));
        // Entry 3 is kind 4, which together with the kept tempo bit gives the type 0x44 expected
        // below.
        Choose(dialog, TournamentDialog::kKind, 3);
        EXPECT_TRUE(Checked(dialog, TournamentDialog::kKindKnown))
            << "choosing swiss ticks the kind";
        Enter(dialog, TournamentDialog::kCategory, "25");
        EXPECT_TRUE(Checked(dialog, TournamentDialog::kCategoryKnown));
        Enter(dialog, TournamentDialog::kRounds, "11");
        EXPECT_TRUE(Checked(dialog, TournamentDialog::kRoundsKnown));
        // The nation's position is asked from the same sorted table that filled the list, so the
        // test does not depend on the order of the names.
        Choose(dialog, TournamentDialog::kCountry, NationList::EntryOfNation(norway));
        EXPECT_TRUE(Checked(dialog, TournamentDialog::kCountryKnown));
        // Both numbers exceed their limits: 5000 becomes 4000 and 45 becomes 31. The month's box
        // is never ticked, so the date is 4000 * 512 + 31 = 2048031.
        Enter(dialog, TournamentDialog::kYear, "5000");
        Enter(dialog, TournamentDialog::kDay, "45");
        EXPECT_TRUE(Checked(dialog, TournamentDialog::kDayKnown));
        Enter(dialog, TournamentDialog::kTitle, "Biel Masters");
        // One click sets both low option bits, turning 0x10 into 0x13.
        ClickCheck(dialog, TournamentDialog::kFirstFlag);
        ScreenshotInside(dialog, IDHELP, "edittournamentdialog");
        for (int id : {1219, 1217, TournamentDialog::kCountryKnown,
                       TournamentDialog::kCategoryKnown, TournamentDialog::kCorrespondence})
            EXPECT_TRUE(TextFits(dialog, id)) << Text(dialog, id);
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::string(tournament.Title.GetStr()), "Biel Masters");
    EXPECT_EQ(tournament.Type, 4 + 0x40) << "swiss with its rapid bit";
    EXPECT_EQ(tournament.Category, 25);
    EXPECT_EQ(tournament.Rounds, 11);
    EXPECT_EQ(tournament.Country, norway);
    EXPECT_EQ(tournament.Date, 4000u * 512 + 31) << "the year and day clamped, no month";
    EXPECT_EQ(tournament.Options, 0x13) << "both low bits set together, the others kept";
}

TEST_F(EditTournamentTest, ClearBoxesStoreNothingAndCancelTouchesNothing) {
    RZTournament tournament(SString("Open"), SString("Biel"), 1990 * 512 + 3 * 32 + 4);
    tournament.Country = 4000; // no nation of the list
    tournament.Rounds = 9;
    tournament.Category = 12;
    tournament.Type = 0x85;
    // Taken before the first run, so that the cancelled edit can be compared against the complete
    // record.
    const RZTournament before = tournament;
    EXPECT_FALSE(Edit(tournament, [&](HWND dialog) {
        // The unlisted code cannot be shown, so the list opens without a selection; this is also
        // why the confirmed run below ends with country 0.
        EXPECT_EQ(Selected(dialog, TournamentDialog::kCountry), -1);
        Enter(dialog, TournamentDialog::kTitle, "Changed");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(tournament.EqualsAll(before));
    EXPECT_EQ(std::string(tournament.Title.GetStr()), "Open");

    EXPECT_TRUE(Edit(tournament, [&](HWND dialog) {
        // The record has a month, rounds, a category and a kind, so these boxes open ticked and
        // one click clears each. The day's box is left ticked.
        for (int id : {TournamentDialog::kMonthKnown, TournamentDialog::kRoundsKnown,
                       TournamentDialog::kCategoryKnown, TournamentDialog::kKindKnown})
            ClickCheck(dialog, id);
        // The year's box stays ticked, but the text reads as 0. With the month cleared, only the
        // day remains: 0 * 512 + 0 * 32 + 4 = 4.
        Enter(dialog, TournamentDialog::kYear, "abc");
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(tournament.Date, 4u) << "a year that is no number stores 0, the month box is clear";
    EXPECT_EQ(tournament.Rounds, 0);
    EXPECT_EQ(tournament.Category, 0);
    // The type was 0x85: clearing the kind removes the 5 and must leave the correspondence bit
    // 0x80.
    EXPECT_EQ(tournament.Type, 0x80) << "no kind, the tempo kept";
    EXPECT_EQ(tournament.Country, 0) << "a nation outside the list stores none";
}

// The first entry of the country and kind lists is a choice like any other; rounds and a
// category of the record open in their fields with their boxes ticked, none with clear boxes.
TEST_F(EditTournamentTest, TheFirstEntriesOfTheListsAreStoredAndKnownNumbersOpenTicked) {
    RZTournament tournament(SString("Open"), SString("Biel"), 0);
    tournament.Rounds = 9;
    tournament.Category = 15;
    EXPECT_TRUE(Edit(tournament, [&](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, TournamentDialog::kRoundsKnown));
        EXPECT_EQ(Text(dialog, TournamentDialog::kRounds), "9");
        EXPECT_TRUE(Checked(dialog, TournamentDialog::kCategoryKnown));
        EXPECT_EQ(Text(dialog, TournamentDialog::kCategory), "15");
        // Entry 0 is a valid position in both lists; code that took it for no choice would store 0
        // for the country and the kind.
        Choose(dialog, TournamentDialog::kCountry, 0);
        Choose(dialog, TournamentDialog::kKind, 0);
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    // Makes sure the next comparison means something: if the first entry stood for nation 0, a
    // country that was never stored would pass too.
    EXPECT_NE(NationList::NationOfEntry(0), 0);
    EXPECT_EQ(tournament.Country, NationList::NationOfEntry(0));
    EXPECT_EQ(tournament.Type & 0x0F, 1) << "the first kind";
    // Rounds and category were not touched in the dialog, so these checks show that values survive
    // the way through their fields and ticked boxes.
    EXPECT_EQ(tournament.Rounds, 9);
    EXPECT_EQ(tournament.Category, 15);

    // The counterpart with neither value: zero rounds and a zero category open as empty fields,
    // unlike a missing month or day, which shows 0.
    RZTournament plain(SString("Open"), SString("Biel"), 0);
    EXPECT_FALSE(Edit(plain, [&](HWND dialog) {
        EXPECT_FALSE(Checked(dialog, TournamentDialog::kRoundsKnown));
        EXPECT_EQ(Text(dialog, TournamentDialog::kRounds), "");
        EXPECT_FALSE(Checked(dialog, TournamentDialog::kCategoryKnown));
        EXPECT_EQ(Text(dialog, TournamentDialog::kCategory), "");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    }));
}

} // namespace
