// The game window's book and database operations on real books and a native database made from
// the repository's real games: the complaints about a book that is missing, the imports of games
// and of another book with the number of new positions, and the game's database without an
// opening key.
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/engines/bookmanager.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/pgn/pgndatabase.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Makes a book at the path from the first games of the real-game file.
void MakeBook(const std::string& path, const char* fixture, std::size_t games) {
    // The tree is a local, so its destructor has run before a test opens the same path with
    // ShowBook or names it as the source of an import.
    PositionTree tree{SString(path.c_str())};
    booktest::ForEachGame(booktest::RealGames(fixture), games,
                          [&tree](RZGame& game) { tree.AddGame(game, PositionTree::kAddGames); });
}

// Imports every game of the real-game fixture into a new native database; the games imported.
int ImportFixture(const char* fixture, const SString& path) {
    const std::string source = std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/" + fixture;
    PgnDatabase pgn(SString(source.c_str()), false, false);
    RzgDatabase native(path, true, false);
    ImportParameters params;
    // The range is passed by pointer, so the number of games imported is read from the native
    // database afterwards and not from this variable.
    int last = pgn.GetGameCount();
    // The range starts at 1, so a source of 40 games is imported as 1 to 40. An empty source is
    // turned away before ImportRange is called, and any result but 0 counts as a failure. Both end
    // in 0, which the callers' assertions on the count reject.
    if (last <= 0 || native.ImportRange(&pgn, 1, &last, &params) != 0)
        return 0;
    return native.GetGameCount();
}

// A game window whose game comes from the database at a path.
class DatabaseGameWin : public TestGameWin {
public:
    using TestGameWin::TestGameWin;
    // The answer is read from the member at each call, so a test sets databasePath after
    // construction and before the window needs the path.
    SString GetGameDatabasePath() override { return databasePath; }
    SString databasePath;
};

} // namespace

// Fixture for tests that judge an operation by its message boxes as well as its answer. The
// recording service stands in for the real one during the test, so boxes are collected in ui, and
// questions and file choosers are answered from what the test scripted beforehand.
class GameWinBookTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        InstallRtgBookOpener();
    }
    void TearDown() override {
        // The asker and the answerer are static and outlive the test, while the lambdas set by the
        // tests may capture locals by reference. They are cleared here so that no later test calls
        // one whose locals are gone.
        ClockedGameWin::SetImportRangeAsker(nullptr);
        DatabaseFileChoice::SetAnswerer(nullptr);
        GameWinTest::TearDown();
        // Restored last, so a message shown during the base class's TearDown is still recorded,
        // and before ui is destroyed as a member of the fixture.
        plat::SetUiService(previousUi);
    }
    // The book pane of the window shows the book of the path.
    void ShowBook(const std::string& path) {
        // OpenBook and ReleaseBook are paired: the reference taken here is given back once the
        // window has the book, and the last assertion checks that the window still shows one. A
        // failed assertion leaves this helper only, and the calling test goes on.
        ChessEngine64::OpeningsBook* book = books.OpenBook(SString(path.c_str()));
        ASSERT_NE(book, nullptr);
        window->SetBook(book);
        books.ReleaseBook(book);
        ASSERT_NE(window->GetBook(), nullptr);
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const plat::RecordedMessageBox& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }
    // Expected texts come from the message catalog by number, so the tests do not depend on the
    // wording of a message.
    static std::string Text(std::int32_t message) { return GetMessageText(message).GetStr(); }
    std::string File(const std::string& name) const { return (folder / name).string(); }

    ChessEngine64::BookManager books;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

// One row says whether a book is shown, what the two access questions answer, and which message
// each of them shows.
struct BookAccessCase {
    const char* name;
    bool withBook;
    bool canWrite;
    bool canRead;
    std::int32_t message; // 0 for none
};

class BookTreeAccess : public GameWinBookTest,
                       public ::testing::WithParamInterface<BookAccessCase> {};

TEST_P(BookTreeAccess, AnswersAndComplainsWithTheBooksMessage) {
    MakeWindow();
    if (GetParam().withBook) {
        MakeBook(File("Own.rtg"), "pgn-extract_test_fischer.pgn", 20);
        ShowBook(File("Own.rtg"));
    }
    EXPECT_EQ(window->CanWriteBookTree(), GetParam().canWrite);
    EXPECT_EQ(window->CanReadBookTree(), GetParam().canRead);
    if (GetParam().message == 0) {
        EXPECT_TRUE(ui.boxes.empty());
    } else {
        // The two questions above each complain once, so the same text is expected twice. The copy
        // question is asked after this check, so a box it showed would not be counted.
        EXPECT_EQ(Shown(), std::vector<std::string>(2, Text(GetParam().message)));
    }
    // Any book the tree reads can be copied to a file of the user's.
    EXPECT_EQ(window->CanCopyBookToDisk(), GetParam().canRead);
}

INSTANTIATE_TEST_SUITE_P(Books, BookTreeAccess,
                         ::testing::Values(BookAccessCase{"NoBook", false, false, false,
                                                          ClockedGameWin::kMsgNoBook},
                                           BookAccessCase{"WritableBook", true, true, true, 0}),
                         [](const ::testing::TestParamInfo<BookAccessCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(GameWinBookTest, WithoutABookTheImportsAndTheCopyEndInAMessage) {
    MakeWindow();
    EXPECT_FALSE(window->ImportBookFile());
    EXPECT_FALSE(window->ImportGamesIntoBook());
    EXPECT_FALSE(window->CopyBookToDisk());
    EXPECT_FALSE(window->AddLineToBook());
    // Four operations are refused but three boxes are expected: by the test's name they belong to
    // the two imports and the copy, and adding a line stays silent.
    EXPECT_EQ(Shown(), std::vector<std::string>(3, Text(ClockedGameWin::kMsgNoBook)));
}

TEST_F(GameWinBookTest, ABookMergedIntoTheOpenBookReportsItsNewPositions) {
    MakeWindow();
    MakeBook(File("Own.rtg"), "pgn-extract_test_fischer.pgn", 5);
    // The second book comes from another game collection and from more games, so that it brings
    // positions the open book lacks.
    MakeBook(File("Other.rtg"), "gnuchess-book_book_1.02_first5000.pgn", 50);
    ShowBook(File("Own.rtg"));
    const std::uint32_t before = window->GetBook()->GetTree()->GetPositionCount();
    // The choice has to be scripted before the import starts, because the chooser is answered
    // while ImportBookFile runs.
    ui.ScriptChoice(File("Other.rtg"));
    ASSERT_TRUE(window->ImportBookFile());
    const std::uint32_t after = window->GetBook()->GetTree()->GetPositionCount();
    // Fatal on purpose: the counts are unsigned, so the difference used below would wrap to a huge
    // number if the book had not grown.
    ASSERT_GT(after, before);
    // The number reported is the growth of the tree and not the size of the merged book: from 300
    // positions to 1000 the text ends in \": 700\".
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(ClockedGameWin::kMsgNewTreePositions) + ": " +
                                                std::to_string(after - before)});
}

// The tournament marks are set in the book tree shown in the tabs; while the notation tab is
// shown instead, the mark commands change nothing, and shown they do.
TEST_F(GameWinBookTest, TheTournamentMarksNeedTheBookTreeInTheTabs) {
    MakeWindow();
    MakeBook(File("Own.rtg"), "pgn-extract_test_fischer.pgn", 5);
    ShowBook(File("Own.rtg"));
    window->SelectNotationTab();
    ASSERT_FALSE(window->IsBookTabVisible());
    EXPECT_FALSE(window->ToggleTournamentMove());
    EXPECT_FALSE(window->ToggleNoTournamentMove());
    window->SelectBookTab();
    ASSERT_TRUE(window->IsBookTreeInTabs());
    EXPECT_TRUE(window->ToggleTournamentMove());
}

TEST_F(GameWinBookTest, GamesOfANativeDatabaseGoIntoTheBookInTheConfirmedRange) {
    MakeWindow();
    const SString database(File("Fischer games.rzh").c_str());
    // More than three games are needed, or the range 1 to 3 confirmed below could not be told from
    // the whole database.
    ASSERT_GT(ImportFixture("pgn-extract_test_fischer.pgn", database), 3);
    MakeBook(File("Own.rtg"), "pychess_mate_in_2.pgn", 1);
    ShowBook(File("Own.rtg"));
    const std::uint32_t before = window->GetBook()->GetTree()->GetPositionCount();
    DatabaseFileChoice::SetAnswerer([&database](int, const DirEntry&, DirEntry& chosen) {
        chosen = DirEntry(database);
        return true;
    });
    int offeredLast = 0;
    // The range arrives by reference, already filled with the one on offer. The last number is
    // noted before it is overwritten with 3, so the test sees both the offer and the effect of the
    // narrower range.
    ClockedGameWin::SetImportRangeAsker([&offeredLast](Database&, int& first, int& last) {
        offeredLast = last;
        first = 1;
        last = 3;
        return true;
    });
    ASSERT_TRUE(window->ImportGamesIntoBook());
    EXPECT_GT(offeredLast, 3) << "the range offered is every game of the database";
    const std::uint32_t after = window->GetBook()->GetTree()->GetPositionCount();
    EXPECT_GT(after, before);
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(ClockedGameWin::kMsgNewTreePositions) + ": " +
                                                std::to_string(after - before)});
}

TEST_F(GameWinBookTest, AnImportTheUserCancelsChangesNothing) {
    MakeWindow();
    const SString database(File("Fischer games.rzh").c_str());
    ASSERT_GT(ImportFixture("pgn-extract_test_fischer.pgn", database), 0);
    MakeBook(File("Own.rtg"), "pychess_mate_in_2.pgn", 1);
    ShowBook(File("Own.rtg"));
    const std::uint32_t before = window->GetBook()->GetTree()->GetPositionCount();
    // The database itself is chosen, so the import gets as far as the range question and is
    // cancelled there. The book import further down is cancelled earlier, in its file chooser, by
    // the empty choice.
    DatabaseFileChoice::SetAnswerer([&database](int, const DirEntry&, DirEntry& chosen) {
        chosen = DirEntry(database);
        return true;
    });
    ClockedGameWin::SetImportRangeAsker([](Database&, int&, int&) { return false; });
    EXPECT_FALSE(window->ImportGamesIntoBook());
    ui.ScriptChoice("");
    EXPECT_FALSE(window->ImportBookFile());
    EXPECT_EQ(window->GetBook()->GetTree()->GetPositionCount(), before);
    // Cancelling is no error: neither import may leave a box behind, not even one reporting 0 new
    // positions.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(GameWinBookTest, ANativeDatabaseWithoutAnOpeningKeyAnswersMessage1881) {
    const SString database(File("Fischer games.rzh").c_str());
    ASSERT_GT(ImportFixture("pgn-extract_test_fischer.pgn", database), 0);
    // MakeWindow is not used because the window must be a DatabaseGameWin. Its path is set before
    // the kernel is created, and the window is destroyed at the end of the test body, before
    // TearDown.
    auto own = std::make_unique<DatabaseGameWin>(host.get(), folder.Entry("Default.lay"));
    own->databasePath = database;
    own->CreateKernel(GameFromFile("fischer.pgn"), true);
    // While a long operation runs, the look-up waits its turn and says nothing.
    ASSERT_TRUE(feedback->BeginOperation(SString("Other")));
    // The answer is -1 both during the operation and after it, so only the recorded boxes tell the
    // silent refusal from the complaint about the missing key. The operation must therefore end
    // before the second call.
    EXPECT_EQ(own->ShowGameInKeys(), -1);
    feedback->EndOperation();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(own->HasKeyIndex());
    EXPECT_EQ(own->ShowGameInKeys(), -1);
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(ClockedGameWin::kMsgNoKeyIndex)});
}

TEST_F(GameWinBookTest, AGameFromNoDatabaseHasNoKeyIndexAndShowsNothing) {
    MakeWindow();
    EXPECT_FALSE(window->HasKeyIndex());
    // The same -1 as for a database without a key, but without a message, since this game has no
    // database to complain about.
    EXPECT_EQ(window->ShowGameInKeys(), -1);
    EXPECT_TRUE(ui.boxes.empty());
}

struct CopyFromCdCase {
    const char* name;
    int answer;         // the answer to question 1007
    const char* target; // the book file chosen; empty cancels the chooser
    bool copied;
};

class CopyBookFromCd : public GameWinBookTest,
                       public ::testing::WithParamInterface<CopyFromCdCase> {};

TEST_P(CopyBookFromCd, AsksFirstThenShowsTheCopy) {
    const CopyFromCdCase& c = GetParam();
    MakeBook(File("Cd.rtg"), "pgn-extract_test_fischer.pgn", 10);
    auto cdWindow = std::make_unique<TestGameWin>(host.get(), folder.Entry("Default.lay"));
    cdWindow->CreateKernel(GameFromFile("fischer.pgn"), true);
    cdWindow->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    cdWindow->Build();
    // ShowBook works on the fixture's window, so its steps are repeated here for the window made
    // by this test.
    ChessEngine64::OpeningsBook* book = books.OpenBook(SString(File("Cd.rtg").c_str()));
    ASSERT_NE(book, nullptr);
    cdWindow->SetBook(book);
    books.ReleaseBook(book);
    const std::uint32_t positions = cdWindow->GetBook()->GetTree()->GetPositionCount();
    ASSERT_TRUE(cdWindow->CanCopyBookToDisk());
    ui.ScriptAnswers({c.answer});
    // An empty target is passed on as an empty choice. File(\"\") would give the path of the
    // folder, which is not empty and would not cancel the chooser.
    ui.ScriptChoice(std::string(c.target).empty() ? "" : File(c.target));
    EXPECT_EQ(cdWindow->CopyBookToDisk(), c.copied);
    ASSERT_FALSE(ui.boxes.empty());
    // Only the first box is compared, because the question must come before anything else; a later
    // box does not matter to this test.
    EXPECT_EQ(ui.boxes.front().text, Text(ClockedGameWin::kMsgCopyBookToDisk));
    const std::string shown = cdWindow->GetBook()->GetTree()->GetFileName().GetStr();
    // After a confirmed copy the window shows Copy.rtg in place of Cd.rtg; in both cancelled rows
    // it keeps Cd.rtg. The position count is the same in all three.
    EXPECT_EQ(std::filesystem::path(shown).filename().string(),
              c.copied ? std::string(c.target) : std::string("Cd.rtg"));
    EXPECT_EQ(cdWindow->GetBook()->GetTree()->GetPositionCount(), positions);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CopyBookFromCd,
    ::testing::Values(CopyFromCdCase{"Confirmed", plat::IDOK, "Copy.rtg", true},
                      CopyFromCdCase{"QuestionCancelled", plat::IDCANCEL, "Copy.rtg", false},
                      CopyFromCdCase{"NoTargetChosen", plat::IDOK, "", false}),
    [](const ::testing::TestParamInfo<CopyFromCdCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(GameWinBookTest, AnUnreadableSourceOfAnImportEndsInAMessage) {
    MakeWindow();
    MakeBook(File("Own.rtg"), "pychess_mate_in_2.pgn", 1);
    ShowBook(File("Own.rtg"));
    const std::uint32_t before = window->GetBook()->GetTree()->GetPositionCount();
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the import reads it.
    std::ofstream(File("Broken.rtg"), std::ios::binary) << "not a book";
    ui.ScriptChoice(File("Broken.rtg"));
    EXPECT_FALSE(window->ImportBookFile());
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(ClockedGameWin::kMsgBookNotReadable)});
    const SString missing(File("Missing.rzh").c_str());
    DatabaseFileChoice::SetAnswerer([&missing](int, const DirEntry&, DirEntry& chosen) {
        chosen = DirEntry(missing);
        return true;
    });
    // The range is accepted as offered, so a refusal of the import cannot come from this question.
    ClockedGameWin::SetImportRangeAsker([](Database&, int&, int&) { return true; });
    EXPECT_FALSE(window->ImportGamesIntoBook());
    // The recorder keeps the box of the broken book, so the missing database accounts for the
    // second one.
    EXPECT_EQ(Shown().size(), 2u) << "the missing database is named in a message";
    EXPECT_EQ(window->GetBook()->GetTree()->GetPositionCount(), before);
}
