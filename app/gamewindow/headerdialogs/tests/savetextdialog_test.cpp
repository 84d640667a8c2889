// The text item's header dialog driven as a user would: titles kept per language while the
// list switches, the round box and its default, the tournament chosen from a real native
// database's library or edited in its dialog, and Cancel leaving the item as it was.
#include "app/gamewindow/headerdialogs/savetextdialog.h"

#include "app/chess/rzgame.h"
#include "app/core/window/asynccaller.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/headerlib.h"
#include "app/editor/rzbasetextitem.h"
#include "app/gamewindow/headerdialogs/edittournamentdialog.h"
#include "app/gamewindow/headerdialogs/tests/recorddialogtest.h"

#include <string>

namespace {

using namespace plat;
using TextDialog = CSaveTextDialog;

class SaveTextTest : public RecordDialogTest {
protected:
    bool Edit(RZBaseTextItem& item, RzgDatabase* database,
              const std::function<void(HWND)>& script) {
        // The dialog is modal, so Drive arms the script first and then opens the editor; the
        // answer is true for OK and false for Cancel.
        return Drive([&] { return EditTextItemHeader(item, database); }, script);
    }
    void TearDown() override {
        // The list chooser is set through a static function and would outlive the test, answering
        // the lists of later ones, so it is taken out after every test.
        HeaderLib::SetListChooser(nullptr);
        RecordDialogTest::TearDown();
    }
    // Titles are set for languages 0, 1, 6 and 7. Language 2 is left empty for a test to fill, and
    // 6 and 7 are never selected, which shows that OK keeps titles the user did not visit.
    static RZBaseTextItem Item() {
        RZBaseTextItem item;
        item.header.record.kindWord = HeaderRecord::KindText;
        item.SetTitle(SString("Opening survey"), 0);
        item.SetTitle(SString("Eroeffnung"), 1);
        item.SetTitle(SString("Seventh"), 6);
        item.SetTitle(SString("Eighth"), 7);
        return item;
    }
    AsyncCaller caller;
};

TEST_F(SaveTextTest, TitlesAreKeptPerLanguageAndTheRoundBoxFollowsTyping) {
    RZBaseTextItem item = Item();
    EXPECT_TRUE(Edit(item, nullptr, [&](HWND dialog) {
        EXPECT_EQ(Text(dialog, TextDialog::kTitle), "Opening survey");
        EXPECT_FALSE(Checked(dialog, TextDialog::kRoundKnown));
        // The field proposes 1 while its box is clear; the proposal alone is not stored, and the
        // round stays 0 after OK.
        EXPECT_EQ(Text(dialog, TextDialog::kRound), "1");
        Enter(dialog, TextDialog::kTitle, "Opening overview");
        // Switching the language first keeps the typed text under the old language, then shows the
        // title of the new one. Going back to language 0 below has to bring the edited title, not
        // the stored one.
        Choose(dialog, TextDialog::kLanguage, 1);
        EXPECT_EQ(Text(dialog, TextDialog::kTitle), "Eroeffnung");
        Enter(dialog, TextDialog::kTitle, "Eroeffnungen");
        Choose(dialog, TextDialog::kLanguage, 2);
        Enter(dialog, TextDialog::kTitle, "Ouvertures");
        Choose(dialog, TextDialog::kLanguage, 0);
        EXPECT_EQ(Text(dialog, TextDialog::kTitle), "Opening overview");
        Enter(dialog, TextDialog::kAnnotator, "Notes");
        ScreenshotInside(dialog, IDHELP, "savetextdialog");
        for (int id : {1281, 1282, 1280, TextDialog::kRoundKnown})
            EXPECT_TRUE(TextFits(dialog, id)) << Text(dialog, id);
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::string(item.GetTitle(0).GetStr()), "Opening overview");
    EXPECT_EQ(std::string(item.GetTitle(1).GetStr()), "Eroeffnungen");
    EXPECT_EQ(std::string(item.GetTitle(2).GetStr()), "Ouvertures");
    EXPECT_EQ(std::string(item.GetTitle(6).GetStr()), "Seventh");
    EXPECT_EQ(std::string(item.GetTitle(7).GetStr()), "Eighth");
    EXPECT_EQ(item.header.GetRound(), 0) << "the round box was never ticked";
    EXPECT_EQ(std::string(item.header.annotator.Name.GetStr()), "Notes");

    EXPECT_TRUE(Edit(item, nullptr, [&](HWND dialog) {
        // Typing the round ticks its box, and that makes OK store 7 where the first run stored
        // nothing.
        Enter(dialog, TextDialog::kRound, "7");
        EXPECT_TRUE(Checked(dialog, TextDialog::kRoundKnown));
        ModalDialogDriver::Click(dialog, TextDialog::kChoose); // no database: nothing
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(item.header.GetRound(), 7);
}

TEST_F(SaveTextTest, TheTournamentComesFromTheLibraryOrItsDialogAndCancelKeepsTheItem) {
    // The folder is declared before the database, so it is removed after the database has been
    // closed.
    ScratchFolder folder;
    RzgDatabase database(SString(folder.Path("texts.rzh").c_str()), true, false);
    RZGame game;
    // Appending a game with this tournament is what puts an entry into the database's library. The
    // date is the year 2013 alone, 2013 * 512 = 1030656.
    game.header.tournament = RZTournament(SString("Wijk aan Zee"), SString("NED"), 2013 * 512);
    ASSERT_EQ(database.AppendGame(&game), 0);
    // Stands in for the selection list a user would see: it takes the first row, or answers -1 for
    // no choice when there are no rows.
    HeaderLib::SetListChooser([](std::int32_t, const std::vector<SString>& rows, void*) {
        return rows.empty() ? -1 : 0;
    });

    RZBaseTextItem item = Item();
    EXPECT_FALSE(Edit(item, &database, [&](HWND dialog) {
        // Only the beginning of the title is typed; choosing from the library replaces it with the
        // full title.
        Enter(dialog, TextDialog::kTournament, "Wijk");
        ModalDialogDriver::Click(dialog, TextDialog::kChoose);
        EXPECT_EQ(Text(dialog, TextDialog::kTournament), "Wijk aan Zee");
        ModalDialogDriver::Click(dialog, IDCANCEL);
    }));
    // The chosen tournament reached the dialog's field but not the item, because Cancel discards
    // the dialog's copy.
    EXPECT_EQ(std::string(item.header.tournament.GetTitle().GetStr()), "");

    EXPECT_TRUE(Edit(item, &database, [&](HWND dialog) {
        Enter(dialog, TextDialog::kTournament, "Wijk");
        ModalDialogDriver::Click(dialog, TextDialog::kChoose);
        // Armed only after the choice and before "Details" is clicked, so that this script meets
        // the tournament editor and no other dialog.
        driver.Arm([&](HWND tournament) {
            EXPECT_EQ(Text(tournament, CEditTournamentDialog::kTitle), "Wijk aan Zee");
            Enter(tournament, CEditTournamentDialog::kRounds, "13");
            ModalDialogDriver::Click(tournament, IDOK);
        });
        ModalDialogDriver::Click(dialog, TextDialog::kDetails);
        ModalDialogDriver::Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::string(item.header.tournament.GetTitle().GetStr()), "Wijk aan Zee");
    // The year was never shown as text or typed here: it comes with the library's record and
    // survives the editor, which changed only the rounds.
    EXPECT_EQ(item.header.tournament.Date, 2013u * 512);
    EXPECT_EQ(item.header.tournament.Rounds, 13);
}

} // namespace
