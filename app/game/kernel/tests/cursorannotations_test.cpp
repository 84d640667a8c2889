// The annotation edits behind a game cursor, the annotation input tools and the kernel's
// annotation commands built on them.
#include "app/game/kernel/cursorannotations.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzannotator.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/core/data/boardmarks.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/game/kernel/inputannotools.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "common/testing/testfolders.h"
#include "platform/system/filesystem.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace {

// Gives each test an empty game with a cursor on it, plus a message manager and a recording UI
// service that are installed globally. Tests script the user's answers on the UI service and
// compare comments with texts from the message manager.
class CursorAnnotationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument makes setenv replace a value that the environment already holds, so
        // the tests read the source tree's resources.
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // The globals must let go of the fixture's members here, because those members are
        // destroyed right after TearDown and the pointers would dangle.
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // Plays at the cursor and leaves it after the last move. A failed ASSERT inside a helper ends
    // just the helper, so the calling test runs on with a shorter line.
    void Play(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            ASSERT_EQ(cursor.AddMove(MoveOf(move), GameCursor::kModeOverwrite), 0);
    }
    // Reads the stored pointer directly and gives null for a move without annotations.
    // GetAnnotations() would create the block, which would spoil a check that none exists.
    MoveAnnoBlock* Block(int ply) { return cursor.GetMove(ply).annotations; }
    // A missing block and an empty text both come back as "", so a test that must tell them apart
    // has to look at Block() as well.
    std::string After(int ply) { return Block(ply) ? Block(ply)->GetText(7).GetStr() : ""; }
    std::string GameComment() { return game.body.GetGameAnnotations().GetText(7).GetStr(); }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    // Must stay declared before the cursor, which is built from its address and destroyed first.
    RZGame game;
    GameCursor cursor{&game};
};

TEST_F(CursorAnnotationsTest, StoringNoMarksRemovesThemAndAnEmptyBlock) {
    Play({"e2e4", "e7e5"});
    SquareMap squares;
    squares.SetAt(12, 3);
    ArrowList arrows;
    arrows.Add(BoardArrow{1, 12, 28});
    // The marks go to the move the cursor stands after. Two moves were played and indices count
    // from 0, so that is index 1.
    StoreMarks(cursor, squares, arrows);
    ASSERT_NE(Block(1), nullptr);
    EXPECT_TRUE(Block(1)->HasColoredSquares());
    EXPECT_TRUE(Block(1)->HasArrows());

    // Two empty collections mean removal. The marks were the block's sole content, so the block
    // goes too and the pointer is null again.
    StoreMarks(cursor, SquareMap(), ArrowList());
    EXPECT_EQ(Block(1), nullptr);
}

// Coloured squares alone or arrows alone are kept as much as both together; only neither
// removes the marks.
TEST_F(CursorAnnotationsTest, SquaresAloneOrArrowsAloneAreStored) {
    struct Case {
        const char* name;
        bool squares, arrows;
    };
    const Case cases[] = {
        {"squares and arrows", true, true},
        {"squares only", true, false},
        {"arrows only", false, true},
    };
    for (const Case& c : cases) {
        // A new game per case keeps the marks of an earlier case from making a later one pass.
        RZGame fresh;
        GameCursor marked{&fresh};
        ASSERT_EQ(marked.AddMove(MoveOf("e2e4"), GameCursor::kModeOverwrite), 0);
        SquareMap squares;
        if (c.squares)
            squares.SetAt(12, 3);
        ArrowList arrows;
        if (c.arrows)
            arrows.Add(BoardArrow{1, 12, 28});
        StoreMarks(marked, squares, arrows);
        const MoveAnnoBlock* block = marked.GetMove(0).annotations;
        // Fatal, because the checks below dereference the block.
        ASSERT_NE(block, nullptr) << c.name;
        EXPECT_EQ(block->HasColoredSquares(), c.squares) << c.name;
        EXPECT_EQ(block->HasArrows(), c.arrows) << c.name;
    }
}

TEST_F(CursorAnnotationsTest, ReadingArrowsOnlyLeavesTheSquareMap) {
    Play({"e2e4"});
    ArrowList stored;
    stored.Add(BoardArrow{2, 1, 2});
    cursor.GetMove(0).GetAnnotations()->SetArrows(stored.GetText());
    SquareMap squares;
    // A value set beforehand shows whether the read touches the map: the move has arrows but no
    // coloured squares, and square 40 must keep its 5. A caller that reuses a map for several
    // moves therefore has to clear it itself.
    squares.SetAt(40, 5);
    ArrowList arrows;
    ReadMarks(cursor, squares, arrows);
    EXPECT_EQ(arrows.GetCount(), 1);
    EXPECT_EQ(squares.At(40), 5);
}

TEST_F(CursorAnnotationsTest, DiagramMarkTwiceLeavesTheCommentAsItWas) {
    Play({"e2e4"});
    cursor.GetMove(0).GetAnnotations()->SetText(SString("strong"), 0, 7);
    ToggleDiagramMark(cursor);
    const std::string marked = After(0);
    // rfind with position 0 can match at the start alone, so this is a "starts with" test: the
    // mark is message 92, a space, the diagram character and a space, placed before the old
    // comment.
    EXPECT_EQ(marked.rfind(std::string(GetMessageText(92).GetStr()) + " \x9e strong", 0), 0u)
        << marked;
    ToggleDiagramMark(cursor);
    EXPECT_EQ(After(0), "strong");
}

// A comment that holds diagram characters of its own (the current one and the older one) loses
// just those characters when the diagram is switched off.
TEST_F(CursorAnnotationsTest, DiagramCharactersInACommentAreTakenOutAlone) {
    Play({"e2e4"});
    cursor.GetMove(0).GetAnnotations()->SetText(SString("strong\x9e move\x04 here"), 0, 7);
    // The toggle takes a comment that already holds diagram characters as marked, so this first
    // call switches off. Just the two characters go and the spaces after them stay, which gives
    // "strong move here".
    ToggleDiagramMark(cursor);
    EXPECT_EQ(After(0), "strong move here");
}

TEST_F(CursorAnnotationsTest, Chess960StartZeroIsNamedNineHundredSixty) {
    game.body.ResetToVariant(Variant::kChess960);
    // The cast to a reference throws when the variant's position is of another type, so the test
    // fails there instead of going on with a null pointer.
    dynamic_cast<ChessPosition&>(*game.body.setup.position).SetChess960Number(0);
    // The start position was changed behind the cursor's back, so the cursor is set to it anew
    // before the comment is made.
    cursor.ResetToStart();
    AddVariantComment(cursor);
    // With no move played, the variant comment lands in the game's own text. Start number 0 must
    // be written as 960 there.
    const std::string comment = GameComment();
    EXPECT_NE(comment.find(std::string("-") + GetMessageText(310).GetStr() + " 960"),
              std::string::npos)
        << comment;
}

TEST_F(CursorAnnotationsTest, DeletingPreviousMovesKeepsTheCursorAfterTheSameMove) {
    Play({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"});
    cursor.GotoPly(1);
    DeletePreviousMoves(cursor); // ply 1: nothing
    EXPECT_EQ(cursor.GetLineLength(), 6);

    // The cursor stands after f1b5. The four moves before it go, so 6 - 4 = 2 stay and f1b5
    // becomes index 0. Four plies are two full moves, which lifts the start move number from 1 to
    // 3.
    cursor.GotoPly(5);
    DeletePreviousMoves(cursor);
    EXPECT_EQ(cursor.GetLineLength(), 2); // the former fifth and sixth moves
    EXPECT_EQ(cursor.GetPly(), 1);        // after the former fifth move
    EXPECT_EQ(game.body.setup.startMoveNumber, 3);
    EXPECT_EQ(cursor.GetMove(0).to, MoveOf("f1b5").to);
}

TEST_F(CursorAnnotationsTest, TrimmingALoneMoveRemovesIt) {
    Play({"d2d4"});
    // The cursor stands after d2d4, yet the trim takes this move too when it is the whole line,
    // and leaves the game empty.
    TrimRemainingMoves(cursor);
    EXPECT_EQ(cursor.GetLineLength(), 0);
}

TEST_F(CursorAnnotationsTest, CommentOffsetsAreClampedToTheLine) {
    // No move exists to clamp to, so the comment becomes the game's text.
    SetMoveComment(cursor, SString("empty game"), -1);
    EXPECT_EQ(GameComment(), "empty game");
    Play({"e2e4", "e7e5"});
    cursor.GotoStart();
    // The index is the cursor's ply plus the offset. Here that is 0 - 1 = -1, which is raised to
    // 0, the first move.
    SetMoveComment(cursor, SString("first"), -1);
    EXPECT_EQ(After(0), "first");
    // 0 - 5 is raised to 0 as well. The move already has a text, and the new one is joined to it
    // with a space instead of replacing it.
    SetMoveComment(cursor, SString("again"), -5);
    EXPECT_EQ(After(0), "first again");
    // Index 7 lies beyond the two moves and is lowered to 1, the last one. The text goes into that
    // move's text before the move, which is kept apart from the text after it.
    AddCommentBefore(cursor, SString("before"), 7);
    EXPECT_EQ(std::string(Block(1)->GetPreText(7).GetStr()), "before");
}

TEST_F(CursorAnnotationsTest, OffsetOperationsDoNothingOnAnEmptyLine) {
    SetTimeStamp(cursor, 1500, 0);
    SetCriticalPosition(cursor, 3, 0);
    AddMoveInputItem(cursor, MoveOf("e2e4"), 0, 10, 10);
    // Looks at the member itself, since GetGameAnnotations() would create the block whose absence
    // is to be shown.
    EXPECT_EQ(game.body.gameAnnotations, nullptr);

    Play({"e2e4", "e7e5"});
    cursor.GotoStart();
    // These operations count from the cursor too: ply 0 plus offset 1 is the second move. Unlike
    // the comment functions, they do not clamp an offset outside the line but do nothing.
    SetTimeStamp(cursor, 1500, 1);
    std::int32_t stamp = 0;
    ASSERT_TRUE(GetTimeStamp(cursor.GetMove(1), stamp));
    EXPECT_EQ(stamp, 1500);
    // A time of 0 removes the stamp, so the getter answers false afterwards.
    SetTimeStamp(cursor, 0, 1);
    EXPECT_FALSE(GetTimeStamp(cursor.GetMove(1), stamp));

    AddMoveInputItem(cursor, MoveOf("e7e5"), 1, 10, 7);
    MoveInputItem* item = GetMoveInputItem(cursor.GetMove(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAnswerPoints(0), 7);
    AddMoveInputItem(cursor, MoveOf("d7d5"), 1, 3, 3); // never replaces a question
    EXPECT_EQ(GetMoveInputItem(cursor.GetMove(1)), item);
    AddMoveInputItem(cursor, MoveOf("d7d5"), 2, 3, 3); // outside the line
    // Offset 2 is one past the end of a two-move line. The first move must not have received the
    // question in its place.
    EXPECT_EQ(GetTrainingItem(cursor.GetMove(0)), nullptr);
    AddMoveInputItem(cursor, MoveOf("d7d5"), -1, 3, 3); // before the line
    // Either state passes: no block for the game, or a block without a question.
    EXPECT_FALSE(game.body.gameAnnotations != nullptr && game.body.gameAnnotations->HasTraining())
        << "a question before the first move";
}

// A question read from storage is held as its stored bytes; asked for, it becomes the question
// again, with its answer and points.
TEST_F(CursorAnnotationsTest, AStoredQuestionBecomesAQuestionWhenAskedFor) {
    Play({"e2e4", "e7e5"});
    cursor.GotoStart();
    AddMoveInputItem(cursor, MoveOf("e7e5"), 1, 10, 7);
    const auto* made = dynamic_cast<const TrainingItemHolder*>(Block(1)->GetTraining());
    ASSERT_NE(made, nullptr);
    // The question is written to bytes and put back as a stored object, the state it has after
    // loading from a database.
    std::vector<std::uint8_t> payload;
    made->Write(payload);
    // The block takes over the stored object and gives up the question it held, so the pointer to
    // the old holder must not be used from here on.
    Block(1)->SetTraining(std::make_unique<StoredAnnoObject>(payload));

    MoveInputItem* item = GetMoveInputItem(cursor.GetMove(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAnswerPoints(0), 7);
    EXPECT_EQ(item->maxPoints, 10);
    // The same pointer on the second request shows that the converted question replaced the stored
    // bytes in the block. Converting anew on each request would lose changes made to the item.
    EXPECT_EQ(GetMoveInputItem(cursor.GetMove(1)), item) << "converted once";
}

TEST_F(CursorAnnotationsTest, TextInputBeforeTheFirstMoveEditsTheGameText) {
    Play({"e2e4"});
    cursor.GotoStart();
    std::string title;
    int kindAsked = 0;
    // Plays the text dialog: it gets the title, the block to edit and the kind of text, and
    // answers true to keep the edit.
    InputAnnoTools tools(cursor, [&](const SString& t, MoveAnnoBlock& block, int kind, int) {
        title = t.GetStr();
        kindAsked = kind;
        block.SetText(SString("Opening"), 0, 7);
        return true;
    });
    // Before the first move there is no move to carry the text, so the tool turns to the game's
    // text. It then asks with the kind for a text after, under title message 481.
    ASSERT_TRUE(tools.EditTextAnnotation(InputAnnoTools::kTextBefore, 0));
    EXPECT_EQ(kindAsked, InputAnnoTools::kTextAfter);
    EXPECT_EQ(title, GetMessageText(481).GetStr());
    EXPECT_EQ(GameComment(), "Opening");
}

TEST_F(CursorAnnotationsTest, CancelledTextLeavesAMoveWithoutBlock) {
    Play({"e2e4"});
    // Writes into the block before it cancels, so the test shows that the edit is dropped and that
    // no empty block stays on the move.
    InputAnnoTools tools(cursor, [](const SString&, MoveAnnoBlock& block, int, int) {
        block.SetText(SString("discarded"), 0, 7);
        return false;
    });
    EXPECT_FALSE(tools.EditTextAnnotation(InputAnnoTools::kTextAfter, 0));
    EXPECT_EQ(Block(0), nullptr);
}

TEST_F(CursorAnnotationsTest, ChosenColourIsAddedToTheMove) {
    // Choosing a colour runs through the UI service, so the text callback can be null here.
    InputAnnoTools tools(cursor, nullptr);
    EXPECT_FALSE(tools.EditMoveColor()); // no moves
    Play({"e2e4"});
    // A named choice with a colour counts as chosen; an empty name, as used in the kernel test
    // below, counts as cancelled.
    ui.ScriptChoice("chosen", 0x0000FF);
    ASSERT_TRUE(tools.EditMoveColor());
    EXPECT_EQ(Block(0)->GetColor(), 0x0000FF);
}

TEST_F(CursorAnnotationsTest, KernelDiagramColourAndMarkCommands) {
    FeedBackManager feedback;
    GameKernelWinLink link;
    GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
    kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeAsk);
    kernel.ExecuteCommand(627);
    MoveNode& move = kernel.GetCursor().GetMove(0);
    EXPECT_NE(std::string(move.annotations->GetText(7).GetStr()).find('\x9e'), std::string::npos);

    ui.ScriptChoice("chosen", 0x00FF00);
    kernel.ExecuteCommand(626);
    EXPECT_EQ(move.annotations->GetColor(), 0x00FF00);
    // One snapshot stands after the move, the diagram mark and the colour. The cancelled choice
    // below must leave the count at 1, or undo would offer a step that changes nothing.
    EXPECT_EQ(kernel.GetUndoStore().GetCount(), 1);
    ui.ScriptChoice("", 0);
    kernel.ExecuteCommand(626); // cancelled: no snapshot kept
    EXPECT_EQ(kernel.GetUndoStore().GetCount(), 1);

    SquareMap squares;
    squares.SetAt(28, 2);
    kernel.OnMarkedSquaresChanged(squares);
    EXPECT_TRUE(move.annotations->HasColoredSquares());
    kernel.ExecuteCommand(40320); // no board bound: the marks stay
    EXPECT_TRUE(move.annotations->HasColoredSquares());

    kernel.GetGameHeader().annotator = RZAnnotator(SString("Someone"));
    // This command clears the annotator's name along with the annotations, so both are checked.
    kernel.ExecuteCommand(40047);
    EXPECT_EQ(kernel.GetGameHeader().annotator.GetDisplayName().Len(), 0u);
    EXPECT_EQ(kernel.GetCursor().GetMove(0).annotations, nullptr);
}

// Tests the pointer first, because a move whose last annotation was removed has no block.
bool HasPicture(const MoveNode& node) {
    return node.annotations != nullptr && node.annotations->HasPicture();
}

// Media files named by removed annotations stay on the disk: the removal comes first, so the
// file step finds nothing; and the file step itself spares a file another game names.
TEST_F(CursorAnnotationsTest, MediaFilesSharedWithAnotherGameSurvive) {
    ScratchDir dir;
    const std::string path = dir.Path("Media.rzh");
    std::string shared;
    std::string own;
    {
        // The inner scope closes the database before the calls below open it again by its path.
        RzgDatabase db(SString(path.c_str()), true, false);
        const std::filesystem::path pictures(
            plat::ToLinuxPath(db.pictureFolder.GetFull().GetStr()));
        std::filesystem::create_directories(pictures);
        DirEntry file;
        // The same entry serves both calls, so each path is copied into a string before the next
        // call can overwrite it.
        shared = plat::ToLinuxPath(
            GetMediaFilePath(&db, &file, SString("shared"), 17)->GetFull().GetStr());
        own =
            plat::ToLinuxPath(GetMediaFilePath(&db, &file, SString("own"), 17)->GetFull().GetStr());
        std::ofstream(shared) << "picture";
        std::ofstream(own) << "picture";
        // Game 1, the one edited below, names its own picture; game 2 names the shared one, so
        // the sparing must come from the other game, not from the edited game's stored copy.
        for (const char* name : {"own", "shared"}) {
            RZGame stored;
            GameCursor at(&stored);
            at.AddMove(MoveOf("e2e4"), GameCursor::kModeOverwrite);
            at.GetMove(0).GetAnnotations()->SetPicture(SString(name));
            ASSERT_EQ(db.AppendGame(&stored), 0);
        }
    }
    const DirEntry database{SString(path.c_str())};
    Play({"e2e4"});
    cursor.GetMove(0).GetAnnotations()->SetPicture(SString("shared"));
    // Ties the game in memory to stored game 1, so that the file step can leave out the game's own
    // stored copy when it looks for other games that name a file.
    game.header.gameNumber = 1;
    RemoveAnnotationsWithMedia(cursor, 0x4070000, database);
    EXPECT_FALSE(HasPicture(cursor.GetMove(0)));
    EXPECT_TRUE(std::filesystem::exists(shared));

    cursor.GetMove(0).GetAnnotations()->SetPicture(SString("shared"));
    // No file of this name was created, so the file step also meets a name with nothing behind it.
    cursor.GetMove(0).GetAnnotations()->SetAudio(SString("elsewhere"));
    DeleteMediaFiles(cursor, database); // game 2 names the picture too
    EXPECT_TRUE(std::filesystem::exists(shared));
    // The name leaves the move even though the file stays for game 2.
    EXPECT_FALSE(HasPicture(cursor.GetMove(0)));

    // Stored game 1 still names this picture, but it is the edited game itself and does not count
    // as another user, so the file is deleted.
    cursor.GetMove(0).GetAnnotations()->SetPicture(SString("own"));
    DeleteMediaFiles(cursor, database); // no other game names it
    EXPECT_FALSE(std::filesystem::exists(own));
    EXPECT_TRUE(std::filesystem::exists(shared));
}

} // namespace
