// The game header sheet driven as a user would: one sheet at a time, Cancel touching nothing,
// dates with their boxes and clamping, typing that ticks a box, the result buttons and the
// evaluation list, the second page stored unchanged when never shown, and both pages'
// pictures.
#include "app/gamewindow/headerdialogs/gameheadersheet.h"

#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/window/asynccaller.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/members/filerzg.h"
#include "app/gamewindow/headerdialogs/editsourcedialog.h"
#include "app/gamewindow/headerdialogs/edittournamentdialog.h"
#include "app/gamewindow/headerdialogs/teamsettingsdialog.h"
#include "app/gamewindow/headerdialogs/tests/recorddialogtest.h"
#include "app/pgn/pgndatabase.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/dialogs/propertysheet.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace plat;

// The window with the id anywhere inside the window.
HWND Find(HWND window, int id) {
    // Depth-first walk: a child's whole subtree is searched before its next sibling, and the first
    // hit wins. When two pages hold controls with the same id, the search from the sheet answers
    // the one on the page that comes first among the siblings; start from the page itself to reach
    // the other.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // A page is itself a dialog window and could carry an id equal to the one sought, so
        // dialogs are not accepted as the answer, but line by line their children are still
        // searched below.
        if (GetDlgCtrlID(child) == id && GetClassName(child) != WC_DIALOG)
            return child;
        if (HWND inner = Find(child, id))
            return inner;
    }
    return nullptr;
}

// Fixture for the modal sheet. Every script runs while the sheet is open and has to end by
// clicking OK or Cancel, because Run does not return until the sheet is closed.
class HeaderSheetTest : public RecordDialogTest {
protected:
    bool Run(GameHeader& header, bool copy, const std::function<void(HWND)>& script,
             int variant = 0, RZFileDatabase* database = nullptr) {
        // The script is armed before the sheet is opened: the call below blocks until the sheet
        // closes, so nothing after it could drive the window. The answer is true for OK and false
        // for Cancel.
        driver.Arm([&](HWND sheet) { script(sheet); });
        return RunGameHeaderSheet(header, variant, database, copy, SString("Game data"));
    }
    static bool IsChecked(HWND sheet, int id) {
        return SendMessage(Find(sheet, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Sets a field's text as typing does: the field reports the change.
    static void Set(HWND sheet, int id, const std::string& text) {
        SendMessage(Find(sheet, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // BM_CLICK is sent, not posted, so the button's handler has finished when this returns. It
    // serves push buttons as well as boxes; on a box it toggles, so a second call would clear it
    // again.
    static void Tick(HWND sheet, int id) { SendMessage(Find(sheet, id), BM_CLICK, 0, 0); }
    // A numbered game with a value on each page: the player and the result on the first, the
    // annotator on the second. Date, Elo, teams, source and tournament stay empty, and the tests
    // rely on that. Result 1 is the draw, which the sheet shows as a ticked kDraw.
    static GameHeader StoredGame() {
        GameHeader header;
        header.record.kindWord = HeaderRecord::KindGame;
        header.gameNumber = 5;
        header.whitePlayer = RZPlayer(SString("Carlsen"), SString("Magnus"));
        header.annotator.SetName(SString("Notes"));
        header.SetResult(1);
        return header;
    }
    AsyncCaller caller;
};

TEST_F(HeaderSheetTest, OneSheetAtATimeAndCancelTouchesNothing) {
    GameHeader header = StoredGame();
    EXPECT_FALSE(Run(header, true, [&](HWND sheet) {
        GameHeader other;
        // Asked from inside the first sheet's script, the second call has to answer false at once.
        // No script is armed for it, so a second sheet would have nobody to close it.
        EXPECT_FALSE(RunGameHeaderSheet(other, 0, nullptr, true, SString("Second")));
        // Both a typed name and a reset are made before Cancel, so the checks after the run show
        // that neither reaches the caller's header.
        Set(sheet, CSaveDialog::kWhiteLast, "Someone");
        Tick(sheet, CSaveDialog::kReset);
        ModalDialogDriver::Click(sheet, IDCANCEL);
    }));
    EXPECT_EQ(std::string(header.whitePlayer.GetLastName().GetStr()), "Carlsen");
    EXPECT_EQ(header.GetResult(), 1);
    EXPECT_FALSE(IsGameHeaderSheetOpen());

    // "Reset" and OK store an empty header whose tournament is dated today.
    header.tournament = RZTournament(SString("Open"), SString("Biel"), 1990 * 512);
    EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
        Tick(sheet, CSaveDialog::kReset);
        EXPECT_EQ(GetWindowText(Find(sheet, CSaveDialog::kWhiteLast)), "");
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    EXPECT_EQ(std::string(header.whitePlayer.GetLastName().GetStr()), "");
    EXPECT_EQ(std::string(header.tournament.GetTitle().GetStr()), "");
    // A default-constructed PackedDate holds the current day, which is the date the reset gives to
    // the otherwise empty tournament.
    EXPECT_EQ(header.tournament.Date, PackedDate().GetWord());
    EXPECT_EQ(std::string(header.annotator.Name.GetStr()), "") << "the second page reset too";
}

TEST_F(HeaderSheetTest, DatesOpenWithTheirBoxesAndStoreClamped) {
    const PackedDate today;
    // This header has no date, number or names and is run with copy false; the sheet then proposes
    // today's date with all three boxes ticked. The stored game further down is run with copy true
    // and opens with them clear.
    GameHeader fresh;
    fresh.record.kindWord = HeaderRecord::KindGame;
    EXPECT_TRUE(Run(fresh, false, [&](HWND sheet) {
        for (int id : {CSaveDialog::kYearKnown, CSaveDialog::kMonthKnown, CSaveDialog::kDayKnown})
            EXPECT_TRUE(IsChecked(sheet, id)) << id;
        // Dividing the word by 512 drops the low nine bits, four for the month and five for the
        // day, and leaves the year.
        EXPECT_EQ(GetWindowText(Find(sheet, CSaveDialog::kYear)),
                  std::to_string(today.GetWord() / 512));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet, ID_APPLY_NOW)));
        // The captions are children of the page, not of the sheet, so the page is taken as the
        // parent of a control known to be on it.
        const HWND page = GetParent(Find(sheet, CSaveDialog::kYear));
        for (int id :
             {1119, 1120, 1124, CSaveDialog::kYearKnown, CSaveDialog::kMonthKnown,
              CSaveDialog::kEcoKnown, CSaveDialog::kWhiteEloKnown, CSaveDialog::kBlackEloKnown,
              CSaveDialog::kSubroundKnown, CSaveDialog::kDraw, CSaveDialog::kDetails})
            EXPECT_TRUE(TextFits(page, id)) << GetWindowText(Find(sheet, id));
        EXPECT_EQ(GetWindowText(Find(sheet, 1124)), "Tournament");
        Screenshot(sheet, "headersheet_players");
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    // Nothing was typed, so OK alone stores the proposed date, all three parts of it.
    EXPECT_EQ(static_cast<std::uint32_t>(fresh.GetDate()), today.GetWord());

    GameHeader stored = StoredGame();
    EXPECT_TRUE(Run(stored, true, [&](HWND sheet) {
        for (int id : {CSaveDialog::kYearKnown, CSaveDialog::kMonthKnown, CSaveDialog::kDayKnown})
            EXPECT_FALSE(IsChecked(sheet, id)) << id;
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    EXPECT_EQ(stored.GetDate(), 0) << "boxes left clear store no date";

    struct Case {
        const char* year;
        const char* month;
        const char* day;
        // The whole date word expected after OK.
        int stored;
    };
    // A year of 5000 is clamped to 4000 and stored as 4000 * 512 = 2048000. Day 45 is clamped to
    // 31, so 1990/3/45 becomes 1018880 + 96 + 31 = 1019007. A year alone leaves month and day at
    // 0, as their boxes stay clear.
    for (const Case& test :
         {Case{"5000", "", "", 4000 * 512}, Case{"1990", "3", "45", 1990 * 512 + 3 * 32 + 31},
          Case{"2001", "", "", 2001 * 512}}) {
        // Each case starts from an undated header, so no part of the date can come from the case
        // before.
        GameHeader header = StoredGame();
        EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
            Set(sheet, CSaveDialog::kYear, test.year);
            // An empty part is skipped rather than set, since setting even an empty text reports a
            // change, and a change is what ticks a field's box.
            if (*test.month)
                Set(sheet, CSaveDialog::kMonth, test.month);
            if (*test.day)
                Set(sheet, CSaveDialog::kDay, test.day);
            ModalDialogDriver::Click(sheet, IDOK);
        }));
        EXPECT_EQ(header.GetDate(), test.stored)
            << test.year << "/" << test.month << "/" << test.day;
    }
}

TEST_F(HeaderSheetTest, TypingTicksAndTheEvaluationExcludesTheResult) {
    GameHeader header = StoredGame();
    EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
        EXPECT_FALSE(IsChecked(sheet, CSaveDialog::kWhiteEloKnown));
        Set(sheet, CSaveDialog::kWhiteElo, "2850");
        EXPECT_TRUE(IsChecked(sheet, CSaveDialog::kWhiteEloKnown));
        EXPECT_TRUE(IsChecked(sheet, CSaveDialog::kDraw));
        const HWND list = Find(sheet, CSaveDialog::kEvaluation);
        // CB_SETCURSEL moves the selection without notifying the parent, so the CBN_SELCHANGE a
        // user's choice would cause is sent by hand. It goes to the list's parent, which is the
        // page and not the sheet.
        SendMessage(list, CB_SETCURSEL, 1, 0);
        SendMessage(GetParent(list), WM_COMMAND,
                    MAKEWPARAM(CSaveDialog::kEvaluation, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list));
        // Result and evaluation exclude each other: choosing an entry clears the draw that was
        // ticked when the sheet opened.
        EXPECT_FALSE(IsChecked(sheet, CSaveDialog::kDraw));
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    std::uint8_t result = 0;
    std::uint8_t glyph = 0;
    std::uint8_t extra = 0;
    header.GetResultInfo(result, glyph, extra);
    // An evaluated game carries 3 as its result and the evaluation as its glyph; entry 1 of the
    // list stands for glyph 18.
    EXPECT_EQ(result, 3);
    EXPECT_EQ(glyph, 18);
    EXPECT_EQ(header.GetWhiteElo(), 2850);
    EXPECT_EQ(std::string(header.annotator.Name.GetStr()), "Notes")
        << "the second page, never shown, stores what it loaded";

    // The opposite direction, on the header just stored with an evaluation: ticking a result sends
    // the list back to its blank entry 0, and the result stored is 2, White's win.
    EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
        Tick(sheet, CSaveDialog::kWhiteWins);
        EXPECT_EQ(SendMessage(Find(sheet, CSaveDialog::kEvaluation), CB_GETCURSEL, 0, 0), 0);
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    EXPECT_EQ(header.GetResult(), 2);
}

// A stored evaluation opens as its entry of the list: the first and the last entry.
TEST_F(HeaderSheetTest, TheStoredEvaluationOpensAsItsEntry) {
    for (const auto& [storedGlyph, shownEntry] : {std::pair{18, 1}, std::pair{40, 13}}) {
        // Plain copies for the lambda below, because a structured binding cannot be captured by a
        // lambda before C++20.
        const int glyph = storedGlyph;
        const int entry = shownEntry;
        GameHeader header = StoredGame();
        // Result 3 is what makes the glyph count as an evaluation; none of the three result
        // buttons may be ticked then.
        header.SetResultInfo(3, static_cast<std::uint8_t>(glyph), 0);
        EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
            EXPECT_EQ(SendMessage(Find(sheet, CSaveDialog::kEvaluation), CB_GETCURSEL, 0, 0), entry)
                << glyph;
            for (int id : {CSaveDialog::kWhiteWins, CSaveDialog::kDraw, CSaveDialog::kBlackWins})
                EXPECT_FALSE(IsChecked(sheet, id)) << glyph;
            ModalDialogDriver::Click(sheet, IDOK);
        }));
    }
}

// The evaluation entries' glyphs: none for the blank entry and outside the list.
TEST(HeaderSheetEvaluation, EachEntryHasItsGlyphAndNoneOutsideTheList) {
    // The list answers -1 when nothing is selected, entry 0 is the blank one, and 14 is one past
    // the last entry; all three give glyph 0, meaning no evaluation.
    for (const auto& [entry, glyph] :
         {std::pair{-1, 0}, std::pair{0, 0}, std::pair{1, 18}, std::pair{13, 40}, std::pair{14, 0}})
        EXPECT_EQ(CSaveDialog::EvaluationGlyph(entry), glyph) << entry;
}

TEST_F(HeaderSheetTest, SecondPageEditsAnnotatorTeamsAndSource) {
    GameHeader header = StoredGame();
    EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
        // On a tab control without the button style, TCM_SETCURFOCUS also changes the selected tab
        // and sends the selection notifications, which TCM_SETCURSEL does not. The sheet needs
        // them to switch to its second page.
        SendMessage(GetDlgItem(sheet, AFX_IDC_TAB_CONTROL), TCM_SETCURFOCUS, 1, 0);
        EXPECT_EQ(GetWindowText(Find(sheet, CSaveDialog2::kAnnotator)), "Notes");
        Set(sheet, CSaveDialog2::kWhiteTeam, "Norway");
        const HWND page = GetParent(Find(sheet, CSaveDialog2::kAnnotator));
        for (int id : {1126, 1128, 1143, 1000})
            EXPECT_TRUE(TextFits(page, id)) << GetWindowText(Find(sheet, id));
        Screenshot(sheet, "headersheet_annotator");
        ModalDialogDriver::Click(sheet, IDOK);
    }));
    EXPECT_EQ(std::string(header.whiteTeam.Name.GetStr()), "Norway");
    // OK stores both pages, so an edit made on the second must not lose what the first one loaded.
    EXPECT_EQ(std::string(header.whitePlayer.GetLastName().GetStr()), "Carlsen");
}

// Each "Details" button of the second page opens the editor of its record (the white team's,
// the black team's, the source's) on the field's name, and the name confirmed there goes back
// into that field only.
TEST_F(HeaderSheetTest, SecondPageDetailsEditTheirOwnRecordsName) {
    struct Case {
        int button;
        int field;
        // The id of the name field inside the editor that opens, a different window from the page.
        int nameInDialog;
    };
    for (const Case& test :
         {Case{CSaveDialog2::kWhiteDetails, CSaveDialog2::kWhiteTeam, TeamSettingsDialog::kName},
          Case{CSaveDialog2::kBlackDetails, CSaveDialog2::kBlackTeam, TeamSettingsDialog::kName},
          Case{CSaveDialog2::kSourceDetails, CSaveDialog2::kSource, CEditSourceDialog::kName}}) {
        GameHeader header = StoredGame();
        EXPECT_TRUE(Run(header, true, [&](HWND sheet) {
            SendMessage(GetDlgItem(sheet, AFX_IDC_TAB_CONTROL), TCM_SETCURFOCUS, 1, 0);
            // The page's own fields: the first page has other windows of the same numbers.
            const HWND page = GetParent(Find(sheet, CSaveDialog2::kAnnotator));
            SendMessage(Find(page, test.field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Before"));
            // The sheet's own script is still running here, so this arms a second one for the
            // editor. It must come before the button is clicked, since the click does not return
            // until that editor has closed.
            driver.Arm([&](HWND dialog) {
                EXPECT_EQ(Text(dialog, test.nameInDialog), "Before") << test.button;
                Enter(dialog, test.nameInDialog, "After");
                ModalDialogDriver::Click(dialog, IDOK);
            });
            Tick(page, test.button);
            // A script still pending would mean that no dialog took it; without this check the
            // expectations inside it would be skipped unnoticed.
            EXPECT_EQ(driver.Pending(), 0u) << test.button << " opened no editor";
            // StoredGame leaves teams and source empty, so any text in the other two fields would
            // have come from the wrong button.
            for (int field :
                 {CSaveDialog2::kWhiteTeam, CSaveDialog2::kBlackTeam, CSaveDialog2::kSource})
                EXPECT_EQ(GetWindowText(Find(page, field)), field == test.field ? "After" : "")
                    << test.button << " " << field;
            ModalDialogDriver::Click(sheet, IDOK);
        }));
    }
}

// "Details" edits the working tournament: its title comes from the field and goes back to
// it; confirming the sheet stores the tournament's other fields too, cancelling discards them.
TEST_F(HeaderSheetTest, DetailsEditTheTournamentWhichOnlyOkStores) {
    for (const bool confirm : {false, true}) {
        GameHeader header = StoredGame();
        // The stored title differs from the one typed below, which tells whether the editor opens
        // on the field's text or on the stored record.
        header.tournament = RZTournament(SString("Open"), SString("Biel"), 0);
        const bool answer = Run(header, true, [&](HWND sheet) {
            Set(sheet, CSaveDialog::kTournament, "Biel Open");
            driver.Arm([&](HWND dialog) {
                EXPECT_EQ(Text(dialog, CEditTournamentDialog::kTitle), "Biel Open");
                Enter(dialog, CEditTournamentDialog::kTitle, "Biel Masters");
                Enter(dialog, CEditTournamentDialog::kRounds, "10");
                ModalDialogDriver::Click(dialog, IDOK);
            });
            Tick(sheet, CSaveDialog::kDetails);
            EXPECT_EQ(GetWindowText(Find(sheet, CSaveDialog::kTournament)), "Biel Masters");
            // The editor was confirmed in both rounds; only the sheet's own button decides. After
            // Cancel the header still has the title Open and 0 rounds, after OK it has Biel
            // Masters and 10.
            ModalDialogDriver::Click(sheet, confirm ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(answer, confirm);
        EXPECT_EQ(std::string(header.tournament.Title.GetStr()), confirm ? "Biel Masters" : "Open");
        EXPECT_EQ(header.tournament.Rounds, confirm ? 10 : 0);
    }
}

// An old single-file database keeps no month, day, round or subround and no tournament
// details; a PGN file keeps all but the details. Both are opened from real files.
TEST_F(HeaderSheetTest, ControlsTheDatabaseCannotStoreAreDisabled) {
    // Declared before the databases and so destroyed after them: the folder is removed only once
    // both have been closed.
    ScratchFolder folder;
    const std::string pgn = folder.Path("fischer.pgn");
    // The database is opened on a copy, so the shared test data stays as it is whatever opening
    // does.
    std::filesystem::copy_file(
        std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/pgn-extract_test_fischer.pgn", pgn);
    PgnDatabase pgnDatabase(SString(pgn.c_str()), false, false);
    ASSERT_GT(pgnDatabase.GetGameCount(), 0);
    RzfDatabase singleFile(SString(folder.Path("old.rzf").c_str()), true, false);
    RZGame game;
    // Games are numbered from 1, and 0 is the answer for success. The loaded game then becomes the
    // single-file database's only one.
    ASSERT_EQ(pgnDatabase.LoadGame(1, &game, 0), 0);
    ASSERT_EQ(singleFile.AppendGame(&game), 0);
    ASSERT_EQ(singleFile.GetGameCount(), 1);

    // The boxes and fields that depend on the database. The year is not among them: it stays
    // enabled for all three cases and is checked further down.
    const std::vector<int> dated = {CSaveDialog::kMonthKnown,    CSaveDialog::kMonth,
                                    CSaveDialog::kDayKnown,      CSaveDialog::kDay,
                                    CSaveDialog::kRoundKnown,    CSaveDialog::kRound,
                                    CSaveDialog::kSubroundKnown, CSaveDialog::kSubround};
    struct Case {
        const char* name;
        RZFileDatabase* database;
        bool datesEnabled;
        bool detailsEnabled;
    };
    // The last case passes no database, and nothing is disabled then. It is the only one in which
    // the tournament details can be edited.
    for (const Case& test :
         {Case{"single file", &singleFile, false, false}, Case{"pgn", &pgnDatabase, true, false},
          Case{"none", nullptr, true, true}}) {
        GameHeader header = game.header;
        EXPECT_FALSE(Run(
            header, true,
            [&](HWND sheet) {
                for (int id : dated)
                    EXPECT_EQ(IsWindowEnabled(Find(sheet, id)) != 0, test.datesEnabled)
                        << test.name << " " << id;
                EXPECT_EQ(IsWindowEnabled(Find(sheet, CSaveDialog::kDetails)) != 0,
                          test.detailsEnabled)
                    << test.name;
                for (int id : {CSaveDialog::kYear, CSaveDialog::kEco, CSaveDialog::kWhiteElo,
                               CSaveDialog::kWhiteLast, CSaveDialog::kDraw})
                    EXPECT_TRUE(IsWindowEnabled(Find(sheet, id))) << test.name << " " << id;
                ModalDialogDriver::Click(sheet, IDCANCEL);
            },
            0, test.database));
    }
}

// A Chess960 game shows no ECO; saved in a native database, its ECO word comes from the
// stored start position's number.
TEST_F(HeaderSheetTest, AChess960GameTakesItsEcoFromTheStoredStartPosition) {
    ScratchFolder folder;
    const std::string pgn = folder.Path("chess960.pgn");
    {
        // The stream lives in its own block so that it is flushed and closed before the PGN
        // database reads the file.
        std::ofstream out(pgn);
        out << "[Event \"Freestyle\"]\n[White \"Carlsen\"]\n[Black \"Nakamura\"]\n"
               "[Result \"1-0\"]\n[Variant \"chess 960\"]\n"
               "[FEN \"bqnbrknr/pppppppp/8/8/8/8/PPPPPPPP/BQNBRKNR w KQkq - 0 1\"]\n\n"
               "1. e4 e5 2. Nd3 Nd6 1-0\n";
    }
    PgnDatabase source(SString(pgn.c_str()), false, false);
    RZGame game;
    ASSERT_EQ(source.LoadGame(1, &game, 0), 0);
    // The set-up holds its position through a base type; the number belongs to ChessPosition, and
    // the cast gives null for another kind of position.
    auto* start = dynamic_cast<ChessPosition*>(game.body.setup.position);
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->GetVariant(), Variant::kChess960);
    // The start position's number, as the game kernel gives it when a game begins.
    const int number = 113;
    start->SetChess960Number(number);

    RzgDatabase native(SString(folder.Path("games.rzh").c_str()), true, false);
    ASSERT_EQ(native.AppendGame(&game), 0);
    GameHeader stored;
    ASSERT_EQ(native.LoadHeader(1, &stored), 0);
    EXPECT_EQ(native.gameFile->GetStartPositionKey(stored), number);
    // The ECO word is cleared, so the number found after OK can only have been put there by the
    // sheet.
    stored.SetEcoWord(0);
    EXPECT_TRUE(Run(
        stored, true,
        [&](HWND sheet) {
            EXPECT_FALSE(IsChecked(sheet, CSaveDialog::kEcoKnown));
            EXPECT_EQ(GetWindowText(Find(sheet, CSaveDialog::kEco)), "");
            ModalDialogDriver::Click(sheet, IDOK);
        },
        Variant::kChess960, &native));
    // The box was clear and the field empty, yet OK stores 113: the sheet looks it up through the
    // database it was given.
    EXPECT_EQ(stored.GetEcoKey(), number);

    // A header that never came from the database answers -1 and not 0, which keeps "no number"
    // apart from a real one.
    GameHeader classical;
    classical.record.kindWord = HeaderRecord::KindGame;
    EXPECT_EQ(native.gameFile->GetStartPositionKey(classical), -1)
        << "a header without a stored set-up has no start-position number";
}

} // namespace
