// What the game commands do to a real kernel with real games, family by family: navigation,
// variations and annotations, clipboard and saving; and how the commands that call the game
// window's own operations follow the window's answers.
#include "app/chess/gamecursor.h"
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/commands/navigationcommands.h"
#include "app/gamewindow/commands/panecommands.h"
#include "app/gamewindow/commands/savingcommands.h"
#include "app/gamewindow/commands/tests/gamecommandstesthelpers.h"
#include "app/gamewindow/commands/variationcommands.h"
#include "platform/system/uiservice.h"

#include <functional>
#include <ostream>

namespace {

using namespace GameDocument;

// The annotated game of the fixtures, which has variations.
const char* const kAnnotatedGame = "scid_gtest_gameUTF8.pgn";

// A clipboard kept in memory.
class MemoryClipboard : public GameClipboard {
public:
    // Empties both stores, the formats and the text, so content from an earlier copy cannot enable
    // a paste afterwards.
    void Clear() override {
        data.clear();
        text = SString();
    }
    // Bytes are filed under the format's name. Copying the same format again replaces its bytes,
    // while other formats and the text stay as they were.
    void CopyData(const std::vector<std::uint8_t>& bytes, const char* format) override {
        data[format] = bytes;
    }
    void CopyString(const SString& copied) override { text = copied; }
    // A format that was not copied has length 0, the same answer as a format stored with no bytes.
    // The lookup uses find, because operator[] would add an empty entry just by asking.
    std::size_t GetDataLen(const char* format) override {
        const auto found = data.find(format);
        return found == data.end() ? 0 : found->second.size();
    }
    // Hands out a copy of the bytes and keeps its own, so the same content can be pasted more than
    // once. An absent format gives an empty vector.
    std::vector<std::uint8_t> PasteData(const char* format) override {
        const auto found = data.find(format);
        return found == data.end() ? std::vector<std::uint8_t>() : found->second;
    }
    SString PasteString() override { return text; }
    void CopyBoardPicture(BoardView&) override {}

    // The key is a std::string, so formats are matched by their characters and not by the pointer
    // passed in. The paste cases below write here directly, without going through CopyData.
    std::map<std::string, std::vector<std::uint8_t>> data;
    SString text;
};

// Runs the commands with a recording UI service in place of the installed one, so a message a
// command shows ends up in ui.boxes, where the test can read it.
class CommandBehaviourTest : public GameCommandsTest {
protected:
    void SetUp() override {
        GameCommandsTest::SetUp();
        // The service is installed after the base fixture is set up and put back before the base
        // is torn down, so the two steps nest. The returned pointer is kept for TearDown.
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // Must happen before the fixture is destroyed: ui is a member, and the installed service
        // would otherwise point to an object that no longer exists.
        plat::SetUiService(previousUi);
        GameCommandsTest::TearDown();
    }
    // Loads the annotated game and enters the first variation one move deep.
    GameDocument::MiniGameKernel& EnterFirstVariation() {
        // Searches plies 0 to 199 for the first place where EnterVariation(0) answers 0, which
        // here means the variation was entered. One step forward then puts the cursor behind the
        // variation's first move. Without any variation it records a failure but still returns the
        // kernel, so a caller that depends on being inside one has to assert the depth itself.
        frame->SetGame(GameFromFixture(kAnnotatedGame));
        GameDocument::MiniGameKernel& kernel = *Kernel();
        for (int ply = 0; ply < 200; ++ply) {
            kernel.GotoMove(ply);
            if (kernel.GetCursor().EnterVariation(0) == 0) {
                kernel.GetCursor().Forward();
                return kernel;
            }
        }
        ADD_FAILURE() << kAnnotatedGame << " has no variation";
        return kernel;
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

// --- navigation ---

// Which of the five navigation commands are enabled at one place of the game.
struct NavigationCase {
    // Becomes the last part of the test's name, so it must be unique among the rows and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* place;
    // Moves the kernel from where loading left it. The Start row does nothing here and expects no
    // way back, so it also checks that a loaded game stands at its beginning.
    std::function<void(GameDocument::MiniGameKernel&)> go;
    bool back;    // MoveBeginCmd, MoveBackCmd, EditUndoMoveCmd
    bool forward; // MoveEndCmd, MoveExecCmd
};

// GoogleTest finds this by argument-dependent lookup and prints the place in its messages; without
// it the row would appear as raw bytes.
void PrintTo(const NavigationCase& row, std::ostream* out) {
    *out << row.place;
}

class NavigationEnabling : public CommandBehaviourTest,
                           public ::testing::WithParamInterface<NavigationCase> {};

// The commands are created after the kernel has moved, and their answers must come from its
// current place. At ply 10 both groups are enabled; at the start the three backward commands are
// disabled, and at the end the two forward ones.
TEST_P(NavigationEnabling, BackAndForwardCommandsFollowThePlace) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    GetParam().go(kernel);
    EXPECT_EQ(MoveBeginCmd().IsEnabled(), GetParam().back);
    EXPECT_EQ(MoveBackCmd().IsEnabled(), GetParam().back);
    EXPECT_EQ(EditUndoMoveCmd().IsEnabled(), GetParam().back);
    EXPECT_EQ(MoveEndCmd().IsEnabled(), GetParam().forward);
    EXPECT_EQ(MoveExecCmd().IsEnabled(), GetParam().forward);
}

INSTANTIATE_TEST_SUITE_P(
    Places, NavigationEnabling,
    ::testing::Values(
        NavigationCase{"Start", [](GameDocument::MiniGameKernel&) {}, false, true},
        NavigationCase{"Middle", [](GameDocument::MiniGameKernel& k) { k.GotoMove(10); }, true,
                       true},
        NavigationCase{"End", [](GameDocument::MiniGameKernel& k) { k.GotoEnd(); }, true, false}),
    [](const ::testing::TestParamInfo<NavigationCase>& info) {
        return std::string(info.param.place);
    });

// Follows the ply through one chain of commands: 0, 1, end, end - 1, 0, end, 0. Every step starts
// where the one before it stopped, so their order matters.
TEST_F(CommandBehaviourTest, NavigationCommandsWalkTheGame) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    ASSERT_TRUE(MoveExecCmd().Run());
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    ASSERT_TRUE(MoveEndCmd().Run());
    const int end = kernel.GetCurrentPly();
    // Shows that the command crossed a game of real length. The later checks compare with this
    // value, and would say little if the end were just a move or two away.
    EXPECT_GT(end, 40);
    ASSERT_TRUE(MoveBackCmd().Run());
    EXPECT_EQ(kernel.GetCurrentPly(), end - 1);
    ASSERT_TRUE(MoveBeginCmd().Run());
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    // In the main line the line jumps go to the game's end and back to its start.
    ASSERT_TRUE(JumpToNextLineCmd().Run());
    EXPECT_EQ(kernel.GetCurrentPly(), end);
    ASSERT_TRUE(JumpToPrevLineCmd().Run());
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
}

// A null move counts as a ply, so the cursor goes from 4 to 5. The kernel then refuses another one
// directly after it.
TEST_F(CommandBehaviourTest, NullMoveIsEnteredWhereTheKernelAllowsOne) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    kernel.GotoMove(4);
    ASSERT_TRUE(kernel.CanEnterNullMove());
    ASSERT_TRUE(GameNullmoveCmd().Run());
    EXPECT_EQ(kernel.GetCurrentPly(), 5);
    EXPECT_FALSE(kernel.CanEnterNullMove()) << "no second null move in a row";
    // The refused run still answers true, so success here does not mean that a move was entered.
    // The unchanged ply is what shows the refusal.
    ASSERT_TRUE(GameNullmoveCmd().Run());
    EXPECT_EQ(kernel.GetCurrentPly(), 5);
}

// --- variations and annotations ---

TEST_F(CommandBehaviourTest, VariationCommandsNeedTheCursorInAVariation) {
    GameDocument::MiniGameKernel& kernel = EnterFirstVariation();
    // The helper reports a missing variation without stopping the test, so this assertion ends it
    // before the checks below could mislead.
    ASSERT_GT(kernel.GetCursor().GetDepth(), 0);
    EXPECT_TRUE(DeleteVariationCmd().IsEnabled());
    EXPECT_TRUE(PromoteVariationCmd().IsEnabled());
    EXPECT_TRUE(InsertVariationIntoGameCmd().IsEnabled());
    EXPECT_TRUE(ExchangeMovesCmd().IsEnabled());
    EXPECT_TRUE(EndVariationCmd().IsEnabled());
    // Leaving the variation brings the depth back to 0, and the same five commands that were
    // enabled a moment ago must now be disabled.
    ASSERT_TRUE(EndVariationCmd().Run());
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 0);
    EXPECT_FALSE(DeleteVariationCmd().IsEnabled());
    EXPECT_FALSE(PromoteVariationCmd().IsEnabled());
    EXPECT_FALSE(InsertVariationIntoGameCmd().IsEnabled());
    EXPECT_FALSE(ExchangeMovesCmd().IsEnabled());
    EXPECT_FALSE(EndVariationCmd().IsEnabled());
}

TEST_F(CommandBehaviourTest, DeletingAVariationCanBeUndone) {
    GameDocument::MiniGameKernel& kernel = EnterFirstVariation();
    // Walking into the variation must not count as an edit: the undo list is still empty. The undo
    // found further down therefore belongs to the deletion.
    EXPECT_FALSE(EditUndoCmd().IsEnabled());
    ASSERT_TRUE(DeleteVariationCmd().Run());
    EXPECT_EQ(kernel.GetCursor().GetDepth(), 0);
    EXPECT_TRUE(kernel.IsModified());
    ASSERT_TRUE(EditUndoCmd().IsEnabled());
    ASSERT_TRUE(EditUndoCmd().Run());
    // The deletion is one undo step, so a single undo uses up the list.
    EXPECT_FALSE(EditUndoCmd().IsEnabled());
}

// A variation edit refused in the main line shows its message and leaves the game unchanged.
struct RefusedEdit {
    const char* command;
    // A maker and not a finished command, because GoogleTest copies the rows and a unique_ptr
    // cannot be copied.
    std::function<std::unique_ptr<GameCommand>()> make;
    // Number of the message whose text must appear in the box.
    std::int32_t message;
};

void PrintTo(const RefusedEdit& row, std::ostream* out) {
    *out << row.command;
}

class RefusedVariationEdit : public CommandBehaviourTest,
                             public ::testing::WithParamInterface<RefusedEdit> {};

// A refusal is not a failed run: Run answers true and the user learns the reason from the message
// box. The game must come out unmodified and with nothing to undo, so a refused edit leaves no
// empty undo step behind.
TEST_P(RefusedVariationEdit, ShowsItsMessage) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    kernel.GotoMove(6);
    ASSERT_TRUE(GetParam().make()->Run());
    // Stops the test when no box was shown, since the next line reads the first element.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(GetMessageText(GetParam().message).GetStr()), std::string::npos)
        << ui.boxes[0].text;
    EXPECT_FALSE(kernel.IsModified());
    EXPECT_FALSE(kernel.CanUndo());
}

// Builds a row for one command type. The type is part of the lambda's code and not a capture, and
// the result is returned as a pointer to the common base so that all rows share one maker type.
template <class Command> RefusedEdit Refused(const char* name, std::int32_t message) {
    return {name, [] { return std::unique_ptr<GameCommand>(std::make_unique<Command>()); },
            message};
}

// Four edits with four different messages. A command that showed its neighbour's message would
// fail its row.
INSTANTIATE_TEST_SUITE_P(
    InTheMainLine, RefusedVariationEdit,
    ::testing::Values(Refused<DeleteVariationCmd>("DeleteVariation", 1476),
                      Refused<PromoteVariationCmd>("PromoteVariation", 1477),
                      Refused<InsertVariationIntoGameCmd>("InsertVariationIntoGame", 1478),
                      Refused<ExchangeMovesCmd>("ExchangeMoves", 1479)),
    [](const ::testing::TestParamInfo<RefusedEdit>& info) {
        return std::string(info.param.command);
    });

// A new line replaces the move just played, so the command steps back before it: from ply 5 to ply
// 4. At the start there is no such move and the command is disabled.
TEST_F(CommandBehaviourTest, StartingALineNeedsAMoveToStepBackFrom) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    EXPECT_FALSE(AnnoStartLineCmd().IsEnabled());
    kernel.GotoMove(5);
    ASSERT_TRUE(AnnoStartLineCmd().IsEnabled());
    ASSERT_TRUE(AnnoStartLineCmd().Run());
    EXPECT_EQ(kernel.GetCurrentPly(), 4);
}

// The expectations are relative to the state found at the start, so the test holds whichever way
// training is set. One command object is used throughout, which shows that its check mark follows
// the kernel and is not fixed at creation. The kernel's setting changes along with the state, and
// the game does not count as modified.
TEST_F(CommandBehaviourTest, TrainingTwiceRestoresTheStateAndItsCheckMark) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    const bool before = kernel.IsTrainingEnabled();
    EnableTrainingCmd command;
    EXPECT_EQ(command.IsChecked(), before);
    ASSERT_TRUE(command.Run());
    EXPECT_EQ(kernel.IsTrainingEnabled(), !before);
    EXPECT_EQ(command.IsChecked(), !before);
    EXPECT_EQ(kernel.settings.enableTraining, !before);
    ASSERT_TRUE(command.Run());
    EXPECT_EQ(kernel.IsTrainingEnabled(), before);
    EXPECT_EQ(kernel.settings.enableTraining, before);
    EXPECT_FALSE(kernel.IsModified());
}

// Cuts the game behind ply 10 and leaves the cursor there. Undo brings the moves back, which shows
// as a way forward again.
TEST_F(CommandBehaviourTest, DeletingTheRemainingMovesEndsTheGameHere) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    kernel.GotoMove(10);
    ASSERT_TRUE(DeleteRemainingMovesCmd().Run());
    EXPECT_FALSE(kernel.CanForward());
    EXPECT_EQ(kernel.GetCurrentPly(), 10);
    ASSERT_TRUE(EditUndoCmd().Run());
    EXPECT_TRUE(kernel.CanForward());
}

// --- clipboard and saving ---

// Which paste commands the clipboard's content enables.
struct ClipboardCase {
    const char* content;
    // Puts the content into a clipboard that starts empty.
    std::function<void(MemoryClipboard&)> fill;
    bool game;
    bool position;
};

void PrintTo(const ClipboardCase& row, std::ostream* out) {
    *out << row.content;
}

class PasteEnabling : public CommandBehaviourTest,
                      public ::testing::WithParamInterface<ClipboardCase> {};

// The clipboard is a local object and the kernel holds a plain pointer to it, so the pointer is
// cleared before the test ends and the object goes away.
TEST_P(PasteEnabling, FollowsTheClipboardsContent) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    MemoryClipboard clipboard;
    kernel.GetClipboardTransfer().clipboard = &clipboard;
    GetParam().fill(clipboard);
    EXPECT_EQ(EditPasteGameCmd().IsEnabled(), GetParam().game);
    EXPECT_EQ(EditPastePositionCmd().IsEnabled(), GetParam().position);
    kernel.GetClipboardTransfer().clipboard = nullptr;
}

// Plain text enables both commands, even the move text used here, which is no position. The
// dedicated formats enable one command each: the two game formats the game paste, the FEN format
// the position paste.
INSTANTIATE_TEST_SUITE_P(
    Contents, PasteEnabling,
    ::testing::Values(
        ClipboardCase{"Empty", [](MemoryClipboard&) {}, false, false},
        ClipboardCase{"Text", [](MemoryClipboard& c) { c.text = SString("1. e4 e5"); }, true, true},
        ClipboardCase{"NativeGame",
                      [](MemoryClipboard& c) {
                          c.data[GameClipboard::kNativeGame] = {1, 2, 3};
                      },
                      true, false},
        ClipboardCase{"PgnGame",
                      [](MemoryClipboard& c) {
                          c.data[GameClipboard::kPgnGame] = {'1', '.'};
                      },
                      true, false},
        ClipboardCase{"FenPosition",
                      [](MemoryClipboard& c) { c.data[GameClipboard::kFenPosition] = {'8'}; },
                      false, true}),
    [](const ::testing::TestParamInfo<ClipboardCase>& info) {
        return std::string(info.param.content);
    });

// Copies and pastes through the commands alone, first a position and then a game. Pasting the
// position from ply 8 gives a game at ply 0 with no moves, so the fixture game has to be loaded
// again before the second half.
TEST_F(CommandBehaviourTest, CopiedGameAndPositionPasteBack) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    MemoryClipboard clipboard;
    kernel.GetClipboardTransfer().clipboard = &clipboard;
    kernel.GotoMove(8);
    ASSERT_TRUE(EditCopyPositionCmd().Run());
    EXPECT_GT(clipboard.GetDataLen(GameClipboard::kFenPosition), 0u);
    ASSERT_TRUE(EditPastePositionCmd().Run());
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "a new game from the position";
    EXPECT_FALSE(kernel.CanForward());
    LoadFischerGame();
    ASSERT_TRUE(EditCopyGameCmd().Run());
    // Empties the board of moves first, so that the moves found after the paste can only have come
    // from the clipboard.
    kernel.NewGame();
    EXPECT_FALSE(kernel.CanForward());
    ASSERT_TRUE(EditPasteGameCmd().Run());
    kernel.GotoEnd();
    EXPECT_GT(kernel.GetCurrentPly(), 40) << "the game came back";
    kernel.GetClipboardTransfer().clipboard = nullptr;
}

// Saving stays possible while replacing is not, and without a database the save command's
// description is simply its menu text.
TEST_F(CommandBehaviourTest, AGameWithoutDatabaseCannotBeReplaced) {
    LoadFischerGame();
    EXPECT_FALSE(ReplaceGameCmd().IsEnabled());
    EXPECT_TRUE(SaveGameCmd().IsEnabled());
    EXPECT_EQ(SaveGameCmd().GetDescription(), SaveGameCmd().GetText());
}

// --- the window's own operations ---

TEST_F(CommandBehaviourTest, EngineCommandsFollowTheWindowsEngines) {
    RecordingGameWin& window = Window();
    // Six panes open: no further pane.
    window.answers["CanAddEnginePane"] = false;
    EXPECT_FALSE(AddKibitzerCmd().IsEnabled());
    window.answers["CanAddEnginePane"] = true;
    EXPECT_TRUE(AddKibitzerCmd().IsEnabled());
    // Without a main engine the line count stays and the command still succeeds.
    EXPECT_TRUE(IncreaseNLinesCmd().Run());
    EXPECT_FALSE(window.Called("ChangeMainEngineLines"));
    EXPECT_FALSE(IncreaseNLinesCmd().IsEnabled());
    // An unlocked pane does not move the game.
    window.answers["HasMainEngine"] = true;
    // Enabled and successful are separate questions: the main engine is enough to enable the
    // command, while the run answers what the window reports, and here it reports no locked
    // position.
    EXPECT_TRUE(GotoLockCmd().IsEnabled());
    EXPECT_FALSE(GotoLockCmd().Run());
    // No best move: nothing to paste.
    EXPECT_FALSE(PasteEngineMoveCmd().IsEnabled());
    EXPECT_FALSE(PasteEngineVariationsCmd().IsEnabled());
    // A read-only book takes no tournament marks.
    EXPECT_FALSE(MakeTournamentMoveCmd().IsEnabled());
    // Run checks the book itself and does not rely on having been disabled: it fails before the
    // window's operation is reached.
    EXPECT_FALSE(MakeTournamentMoveCmd().Run());
    EXPECT_FALSE(window.Called("ToggleTournamentMove"));
}

TEST_F(CommandBehaviourTest, NotationTabCommandsHandTheirNumberToTheSelectedTab) {
    // The window records the number it was asked to pass on. The two commands use neighbouring
    // numbers, 631 and 632, so a mix-up shows at once.
    ASSERT_TRUE(NotaChooseFontCmd().Run());
    EXPECT_EQ(Window().sentCommand, 631);
    ASSERT_TRUE(NotaCloseWindowCmd().Run());
    EXPECT_EQ(Window().sentCommand, 632);
    EXPECT_FALSE(NotaShowPosTutorCmd().IsEnabled()) << "the kernel shows no notation";
}

TEST_F(CommandBehaviourTest, DocumentCommandsAskTheWindowForTheirKindAndAnswerItsAnswer) {
    RecordingGameWin& window = Window();
    // No answer was set for this call, so it fails, yet it is recorded. The kind is part of the
    // recorded name, which is how the test tells an RTF request from an HTML one.
    EXPECT_FALSE(SaveGameRtfCmd().Run()) << "nothing written: the command failed";
    EXPECT_TRUE(window.Called("SaveGameDocument(Rtf)"));
    EXPECT_FALSE(window.Called("SaveGameDocument(Html)"));
    window.answers["SaveGameDocument(Html)"] = true;
    EXPECT_TRUE(SaveGameHtmlCmd().Run());
    EXPECT_TRUE(window.Called("SaveGameDocument(Html)"));
}

TEST_F(CommandBehaviourTest, WindowCommandsNeedAWindowThatOffersThem) {
    // A game window without the extra operations. Making it the active frame directs the commands
    // to it, and those that need such an operation must fail without doing anything.
    CGameFrameWnd plain;
    manager->FrameActivated(&plain);
    EXPECT_FALSE(GameNewCmd().Run());
    EXPECT_FALSE(LayoutStandardCmd().Run());
    EXPECT_FALSE(AddKibitzerCmd().Run());
    EXPECT_FALSE(SaveGameRtfCmd().Run());
    // The kernel's commands run in any game window.
    plain.SetGame(GameFromFixture("pgn-extract_test_fischer.pgn"));
    EXPECT_TRUE(MoveEndCmd().Run());
    EXPECT_FALSE(plain.GetKernel()->CanForward());
    // The frame is a local object, so the manager has to let go of it before it is destroyed.
    manager->ForgetActiveFrame(&plain);
}

} // namespace
