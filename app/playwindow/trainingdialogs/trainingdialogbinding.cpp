#include "app/playwindow/trainingdialogs/trainingdialogbinding.h"

#include "app/chess/position.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/chintdia.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/trainingdialogs/coachwarningdialog.h"
#include "app/playwindow/trainingdialogs/copeningcoachdia.h"
#include "app/playwindow/trainingdialogs/ctrainingdia.h"
#include "app/playwindow/trainingdialogs/currentgamestart.h"
#include "app/playwindow/trainingdialogs/hintdialog.h"
#include "app/shell/frames/chessframewinmgr.h"

#include <memory>
#include <utility>

namespace {

// The talking opponent's sentence, quoted and with the program's name.
SString Spoken(Chatter& chatter, int situation, const PhraseContext& context) {
    chatter.Say(Chatter::Coach, situation, context, true);
    chatter.QuoteText();
    return chatter.InsertProgramName();
}

// The engine's main line; false without an engine or a line.
bool EngineLine(PlayQuarnGameKernel& kernel, EvaluatedVariation& line) {
    ChessEngine64::EngineWrapper* engine = kernel.GetCoachEngine();
    return engine != nullptr && engine->GetMainLine(line);
}

// The warning's text: the situation by the score from the view of the side that has just
// moved, with the user's last move; empty without an engine.
SString WarningText(PlayQuarnGameKernel& kernel) {
    EvaluatedVariation line;
    if (!EngineLine(kernel, line))
        return SString();
    const bool blackMoved = !kernel.IsBlackToMove();
    const int situation = CCoachDia::WarningSituation(line.score.ToScoreForSide(blackMoved));
    PhraseContext context;
    context.side = blackMoved ? 1 : 0;
    // The coach's sentences name the move by its squares, some by its notation.
    context.move = kernel.GetLastMove(0);
    context.notation = COpeningCoachDia::MoveText(kernel.GetCursor().GetLastMove());
    return Spoken(kernel.GetTalkingOpponent().GetChatter(), situation, context);
}

// The coach's hint about the user's last move, subtle or broad, spoken by the talking opponent:
// quoted and with the program's name; empty (the text stays) without an engine. A broad hint
// marks its square or shows its move on the board.
SString HintText(PlayQuarnGameKernel& kernel, bool broad,
                 const CoachWarningActions::ShowText& wait) {
    ChessEngine64::EngineWrapper* engine = kernel.GetCoachEngine();
    if (engine == nullptr)
        return SString();
    Chatter& chatter = kernel.GetTalkingOpponent().GetChatter();
    const std::string before = chatter.GetText();
    // A hint that searches first shows its waiting sentence meanwhile.
    kernel.GetCoach().GiveHint(engine, chatter, Move(), broad, [&chatter, &wait](const SString&) {
        chatter.QuoteText();
        wait(chatter.InsertProgramName());
    });
    if (chatter.GetText().empty() || chatter.GetText() == before)
        return SString();
    chatter.QuoteText();
    return chatter.InsertProgramName();
}

} // namespace

bool TrainingDialogs::AskTrainingEntry(LineTrainer& asking) {
    return RunTrainingDialog(asking);
}

bool TrainingDialogs::AskCurrentGameTraining(LineTrainer& asking) {
    return RunCurrentGameTrainingDialog(asking);
}

OpeningCoachAnswer TrainingDialogs::AskOpeningCoach(LineTrainer& asking) {
    return RunOpeningCoach(asking);
}

// The answerers reach the kernel: they go with the kernel.
void TrainingDialogs::TrainingClosed() {
    CCoachDia::SetAnswerer(nullptr);
    CHintDia::SetAnswerer(nullptr);
    ChessFrameWinMgr::SetGameBoardFinder(nullptr);
}

void BindTrainingDialogs(PlayQuarnGameKernel& kernel, ChessFrameWinMgr::BoardFinder board) {
    // The coach's dialogs and the training questions open beside this board.
    ChessFrameWinMgr::SetGameBoardFinder(std::move(board));
    kernel.GetLineTraining().SetView(std::make_unique<TrainingDialogs>());
    PlayQuarnGameKernel* bound = &kernel;
    CCoachDia::SetAnswerer([bound](CCoachDia& record) {
        CoachWarningActions actions;
        actions.hint = [bound](bool broad, const CoachWarningActions::ShowText& wait) {
            return HintText(*bound, broad, wait);
        };
        actions.storeCoach = [bound](bool on) { bound->GetCoaching().SetTutor(on); };
        return RunCoachWarning(record, WarningText(*bound), std::move(actions));
    });
    CHintDia::SetAnswerer([bound](CHintDia& record) {
        HintActions actions;
        actions.say = [bound](int situation, const PhraseContext& context) {
            return Spoken(bound->GetTalkingOpponent().GetChatter(), situation, context);
        };
        actions.mark = [bound](Bitboard squares, int kind) { bound->MarkSquareSet(squares, kind); };
        actions.showMove = [bound](const Move& move, int kind) {
            bound->ShowMoveArrow(move, kind);
        };
        return RunHintDialog(record, *bound->GetCursor().position, bound->GetLastMove(),
                             std::move(actions));
    });
}
