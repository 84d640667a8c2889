#pragma once
// PlayQuarnLineTraining: the play kernel's side of the line trainer. It gives the trainer the
// kernel's game, new games, moves and board marks and the two training databases of the
// product's database manager (261 openings, 262 endgames), and passes the trainer's questions
// to the play window's view (none: cancelled).
#include "app/play/linetrainer.h"
#include "app/play/quarn/linetrainingview.h"

#include <memory>
#include <utility>

class PlayQuarnGameKernel;

class PlayQuarnLineTraining : public LineTrainerHost {
public:
    // The database numbers of the training databases.
    static constexpr int kOpeningsDatabase = 261;
    static constexpr int kEndgamesDatabase = 262;
    // The error of a training database without entries.
    static constexpr std::int32_t kNoGamesMessage = 616;

    // The training of the kernel (not owned), which owns it.
    explicit PlayQuarnLineTraining(PlayQuarnGameKernel& kernel);
    // Tells the view the training closed: what the play window bound to the kernel is unbound
    // with it.
    ~PlayQuarnLineTraining() override;

    // The play window's dialogs (owned; null: none).
    void SetView(std::unique_ptr<LineTrainingView> newView) { view = std::move(newView); }
    LineTrainer& GetTrainer() { return trainer; }
    const LineTrainer& GetTrainer() const { return trainer; }

    // After a user move: true when the trainer dealt with it (the move was taken back or the
    // reply from the tree played), so the engine does not answer.
    bool AnswerUserMove();
    // The program's move from the tree when it is to move; true when one was played.
    bool PlayProgramMove();
    // The user's colour while the training chooses the colours (the trainer prepares its game
    // for it): the side the trainer does not answer for; White without a training.
    int UserColour();

    // ---- LineTrainerHost ----
    GameCursor& GetKernelCursor() override;
    void StartNewGame() override;
    void TakeStartPosition(const SetupPosition& setup) override;
    void PlayTreeMove(const MoveNode& move) override;
    void ShowMoveOnBoard(const MoveNode& move, int markKind) override;
    Database* OpenTrainingDatabase(bool openings) override;
    void CloseTrainingDatabase(Database* database) override;
    bool AskTrainingEntry(LineTrainer& asking) override;
    bool AskCurrentGameTraining(LineTrainer& asking) override;
    OpeningCoachAnswer AskOpeningCoach(LineTrainer& asking) override;
    // The error "No games" (616).
    void ReportNoEntries() override;

private:
    PlayQuarnGameKernel& kernel;
    std::unique_ptr<LineTrainingView> view;
    LineTrainer trainer;
};
