// Leaving a changed game: a game from a database that was changed (a move entered, a comment
// written), or a played game too short to be stored by itself, asks whether to save the changes
// before a new game replaces it or the window closes; Yes writes it back over its place, No
// drops it, Cancel keeps it and stops the command. A game that was only replayed or refreshed
// asks nothing.
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/db/database/rzgdatabase.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace playtest {
namespace {

using GameDocument::PlayGameKernel;

// The stored game's five plies: the Spanish opening.
constexpr const char* kStoredMoves = "e2e4 e7e5 g1f3 b8c6 f1b5";
constexpr int kStoredPlies = 5;

// A change of the game a user makes.
struct Change {
    const char* name;
    std::function<void(PlayGameKernel&)> make;
    // Whether the stored game holds the change.
    std::function<bool(RZGame&)> stored;
};

// A command that replaces or closes the game: false when it was refused.
struct Command {
    const char* name;
    std::function<bool(PlayGameKernel&)> run;
    bool replacesGame; // a new game follows when the command goes on
};

struct Answer {
    const char* name;
    int button;
};

const Change kChanges[] = {
    {"AMoveEntered",
     [](PlayGameKernel& kernel) {
         kernel.GotoEnd();
         kernel.PlayMove(MoveOf("a7a6"), GameCursor::kModeOverwrite);
     },
     [](RZGame& game) { return game.body.mainLine.count == kStoredPlies + 1; }},
    {"ACommentWritten",
     [](PlayGameKernel& kernel) {
         kernel.GotoEnd();
         kernel.SetMoveComment(SString("The Spanish opening"));
     },
     [](RZGame& game) {
         const MoveNode& last = game.body.mainLine.nodes[kStoredPlies - 1];
         return last.annotations != nullptr && last.annotations->GetCount() > 0;
     }},
};

const Command kCommands[] = {
    {"NewGame", [](PlayGameKernel& kernel) { return kernel.NewGameAskVariant(false); }, true},
    // Closing the window, quitting, opening another file and starting an engine match all ask
    // the kernel whether the game may go.
    {"CloseOrReplace", [](PlayGameKernel& kernel) { return kernel.CanDiscardGame(); }, false},
};

const Answer kAnswers[] = {{"Yes", plat::IDYES}, {"No", plat::IDNO}, {"Cancel", plat::IDCANCEL}};

struct Case {
    const Change* change;
    const Command* command;
    const Answer* answer;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.command->name << " after " << c.change->name << ", answered " << c.answer->name;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Change& change : kChanges)
        for (const Command& command : kCommands)
            for (const Answer& answer : kAnswers)
                cases.push_back({&change, &command, &answer});
    return cases;
}

class DiscardTest : public PlayKernelTest {
protected:
    // Stores a game of five plies (the program stores it by itself) and loads it again from the
    // played-games database: a game from a database, unchanged.
    void LoadStoredGame() {
        kernel->SetView(&playView);
        playView.askAdjudication = [](int, int& chosen) {
            chosen = PlayGameKernel::kDraw;
            return true;
        };
        ASSERT_TRUE(UserPlays(kStoredMoves));
        kernel->ResetGame();
        RzgDatabase database(SString(manager->path.c_str()), false, false);
        ASSERT_EQ(database.GetGameCount(), 1);
        ASSERT_TRUE(kernel->LoadGameFromDatabase(database, 1));
        ASSERT_FALSE(kernel->IsModified()) << "a loaded game is unchanged";
    }
    // The stored game 1 as the database holds it now.
    RZGame StoredGame() {
        RzgDatabase database(SString(manager->path.c_str()), false, false);
        RZGame game;
        EXPECT_EQ(database.LoadGame(1, &game, 0), 0);
        return game;
    }
};

class DiscardChangedGameTest : public DiscardTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DiscardChangedGameTest, AsksAndDoesWhatTheAnswerSays) {
    const Case& c = GetParam();
    LoadStoredGame();
    c.change->make(*kernel);
    ASSERT_TRUE(kernel->IsModified());
    ASSERT_TRUE(ui.boxes.empty());

    ui.ScriptAnswers({c.answer->button});
    const bool goesOn = c.command->run(*kernel);

    ASSERT_EQ(Shown(), std::vector<std::string>{Message(PlayGameKernel::kSaveChangesMessage)});
    EXPECT_EQ(ui.boxes[0].type & 0xF, static_cast<plat::UINT>(plat::MB_YESNOCANCEL));
    RZGame stored = StoredGame();
    EXPECT_EQ(c.change->stored(stored), c.answer->button == plat::IDYES)
        << "only Yes writes the change over the stored game";
    if (c.answer->button == plat::IDCANCEL) {
        EXPECT_FALSE(goesOn);
        EXPECT_TRUE(kernel->IsModified()) << "the changed game stays";
        EXPECT_EQ(kernel->GetGameHeader().gameNumber, 1);
        return;
    }
    EXPECT_TRUE(goesOn);
    EXPECT_EQ(RzgDatabase(SString(manager->path.c_str()), false, false).GetGameCount(), 1)
        << "nothing goes into the played-games database";
    if (c.command->replacesGame)
        EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0) << "the new game follows";
}

INSTANTIATE_TEST_SUITE_P(ChangesCommandsAndAnswers, DiscardChangedGameTest,
                         ::testing::ValuesIn(AllCases()), [](const auto& info) {
                             const Case& c = info.param;
                             return std::string(c.change->name) + c.command->name + c.answer->name;
                         });

// Replaying, refreshing and switching the training display change nothing: no question comes,
// however often they run.
TEST_F(DiscardTest, AGameOnlyReplayedAndRefreshedIsLeftWithoutAQuestion) {
    LoadStoredGame();
    kernel->GotoEnd();
    kernel->Back();
    kernel->GotoStart();
    kernel->Forward();
    kernel->RefreshAll(true, true);
    kernel->RefreshAll(false, false);
    kernel->SetTrainingEnabled(!kernel->IsTrainingEnabled());
    EXPECT_FALSE(kernel->IsModified());
    EXPECT_TRUE(kernel->CanDiscardGame());
    EXPECT_TRUE(kernel->NewGameAskVariant(false));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(StoredGame().body.mainLine.count, kStoredPlies);
}

// Saved by Yes, the game is unchanged again: the next command asks nothing.
TEST_F(DiscardTest, AGameSavedByYesIsNotAskedAboutAgain) {
    LoadStoredGame();
    kernel->GotoEnd();
    kernel->PlayMove(MoveOf("a7a6"), GameCursor::kModeOverwrite);
    ui.ScriptAnswers({plat::IDYES});
    ASSERT_TRUE(kernel->CanDiscardGame());
    EXPECT_FALSE(kernel->IsModified());
    EXPECT_TRUE(kernel->NewGameAskVariant(false));
    EXPECT_EQ(ui.boxes.size(), 1u);
}

// A played game too short for the played-games database is not dropped unasked: Cancel keeps
// it, No lets the new game replace it, and nothing is stored.
TEST_F(DiscardTest, AShortPlayedGameAsksBeforeItGoes) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(kernel->NewGameAskVariant(false));
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2) << "Cancel keeps the game";

    ui.ScriptAnswers({plat::IDNO});
    EXPECT_TRUE(kernel->NewGameAskVariant(false));
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0) << "No lets the new game follow";
    const std::string question = Message(PlayGameKernel::kSaveChangesMessage);
    EXPECT_EQ(Shown(), (std::vector<std::string>{question, question}));
    EXPECT_FALSE(std::filesystem::exists(manager->path)) << "the game was stored";
}

// The question's text is the program's own.
TEST_F(DiscardTest, TheQuestionHasItsText) {
    EXPECT_EQ(Message(PlayGameKernel::kSaveChangesMessage),
              "The game has been changed. Save the changes?");
}

} // namespace
} // namespace playtest
