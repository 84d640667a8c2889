/*
 * Runs a calculation exercise by swapping the kernel's game for a rule-less one and keeping the
 * real game inside a CalculationTraining object. Start makes that object and fills the board. The
 * checking and scoring steps read the entered line from the kernel's cursor and can rebuild it
 * there as a normal game, and MergeLine adds it to the kept game. End hands the kept game back to
 * the kernel. Apart from Start, each step first tests whether a training exists.
 */
#include "app/play/training/calculationtrainer.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamemerge.h"
#include "app/chess/position.h"
#include "app/chess/rzplayer.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/enginewrapper.h"
#include "app/game/clock/clockticksource.h"
#include "app/play/playgamekernel.h"
#include "app/play/playgameview.h"

#include <cstdint>
#include <vector>

namespace GameDocument {

CalculationTrainer::CalculationTrainer(PlayGameKernel& kernel, const ClockTickSource& ticks)
    : kernel(kernel), ticks(ticks) {}

CalculationTrainer::~CalculationTrainer() = default;

bool CalculationTrainer::Start() {
    training.reset();
    GameCursor& cursor = kernel.GetCursor();
    // Read now, because the new game below replaces the position the cursor stands on.
    const bool blackToMove = cursor.position->IsBlackToMove();
    // Made before the new game is asked for, while the cursor still holds the game to be kept.
    training =
        std::make_unique<CalculationTraining>(cursor, [this] { kernel.OnTrainingChanged(); });
    starting = true;
    if (!kernel.NewGameAskVariant(false))
        return false;
    kernel.SetNotationDisplayFlags(PlayGameKernel::kTrainingDisplayFlags);
    // The rule-less board carries the start's pieces, so that the pieces the board shows can
    // be moved anywhere.
    std::unique_ptr<Position> free(CreatePosition(Variant::kIllegal));
    auto* freeChess = dynamic_cast<ChessPosition*>(free.get());
    if (freeChess == nullptr)
        return false;
    freeChess->GetBoard() = training->GetBoard();
    freeChess->SetBlackToMove(blackToMove);
    kernel.GetCursor().ClearGame();
    kernel.GetCursor().SetStartPosition(*freeChess);
    GameHeader& header = kernel.GetGameHeader();
    // Emptied so that the old game's players don't stay; the white player's name then tells which
    // side is to move.
    header = GameHeader();
    header.whitePlayer =
        RZPlayer(GetMessageText(blackToMove ? PlayGameKernel::kBlackToMoveNameMessage
                                            : PlayGameKernel::kWhiteToMoveNameMessage));
    kernel.ShowVariantOnBoard();
    kernel.RefreshViews();
    return true;
}

// The action runs with or without a view, so callers can put real work in it, as ScoreLine does
// with the engine comparison.
void CalculationTrainer::WithPanel(const SString& text, const std::function<void()>& action) {
    if (PlayGameView* view = kernel.GetView())
        view->ShowPanel(GetMessageText(PlayGameKernel::kTrainingCaptionMessage), text, action);
    else
        action();
}

bool CalculationTrainer::CheckLineLegal() {
    if (!training)
        return false;
    CalculationTraining::ScoreRecord record;
    const bool correct =
        training->CheckLine(kernel.GetCursor(), CalculationTraining::kModeLegality, record);
    kernel.Refresh(false, true);
    if (correct)
        WithPanel(GetMessageText(PlayGameKernel::kLineCorrectMessage),
                  [this] { kernel.WaitPumping(PlayGameKernel::kCorrectPanelMs); });
    // True means that a check took place, also when the line was found illegal.
    return true;
}

// Needs a running training, which its callers test. The check comes first because it reads the
// line from the cursor, and ClearGame then wipes it; the moves are added back from the copy in
// line.
void CalculationTrainer::MakeLineNormalGame(int mode) {
    GameCursor& cursor = kernel.GetCursor();
    CalculationTraining::ScoreRecord record;
    training->CheckLine(cursor, mode, record);
    const std::vector<Move> line = training->GetLine();
    cursor.ClearGame();
    cursor.SetStartPosition(training->GetStartPosition());
    for (const Move& move : line)
        cursor.AddMove(move, GameCursor::kModeOverwrite);
    cursor.GotoPly(0);
}

bool CalculationTrainer::CheckLineWithEngine() {
    if (!training)
        return false;
    CalculationTraining::ScoreRecord record;
    if (!training->CheckLine(kernel.GetCursor(), CalculationTraining::kModeLegality, record)) {
        kernel.Refresh(false, true);
        return false;
    }
    // Leaves the cursor at ply 0, so AdaptCursor has to come after it.
    MakeLineNormalGame(CalculationTraining::kModeLegality);
    training->AdaptCursor(kernel.GetCursor());
    kernel.RefreshViews();
    if (PlayGameView* view = kernel.GetView())
        view->ToggleMainEnginePane();
    return false;
}

bool CalculationTrainer::WaitForEngine(const std::function<bool()>& done) {
    const std::int64_t started = ticks.NowHundredths();
    while (!done()) {
        // The clock counts hundredths of a second, hence the division by 10: 1000 ms would be 100
        // ticks. Since done is asked before the clock, an answer that is already there counts even
        // when the time is up.
        if (ticks.NowHundredths() - started >= CalculationTraining::kEngineWaitMs / 10)
            return false;
        kernel.WaitPumping(PlayGameKernel::kAnimationPollMs);
    }
    return true;
}

bool CalculationTrainer::ScoreLine() {
    if (!training)
        return false;
    // Switched off for the comparison and on again at the end, whether or not there is an opponent
    // engine.
    kernel.SetInfiniteAnalysis(false);
    CalculationTraining::ScoreRecord record;
    training->CheckLine(kernel.GetCursor(), CalculationTraining::kModeScore, record);
    MakeLineNormalGame(CalculationTraining::kModeScore);
    kernel.RefreshViews();
    bool compared = false;
    if (ChessEngine64::EngineWrapper* engine = kernel.GetOpponentEngine()) {
        SString text = GetMessageText(PlayGameKernel::kComparingWithMessage);
        text += " ";
        text += engine->GetDisplayName();
        // The action writes to compared and record by reference and both are read below, so it
        // must have run before WithPanel returns.
        WithPanel(text, [&] {
            compared = training->CheckWithEngine(
                *engine, [this](const std::function<bool()>& done) { return WaitForEngine(done); },
                record);
        });
    }
    kernel.GetCursor().GotoPly(0);
    SString score = GetMessageText(PlayGameKernel::kScoreMessage);
    score += " = ";
    score += static_cast<long>(record.score);
    score += "\n";
    kernel.AppendGameText(score);
    kernel.RefreshViews();
    kernel.SetInfiniteAnalysis(true);
    return compared;
}

bool CalculationTrainer::ShowHelp() {
    if (!training)
        return false;
    kernel.Refresh(false, true);
    return true;
}

bool CalculationTrainer::ResetLine() {
    // The question is asked only while a training runs; OK empties the line but keeps the
    // training.
    if (!training || !AskOkCancel(GetMessageText(PlayGameKernel::kResetLineMessage)))
        return false;
    kernel.GetCursor().ClearGame();
    kernel.RefreshViews();
    return true;
}

void CalculationTrainer::MergeLine() {
    if (!training || kernel.GetCursor().GetLineLength() < 2)
        return;
    MakeLineNormalGame(CalculationTraining::kModeScore);
    kernel.GetGameHeader() = GameHeader();
    GameCursor& copy = training->GetGame();
    // Kept and restored around the merge, because End goes to the ply at which this game's cursor
    // stands.
    const int ply = copy.GetPly();
    GameMerge merge(&copy);
    merge.MergeGame(kernel.GetCursor());
    copy.GotoPly(ply);
}

void CalculationTrainer::End() {
    starting = false;
    if (!training)
        return;
    // Taken out of the member first, so that IsRunning is already false while the kernel loads the
    // game.
    std::unique_ptr<CalculationTraining> ended = std::move(training);
    kernel.SetGame(ended->GetGameCopy());
    kernel.GotoMove(ended->GetGame().GetPly());
}

} // namespace GameDocument
