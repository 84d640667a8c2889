// New games, set-up positions, loading and saving of the kernel against real databases in a
// scratch folder; the questions are answered by the test, the messages recorded.
#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/chess/trainingitem.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"
#include "app/game/kernel/tests/scriptedtargetchooser.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Kernel = GameDocument::MiniGameKernel;

namespace {

// A native database that refuses writing.
class ReadOnlyDatabase : public RzgDatabase {
public:
    using RzgDatabase::RzgDatabase;
    // The file itself is an ordinary one that could be written; this answer alone makes the kernel
    // look for another target.
    bool IsWritable() override { return false; }
};

// A native database whose games cannot be replaced.
class FailingDatabase : public RzgDatabase {
public:
    using RzgDatabase::RzgDatabase;
    // The calls of a database report success with 0, so 1 is a failure, and the stored game stays
    // as it was.
    int ReplaceGame(int, RZGame*) override { return 1; }
};

// A manager that opens one path as a read-only database and another as a failing one.
class ReadOnlyManager : public DBManager {
public:
    // A path is matched as exact text, and only once its database object is set; every other path
    // goes to the real manager. The pointer handed out is borrowed, as the object stays owned by
    // this manager. A test therefore sets both the path and the object before the kernel opens
    // that path.
    Database* OpenDatabase(const SString& path, int kind, int create) override {
        if (readOnly && std::string(path.GetStr()) == readOnlyPath)
            return readOnly.get();
        if (failing && std::string(path.GetStr()) == failingPath)
            return failing.get();
        return DBManager::OpenDatabase(path, kind, create);
    }
    std::string readOnlyPath;
    std::unique_ptr<ReadOnlyDatabase> readOnly;
    std::string failingPath;
    std::unique_ptr<FailingDatabase> failing;
};

// Installs a message manager, a recording UI service and a database manager for the whole program,
// and hands the kernel a scripted chooser of save targets. The tests then see a save from three
// sides: the kernel's state, the message boxes recorded and the file read again.
class KernelSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        // The service in place before is kept and put back in TearDown, because ui is a member and
        // ends with the test.
        previousUi = plat::SetUiService(&ui);
        auto owned = std::make_unique<ReadOnlyManager>();
        // The plain pointer is taken before ownership moves on, so that tests can still set the
        // special paths. It must not be used after TearDown has replaced the manager.
        manager = owned.get();
        SetDBManager(std::move(owned));
        kernel.SetSaveTargetChooser(&chooser);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the database manager is replaced while the
        // messages and the recording UI are still installed.
        SetDBManager(nullptr);
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // A native database of the games at the scratch path.
    std::string MakeDatabase(const std::string& name, int games) {
        const std::string path = dir.Path(name);
        // The database object ends with this function, so a test opens the finished file anew by
        // its path.
        RzgDatabase db(SString(path.c_str()), true, false);
        for (int i = 0; i < games; ++i) {
            RZGame game = rzgtest::MakeGame(3 + static_cast<unsigned>(i), 8, false);
            // EXPECT and not ASSERT: the fatal checks of gtest return without a value and do not
            // compile in a function that returns a string.
            EXPECT_EQ(db.AppendGame(&game), 0);
        }
        return path;
    }
    int GameCount(const std::string& path) {
        // A separate database object reads the count, so it tells what reached the file and not
        // what the kernel believes.
        RzgDatabase db(SString(path.c_str()), false, false);
        return db.GetGameCount();
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Shown() const {
        // Built anew on each call from all boxes since the start of the test, in the order they
        // were shown. Nothing clears them, so a test of several failures expects the sizes 1, 2
        // and 3 in turn.
        std::vector<std::string> texts;
        for (const plat::RecordedMessageBox& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }
    // Looking the text up by its number keeps the tests independent of the wording in the message
    // catalogue.
    static std::string Message(int id) { return GetPlainMessageText(id).GetStr(); }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    ReadOnlyManager* manager = nullptr;
    ScratchDir dir;
    GameKernelWinLink link;
    kerneltest::ScriptedTargetChooser chooser;
    // Declared last, so it is destroyed first: the link and the chooser it was given by pointer
    // outlive it.
    Kernel kernel{new RZGame, true, &link};
};

TEST_F(KernelSavingTest, NewGameNamesWhiteAndEmptiesTheTournament) {
    // A tournament and a move are put in first; otherwise the empty title and the empty line would
    // prove nothing.
    kernel.GetGameHeader().tournament = RZTournament(SString("Open"), 2001);
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    kernel.NewGame();
    EXPECT_EQ(std::string(kernel.GetGameHeader().whitePlayer.GetLastName().GetStr()), "White");
    EXPECT_EQ(kernel.GetGameHeader().tournament.GetTitle().Len(), 0u);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 0);
    EXPECT_FALSE(kernel.IsModified());
}

TEST_F(KernelSavingTest, LoadingAndReplacingTheNumberedGame) {
    const std::string path = MakeDatabase("Games.rzh", 2);
    Database* db = GetDBManager()->OpenDatabase(SString(path.c_str()));
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(kernel.LoadGameFromDatabase(*db, 2));
    // The kernel keeps the path of the database, and the saves below work although the test has
    // closed its own pointer.
    GetDBManager()->CloseDatabase(db);
    EXPECT_FALSE(kernel.IsModified());
    EXPECT_EQ(std::string(kernel.GetDatabasePath().GetFull().GetStr()), path);
    ASSERT_EQ(kernel.GetGameHeader().gameNumber, 2);

    kernel.GotoEnd();
    // The comment is the change to be saved: it sets the modified flag, by which the refused save
    // and the completed one are told apart.
    kernel.SetMoveComment(SString("kept"));
    int asked = 0;
    kerneltest::ScriptServices(kernel).askReplace = [&](GameHeader&, int number, Database&) {
        // The comma counts the question and then answers it: the number is 2 here, so the
        // comparison gives false, a refusal.
        return ++asked, number < 0;
    };
    EXPECT_FALSE(kernel.SaveGame(true)); // refused: nothing written, no message
    EXPECT_TRUE(kernel.IsModified());
    kerneltest::ScriptServices(kernel).askReplace = [&](GameHeader&, int, Database&) {
        return ++asked, true;
    };
    ASSERT_TRUE(kernel.SaveGame(true));
    // One counter runs through both saves, the refused one and the agreed one, so each asked
    // exactly once.
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(kernel.IsModified());
    EXPECT_TRUE(ui.boxes.empty());

    // Reading through a new database object compares with the file itself. The count of 2 shows
    // that game 2 was replaced and no third one appended.
    RzgDatabase reread(SString(path.c_str()), false, false);
    RZGame saved;
    ASSERT_EQ(reread.LoadGame(2, &saved, 0), 0);
    EXPECT_EQ(rzgtest::BodyBytes(saved), rzgtest::BodyBytes(kernel.GetGame()));
    EXPECT_EQ(reread.GetGameCount(), 2);
}

TEST_F(KernelSavingTest, LoadingFailuresLeaveTheGameAtItsStart) {
    const std::string path = MakeDatabase("Games.rzh", 1);
    Database* db = GetDBManager()->OpenDatabase(SString(path.c_str()));
    ASSERT_NE(db, nullptr);
    for (const char* move : {"e2e4", "e7e5"})
        kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    // The database holds a single game, so there is no number 7. The load fails without a message
    // box, yet the ply goes from 2 back to 0.
    EXPECT_FALSE(kernel.LoadGameFromDatabase(*db, 7));
    GetDBManager()->CloseDatabase(db);
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(KernelSavingTest, SavingANumberedGameOfAReadOnlyDatabaseAsksForATarget) {
    manager->readOnlyPath = MakeDatabase("Reference.rzh", 1);
    // Opened from the path set just before, so that the manager hands out this object when the
    // kernel asks for that path.
    manager->readOnly =
        std::make_unique<ReadOnlyDatabase>(SString(manager->readOnlyPath.c_str()), false, false);
    ASSERT_TRUE(kernel.LoadGameFromDatabase(*manager->readOnly, 1));
    const std::string target = dir.Path("Mine.rzh");
    DirEntry startedIn;
    kernel.settings.lastSave = DirEntry(SString(dir.Path("").c_str()));
    // The scripted choice notes the folder it was started in and picks a file that does not exist
    // yet; saving has to create it.
    chooser.ask = [&](const DirEntry& folder, DirEntry& chosen) {
        startedIn = folder;
        chosen = DirEntry(SString(target.c_str()));
        return true;
    };
    kerneltest::ScriptServices(kernel).askReplace = [](GameHeader&, int, Database&) -> bool {
        ADD_FAILURE() << "a read-only database is never asked to replace";
        return false;
    };
    ASSERT_TRUE(kernel.SaveGame(true));
    // The game was added to the new file, and the reference database still has its one game.
    EXPECT_EQ(GameCount(target), 1);
    EXPECT_EQ(GameCount(manager->readOnlyPath), 1);
    // The kernel's path and the last-save setting both move to the target, so the game now belongs
    // to the file it was saved in.
    EXPECT_EQ(std::string(kernel.GetDatabasePath().GetFull().GetStr()), target);
    EXPECT_EQ(std::string(kernel.settings.lastSave.GetFull().GetStr()), target);
    EXPECT_FALSE(kernel.IsModified());
}

TEST_F(KernelSavingTest, SavingReportsItsThreeFailures) {
    // 1363: the numbered game cannot be replaced.
    manager->failingPath = MakeDatabase("Games.rzh", 1);
    manager->failing =
        std::make_unique<FailingDatabase>(SString(manager->failingPath.c_str()), false, false);
    kernel.PlayMove(MoveOf("d2d4"), GameCursor::kModeAsk);
    kernel.SetDatabasePath(DirEntry(SString(manager->failingPath.c_str())));
    // With a database path and a number above 0 the game counts as a stored one, so saving tries
    // to replace game 1, which FailingDatabase answers with 1.
    kernel.GetGameHeader().gameNumber = 1;
    EXPECT_FALSE(kernel.SaveGame(false));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], Message(1363));

    // 1582: the chosen target does not take games.
    manager->readOnlyPath = MakeDatabase("Reference.rzh", 1);
    manager->readOnly =
        std::make_unique<ReadOnlyDatabase>(SString(manager->readOnlyPath.c_str()), false, false);
    // The choice itself succeeds here; the failure comes afterwards, when the chosen database says
    // that it is not writable.
    chooser.ask = [&](const DirEntry&, DirEntry& chosen) {
        chosen = DirEntry(SString(manager->readOnlyPath.c_str()));
        return true;
    };
    EXPECT_FALSE(kernel.SaveGameAs(true));
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1], Message(1582));

    // 1115: the game's own path holds no database; the choice follows, and cancelling it saves
    // nothing.
    const std::string notes = dir.Path("Notes.rzh");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the kernel tries to open it as a database.
    std::ofstream(notes) << "no database";
    kernel.SetDatabasePath(DirEntry(SString(notes.c_str())));
    int asked = 0;
    // Counts the question and cancels it. The count of 1 below shows that the failed path leads on
    // to the choice instead of ending the attempt.
    chooser.ask = [&](const DirEntry&, DirEntry&) { return ++asked, false; };
    EXPECT_EQ(kernel.ChooseTargetDatabase(false), nullptr);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(Shown().size(), 3u);
    // rfind from position 0 finds only a match at the very start, so the box may go on after the
    // words of the message.
    EXPECT_EQ(Shown()[2].rfind(Message(1115), 0), 0u) << Shown()[2];
}

TEST_F(KernelSavingTest, SaveAsFillsTheDatesAndTheAnnotatorOfAnAnnotatedGame) {
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    // The comment makes this an annotated game, and the annotator is then filled in from the
    // user's name in the settings.
    kernel.SetMoveComment(SString("best by test"));
    kernel.settings.userPlayerName = SString("Ada");
    const std::string target = dir.Path("New.rzh");
    chooser.ask = [&](const DirEntry&, DirEntry& chosen) {
        chosen = DirEntry(SString(target.c_str()));
        return true;
    };
    ASSERT_TRUE(kernel.SaveGameAs(true));
    const GameHeader& header = kernel.GetGameHeader();
    EXPECT_EQ(std::string(header.annotator.GetDisplayName().GetStr()), "Ada");
    // A date of 0 is an empty one. The source takes the same date as the tournament, so both
    // headers agree after the save.
    EXPECT_NE(header.tournament.Date, 0u);
    EXPECT_EQ(header.source.Date, header.tournament.Date);
    EXPECT_EQ(GameCount(target), 1);
}

TEST_F(KernelSavingTest, NewGameWithAVariantAsksAndCancelsCleanly) {
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    // Set directly on the cursor, so that a cancelled question has a variant other than the
    // classical one to preserve.
    kernel.GetCursor().SetVariant(Variant::kGiveaway);
    // A negative answer is a cancel: no new game is made, and the variant stays as it was.
    kerneltest::ScriptServices(kernel).askVariant = [](int) { return -1; };
    EXPECT_FALSE(kernel.NewGameAskVariant(true));
    EXPECT_EQ(kernel.GetVariant(), Variant::kGiveaway);

    kerneltest::ScriptServices(kernel).askVariant = [](int) { return Variant::kGiveaway; };
    ASSERT_TRUE(kernel.NewGameAskVariant(true));
    EXPECT_EQ(kernel.GetVariant(), Variant::kGiveaway);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 0);
    // The new game names its variant in its own text, which belongs to the game and not to a move.
    const std::string comment = kernel.GetGame().body.GetGameAnnotations().GetText(7).GetStr();
    EXPECT_NE(comment.find("Giveaway"), std::string::npos) << comment;

    int asked = 0;
    kerneltest::ScriptServices(kernel).askVariant = [&](int) {
        // This answer differs from the expected result on purpose: if the question were asked
        // after all, both the count and the variant would give it away.
        return ++asked, Variant::kChess960;
    };
    EXPECT_TRUE(kernel.NewGameAskVariant(false)); // without asking: a classical game
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(kernel.GetVariant(), Variant::kClassical);
}

TEST_F(KernelSavingTest, AChess960GameStartsFromTheChosenNumber) {
    kernel.GetCursor().SetVariant(Variant::kChess960);
    // Neither the expected -1 nor a valid number, so the check below fails if the question for the
    // number is never asked.
    int proposed = -2;
    kerneltest::ScriptServices(kernel).askVariant = [](int) { return Variant::kChess960; };
    kerneltest::ScriptServices(kernel).askChess960Start = [&](int offered) {
        // Stores the number proposed and then answers 0, the first start position.
        return proposed = offered, 0;
    };
    ASSERT_TRUE(kernel.NewGameAskVariant(true));
    EXPECT_EQ(proposed, -1); // a fresh Chess960 game has no number yet
    const Board& start = kernel.GetCursor().position->GetBoard();
    // Number 0 in the usual Chess960 numbering puts every piece on the first square open to it.
    // The bishops go to b1 and a1, the queen to c1 as the first free square, the knights to d1 and
    // e1, and the last three squares take rook, king, rook.
    const std::uint8_t backRank[8] = {Piece::kBishop, Piece::kBishop, Piece::kQueen, Piece::kKnight,
                                      Piece::kKnight, Piece::kRook,   Piece::kKing,  Piece::kRook};
    for (int file = 0; file < 8; ++file) {
        // Squares count up the files, file * 8 + rank: a1 is 0, a8 is 7 and b1 is 8. Black's
        // pieces on the eighth rank mirror White's, with the colour bit added.
        EXPECT_EQ(start[file * 8], backRank[file]) << file;
        EXPECT_EQ(start[file * 8 + 7], backRank[file] | Piece::kBlack) << file;
    }
    const std::string comment = kernel.GetGame().body.GetGameAnnotations().GetText(7).GetStr();
    EXPECT_NE(comment.find(" 960"), std::string::npos) << comment;

    // 518 is the classical start: 518 = 4 * 129 + 2 puts a bishop on f1, 129 = 4 * 32 + 1 the
    // other on c1, and 32 = 6 * 5 + 2 the queen on the third free square, d1. The remaining 5
    // places the knights on b1 and g1.
    kerneltest::ScriptServices(kernel).askChess960Start = [](int) { return 518; };
    ASSERT_TRUE(kernel.NewGameAskVariant(true));
    // The caller owns this position. The comparison is an EXPECT, which does not leave the test,
    // so the delete below is reached even when it fails.
    Position* classical = CreatePosition(Variant::kClassical);
    classical->SetStartPosition();
    EXPECT_TRUE(kernel.GetCursor().position->GetBoard().Equals(classical->GetBoard()));
    delete classical;
    // A move from the new start shows that the game can be played on and not only that its board
    // looks right.
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
}

TEST_F(KernelSavingTest, CancellingTheChess960NumberKeepsTheGame) {
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    kernel.GetCursor().SetVariant(Variant::kChess960);
    kerneltest::ScriptServices(kernel).askVariant = [](int) { return Variant::kChess960; };
    // The variant has been chosen by now and only the number is cancelled, so the kernel may not
    // touch the game before both answers are in.
    kerneltest::ScriptServices(kernel).askChess960Start = [](int) { return -1; };
    EXPECT_FALSE(kernel.NewGameAskVariant(true));
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 1) << "no new game";
}

TEST_F(KernelSavingTest, SavingAsWithoutATargetSavesNothing) {
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    // The chooser reports that nothing was chosen. The save then fails like any other, but the
    // game has to stay modified and no box may appear.
    chooser.ask = [](const DirEntry&, DirEntry&) { return false; };
    EXPECT_FALSE(kernel.SaveGameAs(true));
    EXPECT_TRUE(kernel.IsModified());
    EXPECT_TRUE(Shown().empty()) << "a cancelled choice is no failure to report";
}

TEST_F(KernelSavingTest, SetUpPositionsStartAModifiedGameWithoutUndo) {
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    kernel.PlayMove(MoveOf("e7e5"), GameCursor::kModeAsk);
    kernel.GotoMove(1);
    // A snapshot that really exists: without it CanUndo would be false from the start, and the
    // check after the dialog would show nothing.
    ASSERT_TRUE(kernel.PushUndoSnapshot());
    // With this setting on, the description entered goes into the header as Black's last name.
    kernel.settings.setPosDescription = true;
    // The script changes the move number and the description only. The board stays as the kernel
    // offered it, taken from the current ply and not from the end of the line.
    kerneltest::ScriptServices(kernel).askPosition = [](SetupPosition& setup,
                                                        SString& description) {
        setup.startMoveNumber = 12;
        description = SString("Study");
        return true;
    };
    ASSERT_TRUE(kernel.EnterPositionDialog());
    EXPECT_FALSE(kernel.CanUndo());
    EXPECT_TRUE(kernel.IsModified());
    EXPECT_EQ(kernel.GetGame().body.setup.startMoveNumber, 12);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 0);
    EXPECT_EQ(std::string(kernel.GetGameHeader().blackPlayer.GetLastName().GetStr()), "Study");
    EXPECT_TRUE(kernel.IsBlackToMove()); // the position after 1.e4 was set up
}

TEST_F(KernelSavingTest, ReconcilingHandsMissingKindsToTheGameAndClearsTheSummary) {
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    kernel.SetMoveComment(SString("text")); // kind 2 is present in the moves
    // Bits 2 and 5 give 4 + 32 = 36. The comment accounts for kind 2, while no move has kind 5, so
    // that one alone passes to the game's medals as 32. The summary in the header ends at 0.
    kernel.GetGameHeader().SetAnnotationKinds(1u << 2 | 1u << 5);
    kernel.ReconcileAnnotationFlags();
    EXPECT_EQ(kernel.GetGameHeader().GetAnnotationKinds(), 0);
    EXPECT_EQ(kernel.GetGame().body.GetGameAnnotations().GetMedals(), 1 << 5);
}

TEST_F(KernelSavingTest, AGameWithoutMovesTakesNoKindsFromTheSummary) {
    // The same kind 5 as in the test before, but there are no moves to compare it with: it is
    // dropped from the header and is not handed to the game.
    kernel.GetGameHeader().SetAnnotationKinds(1u << 5);
    kernel.ReconcileAnnotationFlags();
    EXPECT_EQ(kernel.GetGameHeader().GetAnnotationKinds(), 0);
    EXPECT_EQ(kernel.GetGame().body.GetGameAnnotations().GetMedals(), 0);
}

TEST_F(KernelSavingTest, AHandedGameReplacesTheGameWithItsDatabase) {
    for (const char* move : {"e2e4", "e7e5"})
        kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    // Nothing handed over: the game is new and the path stays empty.
    EXPECT_FALSE(kernel.TakeOverHandedGame());
    // The two half-moves are gone although the call returned false: a failed takeover leaves a new
    // game and not the old one.
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 0);
    kerneltest::ScriptServices(kernel).readHandedGame = [](GameCursor&, SString&) { return false; };
    EXPECT_FALSE(kernel.TakeOverHandedGame());
    EXPECT_EQ(kernel.GetDatabasePath().GetFull().Len(), 0u);

    const RZGame handed = rzgtest::MakeGame(9, 12, false);
    kerneltest::ScriptServices(kernel).readHandedGame = [&](GameCursor& cursor, SString& path) {
        *cursor.game = handed;
        // The assignment has replaced the moves under the cursor, so it is set to the start first
        // and then led to the fifth place in the new tree.
        cursor.GotoStart();
        cursor.GotoTreeIndex(5, false);
        // Only the text of this path is compared; the test makes no file there.
        path = SString("/games/Handed.rzh");
        return true;
    };
    ASSERT_TRUE(kernel.TakeOverHandedGame());
    EXPECT_EQ(rzgtest::BodyBytes(kernel.GetGame()), rzgtest::BodyBytes(handed));
    EXPECT_EQ(kernel.GetCurrentPly(), 5);
    EXPECT_EQ(std::string(kernel.GetDatabasePath().GetFull().GetStr()), "/games/Handed.rzh");
    // The list of legal moves has to be ready for the position at ply 5 without a further call, as
    // play continues from there.
    ASSERT_NE(kernel.GetLegalMoves(), nullptr);
    EXPECT_GT(kernel.GetLegalMoves()->GetCount(), 0);
}

// A print-view maker that hands each request to the test's function and makes no view.
class MadePrintView final : public PrintViewMaker {
public:
    explicit MadePrintView(std::function<void(void* frame, const RZPrintInfo& info)> made)
        : made(std::move(made)) {}
    // Returns null on every call, so the kernel has to manage without a view while the test
    // examines what it asked for.
    RZView* CreatePrintView(void* frame, const RZPrintInfo& info) override {
        made(frame, info);
        return nullptr;
    }

private:
    std::function<void(void* frame, const RZPrintInfo& info)> made;
};

TEST_F(KernelSavingTest, PrintViewsGetTheirKindAndTheCursor) {
    std::vector<int> kinds;
    // Used only for its address, which shows that the frame passed in comes out at the maker
    // unchanged.
    int frame = 0;
    kernel.SetPrintViewMaker(
        std::make_unique<MadePrintView>([&](void* parent, const RZPrintInfo& info) {
            EXPECT_EQ(parent, &frame);
            // The view is given the kernel's own cursor and not a copy, hence the comparison of
            // addresses.
            EXPECT_EQ(info.cursor, &kernel.GetCursor());
            // Noted before the throw below, so the diagram's kind is still in the list when its
            // view fails.
            kinds.push_back(info.kind);
            if (info.kind == Kernel::kPrintDiagram)
                throw std::runtime_error("no printer");
        }));
    kernel.PrintScoresheet(&frame);
    kernel.PrintGame(&frame);
    kernel.PrintDiagram(&frame); // the failure is dropped
    EXPECT_EQ(kinds, (std::vector<int>{14, 3, 1}));
}

TEST_F(KernelSavingTest, NoPrintViewOpensWhileA3DBoardIsBeingMade) {
    // The system information object makes its folders below the user's folders: here.
    const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    // The optional tells a variable that was not set from one that was set to an empty text, so
    // that each can be restored as it was.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : names) {
        const char* old = std::getenv(name);
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // outlast the change.
        saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, dir.Path(name).c_str(), 1);
    }
    int views = 0;
    kernel.SetPrintViewMaker(
        std::make_unique<MadePrintView>([&](void*, const RZPrintInfo&) { ++views; }));
    {
        // The inner block ends this object before the environment is restored. The kernel is not
        // handed it, yet has to notice the flag set on it.
        SystemInfo system(SString(dir.Path("Ardenix11").c_str()));
        system.SetCreating3DBoard(true);
        kernel.PrintGame(nullptr);
        EXPECT_EQ(views, 0);
        // The same call goes through once the flag is off, so the flag alone had held the first
        // one back.
        system.SetCreating3DBoard(false);
        kernel.PrintGame(nullptr);
        EXPECT_EQ(views, 1);
    }
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

// A question dialog that has ended with the results 3 and 4.
class EndedQuestion : public CTrainingInput {
public:
    void AnswerMove(const Move&) override {}
    void GetResults(std::int32_t& first, std::int32_t& second) const override {
        first = 3;
        second = 4;
    }
    void SetBoardOrientation(bool) override {}
};

TEST_F(KernelSavingTest, EndedQuestionsAddTheirResultsToTheOpenDatabasesTotals) {
    const std::string path = MakeDatabase("Training.rzh", 1);
    Database* open = GetDBManager()->OpenDatabase(SString(path.c_str()));
    ASSERT_NE(open, nullptr);
    // A reference into the database that the manager holds open: the totals are read from the live
    // object, so this must not be used after CloseDatabase.
    RZFileDatabase& database = *open->AsFileDatabase();
    // Each question started gets a dialog of its own that has already ended, so
    // EndTrainingQuestion can follow at once and collect 3 and 4.
    kernel.GetTraining().createDialog = [](Kernel&, RzgDatabase*, TrainingItem&, bool, int, int) {
        return std::make_unique<EndedQuestion>();
    };
    MoveInputItem question;
    // Without a database path the results go nowhere.
    kernel.StartTrainingQuestion(question);
    ASSERT_TRUE(kernel.EndTrainingQuestion());
    // The database is open, but the kernel has no path that leads to it, so its total stays 0.
    EXPECT_EQ(database.trainingTotals[0], 0);

    // Loading gives the kernel the database's path, which is the link the results need to reach
    // the open database.
    ASSERT_TRUE(kernel.LoadGameFromDatabase(database, 1));
    for (int round = 1; round <= 2; ++round) {
        kernel.StartTrainingQuestion(question);
        ASSERT_TRUE(kernel.EndTrainingQuestion());
        // The results add up instead of replacing each other: 3 and 4 after the first round, 6 and
        // 8 after the second.
        EXPECT_EQ(database.trainingTotals[0], 3 * round);
        EXPECT_EQ(database.trainingTotals[1], 4 * round);
    }
    // The totals stop at the limits of their 32 bits.
    database.trainingTotals[0] = std::numeric_limits<std::int32_t>::max() - 1;
    // The first total is one below the maximum, so adding 3 would pass it by 2 and is held at the
    // maximum. The second goes from 8 to 4, since a negative result is subtracted as usual.
    database.AddTrainingResults(3, -4);
    EXPECT_EQ(database.trainingTotals[0], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(database.trainingTotals[1], 4);
    GetDBManager()->CloseDatabase(open);
}

} // namespace
