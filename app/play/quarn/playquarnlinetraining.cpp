/*
 * Connects the line trainer to the play kernel in both directions. The kernel's side asks whether
 * a user move was dealt with and which reply the tree holds; the trainer calls back through the
 * host methods to change the game, mark the board, open databases and question the user. Questions
 * go to the view, which may be absent.
 */
#include "app/play/quarn/playquarnlinetraining.h"

#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/db/manager/shippedtrainingdatabases.h"
#include "app/play/quarn/playquarngamekernel.h"

// The trainer receives this object as its host while it is still being constructed. It is the last
// member, so kernel and view are initialised before it and it is destroyed before the view.
PlayQuarnLineTraining::PlayQuarnLineTraining(PlayQuarnGameKernel& kernel)
    : kernel(kernel), trainer(*this) {}

PlayQuarnLineTraining::~PlayQuarnLineTraining() {
    if (view)
        view->TrainingClosed();
}

// A wrong move is taken back and counts as dealt with. After a right one the result is that of
// PlayProgramMove: false when the tree has no reply, which leaves the answer to the engine.
bool PlayQuarnLineTraining::AnswerUserMove() {
    if (!trainer.IsActive())
        return false;
    if (!trainer.CheckUserMove()) {
        kernel.GetCoaching().TakeBackUserMove();
        return true;
    }
    return PlayProgramMove();
}

bool PlayQuarnLineTraining::PlayProgramMove() {
    MoveNode reply;
    // The order matters: the tree is asked for a move only once it is certain that the program is
    // to move.
    if (!trainer.IsActive() || kernel.IsUserToMove() || !trainer.NextMoveFromTree(reply))
        return false;
    return kernel.PlayTrainingMove(reply, true);
}

int PlayQuarnLineTraining::UserColour() {
    // Without a training nobody asks for the colour.
    if (!trainer.IsActive())
        return PlayQuarnGameKernel::kUserWhite;
    // The trainer answers the program's side; the user plays the other one.
    return trainer.PrepareGame() == 0 ? PlayQuarnGameKernel::kUserBlack
                                      : PlayQuarnGameKernel::kUserWhite;
}

GameCursor& PlayQuarnLineTraining::GetKernelCursor() {
    return kernel.GetCursor();
}

void PlayQuarnLineTraining::StartNewGame() {
    kernel.NewGame();
}

void PlayQuarnLineTraining::TakeStartPosition(const SetupPosition& setup) {
    kernel.GetCursor().SetupFromPosition(setup);
    kernel.UpdateBoard();
}

void PlayQuarnLineTraining::PlayTreeMove(const MoveNode& move) {
    kernel.PlayTrainingMove(move, false);
}

void PlayQuarnLineTraining::ShowMoveOnBoard(const MoveNode& move, int markKind) {
    kernel.ShowMoveArrow(Move(move), markKind);
}

Database* PlayQuarnLineTraining::OpenTrainingDatabase(bool openings) {
    // The cast gives null both for a missing manager and for one of another type, so either case
    // ends without a database.
    auto* manager = dynamic_cast<QuarnDBManager*>(GetDBManager());
    if (!manager)
        return nullptr;
    // The default databases are the user's copies of the shipped ones, made at first use.
    ShippedTrainingDatabases::InstallMissing();
    return manager->OpenProductDatabase(openings ? kOpeningsDatabase : kEndgamesDatabase, 0);
}

void PlayQuarnLineTraining::CloseTrainingDatabase(Database* database) {
    if (DBManager* manager = GetDBManager())
        manager->CloseDatabase(database);
}

bool PlayQuarnLineTraining::AskTrainingEntry(LineTrainer& asking) {
    return view && view->AskTrainingEntry(asking);
}

bool PlayQuarnLineTraining::AskCurrentGameTraining(LineTrainer& asking) {
    return view && view->AskCurrentGameTraining(asking);
}

OpeningCoachAnswer PlayQuarnLineTraining::AskOpeningCoach(LineTrainer& asking) {
    // Without a view nobody can be asked, so the answer is the fixed cancelled one.
    if (!view)
        return OpeningCoachAnswer{false, false, true};
    return view->AskOpeningCoach(asking);
}

void PlayQuarnLineTraining::ReportNoEntries() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(kNoGamesMessage);
}
