// The engine match dialogs as a user drives them: the match dialog keeps OK off until both
// engines are chosen, writes the level into the title and the typed values into the match;
// the invitation dialog leaves the caller's engine alone on Cancel, shows the rating or the
// default, answers whether the user confirmed, clamps the hash size,
// drops the parameters of an engine that was changed and hides the names left out; the result
// table lists the games in their order; the tournament dialog counts the games of the kind,
// sets the Swiss rounds by the field and leaves the tournament as it was on Cancel. Also: the
// match dialog's own depth question, its permanent-brain box and book labels; the clock dialog
// of two and of three periods; the tournament's opening time-control radio, the invitations it
// refuses, Delete of the first and the last participant, the Swiss rounds' spin and Publish.
#include "app/chess/rzgame.h"
#include "app/chess/timecontrolperiods.h"
#include "app/clocks/dialogs/blitzdialog.h"
#include "app/clocks/dialogs/tourndialog.h"
#include "app/core/feedback/questions.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/tests/scratchengines.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/matches/enginetournament.h"
#include "app/play/playgamekernel.h"
#include "app/playwindow/matchdialogs/clockrecords.h"
#include "app/playwindow/matchdialogs/engengdialog.h"
#include "app/playwindow/matchdialogs/engtourndialog.h"
#include "app/playwindow/matchdialogs/inviteenginedialog.h"
#include "app/playwindow/matchdialogs/matchresultdialog.h"
#include "app/playwindow/publishingdialogs/cpublishtournamentdia.h"
#include "app/publishing/tournamentpublisher.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ChessEngine64::EngineSpec;

// The text of a list box's entry.
std::string ListText(plat::HWND list, int entry) {
    // LB_GETTEXT is given no buffer size, so an entry has to be shorter than 256 characters. The
    // zero fill makes a buffer that was not written read as an empty string.
    char text[256] = {};
    plat::SendMessage(list, plat::LB_GETTEXT, static_cast<plat::WPARAM>(entry),
                      reinterpret_cast<plat::LPARAM>(text));
    return text;
}

// Holds a real game kernel, runner and match for the dialogs to work on. A test hands the driver a
// function and then calls DoModal; the function clicks and types inside the open window and has to
// end it with a button, since DoModal returns only when the dialog closes. What the match took is
// checked after that.
class MatchDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        // The order is fixed by the constructors: the runner is built on the kernel, and the match
        // on the kernel, the runner and both engine wrappers.
        kernel = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &link, ticks);
        runner = std::make_unique<EngineGameRunner>(*kernel);
        match = std::make_unique<EngineMatch>(*kernel, *runner, handles[0], handles[1]);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, so that nothing is destroyed while an object
        // built on it is still there, and before the base fixture clears up its own part.
        match.reset();
        runner.reset();
        kernel.reset();
        EntryDialogTest::TearDown();
    }
    // An engine of the name with 16 MB of hash.
    static EngineSpec Engine(const char* name) {
        // The hash is counted in kilobytes: 16 * 1024 is the 16 MB that the engine label shows as
        // "(16MB)". Name and title are the same text, and no path is set, which is enough for the
        // match dialog but not for a tournament.
        EngineSpec engine(16 * 1024);
        engine.Name = engine.Title = SString(name);
        return engine;
    }
    // The installed engines of a scratch folder: the UCI descriptions of the names.
    std::unique_ptr<EngineList> Installed(const std::vector<std::string>& names) {
        // The five folders below all point to one scratch directory, so the list is made from the
        // descriptors a test names and not from the engines of the machine it runs on.
        EngineList::Folders folders;
        const std::string root = dir.Path("engines");
        std::filesystem::create_directories(root);
        for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                                &folders.commonUci, &folders.userUci})
            *folder = SString(root.c_str());
        // The descriptors are on disk before the list is constructed. The program path in them is
        // only text here; no test starts the engine.
        for (const std::string& name : names)
            enginetest::WriteUciDescriptor(root, name, "/usr/games/" + name, "", "Author=Tester\n");
        return std::make_unique<EngineList>(false, false, folders);
    }

    // The kernel is given the address of the link and the tick source, so both are declared before
    // it: members are destroyed in reverse order, and these two have to outlive the kernel.
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    ScratchDir dir;
    std::unique_ptr<GameDocument::PlayGameKernel> kernel;
    std::unique_ptr<EngineGameRunner> runner;
    // One wrapper for each side, index 0 and 1. The tournament fixture passes the same two to its
    // tournament.
    ChessEngine64::EngineWrapper handles[2];
    std::unique_ptr<EngineMatch> match;
};

// Walks through one whole session: no engine, one engine, both engines, a fixed depth and typed
// numbers. The state of OK and the texts are checked after each step, the match itself only after
// the dialog has closed.
TEST_F(MatchDialogTest, OkWaitsForBothEnginesAndTheTypedValuesGoIntoTheMatch) {
    match->title = SString("Club");
    EngEngDialog dialog(nullptr, *match);
    dialog.SetEngineChooser([](EngineSpec& engine, const SString&) {
        // Tells whether the dialog hands over the record of the side that was clicked. Both
        // records are still empty at their first click, so both become "Stockfish"; "Other" would
        // mean that a filled record was offered.
        engine = Engine(engine.Name.Len() == 0 ? "Stockfish" : "Other");
        return true;
    });
    // Stands in for the question after the plies. It is asked once for each side, so the answer 3
    // gives the level "3 plies / 3 plies".
    dialog.SetDepthQuestion([](const SString&, int& depth) {
        depth = 3;
        return true;
    });
    // The function has to be handed over before DoModal, which blocks until the dialog ends; it
    // runs while the window is open.
    driver.Arm([](plat::HWND window) {
        EXPECT_EQ(plat::GetWindowText(window), "Engine vs. Engine");
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, plat::IDOK)));
        // The dialog adds the level to the title as soon as it opens: "Club" and the match's
        // preset level of 4 min + 2 s give "Club, 4 min + 2 s".
        EXPECT_EQ(Text(window, EngEngDialog::kTitle), "Club, 4 min + 2 s");
        ModalDialogDriver::Click(window, EngEngDialog::kSelect[0]);
        EXPECT_EQ(Text(window, EngEngDialog::kEngineText[0]), "Stockfish  (16MB)");
        // One engine is not enough; OK stays off until the second side has one too.
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, plat::IDOK)));
        ModalDialogDriver::Click(window, EngEngDialog::kSelect[1]);
        EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(window, plat::IDOK)));
        ClickCheck(window, EngEngDialog::kFixedDepth);
        EXPECT_EQ(Text(window, EngEngDialog::kLevelText), "3 plies / 3 plies");
        // The new level replaces what stood after the comma and is not added to it, so "4 min + 2
        // s" is gone while "Club" stays.
        EXPECT_EQ(Text(window, EngEngDialog::kTitle), "Club, 3 plies / 3 plies");
        EXPECT_FALSE(
            plat::IsWindowEnabled(plat::GetDlgItem(window, EngEngDialog::kPermanentBrain)));
        // Typed after the level was chosen, so the numbers checked at the end are what the fields
        // held when OK was clicked.
        Type(window, EngEngDialog::kGames, "6");
        Type(window, EngEngDialog::kMoves, "80");
        Type(window, EngEngDialog::kIncrease[0], "50");
        // The click leaves the change of colours off, as colourChange shows after OK, and the
        // flip-board box is closed along with it.
        ClickCheck(window, EngEngDialog::kChangeColours);
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, EngEngDialog::kFlipBoard)));
        Screenshot(window, "engine_match_dialog");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_STREQ(match->engineSpecs[0].Name, "Stockfish");
    // The same engine may sit on both sides; OK asks for two engines, not for two different ones.
    EXPECT_STREQ(match->engineSpecs[1].Name, "Stockfish");
    EXPECT_TRUE(match->fixedDepth);
    EXPECT_EQ(match->depth[0], 3);
    EXPECT_EQ(match->GetGameCount(), 6);
    EXPECT_EQ(match->GetMaximumMoves(), 80);
    EXPECT_EQ(match->timeIncrease[0], 50);
    EXPECT_FALSE(match->colourChange);
    EXPECT_STREQ(match->title, "Club, 3 plies / 3 plies");
}

// Two refusals with different results: a refused depth question puts the previous level back,
// while a refused engine choice leaves the side without an engine.
TEST_F(MatchDialogTest, ACancelledInvitationEmptiesTheSideAndACancelledDepthKeepsTheLevel) {
    match->engineSpecs[0] = Engine("Stockfish");
    match->engineSpecs[1] = Engine("Fairy");
    EngEngDialog dialog(nullptr, *match);
    // Both callbacks return false, which is how a question the user cancelled is reported to the
    // dialog.
    dialog.SetEngineChooser([](EngineSpec&, const SString&) { return false; });
    dialog.SetDepthQuestion([](const SString&, int&) { return false; });
    driver.Arm([](plat::HWND window) {
        // Both sides are filled before the dialog is built, so OK is open from the start and its
        // closing further down can only come from the emptied side.
        EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(window, plat::IDOK)));
        ClickCheck(window, EngEngDialog::kFixedDepth);
        // The click had already moved the radio to the fixed depth; after the refused question the
        // dialog has to move it back to the level in force.
        EXPECT_TRUE(Checked(window, EngEngDialog::kBlitz));
        EXPECT_FALSE(Checked(window, EngEngDialog::kFixedDepth));
        ModalDialogDriver::Click(window, EngEngDialog::kSelect[1]);
        EXPECT_EQ(Text(window, EngEngDialog::kEngineText[1]), "");
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, plat::IDOK)));
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
    EXPECT_FALSE(match->fixedDepth);
    EXPECT_STREQ(match->engineSpecs[0].Name, "Stockfish");
    // The choice of an engine reaches the match at once: the side emptied in the dialog stays
    // empty although the dialog ended with Cancel.
    EXPECT_EQ(match->engineSpecs[1].Name.Len(), 0u);
}

TEST_F(MatchDialogTest, AnOpeningsDatabaseProposesTwoGamesEachAndIsChosenAgainEachTime) {
    match->engineSpecs[0] = Engine("Stockfish");
    match->engineSpecs[1] = Engine("Fairy");
    const SString path = dir.SPath("Openings.rzh");
    {
        // The inner block closes the database before the dialog opens the same file to count its
        // games.
        RzgDatabase openings(path, true, false);
        // Fifty games are the base of the proposal: each opening is played twice, so the games
        // field has to show 50 * 2 = 100.
        for (int i = 0; i < 50; ++i) {
            RZGame game = rzgtest::GameOfMoves({"e2e4", "e7e5"});
            ASSERT_EQ(openings.AppendGame(&game), 0);
        }
    }
    {
        EngEngDialog dialog(nullptr, *match);
        dialog.SetDatabaseChooser([&] { return path; });
        driver.Arm([](plat::HWND window) {
            // A first game has a meaning only with a database, so the field is closed until one
            // has been chosen; the 7 can be typed only after that click.
            EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, EngEngDialog::kFirstGame)));
            ModalDialogDriver::Click(window, EngEngDialog::kOpeningsDatabase);
            EXPECT_EQ(Text(window, EngEngDialog::kGames), "100");
            EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(window, EngEngDialog::kFirstGame)));
            Type(window, EngEngDialog::kFirstGame, "7");
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    }
    EXPECT_TRUE(match->useOpeningsDatabase);
    EXPECT_STREQ(match->openingsDatabase, path.GetStr());
    EXPECT_EQ(match->firstOpeningGame, 7);
    // The proposed 100 was not typed over, so OK takes it into the match like a typed number.
    EXPECT_EQ(match->GetGameCount(), 100);
    // Opened again, the database is in use only when it is chosen again.
    EngEngDialog again(nullptr, *match);
    driver.Arm([](plat::HWND window) { ModalDialogDriver::Click(window, plat::IDOK); });
    ASSERT_EQ(again.DoModal(), plat::IDOK);
    EXPECT_FALSE(match->useOpeningsDatabase);
}

TEST_F(MatchDialogTest, TheLevelRadiosEditTheTimeControlsAndCancelKeepsThePreviousLevel) {
    match->engineSpecs[0] = Engine("Stockfish");
    match->engineSpecs[1] = Engine("Fairy");
    EngEngDialog dialog(nullptr, *match);
    // Shared by the editor and the window function: while it is true the editor confirms, and the
    // window function clears it just before the second level is tried.
    bool confirm = true;
    dialog.SetTimeControlEditor([&](TimeControlPeriod* periods, int count) {
        EXPECT_EQ(count, confirm ? 3 : 2) << "the long game edits three periods, blitz two";
        // Times are in hundredths of a second: 360000 is 3600 s, shown as 60 min. With 40 moves
        // the level reads "40 moves in 60 min".
        periods[0].time = 360000;
        periods[0].moves = 40;
        // The editor has written into the periods before it answers, so on false the dialog has to
        // keep the level it had and must not take the radio's new one.
        return confirm;
    });
    driver.Arm([&](plat::HWND window) {
        EXPECT_TRUE(Checked(window, EngEngDialog::kBlitz));
        ClickCheck(window, EngEngDialog::kLongGame);
        EXPECT_EQ(Text(window, EngEngDialog::kLevelText), "40 moves in 60 min");
        confirm = false;
        ClickCheck(window, EngEngDialog::kBlitz);
        // The blitz click was refused, so the radio goes back to the long game, and the OK that
        // follows stores control kind 1.
        EXPECT_TRUE(Checked(window, EngEngDialog::kLongGame));
        EXPECT_FALSE(Checked(window, EngEngDialog::kBlitz));
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(match->controlKind, 1);
    EXPECT_FALSE(match->fixedDepth);
    EXPECT_EQ(match->periods[0].time, 360000);
}

// The dialog's own depth question: each side's depth is asked under its engine's name within
// -2 and 99 plies, and both answers become the match's depths.
TEST_F(MatchDialogTest, TheDepthQuestionAsksBothEnginesWithinTheirBoundsAndTakesTheAnswers) {
    match->engineSpecs[0] = Engine("Stockfish");
    match->engineSpecs[1] = Engine("Fairy");
    // Keeps what each question was called with, so that prompts and bounds can be compared after
    // the dialog has closed.
    struct Asked {
        std::string prompt;
        int minimum;
        int maximum;
    };
    std::vector<Asked> asked;
    // Answers the number question that the dialog opens by itself when no depth question was set.
    // It holds a reference to a local vector, so it may not stay installed beyond this test.
    SetNumberAnswerer([&](const SString& prompt, int& value, int minimum, int maximum) {
        asked.push_back({prompt.GetStr(), minimum, maximum});
        // The entry was added one line earlier, so the size is 1 at the first question and 2 at
        // the second: the first side gets 7 plies and the second 12. Different numbers show if the
        // sides are swapped.
        value = asked.size() == 1 ? 7 : 12;
        return true;
    });
    EngEngDialog dialog(nullptr, *match);
    driver.Arm([](plat::HWND window) {
        ClickCheck(window, EngEngDialog::kFixedDepth);
        EXPECT_TRUE(Checked(window, EngEngDialog::kFixedDepth));
        EXPECT_EQ(Text(window, EngEngDialog::kLevelText), "7 plies / 12 plies");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    // The result is kept aside so that the answerer is removed before the first ASSERT, which
    // would leave the function at once on a failure.
    const auto answer = dialog.DoModal();
    SetNumberAnswerer({});
    ASSERT_EQ(answer, plat::IDOK);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].prompt, "Depth - Stockfish: ");
    EXPECT_EQ(asked[1].prompt, "Depth - Fairy: ");
    for (const Asked& question : asked) {
        EXPECT_EQ(question.minimum, -2);
        EXPECT_EQ(question.maximum, 99);
    }
    EXPECT_TRUE(match->fixedDepth);
    EXPECT_EQ(match->depth[0], 7);
    EXPECT_EQ(match->depth[1], 12);
}

// The permanent-brain box: open only without a fixed depth or node count; OK takes it, except
// that a fixed depth plays without permanent brain.
TEST_F(MatchDialogTest, ThePermanentBrainBoxIsOpenOnlyAtATimeControlAndOkTakesIt) {
    // The three flags after the name are put into the match before the dialog opens, "open" is the
    // expected state of the box and "afterOk" the value the match keeps.
    struct Case {
        const char* name;
        bool fixedDepth;
        bool fixedNodes;
        bool brain;
        bool open;
        bool afterOk;
    };
    // The last two rows differ in what OK does with a closed box that is ticked: a fixed depth
    // turns permanent brain off in the match, a fixed node count leaves it on.
    const Case cases[] = {
        {"TimeControlWithBrain", false, false, true, true, true},
        {"TimeControlWithoutBrain", false, false, false, true, false},
        {"FixedDepth", true, false, true, false, false},
        {"FixedNodes", false, true, true, false, true},
    };
    match->engineSpecs[0] = Engine("Stockfish");
    match->engineSpecs[1] = Engine("Fairy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The match is shared by the cases and OK writes into it, so each of these three values is
        // set again before every dialog.
        match->fixedDepth = c.fixedDepth;
        match->fixedNodes = c.fixedNodes;
        match->permanentBrain = c.brain;
        EngEngDialog dialog(nullptr, *match);
        // Both start as the opposite of what is expected, so a window function that never ran
        // fails the checks instead of passing by chance.
        bool open = !c.open;
        bool checked = !c.brain;
        driver.Arm([&](plat::HWND window) {
            open = plat::IsWindowEnabled(plat::GetDlgItem(window, EngEngDialog::kPermanentBrain));
            checked = Checked(window, EngEngDialog::kPermanentBrain);
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), plat::IDOK);
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(checked, c.brain);
        EXPECT_EQ(match->permanentBrain, c.afterOk);
    }
}

// Each side's book label names the book file only when the engine plays with a book that has a
// path; the other side's label is left at "no book".
TEST_F(MatchDialogTest, TheBookLabelsNameTheBookFileOnlyWhenTheEnginePlaysWithIt) {
    // Switch and path are varied separately, since both are needed for a name: "/books/Main.ctg"
    // switched on shows "Main.ctg", the file name without its folder.
    struct Case {
        const char* name;
        bool withBook;
        const char* book;
        const char* label;
    };
    const Case cases[] = {
        {"PlaysWithTheBook", true, "/books/Main.ctg", "Main.ctg"},
        {"BookSwitchedOff", false, "/books/Main.ctg", "no book"},
        {"NoBookFile", true, "", "no book"},
    };
    // Two sides and three cases make six dialogs. The trace names the case and the side, so a
    // failure can be told apart.
    for (int side = 0; side < 2; ++side)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (side == 0 ? " White" : " Black"));
            // Both records are made anew each time; otherwise the book given to White would still
            // be there when Black's cases run and the "no book" check of the other side would
            // fail.
            match->engineSpecs[0] = Engine("Stockfish");
            match->engineSpecs[1] = Engine("Fairy");
            match->engineSpecs[side].WithBook = c.withBook;
            match->engineSpecs[side].Book = SString(c.book);
            EngEngDialog dialog(nullptr, *match);
            std::string labels[2];
            driver.Arm([&](plat::HWND window) {
                // The labels are copied while the window exists, since its controls are gone once
                // DoModal has returned.
                for (int shown = 0; shown < 2; ++shown)
                    labels[shown] = Text(window, EngEngDialog::kBookText[shown]);
                ModalDialogDriver::Click(window, plat::IDCANCEL);
            });
            ASSERT_EQ(dialog.DoModal(), plat::IDCANCEL);
            EXPECT_EQ(labels[side], c.label);
            EXPECT_EQ(labels[1 - side], "no book");
        }
}

// The program's clock dialog of the match dialogs: two periods open the blitz dialog, three the
// tournament-control dialog; OK takes what was typed, Cancel leaves the periods as they were.
TEST_F(MatchDialogTest, TwoPeriodsOpenTheBlitzDialogAndThreeTheTournamentDialog) {
    // Makes a period in one expression, so that whole records can stand in the tables below. Time
    // and increment are in hundredths of a second.
    const auto period = [](std::int32_t time, std::int32_t increment, std::int32_t moves,
                           std::int32_t kind) {
        TimeControlPeriod made;
        made.time = time;
        made.increment = increment;
        made.moves = moves;
        made.kind = kind;
        return made;
    };
    // A case tells which dialog to open by the number of periods, what one field shows at first,
    // what is typed into another, how the dialog ends and what the first period holds then.
    struct Case {
        const char* name;
        int count;
        int end;
        const char* firstField; // the field of id 1002: blitz minutes, tournament hours
        int typedField;
        const char* typed;
        TimeControlPeriod first; // the first period afterwards
    };
    // 30000 hundredths are the 5 minutes the dialog shows at first, and 200 are an increment of 2
    // s.
    const TimeControlPeriod blitz[3] = {period(30000, 200, 1000, 3), period(0, 0, 1000, 5),
                                        period(0, 0, 1000, 5)};
    // The first period is 720000 hundredths, or 2 hours, for 40 moves; the tournament dialog shows
    // it as "2" in its hours field.
    const TimeControlPeriod classical[3] = {period(720000, 0, 40, 1), period(360000, 0, 1000, 0),
                                            period(0, 0, 0, 7)};
    // Typing 9 minutes gives 9 * 60 * 100 = 54000, while increment, moves and kind keep their
    // values. In the tournament dialog 30 replaces the 40 moves and the 2 hours stay. The Cancel
    // rows expect the unchanged first period.
    const Case cases[] = {
        {"BlitzOk", 2, plat::IDOK, "5", CBlitzDialog::kMinutes, "9", period(54000, 200, 1000, 3)},
        {"BlitzCancel", 2, plat::IDCANCEL, "5", CBlitzDialog::kMinutes, "9", blitz[0]},
        {"TournamentOk", 3, plat::IDOK, "2", CTournDialog::kMoves1, "30", period(720000, 0, 30, 1)},
        {"TournamentCancel", 3, plat::IDCANCEL, "2", CTournDialog::kMoves1, "30", classical[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeControlPeriod periods[3];
        // The dialog edits the periods in place, so each case works on a fresh copy. Three are
        // copied even for the blitz dialog, which is told of two.
        std::copy_n(c.count == 2 ? blitz : classical, 3, periods);
        std::string shown;
        driver.Arm([&](plat::HWND window) {
            shown = Text(window, 1002);
            Type(window, c.typedField, c.typed);
            ModalDialogDriver::Click(window, c.end);
        });
        // The answer is true for OK and false for Cancel, and it has to agree with what happened
        // to the periods below.
        EXPECT_EQ(RunClockDialog(nullptr, periods, c.count), c.end == plat::IDOK);
        EXPECT_EQ(shown, c.firstField);
        EXPECT_EQ(periods[0].time, c.first.time);
        EXPECT_EQ(periods[0].increment, c.first.increment);
        EXPECT_EQ(periods[0].moves, c.first.moves);
        EXPECT_EQ(periods[0].kind, c.first.kind);
    }
}

// One row for the title function: the old title, the new level and the title that has to come out.
struct TitleCase {
    const char* name;
    const char* title;
    const char* level;
    const char* expected;
};

// GoogleTest finds this overload by the argument's type and prints the case's name on a failure
// instead of the bytes of the struct.
void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

class TitleForLevelTest : public ::testing::TestWithParam<TitleCase> {};

// From "Club, 3 min" and "5 min" the part "Club" is kept and the level follows after a comma. When
// the kept part is empty or is itself the level, as in "5 min, x", the level stands alone, so it
// is never written twice.
TEST_P(TitleForLevelTest, KeepsThePartBeforeTheFirstComma) {
    const TitleCase& c = GetParam();
    EXPECT_STREQ(EngEngDialog::TitleForLevel(SString(c.title), SString(c.level)), c.expected);
}

// The generator at the end names each test by its row, so a row's name has to be unique and
// consist of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleForLevelTest,
    ::testing::Values(TitleCase{"Empty", "", "5 min", "5 min"},
                      TitleCase{"Plain", "Club", "5 min", "Club, 5 min"},
                      TitleCase{"OldLevel", "Club, 3 min", "5 min", "Club, 5 min"},
                      TitleCase{"EqualToTheLevel", "5 min", "5 min", "5 min"},
                      TitleCase{"LevelAfterComma", "5 min, x", "5 min", "5 min"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return info.param.name; });

// The dialog is given changes to discard: the record says "stockfish" with 64 MB, and another
// engine is selected before Cancel.
TEST_F(MatchDialogTest, CancelLeavesTheInvitedEngineAlone) {
    EngineSpec engine = Engine("stockfish");
    engine.HashKB = 64 * 1024;
    // The fifth argument decides about the Elo field: with true it is visible, as checked here,
    // and with false it is hidden, as the next test checks.
    CInviteEngineDialog dialog(nullptr, engine, nullptr, 0, true, false);
    dialog.SetEngineList(Installed({"fairy-stockfish", "stockfish"}));
    driver.Arm([](plat::HWND window) {
        EXPECT_EQ(plat::GetWindowText(window), "Invite Engine");
        const plat::HWND list = plat::GetDlgItem(window, CInviteEngineDialog::kEngineList);
        EXPECT_EQ(plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0), 2);
        // "fairy-stockfish" is entry 0 and contains the wanted name, so entry 1 shows that the
        // whole name is compared and not a part of it.
        EXPECT_EQ(plat::SendMessage(list, plat::LB_GETCURSEL, 0, 0), 1) << "selected by name";
        EXPECT_EQ(Text(window, CInviteEngineDialog::kHash), "64");
        EXPECT_TRUE(plat::IsWindowVisible(plat::GetDlgItem(window, CInviteEngineDialog::kElo)));
        Screenshot(window, "invite_engine_dialog");
        plat::SendMessage(list, plat::LB_SETCURSEL, 0, 0);
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
    EXPECT_STREQ(engine.Name, "stockfish");
    EXPECT_EQ(engine.HashKB, 64u * 1024);
}

TEST_F(MatchDialogTest, AnotherEngineDropsTheParametersAndLeftOutNamesAreNotOffered) {
    EngineSpec engine = Engine("stockfish");
    // The record needs parameters of its own at the start; without them their absence after the
    // change of engine would prove nothing.
    engine.AllocateParameters(1);
    ASSERT_TRUE(engine.HasParameters());
    // The name left out is the one the record holds. Of three installed engines two are offered,
    // and the dialog has to cope with a current engine that is not in its list. The vector is
    // passed by address and lives longer than the dialog.
    const std::vector<SString> leftOut{SString("stockfish")};
    CInviteEngineDialog dialog(nullptr, engine, &leftOut, 0, false, false);
    dialog.SetEngineList(Installed({"fairy-stockfish", "stockfish", "toga2"}));
    driver.Arm([](plat::HWND window) {
        const plat::HWND list = plat::GetDlgItem(window, CInviteEngineDialog::kEngineList);
        EXPECT_EQ(plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0), 2);
        EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(window, CInviteEngineDialog::kElo)));
        // The box shows what the record has: it is ticked because the parameters were allocated
        // above.
        EXPECT_TRUE(Checked(window, CInviteEngineDialog::kParameters));
        // With "stockfish" left out the entries are "fairy-stockfish" at 0 and "toga2" at 1.
        plat::SendMessage(list, plat::LB_SETCURSEL, 1, 0);
        Type(window, CInviteEngineDialog::kHash, "99999");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    // The dialog edits a working record of its own. After OK the caller's engine changes only
    // through this call, so it has to come before the checks.
    dialog.ApplyToSpec(engine);
    EXPECT_STREQ(engine.Name, "toga2");
    EXPECT_STREQ(engine.Title, "toga2");
    EXPECT_FALSE(engine.HasParameters());
    // The limit comes from the memory of the machine, so a range is checked and no exact number;
    // the arithmetic has its own test further down.
    EXPECT_GE(engine.HashKB, 1024u);
    EXPECT_LT(engine.HashKB, 99999u * 1024) << "the hash size is clamped to the memory";
}

// The book buttons: the chosen file becomes the book, played with, and the book options come
// back from their dialog; the label names the book. Cancel afterwards keeps the caller's record.
TEST_F(MatchDialogTest, TheBookButtonsEditTheWorkingRecordAndCancelKeepsTheCallers) {
    EngineSpec engine = Engine("stockfish");
    engine.WithBook = false;
    // Cancel has to come first: its pass leaves the record untouched, so the second pass also
    // starts with an empty book path, as the chooser expects. After an OK the path would be
    // filled.
    for (const int end : {plat::IDCANCEL, plat::IDOK}) {
        CInviteEngineDialog dialog(nullptr, engine, nullptr, 0, true, false);
        dialog.SetEngineList(Installed({"stockfish"}));
        // No variant has this value, so the check for 0 below also shows that the chooser was
        // called.
        int chosenVariant = -1;
        dialog.SetBookDialogs(
            [&](SString& path, int variant) {
                chosenVariant = variant;
                EXPECT_STREQ(path, "") << "the chooser starts at the record's book";
                path = SString("/books/Power.rtg");
                return true;
            },
            [](std::uint8_t& useBook, ChessEngine64::EngineBookOptions&) {
                // The record came in with WithBook off, so the 1 can only have been set by the
                // choice of the file just before.
                EXPECT_EQ(useBook, 1) << "the chosen book is played with";
                // Switching the book off here keeps its path: the label goes back to "no book"
                // while the working record still holds "/books/Power.rtg".
                useBook = 0;
                return true;
            });
        driver.Arm([end](plat::HWND window) {
            EXPECT_EQ(Text(window, CInviteEngineDialog::kBookName), "no book");
            EXPECT_TRUE(
                plat::IsWindowEnabled(plat::GetDlgItem(window, CInviteEngineDialog::kBook)));
            ModalDialogDriver::Click(window, CInviteEngineDialog::kBook);
            EXPECT_EQ(Text(window, CInviteEngineDialog::kBookName), "Power.rtg");
            ModalDialogDriver::Click(window, CInviteEngineDialog::kBookOptions);
            EXPECT_EQ(Text(window, CInviteEngineDialog::kBookName), "no book")
                << "the options switched the book off";
            ModalDialogDriver::Click(window, end);
        });
        ASSERT_EQ(dialog.DoModal(), end);
        EXPECT_EQ(chosenVariant, 0) << "the book of the dialog's variant";
        // The working record has the edits after Cancel as well; what protects the caller is that
        // ApplyToSpec is called for OK alone.
        EXPECT_STREQ(dialog.GetWorkingSpec().Book, "/books/Power.rtg");
        EXPECT_FALSE(dialog.GetWorkingSpec().WithBook);
        if (end == plat::IDOK)
            dialog.ApplyToSpec(engine);
    }
    EXPECT_STREQ(engine.Book, "/books/Power.rtg") << "OK takes the book";
    EXPECT_TRUE(engine.Type64) << "a UCI engine is marked 64-bit again";
}

// The Elo field shows the engine's rating from 1 on, and the default rating for an engine
// without one.
TEST_F(MatchDialogTest, TheEloFieldShowsTheEnginesRatingOrTheDefault) {
    struct Case {
        const char* name;
        std::uint32_t elo;
        const char* shown;
    };
    // The rows stand at the border: 0 means no rating and shows the default 2500, while 1 is
    // already a rating and is shown as it is.
    const Case cases[] = {{"NoRating", 0, "2500"}, {"One", 1, "1"}, {"Rated", 2750, "2750"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineSpec engine = Engine("stockfish");
        engine.Elo = c.elo;
        CInviteEngineDialog dialog(nullptr, engine, nullptr, 0, true, false);
        dialog.SetEngineList(Installed({"stockfish"}));
        std::string shown;
        driver.Arm([&shown](plat::HWND window) {
            shown = Text(window, CInviteEngineDialog::kElo);
            ModalDialogDriver::Click(window, plat::IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
        EXPECT_EQ(shown, c.shown);
    }
}

// The program's invitation answers whether the user confirmed; Cancel leaves the engine as it
// was.
TEST_F(MatchDialogTest, TheInvitationAnswersOkOnlyAfterOk) {
    for (const int end : {plat::IDCANCEL, plat::IDOK}) {
        SCOPED_TRACE(end == plat::IDOK ? "Ok" : "Cancel");
        // A new record with 16 MB for each pass, so that what an OK writes cannot reach another
        // pass.
        EngineSpec engine = Engine("stockfish");
        driver.Arm([end](plat::HWND window) {
            // 32 differs from the 16 MB of the record, so a Cancel that wrote the typed value
            // would show in the check below.
            Type(window, CInviteEngineDialog::kHash, "32");
            ModalDialogDriver::Click(window, end);
        });
        // This function makes and runs the dialog by itself, so the test can reach the window only
        // through the driver and cannot give it an engine list.
        EXPECT_EQ(RunInviteEngineDialog(nullptr, engine, nullptr, 0, false, false),
                  end == plat::IDOK);
        if (end == plat::IDCANCEL)
            EXPECT_EQ(engine.HashKB, 16u * 1024);
    }
}

// The memory is given in kilobytes and the limit comes back in megabytes: 1048576 KB are 1024 MB,
// 80 percent of that is 819.2, cut to 819. With the second argument true the share is taken once
// more, which gives 655.
TEST(InviteHashTest, TheHashIsClampedToEightyPercentOfTheMemory) {
    EXPECT_EQ(CInviteEngineDialog::HashLimitMB(1024 * 1024, false), 819);
    EXPECT_EQ(CInviteEngineDialog::HashLimitMB(1024 * 1024, true), 655);
    // The wish and the limit are in megabytes and the result is in kilobytes: 2000 is cut to 819,
    // 64 stays and becomes 65536, and 0 stays 0 and is not raised to a minimum.
    EXPECT_EQ(CInviteEngineDialog::HashKBFor(2000, 819), 819u * 1024);
    EXPECT_EQ(CInviteEngineDialog::HashKBFor(0, 819), 0u);
    EXPECT_EQ(CInviteEngineDialog::HashKBFor(64, 819), 64u * 1024);
}

TEST(MatchResultTest, TheTableListsTheGamesInTheirOrder) {
    // The first number is the result as the table prints it: 2 is "1-0", 1 is "1/2", 0 is "0-1",
    // and 19, which is none of these, is "*". The second number does not appear in the lines.
    const std::vector<MatchGameResult> games{
        {SString("A"), SString("B"), 2, 40},
        {SString("B"), SString("A"), 1, 80},
        {SString("A"), SString("B"), 19, 200},
        {SString("B"), SString("A"), 0, 7, SString("White disconnects")}};
    const std::vector<SString> lines = MatchResultDialog::TableLines(games);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_STREQ(lines[0], "1. A - B  1-0");
    EXPECT_STREQ(lines[1], "2. B - A  1/2");
    EXPECT_STREQ(lines[2], "3. A - B  *");
    // A game an engine lost without playing it out names the reason.
    EXPECT_STREQ(lines[3], "4. B - A  0-1  (White disconnects)");
}

// Adds a tournament to the match fixture. A test keeps it in a local variable, so it is gone
// before TearDown destroys the kernel and the runner it was built on.
class TournamentDialogTest : public MatchDialogTest {
protected:
    std::unique_ptr<EngineTournament> Tournament() {
        // The dialog's title comes from the file's name: "Cup.rztourn" is shown as "Cup".
        return std::make_unique<EngineTournament>(DirEntry(dir.SPath("Cup.rztourn")), *kernel,
                                                  *runner, handles[0], handles[1]);
    }
    // Invites the engines of the names, one a click.
    static EngineSpec Invited(const char* name) {
        EngineSpec engine = Engine(name);
        // The tournament dialog refuses an engine without a program path, and Engine leaves it
        // empty.
        engine.Path = SString((std::string("/usr/games/") + name).c_str());
        return engine;
    }
};

// One field of eight goes through three kinds of tournament, so the number of games can be
// compared for the same participants.
TEST_F(TournamentDialogTest, SwissRoundsFollowTheFieldAndTheKnockoutCountsAtLeast) {
    auto tournament = Tournament();
    CEngTournDialog dialog(nullptr, *tournament);
    int invited = 0;
    dialog.SetEngineInvitation([&](EngineSpec& engine, const std::vector<SString>& present) {
        // The dialog passes the names already taking part, so there is one more at each click:
        // none at the first, six at the seventh. The engines are invited before the human, so the
        // two counts agree.
        EXPECT_EQ(static_cast<int>(present.size()), invited);
        const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
        // The remainder keeps the index inside the eight names however often the button is
        // clicked.
        engine = Invited(names[invited++ % 8]);
        return true;
    });
    dialog.SetHumanTitle(SString("Me"));
    dialog.SetTimeControlEditor([](TimeControlPeriod* periods, int count) {
        EXPECT_EQ(count, 3);
        periods[0].time = 360000;
        periods[0].moves = 40;
        return true;
    });
    driver.Arm([](plat::HWND window) {
        EXPECT_EQ(plat::GetWindowText(window), "Engine Tournament");
        EXPECT_EQ(Text(window, CEngTournDialog::kTitle), "Cup");
        for (int i = 0; i < 7; ++i)
            ModalDialogDriver::Click(window, CEngTournDialog::kInviteEngine);
        ModalDialogDriver::Click(window, CEngTournDialog::kInviteHuman);
        ModalDialogDriver::Click(window, CEngTournDialog::kInviteHuman);
        const plat::HWND list = plat::GetDlgItem(window, CEngTournDialog::kParticipants);
        EXPECT_EQ(plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0), 8) << "one human only";
        // Everyone meets everyone once: 8 * 7 / 2 = 28.
        EXPECT_EQ(Text(window, CEngTournDialog::kGames), "28 games");
        ClickCheck(window, CEngTournDialog::kTypes[EngineTournament::Knockout]);
        // Each pairing puts one player out and seven have to go before one is left, so seven is
        // the least; a drawn game may have to be followed by others, hence ">=".
        EXPECT_EQ(Text(window, CEngTournDialog::kGames), ">= 7 games");
        ClickCheck(window, CEngTournDialog::kTypes[EngineTournament::Swiss]);
        EXPECT_EQ(Text(window, CEngTournDialog::kCycles), "3") << "four pairs play three rounds";
        // Eight players make four pairs a round, and 4 * 3 rounds are 12 games.
        EXPECT_EQ(Text(window, CEngTournDialog::kGames), "12 games");
        // The tournament control: forty moves in an hour.
        ClickCheck(window, CEngTournDialog::kTournamentControl);
        EXPECT_EQ(Text(window, CEngTournDialog::kControlText), "40 moves in 60 min");
        // Deleting without a selection only recounts.
        ModalDialogDriver::Click(window, CEngTournDialog::kDelete);
        EXPECT_EQ(plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0), 8);
        Screenshot(window, "engine_tournament_dialog");
        ModalDialogDriver::Click(window, CEngTournDialog::kStartButton);
    });
    // Start ends the dialog with a code of its own, so the caller can tell it from a plain OK.
    EXPECT_EQ(dialog.DoModal(), CEngTournDialog::kStart);
    EXPECT_TRUE(dialog.IsChanged());
    EXPECT_EQ(tournament->type, EngineTournament::Swiss);
    EXPECT_EQ(tournament->cycles, 3);
    EXPECT_EQ(tournament->controlKind, 1);
    EXPECT_EQ(tournament->periods[0].time, 360000);
    EXPECT_EQ(tournament->GetParticipantCount(), 8);
    EXPECT_TRUE(tournament->HasHuman());
}

// "Cross Table" is offered only for a tournament whose schedule was made and not changed since;
// "Link Elo List" rates the participants from the chosen list file and shows their ratings.
TEST_F(TournamentDialogTest, CrossTableNeedsAScheduleAndAnEloListRatesTheField) {
    const std::string eloFile = dir.Path("Engines.elo");
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before the dialog reads it. "b" is not in the list, which gives the participant
    // without a rating.
    std::ofstream(eloFile) << "a 2800\nc 2600\n";
    plat::RecordingUiService ui;
    // The file question goes to this service, which answers with the scripted path in place of a
    // window. The previous one is kept, to be put back at the end.
    plat::UiService* previous = plat::SetUiService(&ui);
    ui.ScriptChoice(eloFile);
    for (const bool created : {false, true}) {
        auto tournament = Tournament();
        tournament->AddParticipant(Invited("a"));
        tournament->AddParticipant(Invited("b"));
        // The flag alone stands for a finished schedule here. It is set after the participants
        // were added, since a change of the field is what makes a schedule invalid.
        tournament->created = created;
        CEngTournDialog dialog(nullptr, *tournament);
        dialog.SetEngineInvitation([](EngineSpec& engine, const std::vector<SString>&) {
            engine = Invited("c");
            return true;
        });
        driver.Arm([created](plat::HWND window) {
            // A function and not a value, because the button is looked at twice, before and after
            // the field has changed.
            const auto crossTable = [window] {
                return plat::IsWindowEnabled(
                    plat::GetDlgItem(window, CEngTournDialog::kCrossTable));
            };
            EXPECT_EQ(crossTable() != 0, created);
            ModalDialogDriver::Click(window, CEngTournDialog::kLinkEloList);
            const plat::HWND list = plat::GetDlgItem(window, CEngTournDialog::kParticipants);
            // Linking the list changes the entries at once: the rating from the file follows the
            // title in brackets.
            EXPECT_EQ(ListText(list, 0), "a (2800)");
            EXPECT_EQ(ListText(list, 1), "b") << "a participant without rating shows its title";
            ModalDialogDriver::Click(window, CEngTournDialog::kInviteEngine);
            EXPECT_FALSE(crossTable()) << "a changed field needs a new schedule";
            ModalDialogDriver::Click(window, plat::IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), plat::IDOK);
        EXPECT_EQ(tournament->GetParticipant(0).Elo, 2800u);
        // 0 stands for no rating, so a participant that is not in the file is left at 0 and does
        // not get a default.
        EXPECT_EQ(tournament->GetParticipant(1).Elo, 0u);
    }
    // The recording service is a local object and must not stay installed after the test. The
    // checks in the loop are EXPECT and not ASSERT, so this line is reached even when one of them
    // fails.
    plat::SetUiService(previous);
}

TEST_F(TournamentDialogTest, CancelLeavesTheTournamentAsItWas) {
    auto tournament = Tournament();
    tournament->AddParticipant(Invited("a"));
    tournament->created = true;
    // Edit takes a function in place of the dialog. This one changes the field and the kind and
    // reports a change, but ends with Cancelled, which has to outweigh all of that.
    const auto edit = [](EngineTournament& edited, bool& changed) {
        EngineSpec engine = Invited("b");
        edited.AddParticipant(engine);
        edited.type = EngineTournament::Gauntlet;
        changed = true;
        return EngineTournament::DialogEnd::Cancelled;
    };
    EXPECT_EQ(tournament->Edit(edit), EngineTournament::EditCancelled);
    EXPECT_EQ(tournament->GetParticipantCount(), 1);
    EXPECT_EQ(tournament->type, EngineTournament::RoundRobin);
    // The schedule stays valid as well, although the function had set "changed" before it was
    // cancelled.
    EXPECT_TRUE(tournament->created);
    // A confirmed change makes the next run write a new schedule.
    const auto start = [](EngineTournament& edited, bool& changed) {
        edited.AddParticipant(Invited("b"));
        changed = true;
        return EngineTournament::DialogEnd::Start;
    };
    EXPECT_EQ(tournament->Edit(start), EngineTournament::EditRun);
    // One participant from the start and "b" make two; a third would mean that the cancelled edit
    // had left its "b" behind.
    EXPECT_EQ(tournament->GetParticipantCount(), 2);
    EXPECT_FALSE(tournament->created);
}

// The time-control radio the dialog opens with: Blitz for the blitz kinds 0 and 3, the
// tournament control for kind 1.
TEST_F(TournamentDialogTest, TheOpeningTimeControlRadioFollowsTheControlKind) {
    struct Case {
        const char* name;
        int controlKind;
        bool blitz;
    };
    // The radio depends on the group a kind belongs to and not on its number alone: 3 opens with
    // Blitz like 0, while 1 opens with the tournament control.
    const Case cases[] = {{"Blitz", 0, true}, {"LongGame", 1, false}, {"BlitzKindThree", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tournament = Tournament();
        tournament->controlKind = c.controlKind;
        CEngTournDialog dialog(nullptr, *tournament);
        // Filled with the opposite of the expected states, so the checks fail if the window was
        // never looked at.
        bool radios[2] = {!c.blitz, c.blitz};
        driver.Arm([&](plat::HWND window) {
            radios[0] = Checked(window, CEngTournDialog::kBlitz);
            radios[1] = Checked(window, CEngTournDialog::kTournamentControl);
            ModalDialogDriver::Click(window, plat::IDCANCEL);
        });
        ASSERT_EQ(dialog.DoModal(), plat::IDCANCEL);
        EXPECT_EQ(radios[0], c.blitz);
        EXPECT_EQ(radios[1], !c.blitz);
    }
}

// An invited engine joins only with a program and a title; Delete takes the selected
// participant, the first as the last.
TEST_F(TournamentDialogTest, AnInvitationNeedsAProgramAndATitleAndDeleteTakesTheSelected) {
    auto tournament = Tournament();
    CEngTournDialog dialog(nullptr, *tournament);
    // The offers come in this order, one a click. The first two are to be refused, so five clicks
    // leave three participants.
    std::vector<EngineSpec> offers;
    EngineSpec noProgram = Invited("x");
    noProgram.Path = SString();
    EngineSpec noTitle = Invited("y");
    // The name "y" is still set, so the refusal shows that the title is what counts.
    noTitle.Title = SString();
    offers = {noProgram, noTitle, Invited("a"), Invited("b"), Invited("c")};
    std::size_t offered = 0;
    dialog.SetEngineInvitation([&](EngineSpec& engine, const std::vector<SString>&) {
        // The position moves on for a refused offer too; otherwise the first one would come back
        // at every click and nobody would join.
        engine = offers[offered++];
        return true;
    });
    std::vector<std::vector<std::string>> shown;
    driver.Arm([&](plat::HWND window) {
        const plat::HWND list = plat::GetDlgItem(window, CEngTournDialog::kParticipants);
        // Reads the whole list anew at each call, so every snapshot shows the entries after the
        // last Delete.
        const auto entries = [list] {
            std::vector<std::string> texts;
            const auto count = plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0);
            for (int entry = 0; entry < count; ++entry)
                texts.push_back(ListText(list, entry));
            return texts;
        };
        for (std::size_t i = 0; i < offers.size(); ++i)
            ModalDialogDriver::Click(window, CEngTournDialog::kInviteEngine);
        shown.push_back(entries());
        // From a, b, c entry 0 takes "a" away. The list is then b, c, where entry 1 is the last
        // one, "c", and "b" remains.
        plat::SendMessage(list, plat::LB_SETCURSEL, 0, 0);
        ModalDialogDriver::Click(window, CEngTournDialog::kDelete);
        shown.push_back(entries());
        plat::SendMessage(list, plat::LB_SETCURSEL, 1, 0);
        ModalDialogDriver::Click(window, CEngTournDialog::kDelete);
        shown.push_back(entries());
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    using Texts = std::vector<std::string>;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (Texts{"a", "b", "c"}));
    EXPECT_EQ(shown[1], (Texts{"b", "c"})) << "the first deleted";
    EXPECT_EQ(shown[2], (Texts{"b"})) << "the last deleted";
    // The tournament has to agree with the list box: a row that vanished only on the screen would
    // leave more than one participant here.
    ASSERT_EQ(tournament->GetParticipantCount(), 1);
    EXPECT_STREQ(tournament->GetParticipant(0).Title, "b");
}

// A Swiss tournament's rounds can be spun up to one less than the field, and to one at least.
TEST_F(TournamentDialogTest, TheSwissRoundsSpinEndsOneBelowTheField) {
    struct Case {
        const char* name;
        int field;
        int mostRounds;
    };
    // The most rounds are the field less one, as nobody can meet more opponents than there are: 2
    // gives 1, 3 gives 2 and 8 gives 7. This is the limit of the spin, not the proposal, which is
    // 3 for eight players.
    const Case cases[] = {{"TwoPlayers", 2, 1}, {"ThreePlayers", 3, 2}, {"EightPlayers", 8, 7}};
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tournament = Tournament();
        for (int i = 0; i < c.field; ++i)
            tournament->AddParticipant(Invited(names[i]));
        CEngTournDialog dialog(nullptr, *tournament);
        // UDM_GETRANGE32 writes the lower and the upper end through the two pointers. The -1
        // values are no valid range, so an unanswered message is noticed.
        int range[2] = {-1, -1};
        driver.Arm([&](plat::HWND window) {
            // Swiss has to be chosen first, since the range that is read next is the one of its
            // rounds.
            ClickCheck(window, CEngTournDialog::kTypes[EngineTournament::Swiss]);
            plat::SendMessage(plat::GetDlgItem(window, CEngTournDialog::kCyclesSpin),
                              plat::UDM_GETRANGE32, reinterpret_cast<plat::WPARAM>(&range[0]),
                              reinterpret_cast<plat::LPARAM>(&range[1]));
            ModalDialogDriver::Click(window, plat::IDCANCEL);
        });
        ASSERT_EQ(dialog.DoModal(), plat::IDCANCEL);
        EXPECT_EQ(range[0], 1);
        EXPECT_EQ(range[1], c.mostRounds);
    }
}

// Publish edits the tournament publisher's settings: the publishing dialog's Cancel leaves
// them as they were, its OK takes what was typed.
TEST_F(TournamentDialogTest, PublishTakesThePublishingSettingsOnlyOnTheirOk) {
    auto tournament = Tournament();
    tournament->SetPublisher(std::make_unique<TournamentPublisher>(*tournament, SString("Spring")));
    // The tournament owns the publisher; this pointer only looks at it and is valid as long as the
    // tournament keeps it. The cast has to succeed, because the settings are reached through the
    // derived class.
    auto* publisher = dynamic_cast<TournamentPublisher*>(tournament->GetPublisher());
    ASSERT_NE(publisher, nullptr);
    // The settings are a copy, so the changed folder counts only after SetSettings has put it
    // back.
    PublishSettings settings = publisher->GetSettings();
    settings.Subdir = SString("live");
    publisher->SetSettings(settings);
    // Cancel comes first, while the folder is still "live". After the OK pass it is "games", and a
    // Cancel could no longer be told from a wrongly taken value.
    for (const int end : {plat::IDCANCEL, plat::IDOK}) {
        SCOPED_TRACE(end == plat::IDOK ? "Ok" : "Cancel");
        CEngTournDialog dialog(nullptr, *tournament);
        driver.Arm([&](plat::HWND window) {
            EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(window, CEngTournDialog::kPublish)));
            // The click on Publish returns only after the inner dialog has closed, so the function
            // for that dialog has to be handed over before it, from within the one for the outer
            // dialog.
            driver.Arm([end](plat::HWND publish) {
                Type(publish, CPublishTournamentDia::kFolder, "games");
                ModalDialogDriver::Click(publish, end);
            });
            ModalDialogDriver::Click(window, CEngTournDialog::kPublish);
            // The tournament dialog ends with Cancel in both passes, and yet "games" is kept after
            // the inner OK: the publisher's settings do not depend on how the outer dialog ends.
            ModalDialogDriver::Click(window, plat::IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
        EXPECT_STREQ(publisher->GetSettings().Subdir, end == plat::IDOK ? "games" : "live");
    }
}

} // namespace
