// The line trainer's dialogs and the coach's warning, driven as a user drives them: the
// training dialog's list, detailed switch, preview and options, the endgame form without the
// opening boxes, the opening coach's buttons and texts and the coach's warning with Escape, its
// hints and their texts, the take-back, its switch and a failure while it runs; the chosen name
// over the detailed switch and the preview's diagram size.
#include "app/playwindow/trainingdialogs/coachwarningdialog.h"
#include "app/playwindow/trainingdialogs/copeningcoachdia.h"
#include "app/playwindow/trainingdialogs/ctrainingdia.h"
#include "app/playwindow/trainingdialogs/currentgamestart.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/play/linetrainer.h"
#include "app/play/quarn/ccoachdia.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "app/playwindow/quarndialogs/themeblitzdialog.h"
#include "platform/controls/listboxcontrol.h"
// The hang watch over every test of the program: a dialog a fault keeps open (its command
// handler swallowing even the driver's cancel) ends the program within seconds.
#include "common/testing/hangwatch.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The trainer's side of a kernel: its game, the two databases and the dialogs under test.
class DialogHost : public LineTrainerHost {
public:
    // The cursor works on the game member, which is declared before it and is therefore
    // constructed first.
    DialogHost() : kernel(&game) {}
    GameCursor& GetKernelCursor() override { return kernel; }
    void StartNewGame() override { kernel.ClearGame(); }
    void TakeStartPosition(const SetupPosition& setup) override { kernel.SetupFromPosition(setup); }
    void PlayTreeMove(const MoveNode& move) override {
        kernel.AddMove(move, GameCursor::kModeOverwrite);
    }
    // There is no board here; the move's text is kept so that a test can compare what would have
    // been shown.
    void ShowMoveOnBoard(const MoveNode& move, int) override { shown = move.ToText().GetStr(); }
    // Lends the fixture's databases. The trainer may open and close them several times in one
    // test, so CloseTrainingDatabase leaves them open and the fixture's unique_ptrs keep the
    // ownership.
    Database* OpenTrainingDatabase(bool openings) override {
        return openings ? openingsDb : endgamesDb;
    }
    void CloseTrainingDatabase(Database*) override {}
    // This and the next two methods run the real dialogs. A trainer call that asks through them
    // blocks until the callback armed beforehand closes the dialog.
    bool AskTrainingEntry(LineTrainer& trainer) override { return RunTrainingDialog(trainer); }
    bool AskCurrentGameTraining(LineTrainer& trainer) override {
        return RunCurrentGameTrainingDialog(trainer);
    }
    // The whole answer is kept because CheckUserMove hands the test just a bool.
    OpeningCoachAnswer AskOpeningCoach(LineTrainer& trainer) override {
        answer = RunOpeningCoach(trainer);
        return answer;
    }
    void ReportNoEntries() override {}
    // Each move is written as two squares: "e2e4" gives e2 from its front and, through substr(2),
    // e4 as the target. The moves are entered at the cursor in overwrite mode, without asking the
    // trainer about them.
    void Play(std::initializer_list<const char*> moves) {
        for (const std::string move : moves)
            kernel.AddMove(chesstest::Square(move), chesstest::Square(move.substr(2)), 0,
                           GameCursor::kModeOverwrite);
    }

    // The game must stay declared before the cursor that points to it, both for construction and
    // for destruction.
    RZGame game;
    GameCursor kernel;
    Database* openingsDb = nullptr;
    Database* endgamesDb = nullptr;
    OpeningCoachAnswer answer;
    std::string shown;
};

// An entry's name travels in the white player's field and its variation in the black player's.
// "Sicilian" with "Najdorf" is listed as "Sicilian/Najdorf" in the detailed list, while an empty
// variation leaves the bare name.
RZGame Named(const char* name, const char* variation, std::initializer_list<const char*> moves) {
    RZGame game = rzgtest::GameOfMoves(moves);
    game.header.whitePlayer = RZPlayer(SString(name), SString());
    game.header.blackPlayer = RZPlayer(SString(variation), SString());
    return game;
}

class TrainingDialogsTest : public QuarnDialogTest {
protected:
    // The openings hold three games under two names, so the plain list has two entries and the
    // detailed one three. Tests rely on these counts and on the indices that follow from them; a
    // game added here changes both.
    void SetUp() override {
        QuarnDialogTest::SetUp();
        openings = std::make_unique<RzgDatabase>(dir.SPath("Openings.rzh"), true, false);
        endgames = std::make_unique<RzgDatabase>(dir.SPath("Endgames.rzh"), true, false);
        for (RZGame game : {Named("Sicilian", "", {"e2e4", "c7c5"}),
                            Named("Sicilian", "Najdorf", {"e2e4", "c7c5", "g1f3", "d7d6"}),
                            Named("Queen's Gambit", "", {"d2d4", "d7d5", "c2c4"})})
            ASSERT_EQ(openings->AppendGame(&game), 0);
        // The endgame has no moves at all, just a set-up position: two kings and a white rook,
        // with White to move.
        RZGame endgame = Named("Rook ending", "", {});
        endgame.body.SetSetupPosition(
            SetupPosition(SString("8/8/8/8/8/2k5/8/K6R w - - 0 1"), kFenPieceLetters));
        ASSERT_EQ(endgames->AppendGame(&endgame), 0);
        // Bare pointers are lent to the host; the fixture goes on owning both databases.
        side.openingsDb = openings.get();
        side.endgamesDb = endgames.get();
    }
    // Reads the strings in the order the list box shows them, which is the order the indices given
    // to Choose count in.
    static std::vector<std::string> Lines(plat::HWND dialog) {
        std::vector<std::string> lines;
        const plat::HWND list = plat::GetDlgItem(dialog, CTrainingDia::kEntries);
        const int count = static_cast<int>(plat::SendMessage(list, plat::LB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            char text[256] = {};
            plat::SendMessage(list, plat::LB_GETTEXT, index, reinterpret_cast<plat::LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    // LB_GETCURSEL answers -1 when nothing is selected, so the range check turns that case into an
    // empty string.
    static std::string Selected(plat::HWND dialog) {
        const int index = static_cast<int>(plat::SendMessage(
            plat::GetDlgItem(dialog, CTrainingDia::kEntries), plat::LB_GETCURSEL, 0, 0));
        const std::vector<std::string> lines = Lines(dialog);
        return index >= 0 && index < static_cast<int>(lines.size()) ? lines[index] : "";
    }
    // LB_SETCURSEL changes the selection without notifying the parent. The LBN_SELCHANGE command
    // is therefore sent by hand, as a user's click would cause it; without it the dialog would not
    // learn of the choice.
    static void Choose(plat::HWND dialog, int index) {
        plat::SendMessage(plat::GetDlgItem(dialog, CTrainingDia::kEntries), plat::LB_SETCURSEL,
                          index, 0);
        plat::SendMessage(dialog, plat::WM_COMMAND,
                          plat::MAKEWPARAM(CTrainingDia::kEntries, plat::LBN_SELCHANGE), 0);
    }

    // The order of the members matters. They are destroyed from the last to the first: the trainer
    // before the host it refers to, the host before the databases it borrows, and the databases
    // before the scratch folder that holds their files.
    ScratchDir dir;
    std::unique_ptr<RzgDatabase> openings;
    std::unique_ptr<RzgDatabase> endgames;
    DialogHost side;
    LineTrainer trainer{side};
};

TEST_F(TrainingDialogsTest, OpeningsListPreviewAndTheDetailedSwitchKeepsTheEntry) {
    // The callback is armed first and runs inside StartOpening below, which returns after the
    // click on OK. The trainer's own values are therefore checked after that call.
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Openings");
        // The Sicilian games were appended first, yet Queen's Gambit leads: the list is in
        // alphabetical order and names Sicilian once for its two games.
        EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"Queen's Gambit", "Sicilian"}));
        Choose(dialog, 1);
        EXPECT_NE(Text(dialog, CTrainingDia::kMoves).find("c5"), std::string::npos)
            << Text(dialog, CTrainingDia::kMoves);
        // The detailed list keeps an entry beginning with the chosen name.
        ClickCheck(dialog, CTrainingDia::kDetailed);
        // The three entries are Queen's Gambit, Sicilian and Sicilian/Najdorf. The rfind with
        // position 0 looks for "Sicilian" at the very start, so either Sicilian entry would
        // satisfy it.
        EXPECT_EQ(Lines(dialog).size(), 3u);
        EXPECT_EQ(Selected(dialog).rfind("Sicilian", 0), 0u) << Selected(dialog);
        // Index 2 is the Najdorf game, and d6 is a move that no other game here contains, so
        // finding it shows that the preview followed the selection.
        Choose(dialog, 2);
        EXPECT_EQ(Selected(dialog), "Sicilian/Najdorf");
        EXPECT_NE(Text(dialog, CTrainingDia::kMoves).find("d6"), std::string::npos);
        ClickCheck(dialog, CTrainingDia::kLearnMoveOrder);
        ScreenshotInside(dialog, CTrainingDia::kMoves, "training_dialog");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    trainer.StartOpening();
    EXPECT_EQ(trainer.GetKind(), LineTrainer::kOpening);
    EXPECT_TRUE(trainer.detailed);
    EXPECT_TRUE(trainer.learnMoveOrder);
    EXPECT_EQ(trainer.GetTitle(), "Sicilian/Najdorf");
}

// The trainer starts with a detailed entry that the short list does not contain. Switching to the
// short list must fall back from "Sicilian/Najdorf" to its name, "Sicilian".
TEST_F(TrainingDialogsTest, SwitchingDetailedOffSelectsTheNameAndCancelKeepsTheTrainerIdle) {
    trainer.detailed = true;
    trainer.SelectEntry(true, SString("Sicilian/Najdorf"));
    driver.Arm([](plat::HWND dialog) {
        EXPECT_TRUE(Checked(dialog, CTrainingDia::kDetailed));
        ClickCheck(dialog, CTrainingDia::kDetailed);
        EXPECT_EQ(Lines(dialog).size(), 2u);
        EXPECT_EQ(Selected(dialog), "Sicilian");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    trainer.StartOpening();
    EXPECT_EQ(trainer.GetKind(), LineTrainer::kNone);
    // The box was unticked in the dialog before Cancel, so a dialog that wrote its switch to the
    // trainer at the click would leave false here.
    EXPECT_TRUE(trainer.detailed) << "Cancel leaves the trainer as it was";
}

// The name the user chose stays chosen when the detailed switch changes the list, over the
// trainer's own detailed entry.
TEST_F(TrainingDialogsTest, TheChosenNameOutlastsTheDetailedSwitchOverTheTrainersEntry) {
    // The first opening reads the entries; the trainer then holds a detailed entry of its own.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    // This run is cancelled at once; it serves to have the entries read before SelectEntry below
    // picks one of them.
    trainer.StartOpening();
    trainer.detailed = true;
    trainer.SelectEntry(true, SString("Queen's Gambit"));
    std::vector<std::string> selections;
    // The selection is noted four times. It opens on the trainer's Queen's Gambit, and index 2
    // makes it Sicilian/Najdorf. Detailed off leaves Sicilian, and detailed on again stays at
    // Sicilian: the variation is not brought back, and the trainer's Queen's Gambit does not
    // return either.
    driver.Arm([&selections](plat::HWND dialog) {
        selections.push_back(Selected(dialog));
        Choose(dialog, 2);
        selections.push_back(Selected(dialog));
        ClickCheck(dialog, CTrainingDia::kDetailed);
        selections.push_back(Selected(dialog));
        ClickCheck(dialog, CTrainingDia::kDetailed);
        selections.push_back(Selected(dialog));
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    trainer.StartOpening();
    EXPECT_EQ(selections, (std::vector<std::string>{"Queen's Gambit", "Sicilian/Najdorf",
                                                    "Sicilian", "Sicilian"}));
}

// The preview's diagram control takes the size of the whole diagram picture.
TEST_F(TrainingDialogsTest, ThePreviewControlTakesTheDiagramsSize) {
    // A client rectangle starts at 0, 0, so right and bottom are the control's width and height.
    // It starts zeroed, so a callback that did not run would fail the checks for 200.
    plat::RECT placed{};
    driver.Arm([&placed](plat::HWND dialog) {
        plat::GetClientRect(plat::GetDlgItem(dialog, CTrainingDia::kDiagram), &placed);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    trainer.StartOpening();
    EXPECT_EQ(placed.right, 200);
    EXPECT_EQ(placed.bottom, 200);
}

TEST_F(TrainingDialogsTest, AnEndgameHidesTheOpeningBoxesAndTheMoves) {
    // The hidden controls are the ones that concern an opening's moves; the box for changing sides
    // stays visible, as it applies to an endgame too.
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Endgames");
        for (int id :
             {CTrainingDia::kLearnMoveOrder, CTrainingDia::kDetailed, CTrainingDia::kMoves})
            EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(dialog, id))) << id;
        EXPECT_TRUE(plat::IsWindowVisible(plat::GetDlgItem(dialog, CTrainingDia::kChangeSides)));
        // Nothing was chosen by hand: the dialog opens with its single entry already selected, so
        // OK can be clicked straight away.
        EXPECT_EQ(Selected(dialog), "Rook ending");
        ClickCheck(dialog, CTrainingDia::kChangeSides);
        ScreenshotInside(dialog, plat::IDCANCEL, "training_dialog_endgames");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    trainer.StartEndgame();
    EXPECT_EQ(trainer.GetKind(), LineTrainer::kEndgame);
    EXPECT_TRUE(trainer.changeSides);
    EXPECT_EQ(trainer.GetTitle(), "Rook ending");
}

TEST_F(TrainingDialogsTest, TheCurrentGameShowsInTheStartingPositionDialogAndStartsItsLine) {
    // Three half-moves are on the board before the training starts. They become the tree, which
    // gives the depth of 3 checked below, while the host's cursor is back at ply 0 for the new
    // game.
    side.Play({"e2e4", "c7c5", "g1f3"});
    driver.Arm([](plat::HWND dialog) {
        const std::string moves = Text(dialog, CThemeBlitzDia::kDescription);
        for (const char* move : {"e4", "c5", "f3"})
            EXPECT_NE(moves.find(move), std::string::npos) << moves;
        // Both switches start off in a fresh trainer, so one click each turns them on, and OK
        // carries them over to the trainer.
        ClickCheck(dialog, CThemeBlitzDia::kLearn);
        ClickCheck(dialog, CThemeBlitzDia::kSwitch);
        ScreenshotInside(dialog, plat::IDCANCEL, "training_dialog_current_game");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    trainer.StartFromCurrentGame();
    EXPECT_EQ(trainer.GetKind(), LineTrainer::kCurrentGame);
    EXPECT_TRUE(trainer.learnMoveOrder);
    EXPECT_TRUE(trainer.changeSides);
    EXPECT_EQ(trainer.GetDepth(), 3) << "the tree is the game up to its current position";
    EXPECT_EQ(side.kernel.GetPly(), 0) << "a new game started";

    // Here the click turns the learn switch off, as the first run left it on. Cancel must drop
    // that change, so the trainer still has it on afterwards.
    driver.Arm([](plat::HWND dialog) {
        ClickCheck(dialog, CThemeBlitzDia::kLearn);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    // Starting the training emptied the game, so a move is played again to give the second run a
    // line.
    side.Play({"e2e4"});
    trainer.StartFromCurrentGame();
    EXPECT_EQ(trainer.GetKind(), LineTrainer::kNone) << "Cancel starts nothing";
    EXPECT_TRUE(trainer.learnMoveOrder) << "Cancel keeps the trainer's choices";
}

TEST_F(TrainingDialogsTest, OpeningCoachShowsTheExpectedMoveAndReportsItsButtons) {
    // Index 0 is Queen's Gambit, whose line is d2d4, d7d5, c2c4. The trainer's two switches are
    // set before StartOpening, because the dialog takes its boxes from them and OK hands them
    // back.
    driver.Arm([](plat::HWND dialog) {
        Choose(dialog, 0);
        EXPECT_EQ(Selected(dialog), "Queen's Gambit");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    trainer.detailed = true;
    trainer.learnMoveOrder = true;
    trainer.StartOpening();
    ASSERT_EQ(trainer.GetKind(), LineTrainer::kOpening);
    ASSERT_TRUE(trainer.learnMoveOrder);

    // c2c4 does occur in this line, but as its third half-move. With the move order to be learned,
    // d2-d4 is expected first, so the coach speaks up.
    side.Play({"c2c4"});
    driver.Arm([](plat::HWND dialog) {
        EXPECT_TRUE(Checked(dialog, COpeningCoachDia::kTrainingEnabled));
        // Showing the move does not end the dialog: it remains open for the screenshot and for
        // Ignore, which closes it.
        ModalDialogDriver::Click(dialog, COpeningCoachDia::kShowMove);
        ScreenshotInside(dialog, COpeningCoachDia::kTakeBack, "opening_coach_dialog");
        ModalDialogDriver::Click(dialog, COpeningCoachDia::kIgnore);
    });
    // True means that the user's move stands and play continues, false that it is to be taken
    // back.
    EXPECT_TRUE(trainer.CheckUserMove()) << "Ignore goes on";
    EXPECT_TRUE(side.answer.byButton);
    EXPECT_EQ(side.shown, "d2-d4") << "the expected move was shown on the board";

    // No new move is played in between: the ignored c2c4 is still the last move, so the second
    // check asks about it again. This time the training is unticked before the take-back, and both
    // choices must arrive.
    driver.Arm([](plat::HWND dialog) {
        ClickCheck(dialog, COpeningCoachDia::kTrainingEnabled);
        ModalDialogDriver::Click(dialog, COpeningCoachDia::kTakeBack);
    });
    EXPECT_FALSE(trainer.CheckUserMove()) << "the move is taken back";
    EXPECT_EQ(trainer.GetKind(), LineTrainer::kNone) << "the training was switched off";
}

TEST_F(TrainingDialogsTest, CoachWarningEscapeGoesOnAndTheButtonsDoWhatTheySay) {
    CCoachDia record(true);
    int goneOn = 0;
    std::vector<bool> stored;
    CoachWarningActions actions;
    actions.hint = [](bool broad, const CoachWarningActions::ShowText&) {
        return SString(broad ? "The knight to f3." : "The knight.");
    };
    actions.goOn = [&goneOn] { ++goneOn; };
    actions.storeCoach = [&stored](bool on) { stored.push_back(on); };
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "The Coach Warns:");
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kBroadHint);
        ScreenshotInside(dialog, CoachWarningDialog::kCoachWatching, "coach_dialog");
        // IDCANCEL is the command a dialog receives for Escape. It must count as going on: the
        // action runs once, the take-back stays off and the warning still answers that it was
        // shown.
        plat::SendMessage(dialog, plat::WM_COMMAND, plat::IDCANCEL, 0);
    });
    EXPECT_TRUE(RunCoachWarning(record, SString("\"That was a mistake.\""), actions))
        << "Escape is \"I don't believe that\"";
    EXPECT_EQ(goneOn, 1);
    EXPECT_FALSE(record.takeBack);

    // The record is used a second time with its coach switch still on, so one click turns it off.
    // The take-back does not run the go-on action, which is why goneOn stays at 1.
    driver.Arm([](plat::HWND dialog) {
        ClickCheck(dialog, CoachWarningDialog::kCoachWatching);
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kTakeBack);
    });
    EXPECT_TRUE(RunCoachWarning(record, SString("\"That loses a piece.\""), actions));
    EXPECT_TRUE(record.takeBack);
    EXPECT_FALSE(record.coachOn);
    EXPECT_EQ(stored, std::vector<bool>{false}) << "the switch is stored at each click";
    EXPECT_EQ(goneOn, 1);
}

// The coach names the move that left the line, in short notation, and the line; shown, the
// expected move follows its heading. A training of the current game has no line to name.
TEST_F(TrainingDialogsTest, OpeningCoachNamesTheMoveAndTheLine) {
    // The fixed parts of the sentences are read from the program's messages, so the test checks
    // how they are put together with the move and the line rather than their wording.
    const std::string notInLine = GetMessageText(COpeningCoachDia::kMsgNotInLine).GetStr();
    const std::string expected = GetMessageText(COpeningCoachDia::kMsgExpectedMove).GetStr();
    // The dialog is built here instead of through RunOpeningCoach so that its text can be read
    // while it is open: once as it opens and once after the expected move was asked for. The
    // references the callback captures stay valid, as DoModal returns before this lambda does.
    const auto coachTexts = [this] {
        std::vector<std::string> texts;
        COpeningCoachDia coach(nullptr, trainer);
        driver.Arm([&](plat::HWND dialog) {
            texts.emplace_back(coach.GetCoachText().GetStr());
            ModalDialogDriver::Click(dialog, COpeningCoachDia::kShowMove);
            texts.emplace_back(coach.GetCoachText().GetStr());
            ModalDialogDriver::Click(dialog, COpeningCoachDia::kIgnore);
        });
        coach.DoModal();
        return texts;
    };
    trainer.learnMoveOrder = true;
    side.Play({"e2e4", "c7c5"});
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    trainer.StartFromCurrentGame();
    ASSERT_EQ(trainer.GetKind(), LineTrainer::kCurrentGame);
    ASSERT_EQ(trainer.GetTitle().Len(), 0);
    // The current game's line begins with e4, so d4 leaves it. The title is empty, and the
    // sentence must then end after its fixed part, without a trailing space.
    side.Play({"d2d4"});
    EXPECT_EQ(coachTexts(), (std::vector<std::string>{"d4 " + notInLine, expected + ": e4"}));

    driver.Arm([](plat::HWND dialog) {
        Choose(dialog, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    // A second training replaces the first one in the same trainer. Queen's Gambit has a title, so
    // the same sentence now ends with a space and that name.
    trainer.StartOpening();
    ASSERT_EQ(trainer.GetTitle(), "Queen's Gambit");
    side.Play({"c2c4"});
    EXPECT_EQ(coachTexts(),
              (std::vector<std::string>{"c4 " + notInLine + " Queen's Gambit", expected + ": d4"}));
}

// A move is named by the text it carries, else by its squares.
using OpeningCoachMoveText = QuarnDialogTest;

// The new node carries no text yet, so the first answer is built from its squares, "e2-e4". Once
// "e4" is written into the node's buffer, that text wins over the squares.
TEST_F(OpeningCoachMoveText, TheCarriedTextElseTheSquares) {
    MoveNode move;
    move.from = static_cast<std::uint8_t>(chesstest::Square("e2"));
    move.to = static_cast<std::uint8_t>(chesstest::Square("e4"));
    move.piece = Piece::kPawn;
    EXPECT_EQ(std::string(COpeningCoachDia::MoveText(move).GetStr()), "e2-e4");
    std::snprintf(move.text, sizeof move.text, "%s", "e4");
    EXPECT_EQ(std::string(COpeningCoachDia::MoveText(move).GetStr()), "e4");
}

// Each hint shows its own text: the subtle one and the broad one; a hint that searches shows
// its waiting sentence, which stays when the hint answers nothing.
TEST_F(TrainingDialogsTest, CoachWarningShowsEachHintAndKeepsTheTextForAnEmptyOne) {
    CCoachDia record(true);
    std::vector<bool> asked;
    CoachWarningActions actions;
    // The first two calls return their own text. From the third on, the waiting sentence is shown
    // through the callback and the hint returns nothing, as a search without a result would.
    actions.hint = [&asked](bool broad, const CoachWarningActions::ShowText& wait) {
        asked.push_back(broad);
        if (asked.size() < 3)
            return SString(broad ? "The knight to f3." : "The knight.");
        wait(SString("Let me look."));
        return SString();
    };
    // Built directly instead of through RunCoachWarning, so the test can read the dialog's text
    // between the clicks and see DoModal's own result.
    CoachWarningDialog warning(nullptr, record, SString("\"That was a mistake.\""), actions);
    std::vector<std::string> texts;
    driver.Arm([&](plat::HWND dialog) {
        texts.emplace_back(warning.GetCoachText().GetStr());
        for (int hint : {CoachWarningDialog::kSubtleHint, CoachWarningDialog::kBroadHint,
                         CoachWarningDialog::kSubtleHint}) {
            ModalDialogDriver::Click(dialog, hint);
            texts.emplace_back(warning.GetCoachText().GetStr());
        }
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kGoOn);
    });
    EXPECT_EQ(warning.DoModal(), plat::IDOK);
    // The clicks were subtle, broad and subtle, and reach the action as false, true, false. The
    // fourth text is still the waiting sentence, because the empty answer did not overwrite it.
    EXPECT_EQ(asked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(texts, (std::vector<std::string>{"\"That was a mistake.\"", "The knight.",
                                               "The knight to f3.", "Let me look."}));
}

// A failure while the warning runs answers that it could not be shown.
TEST_F(TrainingDialogsTest, AFailureDuringTheWarningAnswersNotShown) {
    CCoachDia record(true);
    CoachWarningActions actions;
    // The return type has to be written out: a lambda that only throws is deduced to return void
    // and would not convert to an action that returns a string.
    actions.hint = [](bool, const CoachWarningActions::ShowText&) -> SString {
        throw std::runtime_error("the engine is gone");
    };
    // The go-on click follows the failing hint, and the warning must answer false even though that
    // button was pressed.
    driver.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kSubtleHint);
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kGoOn);
    });
    EXPECT_FALSE(RunCoachWarning(record, SString("\"That was a mistake.\""), actions));
}

} // namespace
