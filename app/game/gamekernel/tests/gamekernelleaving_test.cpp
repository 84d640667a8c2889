// Leaving a changed game in a full game window: a game from a database that was changed, or a
// new game with moves, asks "The game has been changed. Save the changes?" before it is
// replaced or the window closes; Yes writes it back where it came from, No drops the changes,
// Cancel keeps them and stops the command. An unchanged game, an empty new one and a game just
// saved go without a question.
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using GameDocument::GameKernel;

// The stored game: the Spanish opening, and the move a user enters after it.
constexpr const char* kStoredMoves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"};
constexpr int kStoredPlies = 6;
constexpr const char* kNextMove = "b5a4";

class LeavingGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        SetDBManager(std::make_unique<DBManager>());
    }
    void TearDown() override {
        SetDBManager(nullptr);
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // Stores a game in a native database of the scratch folder and loads it into the kernel:
    // a game from a database, unchanged.
    void LoadStoredGame() {
        {
            GameKernel maker{new RZGame, true, &link};
            for (const char* move : kStoredMoves)
                maker.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
            RZGame game = maker.GetGame();
            RzgDatabase database(SString(path.c_str()), true, false);
            ASSERT_EQ(database.AppendGame(&game), 0);
        }
        RzgDatabase database(SString(path.c_str()), false, false);
        ASSERT_TRUE(kernel.LoadGameFromDatabase(database, 1));
        ASSERT_FALSE(kernel.IsModified());
    }
    // The plies of the stored game 1 as the database holds it now.
    int StoredPlies() {
        RzgDatabase database(SString(path.c_str()), false, false);
        RZGame game;
        EXPECT_EQ(database.LoadGame(1, &game, 0), 0);
        return static_cast<int>(game.body.mainLine.count);
    }
    // Enters the move at the end of the game.
    void EnterMove(const char* move) {
        kernel.GotoEnd();
        kernel.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
        ASSERT_TRUE(kernel.IsModified());
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const plat::RecordedMessageBox& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }
    static std::string Message(int id) { return GetPlainMessageText(id).GetStr(); }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    ScratchDir dir;
    std::string path = dir.Path("Games.rzh");
    GameKernelWinLink link;
    GameKernel kernel{new RZGame, true, &link};
};

struct Answer {
    const char* name;
    int button;
    bool goesOn;     // the command that asked goes on
    int storedPlies; // the plies of the stored game afterwards
};

const Answer kAnswers[] = {
    {"Yes", plat::IDYES, true, kStoredPlies + 1},
    {"No", plat::IDNO, true, kStoredPlies},
    {"Cancel", plat::IDCANCEL, false, kStoredPlies},
};

class LeavingChangedGameTest : public LeavingGameTest,
                               public ::testing::WithParamInterface<Answer> {};

TEST_P(LeavingChangedGameTest, AsksAndDoesWhatTheAnswerSays) {
    const Answer& answer = GetParam();
    LoadStoredGame();
    EnterMove(kNextMove);
    ui.ScriptAnswers({answer.button});

    EXPECT_EQ(kernel.CanDiscardGame(), answer.goesOn);

    ASSERT_EQ(Shown(), std::vector<std::string>{Message(GameKernel::kSaveChangesMessage)});
    EXPECT_EQ(ui.boxes[0].type & 0xF, static_cast<plat::UINT>(plat::MB_YESNOCANCEL));
    EXPECT_EQ(StoredPlies(), answer.storedPlies) << "only Yes writes the game back";
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), kStoredPlies + 1);
    EXPECT_EQ(kernel.IsModified(), answer.button != plat::IDYES)
        << "a saved game is unchanged again";
}

INSTANTIATE_TEST_SUITE_P(Answers, LeavingChangedGameTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// A new game with moves entered asks before New Game replaces it: Cancel keeps the moves, No
// starts the new game.
TEST_F(LeavingGameTest, NewGameAfterMovesAsksFirst) {
    EnterMove("e2e4");
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(kernel.NewGameAskVariant(false));
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 1) << "Cancel keeps the game";

    ui.ScriptAnswers({plat::IDNO});
    EXPECT_TRUE(kernel.NewGameAskVariant(false));
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 0) << "No starts the new game";
    EXPECT_EQ(ui.boxes.size(), 2u);
}

// A changed game without moves asks only when it came from a database: a new game's changed
// header is nothing to keep, a stored game whose moves were all deleted is.
TEST_F(LeavingGameTest, AChangedGameWithoutMovesAsksOnlyWhenItCameFromADatabase) {
    kernel.SetModified(true);
    EXPECT_TRUE(kernel.CanDiscardGame()) << "the new game";
    EXPECT_TRUE(ui.boxes.empty());

    LoadStoredGame();
    kernel.GotoStart();
    kernel.DeleteRemainingMoves();
    ASSERT_EQ(kernel.GetCursor().GetLineLength(), 0);
    kernel.SetModified(true);
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(kernel.CanDiscardGame()) << "the stored game cut to no moves";
    EXPECT_EQ(Shown(), std::vector<std::string>{Message(GameKernel::kSaveChangesMessage)});
}

// No question: an unchanged game from a database however far it was replayed, a new game
// without moves, and a game just saved.
TEST_F(LeavingGameTest, NothingIsAskedWhereNothingWouldBeLost) {
    EXPECT_TRUE(kernel.CanDiscardGame()) << "the empty new game";
    LoadStoredGame();
    kernel.GotoEnd();
    kernel.GotoStart();
    EXPECT_TRUE(kernel.CanDiscardGame()) << "the replayed game";
    EnterMove(kNextMove);
    ASSERT_TRUE(kernel.SaveGame(false));
    EXPECT_TRUE(kernel.CanDiscardGame()) << "the saved game";
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(StoredPlies(), kStoredPlies + 1);
}

} // namespace
