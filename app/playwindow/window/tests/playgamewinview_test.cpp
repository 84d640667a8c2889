// The play window's view for the play kernel: the adjudication asked in its dialog (OK answers
// the chosen result, Cancel nothing), the PGN file chosen through the program's database file
// choice (a cancelled choice keeps the path), the kind of PGN source asked as a choice of two
// (the file 0, the internet address 1, cancelled -1), the internet address asked through the
// installed dialog with the last remote source offered only in place of an empty address, and
// the book's moves of a position as coach hints with their games, those the book marks good or
// very good marked.
#include "app/playwindow/window/playgamewinview.h"

#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/dialogs/entry/adjudicatedialog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/bookmanager.h"
#include "app/game/follow/internetaddressdialog.h"
#include "app/game/follow/transmissionlist.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The tests in this file act through state that outlives a single test: the address dialog hook,
// the transmission list and the database file answerer. This fixture clears all three after each
// test, so a test may install what it needs without undoing it.
class PlayGameWinViewTest : public PlayWindowTest {
protected:
    // GoogleTest runs this even when a fatal assertion has ended the test body early. The answerer
    // must go in any case, because the one installed below captures a local variable of its test
    // by reference, and that variable is gone by now.
    void TearDown() override {
        InternetAddressDialogHook() = nullptr;
        DeleteTransmissionList();
        DatabaseFileChoice::SetAnswerer(nullptr);
        PlayWindowTest::TearDown();
    }
};

// The radio buttons of the source question, the file's first.
std::vector<plat::HWND> SourceRadios(plat::HWND dialog) {
    // The buttons are recognised by their texts, taken from the same messages the window class
    // names, so the helper depends neither on control ids nor on the order of the buttons. An
    // entry stays null when its button isn't found, which the caller has to check.
    const std::string file = GetMessageText(PlayGameWin::kPgnFileChoiceMessage).GetStr();
    const std::string address = GetMessageText(PlayGameWin::kPgnAddressChoiceMessage).GetStr();
    std::vector<plat::HWND> radios(2, nullptr);
    for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT)) {
        // OK and Cancel can be of the button class too, so this test only narrows the search; the
        // text comparison decides.
        if (plat::GetClassName(child) != plat::WC_BUTTON || !plat::IsWindowVisible(child))
            continue;
        const std::string text = plat::GetWindowText(child);
        if (text == file)
            radios[0] = child;
        else if (text == address)
            radios[1] = child;
    }
    return radios;
}

// One way of answering the source question, with the kind the view must return for it.
struct SourceKindCase {
    const char* name;
    int radio; // the radio checked before OK; -1 leaves the offered one, -2 cancels
    int kind;
};

class PgnSourceKindTest : public PlayGameWinViewTest,
                          public ::testing::WithParamInterface<SourceKindCase> {};

// The file is offered first; the answer counts from 0, as the kernel's source reader asks.
TEST_P(PgnSourceKindTest, TheChoiceOfTwoAnswersTheSourceKind) {
    const SourceKindCase& c = GetParam();
    PlayGameWin& win = MakeWindow();
    PlayGameWinView view(win);
    ModalDialogDriver driver;
    // The handler is armed before the question is asked, because the call below returns only once
    // the dialog has been answered.
    driver.Arm([&c](plat::HWND dialog) {
        const std::vector<plat::HWND> radios = SourceRadios(dialog);
        ASSERT_NE(radios[0], nullptr);
        ASSERT_NE(radios[1], nullptr);
        // The offered choice is read before anything is clicked, so each case checks the default
        // as well, the cancelled one included.
        EXPECT_EQ(plat::SendMessage(radios[0], plat::BM_GETCHECK, 0, 0), plat::BST_CHECKED)
            << "the file is offered";
        if (c.radio == -2) {
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
            return;
        }
        // BM_SETCHECK changes only the button it is sent to and doesn't clear the others of its
        // group, so both are set. For radio 1, the file's button is unchecked, the address's is
        // checked, and OK then answers 1.
        if (c.radio >= 0)
            for (int i = 0; i < 2; ++i)
                plat::SendMessage(radios[i], plat::BM_SETCHECK,
                                  i == c.radio ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_EQ(view.AskPgnSourceKind(), c.kind);
    // Without this check, a view that returned 0 and showed no dialog would still pass the cases
    // that expect the file.
    EXPECT_EQ(driver.Pending(), 0u) << "the question was asked";
}

// The first two cases both expect 0 but get there differently: one accepts the offered button
// untouched, the other sets it explicitly.
INSTANTIATE_TEST_SUITE_P(Answers, PgnSourceKindTest,
                         ::testing::Values(SourceKindCase{"AsOffered", -1, 0},
                                           SourceKindCase{"TheFile", 0, 0},
                                           SourceKindCase{"TheAddress", 1, 1},
                                           SourceKindCase{"Cancelled", -2, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the installed internet-address dialog was offered, and what it answers.
struct OfferedAddress {
    std::string address;
    std::string user;
    std::string password;
    int asked = 0;
    bool confirm = true;
};

// The recording dialog has no captures, so it and the test share this one record. Being static, it
// keeps its values from one test to the next until it is assigned anew.
OfferedAddress& Offered() {
    static OfferedAddress offered;
    return offered;
}

// Stands in for the user's dialog. It copies the incoming values before it changes the address, so
// the record holds what was offered and not the answer. When not confirming it leaves all three
// arguments as they came.
bool RecordingAddressDialog(SString& address, SString& user, SString& password) {
    OfferedAddress& offered = Offered();
    ++offered.asked;
    offered.address = address.GetStr();
    offered.user = user.GetStr();
    offered.password = password.GetStr();
    if (offered.confirm)
        address = SString("http://relay.example/round2.pgn");
    return offered.confirm;
}

// What the caller passes in, whether a last source exists, and what the dialog must then be
// offered.
struct AddressCase {
    const char* name;
    bool withLastSource; // the program's list has a remote source with its user
    const char* address; // what the caller has
    const char* user;
    const char* offeredAddress;
    const char* offeredUser;
};

class InternetAddressTest : public PlayGameWinViewTest,
                            public ::testing::WithParamInterface<AddressCase> {};

TEST_P(InternetAddressTest, TheLastRemoteSourceIsOfferedOnlyForAnEmptyAddress) {
    const AddressCase& c = GetParam();
    PlayGameWin& win = MakeWindow();
    PlayGameWinView view(win);
    if (c.withLastSource) {
        TransmissionList& list = CreateTransmissionList();
        // A port nobody serves: the list's fetch fails at once and changes nothing here.
        list.SetLimits(1 << 20, 2000);
        // The list's password differs from the caller's, so the check below can tell which of the
        // two reached the dialog.
        list.Register(
            "http://127.0.0.1:9/live.pgn", [](Database*) {}, SString("relay"), SString("pa55"));
    }
    // A fresh record sets the count back to 0 and confirm back to true, which the previous case
    // left false.
    Offered() = OfferedAddress();
    InternetAddressDialogHook() = &RecordingAddressDialog;
    SString address(c.address);
    SString user(c.user);
    SString password("secret");
    EXPECT_TRUE(view.AskInternetAddress(address, user, password));
    EXPECT_EQ(Offered().asked, 1);
    EXPECT_EQ(Offered().address, c.offeredAddress);
    EXPECT_EQ(Offered().user, c.offeredUser);
    EXPECT_EQ(Offered().password, "secret") << "the caller's, never the list's";
    EXPECT_STREQ(address.GetStr(), "http://relay.example/round2.pgn") << "the dialog's answer";

    // The second call passes the address that the first one returned. In the case that began empty
    // with a last source, the list's address must therefore not be offered again.
    Offered().confirm = false;
    EXPECT_FALSE(view.AskInternetAddress(address, user, password)) << "cancelled";
    EXPECT_EQ(Offered().address, "http://relay.example/round2.pgn") << "no longer empty";
}

// Only the second case takes values from the list: the empty address becomes the list's and the
// user becomes "relay". With an address given, the user "ludo" stays, although the list has its
// own.
INSTANTIATE_TEST_SUITE_P(
    Offers, InternetAddressTest,
    ::testing::Values(AddressCase{"EmptyWithoutAList", false, "", "", "", ""},
                      AddressCase{"EmptyWithTheLastSource", true, "", "",
                                  "http://127.0.0.1:9/live.pgn", "relay"},
                      AddressCase{"GivenWithTheLastSource", true, "ftp://games.example/live.pgn",
                                  "ludo", "ftp://games.example/live.pgn", "ludo"},
                      AddressCase{"GivenWithoutAList", false, "ftp://games.example/live.pgn",
                                  "ludo", "ftp://games.example/live.pgn", "ludo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayGameWinViewTest, TheAdjudicationAnswersTheChosenResultOnlyOnOk) {
    PlayGameWin& win = MakeWindow();
    PlayGameWinView view(win);
    ModalDialogDriver driver;
    driver.Arm([](plat::HWND dialog) {
        plat::SendMessage(plat::GetDlgItem(dialog, CAdjudicateDialog::kBlackWins), plat::BM_CLICK,
                          0, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    // The start value -1 is no expected answer, so the 0 for Black can only have been written by
    // the call. The 1 passed in differs from it too, so handing that argument back would fail.
    int chosen = -1;
    EXPECT_TRUE(view.AskAdjudication(1, chosen));
    EXPECT_EQ(chosen, 0) << "Black wins";
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    // Set back to -1, since the 0 left by the first question would hide whether Cancel writes
    // anything.
    chosen = -1;
    EXPECT_FALSE(view.AskAdjudication(1, chosen));
    EXPECT_EQ(chosen, -1);
}

TEST_F(PlayGameWinViewTest, ThePgnFileComesFromTheDatabaseFileChoice) {
    PlayGameWin& win = MakeWindow();
    PlayGameWinView view(win);
    bool confirm = true;
    // The answerer fills in a file even when it reports a cancel, so the second half shows that
    // the view goes by the returned bool and not by the entry. Capturing confirm by reference lets
    // one answerer serve both halves.
    DatabaseFileChoice::SetAnswerer([&confirm](int, const DirEntry&, DirEntry& chosen) {
        chosen = DirEntry(SString("/games/Open.pgn"));
        return confirm;
    });
    SString path("/games/Before.pgn");
    EXPECT_TRUE(view.AskPgnFile(path));
    EXPECT_STREQ(path.GetStr(), "/games/Open.pgn");
    confirm = false;
    path = SString("/games/Before.pgn");
    EXPECT_FALSE(view.AskPgnFile(path));
    EXPECT_STREQ(path.GetStr(), "/games/Before.pgn");
}

TEST_F(PlayGameWinViewTest, TheBooksMovesBecomeHintsWithTheirGames) {
    PlayGameWin& win = MakeWindow();
    PlayGameWinView view(win);
    const std::unique_ptr<ChessPosition> start = booktest::StartPosition();
    EXPECT_TRUE(view.BookMoves(*start).empty()) << "no book";
    InstallRtgBookOpener();
    booktest::ScratchFolder files;
    const std::string path = files.File("Own.rtg");
    {
        // The inner block ends the tree's life before the book manager opens the same path.
        PositionTree made{SString(path.c_str())};
        booktest::ForEachGame(
            booktest::RealGames("pgn-extract_test_fischer.pgn"), 2,
            [&made](RZGame& game) { made.AddGame(game, PositionTree::kAddGames); });
    }
    ChessEngine64::BookManager books;
    ChessEngine64::OpeningsBook* book = books.OpenBook(SString(path.c_str()));
    ASSERT_NE(book, nullptr);
    win.SetBook(book);
    // The test gives up its own hold on the book before asking for the hints, so they have to come
    // through what the window was given.
    books.ReleaseBook(book);
    const std::vector<CoachMarks::BookHint> hints = view.BookMoves(*start);
    // Both games open with the same move, so they make one hint that counts 2 games, not two hints
    // of one game.
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].from, booktest::Sq("e2"));
    EXPECT_EQ(hints[0].to, booktest::Sq("e4"));
    EXPECT_EQ(hints[0].games, 2);
    EXPECT_EQ(hints[0].flags, 0) << "the book marks no move";
}

// The book's "!" and "!!" make their moves marked hints; "?", "!?" and no mark do not.
TEST_F(PlayGameWinViewTest, TheBooksGoodAndVeryGoodMovesAreMarkedHints) {
    PlayGameWin& win = MakeWindow();
    PlayGameWinView view(win);
    InstallRtgBookOpener();
    booktest::ScratchFolder files;
    const std::string path = files.File("Marked.rtg");
    {
        PositionTree made{SString(path.c_str())};
        // Each game has a different first move, so each mark, and the missing one, belongs to a
        // move of its own. The games are added with kAddMarked here, where the test above uses
        // kAddGames and gets no marks.
        booktest::ForEachGame(
            "[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4! e5 1-0\n\n"
            "[Event \"x\"]\n[Result \"1-0\"]\n\n1. d4!! d5 1-0\n\n"
            "[Event \"x\"]\n[Result \"1-0\"]\n\n1. c4? c5 1-0\n\n"
            "[Event \"x\"]\n[Result \"1-0\"]\n\n1. b3!? b6 1-0\n\n"
            "[Event \"x\"]\n[Result \"1-0\"]\n\n1. g3 g6 1-0\n",
            5, [&made](RZGame& game) { made.AddGame(game, PositionTree::kAddMarked); });
    }
    ChessEngine64::BookManager books;
    ChessEngine64::OpeningsBook* book = books.OpenBook(SString(path.c_str()));
    ASSERT_NE(book, nullptr);
    win.SetBook(book);
    books.ReleaseBook(book);
    // Keyed by the from and to squares, so the result doesn't depend on the order in which the
    // hints come.
    std::map<std::string, int> flags;
    for (const CoachMarks::BookHint& hint : view.BookMoves(*booktest::StartPosition()))
        flags[std::to_string(hint.from) + "-" + std::to_string(hint.to)] = hint.flags;
    // Builds the expected keys in the same form, from square names instead of bare square numbers.
    const auto move = [](const char* from, const char* to) {
        return std::to_string(booktest::Sq(from)) + "-" + std::to_string(booktest::Sq(to));
    };
    // Comparing whole maps also fails on a missing or an additional move, not just on a wrong
    // flag. "!" and "!!" give the same flag 1.
    EXPECT_EQ(flags, (std::map<std::string, int>{{move("e2", "e4"), 1},
                                                 {move("d2", "d4"), 1},
                                                 {move("c2", "c4"), 0},
                                                 {move("b2", "b3"), 0},
                                                 {move("g2", "g3"), 0}}));
}

} // namespace
