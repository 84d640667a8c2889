#include "app/analysis/cheating/cheatinganalysisbatch.h"

#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/analysis/cheating/cheatinganalyzer.h"
#include "app/analysis/cheating/cheatingplayersummary.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/game/kernel/minigamekernel.h"

namespace {

constexpr const char* kTitle = "Cheating Analysis";
// Database::LoadGame's mode of a whole game.
constexpr int kLoadWholeGame = 1;

} // namespace

bool AnalyseGameForCheating(CheatingAnalysisSettings& analyser, CheatingGameResult& result,
                            GameDocument::MiniGameKernel& kernel) {
    bool cancelled = false;
    {
        CheatingAnalyzer analyzer(kernel);
        analyzer.Analyse(analyser, result, cancelled);
    }
    kernel.Refresh(true, true);
    return !cancelled;
}

bool RunCheatingAnalysis(Database& source, RZFileDatabase* target, CheatingGameIterator& games,
                         GameDocument::MiniGameKernel* kernel, CheatingAnalysisSettings& analyser,
                         CheatingPlayerSummary& report, const CheatingOutput& output) {
    if (kernel == nullptr || target == nullptr)
        return false;
    FeedBackManager* feedback = GetFeedBackManager();
    output(SString(kTitle) + ": " + analyser.GetDescription());
    output(SString(" "));
    bool completed = true;
    while (!games.AtEnd()) {
        if (feedback != nullptr && feedback->IsAbortRequested())
            break;
        RZGame& game = kernel->GetGame();
        if (source.LoadGame(games.NextGameNumber(), &game, kLoadWholeGame) == 0) {
            kernel->GetCursor().GotoStart();
            kernel->GotoStart();
            kernel->Refresh(true, true);
            output(SString("Analysing Game #") + SString(games.CurrentIndex()) + " of about " +
                   SString(games.ApproximateCount()) + ", " + game.header.GetShortTitle());
            CheatingGameResult result;
            completed = AnalyseGameForCheating(analyser, result, *kernel);
            report.Add(result);
            output(report.FormatPlayer(result.sides[0].player));
            output(report.FormatPlayer(result.sides[1].player));
            output(SString(" "));
            target->AppendGame(&game);
            target->CloseFiles();
        }
        if (feedback != nullptr)
            while (feedback->HasPendingMessage())
                feedback->PumpMessage();
        games.Step();
        if (!completed)
            break;
    }
    return completed;
}

bool RunCheatingAnalysisBatch(Database& source, const std::vector<int>& gameNumbers,
                              RZFileDatabase& target, GameDocument::MiniGameKernel& kernel,
                              CheatingAnalysisSettings& settings, std::vector<SString>& log) {
    if (settings.GetEngine().GetEngine() == nullptr)
        settings.LoadEngine();
    GameNumberListIterator games(gameNumbers);
    CheatingPlayerSummary report;
    const bool completed =
        RunCheatingAnalysis(source, &target, games, &kernel, settings, report,
                            [&log](const SString& line) { log.push_back(line); });
    report.WriteSorted(log);
    return completed;
}
